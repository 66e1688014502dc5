// The "Data Table" page driven through its ribbon actions, every question answered by the
// scripted dialogs and file choosers.
#include "MainWindowFixture.h"

#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/GridStream.h"
#include "App/data/widgets/DataGridView.h"
#include "App/main/Ribbon.h"
#include "App/sql/ConnectionDialog.h"
#include "App/sql/SqlMaker.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace maintest {

namespace {

using app::MessageButton;
using app::TGridDataFrom;
using datatest::Table;

class DataCommandsTest : public MainWindowCommandsTest {
protected:
    // The commands are used on the "Data Table" page.
    DataCommandsTest()
    {
        Window->MainRibbon->SetTabIndex(2);
        TakeAsSaved();
    }

    void Trigger(const char* action) { Window->Action(QString::fromLatin1(action))->trigger(); }
    app::TDataGrid& Grid() { return *Window->DataGrid; }
    void Select(int col, int row) { Window->Grid_Data->SetCurrentCell({col, row}); }
    bool Modified() const { return Window->State().DocumentModified(); }
};

TEST_F(DataCommandsTest, RowCommandsAskBeforeTheyDeleteOrEmpty)
{
    Grid().ReplaceTable(Table({{"", "A", "B"}, {"", "1", "2"}, {"", "3", "4"}}));
    TakeAsSaved();
    Select(2, 2);
    Trigger("Act_DataAddRow");
    EXPECT_EQ(Grid().Table(), Table({{"", "A", "B"}, {"", "1", "2"}, {"", "", ""}, {"", "3", "4"}}));
    EXPECT_TRUE(Modified());

    Select(1, 3);
    Dialogs.MessageAnswers = {MessageButton::Cancel, MessageButton::Yes};
    Trigger("Act_DataDelRow");
    EXPECT_EQ(Grid().RowCount(), 4);
    Trigger("Act_DataDelRow");
    EXPECT_EQ(Grid().Table(), Table({{"", "A", "B"}, {"", "1", "2"}, {"", "", ""}}));
    EXPECT_EQ(Dialogs.Messages.value(0), "Are you sure you want to delete this row?");

    Select(1, 1);
    Dialogs.MessageAnswers = {MessageButton::Yes};
    Trigger("Act_DataEmptyRow");
    EXPECT_EQ(Grid().Table(), Table({{"", "A", "B"}, {"", "", ""}, {"", "", ""}}));
    EXPECT_TRUE(Window->Action(QStringLiteral("QAct_Undo"))->isEnabled());
    Trigger("QAct_Undo");
    EXPECT_EQ(Grid().Table(), Table({{"", "A", "B"}, {"", "1", "2"}, {"", "", ""}}));
}

TEST_F(DataCommandsTest, ColumnCommandsCheckNamesAndToggleTheQuantityColumn)
{
    Grid().ReplaceTable(Table({{"", "A", "B"}, {"", "1", "2"}}));
    Select(2, 1);
    Dialogs.InputAnswers = {QStringLiteral(" a "), QStringLiteral("A"), std::nullopt};
    Trigger("Act_DataAddCol");  // the comparison is exact: "a" is new
    Trigger("Act_DataAddCol");
    Trigger("Act_DataAddCol");  // cancelled
    EXPECT_EQ(Grid().Table(), Table({{"", "A", "a", "B"}, {"", "1", "", "2"}}));
    EXPECT_EQ(Dialogs.InputPrompts.value(0), "Input|Please input the column name:");
    EXPECT_EQ(Dialogs.Messages, QStringList{"You input a blank name or this name has been exist!"});

    Dialogs.InputAnswers = {QStringLiteral("B"), QStringLiteral("Code")};
    Trigger("Act_RenameCol");
    Trigger("Act_RenameCol");
    EXPECT_EQ(Dialogs.Messages.value(1), "The column already exists!");
    EXPECT_EQ(Grid().Cell(2, 0), "Code");

    QAction* quantity = Window->Action(QStringLiteral("Act_DataAmountCol"));
    Trigger("Act_DataAmountCol");
    EXPECT_EQ(Grid().QuantityColumn(), 2);
    EXPECT_TRUE(quantity->isChecked());
    Select(3, 1);
    EXPECT_FALSE(quantity->isChecked());
    Select(2, 1);
    EXPECT_TRUE(quantity->isChecked());
    Trigger("Act_DataAmountCol");
    EXPECT_EQ(Grid().QuantityColumn(), -1);
    EXPECT_FALSE(quantity->isChecked());

    Dialogs.MessageAnswers = {MessageButton::Yes, MessageButton::Yes};
    Trigger("Act_DataEmptyCol");
    EXPECT_EQ(Grid().Table(), Table({{"", "A", "Code", "B"}, {"", "1", "", "2"}}));
    Select(1, 1);
    Trigger("Act_DataDelCol");
    EXPECT_EQ(Grid().Table(), Table({{"", "Code", "B"}, {"", "", "2"}}));
}

TEST_F(DataCommandsTest, ImportAndLinkAskFirstThenReadTheChosenFile)
{
    const QString csv = datatest::WriteFile(Dir, QStringLiteral("parts.csv"), "name,qty\r\nbolt,2\r\nnut,5\r\n");
    Files.OpenAnswers = {csv};
    Dialogs.MessageAnswers = {MessageButton::No};
    Trigger("Act_DataImport");
    EXPECT_EQ(Files.OpenAnswers.size(), 1U) << "refusing the replace question asks for no file";
    EXPECT_FALSE(Modified());

    Dialogs.MessageAnswers = {MessageButton::Yes};
    Trigger("Act_DataImport");
    EXPECT_EQ(Dialogs.Messages.value(1), "All existing data will be replaced, Continue?");
    EXPECT_EQ(Grid().Table(), Table({{"", "name", "qty"}, {"", "bolt", "2"}, {"", "nut", "5"}}));
    EXPECT_EQ(Window->DataSources->DataSetting().DataFrom, TGridDataFrom::dfInner);
    EXPECT_TRUE(Grid().Editable());
    EXPECT_TRUE(Modified());

    Files.OpenAnswers = {csv};
    Dialogs.MessageAnswers = {MessageButton::Yes};
    Trigger("Act_DataLink");
    EXPECT_EQ(Window->DataSources->DataSetting().DataFrom, TGridDataFrom::dfLink);
    EXPECT_FALSE(Grid().Editable());
    datatest::WriteFile(Dir, QStringLiteral("parts.csv"), "name,qty\r\nwasher,9\r\n");
    Trigger("Act_DataRefresh");
    EXPECT_EQ(Grid().Table(), Table({{"", "name", "qty"}, {"", "washer", "9"}}));

    QFile::remove(csv);
    datatest::WriteFile(Dir, QStringLiteral("parts.xlsx"), "not a spreadsheet");
    Files.OpenAnswers = {Dir.filePath(QStringLiteral("parts.xlsx"))};
    Dialogs.MessageAnswers = {MessageButton::Yes};
    Trigger("Act_DataImport");
    EXPECT_TRUE(Dialogs.Messages.last().contains("parts.xlsx")) << Dialogs.Messages.last().toStdString();
    EXPECT_EQ(Grid().Table(), Table({{"", "name", "qty"}, {"", "washer", "9"}}));
}

// Imported columns are as wide as their texts (up to a limit), and the grid keeps the widths;
// the table is looked at in test-output/main/imported-columns.png.
TEST_F(DataCommandsTest, ImportedColumnsAreAsWideAsTheirTexts)
{
    const QString longText = QStringLiteral("Hexagon bolt M12 x 80, zinc plated");
    const QString csv = datatest::WriteFile(Dir, QStringLiteral("bolts.csv"),
                                            QStringLiteral("no,description,qty\r\n1,\"%1\",2\r\n").arg(longText).toUtf8());
    Files.OpenAnswers = {csv};
    Dialogs.MessageAnswers = {MessageButton::Yes};
    Window->resize(1000, 600);
    Window->show();
    Trigger("Act_DataImport");
    ASSERT_EQ(Grid().Cell(2, 1), longText);
    const int textWidth = Window->Grid_Data->fontMetrics().horizontalAdvance(longText);
    EXPECT_GT(Window->Grid_Data->columnWidth(1), textWidth);
    EXPECT_EQ(Grid().ColWidth(2), Window->Grid_Data->columnWidth(1));
    EXPECT_EQ(Window->Grid_Data->columnWidth(0), app::DefaultColWidth(1)) << "a short column keeps the default";
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/main");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(Window->Grid_Data->grab().save(folder + QStringLiteral("/imported-columns.png")));
}

TEST_F(DataCommandsTest, DatabaseCommandRunsTheQueryBuiltInTheBuilder)
{
    const QString database = datatest::MakeSqlite(Dir);
    QString query = QStringLiteral("SELECT name, qty FROM items ORDER BY rowid");
    QStringList shown;
    Dialogs.FormScript = [&](QDialog& form) {
        shown << form.metaObject()->className();
        if (auto* connection = qobject_cast<app::TConnectionDialog*>(&form)) {
            connection->SetKind(app::DataSourceKind::Sqlite);
            connection->Edt_Database->setText(database);
            connection->Btn_OK->click();
        } else if (auto* builder = qobject_cast<app::TForm_SQLMaker*>(&form)) {
            builder->Memo_SQL->setPlainText(query);
            builder->Btn_OK->click();
        }
    };
    Trigger("Act_DataSQL");
    EXPECT_EQ(shown, QStringList({"app::TConnectionDialog", "app::TForm_SQLMaker"}));
    EXPECT_EQ(Grid().Table(), Table({{"", "name", "qty"}, {"", "bolt", "2"}, {"", "nut", ""}, {"", "washer", "0"}}));
    EXPECT_EQ(Window->DataSources->DataSetting().DataFrom, TGridDataFrom::dfDatabase);
    EXPECT_TRUE(Modified());

    // The open connection is reused: only the builder is shown.
    shown.clear();
    query = QStringLiteral("SELECT name FROM items WHERE qty = 0");
    Trigger("Act_DataSQL");
    EXPECT_EQ(shown, QStringList({"app::TForm_SQLMaker"}));
    EXPECT_EQ(Grid().Table(), Table({{"", "name"}, {"", "washer"}}));

    query = QStringLiteral("SELECT name FROM nowhere");
    Trigger("Act_DataSQL");
    EXPECT_EQ(Window->DataSources->DataSetting().DataFrom, TGridDataFrom::dfInner);
    EXPECT_TRUE(DataDialogs.errors.value(0).contains("nowhere")) << DataDialogs.errors.join(' ').toStdString();
    EXPECT_EQ(Grid().Table(), Table({{"", "name"}, {"", "washer"}}));
}

TEST_F(DataCommandsTest, SequencePicturePathFindAndExport)
{
    Grid().ReplaceTable(Table({{"", "Code", "Picture"}, {"", "", ""}}));
    Select(1, 1);
    DataDialogs.sequence = app::TSequenceSettings{QStringLiteral("A"), {}, 1, 10, 2, 3};
    Trigger("Act_DataSequence");
    EXPECT_EQ(Grid().RowCount(), 9);
    EXPECT_EQ(Grid().Cell(1, 8), "A10");

    Select(2, 3);
    const QString picture = Dir.filePath(QStringLiteral("pictures/../logo.png"));
    Files.OpenAnswers = {picture};
    Trigger("Act_DataImagePath");
    EXPECT_EQ(Grid().Cell(2, 3), QDir::cleanPath(picture));

    Select(1, 1);
    Dialogs.InputAnswers = {QStringLiteral("a07"), QStringLiteral("a07"), QStringLiteral("none")};
    Trigger("Act_DataFind");
    EXPECT_EQ(Window->Grid_Data->CurrentCell(), (app::CellPos{1, 5}));
    Trigger("Act_DataFind");
    EXPECT_EQ(Window->Grid_Data->CurrentCell(), (app::CellPos{1, 6}));
    Trigger("Act_DataFind");
    EXPECT_EQ(Window->Grid_Data->CurrentCell(), (app::CellPos{1, 6}));
    EXPECT_EQ(Dialogs.Messages.size(), 1);

    const QString exported = TempFile(QStringLiteral("table.csv"));
    Files.SaveAnswers = {exported};
    Trigger("Act_DataExport");
    const QList<QStringList> rows = datatest::PythonCsvRows(exported);
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0], QStringList({"", "Code", "Picture"}));
    EXPECT_EQ(rows[3], QStringList({"", "A04", QDir::cleanPath(picture)}));
}

}  // namespace

}  // namespace maintest
