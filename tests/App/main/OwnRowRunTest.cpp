// Every label is made from its own row. A label whose every kind of data object is bound (an EAN-13
// code and its add-on, a text and a QR symbol of one column, a picture file, a date script) over
// tables in which rows that cannot give a value (an add-on the symbol cannot carry, a picture file
// that is missing or named by a word, empty cells) follow rows that can: typed in, made by the
// sequence generator and read by a stored query. Exported one label per picture by the program
// (through the export dialog) and by label-output, each label is the picture the same road makes
// of its row alone; the labels of rows that cannot give a value show the error sign or the
// placeholder, never another row's value, and are named: before the program's run, in its report,
// and by label-output, which fails.
#include "MainWindowFixture.h"

#include "App/data/CsvWriter.h"
#include "App/data/DataGrid.h"
#include "App/data/LabelFile.h"
#include "App/data/Sequence.h"
#include "App/output/dialogs/ExportDialog.h"
#include "App/view/DocumentEditor.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/RootGraph.h"
#include "document/TextGraph.h"
#include "document/UnitConversion.h"
#include "oracles/Pictures.h"
#include "oracles/Tool.h"
#include "platform/files/AtomicFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <optional>
#include <utility>

namespace maintest {

namespace {

using namespace document;

constexpr int kDpi = 200;
const QStringList kColumns = {QStringLiteral("code"), QStringLiteral("addon"), QStringLiteral("name"),
                              QStringLiteral("picture")};

// Where the objects stand on the label, in inches.
const QRectF kEan(0.1, 0.1, 2.4, 1.0);
const QRectF kName(0.1, 1.2, 2.4, 0.4);
const QRectF kPicture(2.8, 0.1, 1.0, 1.0);
const QRectF kDate(0.1, 1.7, 2.4, 0.7);
const QRectF kQr(2.8, 1.4, 1.0, 1.0);

// The pictures the rows name, by colour.
const QList<std::pair<const char*, QColor>> kPictures = {
    {"red.png", Qt::red}, {"green.png", Qt::green}, {"blue.png", Qt::blue}, {"p1.png", Qt::red},
    {"p2.png", Qt::green}, {"p4.png", Qt::blue}};

// A table's rows (code, add-on, name, picture), and how the label file holds them.
struct Source {
    const char* name;
    QList<QStringList> rows;
    // Writes what the source reads into the folder; the label's data setting.
    std::function<app::TDataSetting(const QString& folder, const QList<QStringList>& rows)> store;
};

app::TDataSetting typedIn(const QString&, const QList<QStringList>&)
{
    app::TDataSetting setting;
    setting.DataFrom = app::TGridDataFrom::dfInner;
    return setting;
}

// An SQLite file holding the rows, an empty cell as NULL, and the query that reads them.
app::TDataSetting storedQuery(const QString& folder, const QList<QStringList>& rows)
{
    const QString file = QDir(folder).filePath(QStringLiteral("rows.sqlite"));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("own-rows"));
        database.setDatabaseName(file);
        EXPECT_TRUE(database.open());
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec(QStringLiteral("CREATE TABLE rows (id INTEGER, code TEXT, addon TEXT, name TEXT, picture TEXT)")));
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(query.prepare(QStringLiteral("INSERT INTO rows VALUES (?, ?, ?, ?, ?)")));
            query.addBindValue(i);
            for (const QString& cell : rows[i])
                query.addBindValue(cell.isEmpty() ? QVariant() : QVariant(cell));
            EXPECT_TRUE(query.exec());
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("own-rows"));
    app::TDataSetting setting;
    setting.DataFrom = app::TGridDataFrom::dfDatabase;
    setting.Connection = QStringLiteral("Driver=QSQLITE;Database=") + file;
    setting.SQL = QStringLiteral("SELECT code, addon, name, picture FROM rows ORDER BY id");
    return setting;
}

// The column the sequence generator makes, cell by cell.
QStringList sequence(const app::TSequenceSettings& settings)
{
    return app::MakeSequence(settings, 100);
}

// Codes and picture files numbered by the generator, add-ons typed in.
QList<QStringList> sequenceRows()
{
    const QStringList codes = sequence({QStringLiteral("40063813339"), {}, 1, 4, 1, 1});
    const QStringList pictures = sequence({QStringLiteral("p"), QStringLiteral(".png"), 1, 4, 1, 1});
    const QStringList addOns = {QStringLiteral("12"), QStringLiteral("34"), QStringLiteral("1"), QStringLiteral("56")};
    QList<QStringList> rows;
    for (int i = 0; i < 4; ++i)
        rows << QStringList{codes[i], addOns[i], QStringLiteral("Item %1").arg(i + 1), pictures[i]};
    return rows;
}

// Bad rows after good ones; a good row after bad ones.
const Source kSources[] = {
    {"typed-in",
     {{"590123412345", "12", "Ada", "red.png"},
      {"400638133393", "34", "Grace", "green.png"},
      {"978020137962", "99", "Alan", "blue.png"},
      {"590123412345", "1A", "Edsger", "red.png"},
      {"590123412345", "X9", "Barbara", "missing.png"},
      {"400638133393", "56", "Donald", "green.png"},
      // The word that stands for an embedded picture, as a table's file name.
      {"978020137962", "78", "Niklaus", "[Embeded]"},
      {"", "", "", ""}},
     typedIn},
    // p3.png is not there.
    {"sequence", sequenceRows(), typedIn},
    {"stored-query",
     {{"590123412345", "12", "Ada", "red.png"},
      {"978020137962", "99", "Alan", "blue.png"},
      {"590123412345", "", "Edsger", "green.png"},
      {"400638133393", "5", "Grace", "green.png"},
      {"400638133393", "34", "", ""},
      {"978020137962", "78", "Donald", "blue.png"}},
     storedQuery},
};

void PrintTo(const Source& source, std::ostream* out)
{
    *out << source.name;
}

bool isAddOn(const QString& cell)
{
    return cell.size() == 2 && cell[0].isDigit() && cell[1].isDigit();
}

std::optional<QColor> pictureColour(const QString& cell)
{
    for (const auto& [file, colour] : kPictures)
        if (cell == QLatin1String(file))
            return colour;
    return std::nullopt;
}

// Whether the row can give every object its value: a text may be empty, a symbol may not.
bool isGood(const QStringList& row)
{
    return !row[0].isEmpty() && isAddOn(row[1]) && !row[2].isEmpty() && pictureColour(row[3]).has_value();
}

template <typename Graph>
Graph* place(TDocument& label, Graph* graph, const QRectF& inches, TGraphDataType type, const QString& expression)
{
    const auto length = [&label](double value) { return ConvertUnitValue(Inch, label.UnitType(), value); };
    label.GraphRoot()->AddGraph(graph);
    graph->SetGraphBounds(false, length(inches.x()), length(inches.y()), length(inches.width()),
                          length(inches.height()), 0);
    graph->SetDataType(type);
    graph->SetDataExpression(expression);
    return graph;
}

// The label bound to the columns, in the unit the program works in (which it would otherwise
// convert the label into); the table's rows when the label file holds them.
QByteArray labelFile(TUnitType unit, const app::TDataSetting& setting, const QList<QStringList>& rows)
{
    TDocument label;
    label.SetUnitType(unit);
    label.PageOptions()->SetLabelWidth(ConvertUnitValue(Inch, unit, 4));
    label.PageOptions()->SetLabelHeight(ConvertUnitValue(Inch, unit, 2.6));
    auto* ean = place(label, new TBarcodeGraph(nullptr, barcode::bsEan13), kEan, dtDataTable, kColumns[0]);
    ean->SetSupplement(barcode::spDigits2);
    ean->SetSuppDataType(dtDataTable);
    ean->SetSuppDataExpression(kColumns[1]);
    place(label, new TTextGraph, kName, dtDataTable, kColumns[2]);
    place(label, new TImageGraph, kPicture, dtDataTable, kColumns[3]);
    place(label, new TBarcodeGraph(nullptr, barcode::bsCode128), kDate, dtScript, QStringLiteral("FUN_DATE_YMD"));
    place(label, new TBarcodeGraph(nullptr, barcode::bsQRCode), kQr, dtDataTable, kColumns[2]);

    app::TDataGrid grid;
    if (setting.DataFrom == app::TGridDataFrom::dfInner) {
        QList<QStringList> cells = {kColumns};
        cells << rows;
        app::DataTable table(kColumns.size() + 1, int(cells.size()));
        for (int row = 0; row < cells.size(); ++row)
            for (int col = 0; col < kColumns.size(); ++col)
                table.SetCell(col + 1, row, cells[row][col]);
        grid.ReplaceTable(table);
    }
    return app::WriteLabelFile(label, setting, -1, grid.Content());
}

// One row as a CSV file whose first line names the columns.
QString rowCsv(const QString& folder, int number, const QStringList& row)
{
    app::DataTable table(kColumns.size(), 2);
    for (int col = 0; col < kColumns.size(); ++col) {
        table.SetCell(col, 0, kColumns[col]);
        table.SetCell(col, 1, row[col]);
    }
    const QString file = QDir(folder).filePath(QStringLiteral("row%1.csv").arg(number));
    platform::WriteFileAtomically(file, app::WriteCsv(table));
    return file;
}

// The label pictures in the folder, in label order.
QList<QImage> labelPictures(const QString& folder)
{
    QList<QImage> pictures;
    for (int number = 1; QFile::exists(QDir(folder).filePath(QStringLiteral("Label%1.png").arg(number))); ++number)
        pictures << QImage(QDir(folder).filePath(QStringLiteral("Label%1.png").arg(number)));
    return pictures;
}

QRect pixels(const QRectF& inches)
{
    return QRect(qRound(inches.x() * kDpi), qRound(inches.y() * kDpi), qRound(inches.width() * kDpi),
                 qRound(inches.height() * kDpi));
}

// What zbarimg reads in the symbol's part of the label.
QString readEan(const QImage& label, const QString& file)
{
    EXPECT_TRUE(label.copy(pixels(kEan).adjusted(-20, -20, 20, 20)).save(file));
    return QString::fromLatin1(oracles::runTool(QStringLiteral("zbarimg"),
                                                {QStringLiteral("-q"), QStringLiteral("--set"), QStringLiteral("ean2.enable=1"), file})
                                   .out);
}

// What a road made of a label's rows: the label pictures and what it said about them.
struct RoadRun {
    QList<QImage> labels;
    QString said;
    int exitCode = 0;
};

class OwnRowRunTest : public MainWindowCommandsTest, public ::testing::WithParamInterface<Source> {
protected:
    // The program: the label opened (a stored query run) and shown, then every row, or the one
    // row given, exported through the export dialog one label per PNG picture, going on past the
    // check before the run.
    RoadRun programRun(const QString& label, const QString& folder, int row = 0)
    {
        EXPECT_TRUE(QDir().mkpath(folder));
        DataDialogs.runStoredQuery = true;
        Files.OpenAnswers = {label};
        Window->Action(QStringLiteral("Act_FileOpen"))->trigger();
        QApplication::processEvents();
        Dialogs.FormScript = [&folder, row](QDialog& form) {
            auto& dialog = dynamic_cast<app::TForm_ExportToFile&>(form);
            dialog.CBox_Format->setCurrentIndex(2);
            dialog.SEdt_ExportDPI->setValue(kDpi);
            dialog.RBtn_1Label1File->setChecked(true);
            dialog.RBtn_AllRows->setChecked(row == 0);
            dialog.RBtn_RowRange->setChecked(row > 0);
            dialog.SEdit_From->setValue(row);
            dialog.SEdit_To->setValue(row);
            dialog.Edt_Path->setText(folder);
            dialog.Btn_Do->click();
        };
        const qsizetype before = Dialogs.Messages.size();
        Dialogs.MessageAnswers = {app::MessageButton::Ok};
        Window->Action(QStringLiteral("Act_ExportPic"))->trigger();
        Dialogs.FormScript = nullptr;
        return {labelPictures(folder), Dialogs.Messages.mid(before).join(u'\n')};
    }

    // label-output: every row, or the one row given as a table of its own.
    static RoadRun toolRun(const QString& label, const QString& folder, const QStringList& arguments)
    {
        EXPECT_TRUE(QDir().mkpath(folder));
        const oracles::ToolResult result = oracles::runTool(
            QStringLiteral(LABEL_OUTPUT_PATH),
            QStringList{label, QStringLiteral("--images"), folder, QStringLiteral("--format"), QStringLiteral("png"),
                        QStringLiteral("--dpi"), QString::number(kDpi), QStringLiteral("--mode"), QStringLiteral("label")} +
                arguments);
        return {labelPictures(folder), QString::fromUtf8(result.err), result.exitCode};
    }
};

TEST_P(OwnRowRunTest, EachLabelIsTheRunOfItsRowAlone)
{
    const Source& source = GetParam();
    const QString folder = TempFile(QString::fromLatin1(source.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& [file, colour] : kPictures) {
        QImage picture(30, 30, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QDir(folder).filePath(QString::fromLatin1(file))));
    }
    const QString label = QDir(folder).filePath(QStringLiteral("label.tvx7"));
    platform::WriteFileAtomically(
        label, labelFile(Window->DocEditor_Design->Document()->UnitType(), source.store(folder, source.rows), source.rows));
    Window->resize(1000, 800);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

    const RoadRun program = programRun(label, folder + QStringLiteral("/program"));
    ASSERT_EQ(Window->DataGrid->RowCount(), source.rows.size() + 1) << DataDialogs.errors.join(u'\n').toStdString();
    const RoadRun tool = toolRun(label, folder + QStringLiteral("/tool"), {QStringLiteral("--run-query")});
    EXPECT_EQ(tool.exitCode, 1) << tool.said.toStdString();
    ASSERT_EQ(program.labels.size(), source.rows.size()) << program.said.toStdString();
    ASSERT_EQ(tool.labels.size(), source.rows.size()) << tool.said.toStdString();

    for (int i = 0; i < source.rows.size(); ++i) {
        const int row = i + 1;
        const QStringList& cells = source.rows[i];
        SCOPED_TRACE(::testing::Message() << source.name << ", row " << row << ": " << cells.join(u'|').toStdString());
        // Each road's label is the one the same road makes of its row alone: the program exports
        // that row of the label opened anew, label-output takes a table of that row only.
        const QString alone = folder + QStringLiteral("/row%1").arg(row);
        const RoadRun programAlone = programRun(label, alone + QStringLiteral("-program"), row);
        const RoadRun toolAlone = toolRun(label, alone + QStringLiteral("-tool"), {QStringLiteral("--csv"), rowCsv(folder, row, cells)});
        EXPECT_EQ(toolAlone.exitCode, isGood(cells) ? 0 : 1) << toolAlone.said.toStdString();
        ASSERT_EQ(programAlone.labels.size(), 1) << programAlone.said.toStdString();
        ASSERT_EQ(toolAlone.labels.size(), 1) << toolAlone.said.toStdString();
        EXPECT_TRUE(program.labels[i] == programAlone.labels[0]) << "the program's label is not the one of its row alone";
        EXPECT_TRUE(tool.labels[i] == toolAlone.labels[0]) << "label-output's label is not the one of its row alone";

        for (const auto& [road, label] : {std::pair{"the program", &program.labels[i]}, std::pair{"label-output", &tool.labels[i]}}) {
            SCOPED_TRACE(road);
            const QImage& picture = *label;
            // What the label shows is its row's: the add-on, else the error sign; a QR symbol of
            // the name, else the error sign; the picture, else the placeholder.
            const QString read = readEan(picture, folder + QStringLiteral("/ean%1.png").arg(row));
            const auto signIn = [&picture](const QRectF& box) {
                return !oracles::InkBox(
                            picture, [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; },
                            pixels(box))
                            .isEmpty();
            };
            if (isAddOn(cells[1]) && !cells[0].isEmpty()) {
                EXPECT_TRUE(read.contains(QStringLiteral("EAN-2:") + cells[1])) << read.toStdString();
                EXPECT_FALSE(signIn(kEan));
            } else {
                EXPECT_FALSE(read.contains(QStringLiteral("EAN-2:"))) << read.toStdString();
                EXPECT_TRUE(signIn(kEan)) << "no error sign";
            }
            EXPECT_EQ(signIn(kQr), cells[2].isEmpty());
            const QColor shown = picture.pixelColor(pixels(kPicture).center());
            if (const std::optional<QColor> colour = pictureColour(cells[3]))
                EXPECT_EQ(shown, *colour);
            else
                for (const auto& [file, colour] : kPictures)
                    EXPECT_NE(shown, colour) << "the picture of " << file;
        }

        // Each label that cannot show its row is named: by row before the program's run, by label
        // and row in its report and by label-output.
        const QString place = QStringLiteral("label %1 (row %1)").arg(row);
        EXPECT_EQ(program.said.contains(QStringLiteral("Row %1:").arg(row)), !isGood(cells)) << program.said.toStdString();
        EXPECT_EQ(program.said.contains(place), !isGood(cells)) << program.said.toStdString();
        EXPECT_EQ(tool.said.contains(place), !isGood(cells)) << tool.said.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, OwnRowRunTest, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             return QString::fromLatin1(info.param.name).remove(u'-').toStdString();
                         });

}  // namespace

}  // namespace maintest
