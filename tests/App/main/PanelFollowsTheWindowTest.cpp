// The property panel shows what the label and the table hold after every command of the window:
// unit change, turning, grouping, the data table's summary and the printer of the next print.
#include "MainWindowFixture.h"

#include "App/data/DataGrid.h"
#include "App/main/OptionsForm.h"
#include "App/output/dialogs/OutputDialog.h"
#include "App/main/Ribbon.h"
#include "App/panel/PropertyEditors.h"
#include "App/panel/VirtualPropertyTree.h"
#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/RootGraph.h"
#include "document/TextGraph.h"
#include "oracles/FakePrinterCatalogue.h"
#include "platform/printing/SystemPrinter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace maintest {

namespace {

using document::TGraph;

class PanelFollowsTheWindow : public MainWindowCommandsTest {
protected:
    app::TVirtualPropertyTree& Tree() const { return *Window->Tab_Properties->findChild<app::TVirtualPropertyTree*>(); }
    // The text of the panel's row for that key; empty when the panel has no such row.
    QString Row(document::TGraphProperties key) const
    {
        const int index = Tree().Fields().FieldIndexOfTag(key);
        if (index < 0)
            return {};
        const app::TField& field = Tree().Fields().Field(index);
        if (const double* real = std::get_if<double>(&field.Data))
            return QString::number(*real, 'f', 3);
        if (const int* whole = std::get_if<int>(&field.Data))
            return QString::number(*whole);
        return field.Text();
    }
    // The value text of the key's row, as the panel shows it.
    QString Shown(document::TGraphProperties key) const
    {
        const int index = Tree().Fields().FieldIndexOfTag(key);
        return index < 0 ? QString() : app::FieldValueText(Tree().Fields().Field(index));
    }
    // Opens the list of the key's row and clicks the item.
    void Choose(document::TGraphProperties key, const QString& item) const
    {
        Tree().FocusField(Tree().Fields().FieldIndexOfTag(key));
        auto* combo = qobject_cast<QComboBox*>(Tree().ActiveEditor()->FocusTarget());
        ASSERT_NE(combo, nullptr) << int(key);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QModelIndex index = list->model()->index(combo->findText(item), 0);
        ASSERT_TRUE(index.isValid()) << item.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    document::TRootGraph& Root() const { return *Window->DocEditor_Design->Document()->GraphRoot(); }
    static void Focus(TGraph* graph)
    {
        graph->SetDesignState(graph->DesignState() | document::dsSelected | document::dsFocused);
    }
    // Where the graph turns about, on the label.
    static QPointF Centre(const TGraph& graph)
    {
        const auto centre = graph.FromGraphCoord(graph.RotateCenter().X, graph.RotateCenter().Y);
        return {centre.X, centre.Y};
    }
};

// Options changes the unit: the panel shows the lengths in the new unit at once, and a value
// typed then lands where it is meant.
TEST_F(PanelFollowsTheWindow, AUnitChosenInOptionsIsTheUnitOfThePanelsValues)
{
    auto* box = new document::TRectangle();
    Root().AddGraph(box);
    box->SetBounds({25.4, 50.8, 25.4 + 50.8, 50.8 + 25.4});  // millimetres: 1, 2, 2 and 1 inches
    Focus(box);
    Window->UpdateGraphProperties();
    EXPECT_EQ(Row(document::proWidth), "5.080");  // centimetres

    Dialogs.FormScript = [](QDialog& form) {
        auto& options = dynamic_cast<app::TForm_Options&>(form);
        options.CBox_Unit->setCurrentIndex(int(document::Inch));
        options.Btn_OK->click();
    };
    Window->Action(QStringLiteral("Act_Options"))->trigger();
    box = static_cast<document::TRectangle*>(Window->DocEditor_Design->FocusedGraph());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Row(document::proWidth), "2.000");
    EXPECT_EQ(Row(document::proX), "1.000");
    EXPECT_TRUE(Window->StatPanels[1]->text().endsWith(QStringLiteral("inch")));

    Tree().SetNodeText(Tree().Fields().FieldIndexOfTag(document::proWidth), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(box->Width(), 3);
    EXPECT_DOUBLE_EQ(box->Left(), 1);
}

// Stepping the angle turns the object about its rotation centre, also after the label was read
// from its file; the position rows follow.
TEST_F(PanelFollowsTheWindow, SteppingTheAngleTurnsAboutTheRotationCentre)
{
    {
        app::TForm_Main maker(Services());
        auto* box = new document::TRectangle();
        maker.DocEditor_Design->Document()->AddGraph(box);
        box->SetBounds({30, 20, 70, 40});
        ASSERT_TRUE(maker.SaveProjectToFile(TempFile(QStringLiteral("turn.tvx7"))));
    }
    ASSERT_TRUE(Window->OpenProjectFile(TempFile(QStringLiteral("turn.tvx7"))));
    ASSERT_EQ(Root().GraphCount(), 1);
    TGraph* box = Root().Graph(0);
    Focus(box);
    Window->UpdateGraphProperties();
    const QPointF centre = Centre(*box);
    EXPECT_NEAR(centre.x(), 50, 1e-4);
    EXPECT_NEAR(centre.y(), 30, 1e-4);

    Window->show();
    Tree().FocusField(Tree().Fields().FieldIndexOfTag(document::proAngle));
    QWidget* angle = Tree().ActiveEditor()->FocusTarget();
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(angle, Qt::Key_Up);
        box = Window->DocEditor_Design->FocusedGraph();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Angle(), 10 * step);
        EXPECT_NEAR(Centre(*box).x(), centre.x(), 1e-3) << step;
        EXPECT_NEAR(Centre(*box).y(), centre.y(), 1e-3) << step;
    }
    Window->DocEditor_Design->setFocus();
    EXPECT_EQ(Row(document::proX), QString::number(box->Left() / 10, 'f', 3));
    EXPECT_EQ(Row(document::proY), QString::number(box->Top() / 10, 'f', 3));
}

// Group and UnGroup change what is focused: the panel shows the group, then the sheet.
TEST_F(PanelFollowsTheWindow, GroupAndUngroupShowWhatIsFocusedAfterwards)
{
    auto* first = new document::TRectangle();
    auto* second = new document::TEllipse();
    Root().AddGraph(first);
    Root().AddGraph(second);
    second->SetLeft(40);
    Focus(first);
    second->SetDesignState(second->DesignState() | document::dsSelected);
    Window->UpdateGraphProperties();
    EXPECT_FALSE(Row(document::proPenColor).isEmpty()) << "a rectangle has a border";

    Window->Action(QStringLiteral("Act_Group"))->trigger();
    EXPECT_TRUE(Window->StatPanels[2]->text().endsWith(QStringLiteral(": Group"))) << Window->StatPanels[2]->text().toStdString();
    EXPECT_TRUE(Row(document::proPenColor).isEmpty()) << "a group has no border rows";
    EXPECT_FALSE(Row(document::proWidth).isEmpty());

    Window->Action(QStringLiteral("Act_Ungroup"))->trigger();
    EXPECT_EQ(Window->DocEditor_Design->FocusedGraph(), nullptr);
    EXPECT_FALSE(Row(document::proLabelWidth).isEmpty()) << "nothing focused: the sheet";
}

// Script as the data type shows in the label the date its expression row shows, at once; a
// stored object whose expression names no date or time has no item chosen, and choosing the
// first item applies it. Chosen in the lists as a user does, with the mouse.
TEST_F(PanelFollowsTheWindow, AScriptShowsTheDateOrTimeItsExpressionRowShows)
{
    Window->show();
    auto* text = new document::TTextGraph();
    Root().AddGraph(text);
    text->SetDataValue(QStringLiteral("old text"));
    Focus(text);
    Window->UpdateGraphProperties();
    const QString firstDate = QStringLiteral("Date MM-DD-YYYY [1-26-2010]");

    Choose(document::proDataType, QStringLiteral("Script"));
    EXPECT_EQ(text->DataType(), document::dtScript);
    EXPECT_EQ(text->DataExpression(), QStringLiteral("FUN_DATE_MDY"));
    EXPECT_EQ(Shown(document::proDataExpression), firstDate);
    EXPECT_EQ(text->GetDataValue(), QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));

    Choose(document::proDataExpression, QStringLiteral("Time HH:MM      [12:06]"));
    EXPECT_EQ(text->DataExpression(), QStringLiteral("FUN_TIME_HM"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d\d:\d\d$)")).match(text->GetDataValue()).hasMatch())
        << text->GetDataValue().toStdString();

    // As read from a label file: a name that is no date or time.
    text->SetDataExpression(QStringLiteral("FUN_TIME_MH"));
    text->SetDataValue(QStringLiteral("stored"));
    Window->UpdateGraphProperties();
    EXPECT_EQ(Shown(document::proDataExpression), QString());
    Choose(document::proDataExpression, firstDate);
    EXPECT_EQ(text->DataExpression(), QStringLiteral("FUN_DATE_MDY"));
    EXPECT_EQ(text->GetDataValue(), QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
    EXPECT_EQ(Shown(document::proDataExpression), firstDate);
}

// The data table's summary counts data rows and columns, not the grid's fixed header row and
// row-number column.
TEST_F(PanelFollowsTheWindow, TheTableSummaryCountsDataRowsAndColumns)
{
    Window->DataGrid->ReplaceTable(datatest::Table({{"", "Code", "Name", "Qty"}, {"", "1", "a", "2"}, {"", "2", "b", "5"}}));
    Window->MainRibbon->SetTabIndex(2);
    EXPECT_EQ(Row(document::proDataGridRows), "2");
    EXPECT_EQ(Row(document::proDataGridCols), "3");
}

// "Current Printer" names the printer the next print goes to: the label's printer when the
// system has it, else the first one, never "No printers" while a queue exists.
TEST_F(PanelFollowsTheWindow, CurrentPrinterIsThePrinterOfTheNextPrint)
{
    auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
    catalogue->Names = {QStringLiteral("PDF"), QStringLiteral("Labels")};
    platform::printing::SetPrinterCatalogue(catalogue);
    Window->UpdateGraphProperties();
    EXPECT_EQ(Row(document::proCurrentPrinter), "PDF") << "no default printer: the first";
    Window->DocEditor_Design->Document()->PageOptions()->SetCurPrinterName(QStringLiteral("labels"));
    Window->UpdateGraphProperties();
    EXPECT_EQ(Row(document::proCurrentPrinter), "Labels");
    catalogue->Names.clear();
    platform::printing::SetPrinterCatalogue(catalogue);
    Window->UpdateGraphProperties();
    EXPECT_EQ(Row(document::proCurrentPrinter), "No printers");
    platform::printing::SetPrinterCatalogue(nullptr);
}

// A print on another printer makes it the label's: "Current Printer" shows it at once, not only
// after the next change of language or selection.
TEST_F(PanelFollowsTheWindow, APrintOnAnotherPrinterShowsAtOnce)
{
    auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
    catalogue->Names = {QStringLiteral("PDF"), QStringLiteral("Labels")};
    catalogue->Default = QStringLiteral("PDF");
    platform::printing::SetPrinterCatalogue(catalogue);
    Window->UpdateGraphProperties();
    ASSERT_EQ(Row(document::proCurrentPrinter), "PDF");
    const QString file = TempFile(QStringLiteral("labels.prn"));
    Dialogs.FormScript = [&](QDialog& form) {
        auto& output = dynamic_cast<app::TForm_Output&>(form);
        output.CBox_Printers->setCurrentIndex(output.CBox_Printers->findText(QStringLiteral("Labels")));
        output.CKBox_PrintToFile->setChecked(true);
        output.Edt_Filename->setText(file);
        output.Btn_Print->click();
    };
    Dialogs.MessageAnswers = {app::MessageButton::No};
    Window->Action(QStringLiteral("Act_Print"))->trigger();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(Row(document::proCurrentPrinter), "Labels");
    platform::printing::SetPrinterCatalogue(nullptr);
}

// The first status panel says where the mouse is, both numbers in the number format of the
// program's language whatever the system's, apart by a sign that is not the decimal sign; a
// change of language rewrites it at once, before the mouse moves again.
TEST_F(PanelFollowsTheWindow, TheMousePositionFollowsTheLanguageAndItsNumberFormat)
{
    const QLocale before;
    for (const QLocale& system : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(system);
        Window->DocEditor_Design->OnDesignMouseMove(Window->DocEditor_Design, {}, 217, 143);
        const QString english = Window->StatPanels[0]->text();
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^ Mouse Position: -?\d+\.\d\d, -?\d+\.\d\d$)")).match(english).hasMatch())
            << english.toStdString();
        Window->ApplyLanguage(app::Languages::German);
        const QString german = Window->StatPanels[0]->text();
        Window->ApplyLanguage(app::Languages::Janpanese);
        const QString japanese = Window->StatPanels[0]->text();
        Window->ApplyLanguage(app::Languages::English);
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^ Mausposition: -?\d+,\d\d; -?\d+,\d\d$)")).match(german).hasMatch())
            << german.toStdString();
        EXPECT_EQ(QString(german).replace(u',', u'.').replace(u';', u','),
                  QString(english).replace(QStringLiteral("Mouse Position"), QStringLiteral("Mausposition")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(-?\d+\.\d\d, -?\d+\.\d\d$)")).match(japanese).hasMatch())
            << japanese.toStdString();
    }
    QLocale::setDefault(before);
}

}  // namespace

}  // namespace maintest
