// A label file that nothing has drawn yet, bound to a table whose rows all hold the same values,
// exported one label per PDF twice: by the program (opened, shown, exported through the export
// dialog) and by label-output. Every symbol family on an inch and a millimetre label, an EAN add-on
// bound to a column of its own: both roads give the same pages pixel for pixel, and every label is
// the same picture, the first included.
#include "MainWindowFixture.h"

#include "App/data/DataGrid.h"
#include "App/data/LabelFile.h"
#include "App/view/DocumentEditor.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/RootGraph.h"
#include "document/UnitConversion.h"
#include "oracles/Pictures.h"
#include "oracles/Tool.h"
#include "oracles/ZxingDecoder.h"
#include "platform/files/AtomicFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <span>
#include <utility>

namespace maintest {

namespace {

using namespace document;

constexpr int kRows = 5;

struct Symbol {
    barcode::TBarcodeSymbology symbology;
    const char* value;
    double left, top, width, height;  // inches
    const char* addOn = nullptr;  // a 2-digit add-on bound to a column of its own
};

// One symbol of each family that has a place of its own in the drawing: EAN/UPC with guard bars
// and digits in the quiet zones, an add-on, linear symbols with their text, stacked and matrix
// symbols.
const Symbol kSymbols[] = {
    {barcode::bsEan13, "400638133393", 0.1, 0.1, 1.6, 0.9},
    {barcode::bsEan8, "9638507", 1.9, 0.1, 1.2, 0.9},
    {barcode::bsUpcA, "03600029145", 0.1, 1.1, 1.6, 0.9},
    {barcode::bsUpcE, "01234500006", 1.9, 1.1, 1.2, 0.9},
    {barcode::bsCode128, "TV7-0001", 0.1, 2.1, 1.6, 0.6},
    {barcode::bsGS1DataBarExpanded, "(01)98898765432106", 1.9, 2.1, 1.3, 0.6},
    {barcode::bsPdf417, "ROW0001", 0.1, 2.8, 1.6, 0.6},
    {barcode::bsQRCode, "ROW0001", 3.6, 0.1, 0.6, 0.6},
    {barcode::bsDataMatrix, "ROW0001", 3.6, 0.9, 0.6, 0.6},
    {barcode::bsEan13, "400638133393", 0.1, 3.5, 2.2, 0.9, "12"},
    // Five rows, in a box wider than its first fit.
    {barcode::bsCode16k, "TORVANE-7-ROW-00001", 2.5, 3.5, 2.2, 0.9},
};

constexpr int kAddOnSymbol = 9;
constexpr int kCode16kSymbol = 10;

QString column(int index)
{
    return QStringLiteral("C%1").arg(index);
}

QString addOnColumn(int index)
{
    return QStringLiteral("A%1").arg(index);
}

// The label written as a script writes one: built in code, saved without ever being drawn, its
// table holding the same values in every row.
QByteArray labelFile(TUnitType unit, std::span<const Symbol> symbols)
{
    const auto fromInches = [unit](double inches) { return ConvertUnitValue(Inch, unit, inches); };
    TDocument label;
    label.SetUnitType(unit);
    TPageOptions& layout = *label.PageOptions();
    layout.SetLabelWidth(fromInches(4.8));
    layout.SetLabelHeight(fromInches(4.5));
    const int columns = int(symbols.size()) + 1;
    app::DataTable table(columns + 1, kRows + 1);
    for (int i = 0; i < int(symbols.size()); ++i) {
        const Symbol& symbol = symbols[i];
        auto* graph = new TBarcodeGraph(nullptr, symbol.symbology);
        label.GraphRoot()->AddGraph(graph);
        // The value the designer saw, then the box drawn around it.
        graph->SetDataValue(QString::fromLatin1(symbol.value));
        graph->SetGraphBounds(false, fromInches(symbol.left), fromInches(symbol.top), fromInches(symbol.width),
                              fromInches(symbol.height), 0);
        graph->SetDataType(dtDataTable);
        graph->SetDataExpression(column(i));
        table.SetCell(i + 1, 0, column(i));
        for (int row = 1; row <= kRows; ++row)
            table.SetCell(i + 1, row, QString::fromLatin1(symbol.value));
        if (symbol.addOn != nullptr) {
            // Switched to two digits on the component, which keeps the five digits a new barcode
            // has, as a label stored so carries them.
            graph->BarCode()->SetEanUpcSupplement(barcode::spDigits2);
            graph->SetSuppDataType(dtDataTable);
            graph->SetSuppDataExpression(addOnColumn(i));
            table.SetCell(columns, 0, addOnColumn(i));
            for (int row = 1; row <= kRows; ++row)
                table.SetCell(columns, row, QString::fromLatin1(symbol.addOn));
        }
    }
    app::TDataGrid grid;
    grid.ReplaceTable(table);
    app::TDataSetting setting;
    setting.DataFrom = app::TGridDataFrom::dfInner;
    return app::WriteLabelFile(label, setting, -1, grid.Content());
}

constexpr int kDpi = 200;

// The first page of the PDF file, drawn by poppler in grey at the resolution.
QImage page(const QString& pdf, int dpi)
{
    const QString picture = pdf + QStringLiteral("-%1").arg(dpi);
    const oracles::ToolResult drawn =
        oracles::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                                      QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, picture});
    EXPECT_TRUE(drawn.ok()) << drawn.err.toStdString();
    return QImage(picture + QStringLiteral(".png"));
}

// The PDF files in the folder, by file name.
QStringList pdfs(const QString& folder)
{
    QStringList result;
    for (const QString& pdf : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        result << QDir(folder).filePath(pdf);
    return result;
}

// Their pages at the test's resolution.
QList<QImage> pages(const QString& folder)
{
    QList<QImage> result;
    for (const QString& pdf : pdfs(folder))
        result << page(pdf, kDpi);
    return result;
}

// The symbol's box on a picture of the label at the resolution, with a margin round it.
QRect area(const Symbol& symbol, int dpi)
{
    return QRect(int(symbol.left * dpi) - 10, int(symbol.top * dpi) - 10, int(symbol.width * dpi) + 20,
                 int(symbol.height * dpi) + 20);
}

// The folders the two roads wrote their PDF files to.
struct Roads {
    QString program;
    QString tool;
};

class BoundRunTest : public MainWindowCommandsTest {
protected:
    // The label file of the symbols written under the name, then exported one label per PDF by the
    // program (the file opened, shown, every row exported) and by label-output.
    Roads RunBothRoads(const QString& name, TUnitType unit, std::span<const Symbol> symbols)
    {
        const QString label = TempFile(name + QStringLiteral(".tvx7"));
        platform::WriteFileAtomically(label, labelFile(unit, symbols));
        const Roads roads{TempFile(name + QStringLiteral("-program")), TempFile(name + QStringLiteral("-tool"))};
        EXPECT_TRUE(QDir().mkpath(roads.program) && QDir().mkpath(roads.tool));

        Window->resize(1000, 800);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Files.OpenAnswers = {label};
        Window->Action(QStringLiteral("Act_FileOpen"))->trigger();
        QApplication::processEvents();
        Window->DocEditor_Design->viewport()->repaint();
        ExportEveryLabelAsPdf(roads.program);

        const oracles::ToolResult tool = oracles::runTool(
            QStringLiteral(LABEL_OUTPUT_PATH), {label, QStringLiteral("--pdf"), roads.tool + QStringLiteral("/all.pdf"),
                                                QStringLiteral("--mode"), QStringLiteral("label")});
        EXPECT_EQ(tool.exitCode, 0) << tool.err.toStdString();
        return roads;
    }
};

QString unitName(TUnitType unit)
{
    return unit == Inch ? QStringLiteral("inch") : QStringLiteral("mm");
}

TEST_F(BoundRunTest, TheProgramAndLabelOutputGiveOnePictureForOneValue)
{
    for (const TUnitType unit : {Inch, Millimeter}) {
        const QString name = unitName(unit);
        SCOPED_TRACE(name.toStdString());
        const Roads roads = RunBothRoads(name, unit, kSymbols);
        const QList<QImage> program = pages(roads.program);
        const QList<QImage> output = pages(roads.tool);

        ASSERT_EQ(program.size(), kRows) << Dialogs.Messages.join(u'\n').toStdString();
        ASSERT_EQ(output.size(), kRows);
        for (int i = 0; i < kRows; ++i) {
            EXPECT_FALSE(program[i].isNull());
            EXPECT_TRUE(program[i] == output[i]) << "label " << i + 1 << ": the program and label-output differ";
            EXPECT_TRUE(program[i] == program[0]) << "label " << i + 1 << " is another picture than label 1";
        }
        EXPECT_TRUE(Dialogs.Messages.filter(QStringLiteral("cannot show their data")).isEmpty())
            << "the check before the run refuses rows: " << Dialogs.Messages.join(u'\n').toStdString();
        // What every label shows reads back.
        const oracles::Decoded ean = oracles::decode(oracles::grayOf(program[0].copy(0, 0, 360, 210)),
                                                     {false, QStringLiteral("EAN13")});
        EXPECT_EQ(ean.text, QStringLiteral("4006381333931"));
        const QString addOn = TempFile(name + QStringLiteral("-addon.png"));
        ASSERT_TRUE(program[0].copy(area(kSymbols[kAddOnSymbol], kDpi)).save(addOn));
        const oracles::ToolResult read =
            oracles::runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--set"),
                                                         QStringLiteral("ean2.enable=1"), addOn});
        EXPECT_TRUE(read.out.contains("EAN-2:12")) << read.out.toStdString();
        EXPECT_TRUE(read.out.contains("EAN-13:4006381333931")) << read.out.toStdString();
    }
}

// A label of one Code 16K symbol of five rows in a 2.2 in box: every label of both roads, on an
// inch and a millimetre label, gives it the box's width at a printer's resolution.
TEST_F(BoundRunTest, Code16kTakesItsBoxOnBothRoads)
{
    constexpr int printerDpi = 300;
    const Symbol& code16k = kSymbols[kCode16kSymbol];
    for (const TUnitType unit : {Inch, Millimeter}) {
        const QString name = unitName(unit) + QStringLiteral("-code16k");
        const Roads roads = RunBothRoads(name, unit, {&code16k, 1});
        for (const auto& [road, folder] : {std::pair{"the program", roads.program}, std::pair{"label-output", roads.tool}}) {
            const QStringList files = pdfs(folder);
            EXPECT_EQ(files.size(), kRows) << road << ": " << Dialogs.Messages.join(u'\n').toStdString();
            for (int i = 0; i < files.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << name.toStdString() << ", " << road << ", label " << i + 1);
                const QRect ink = oracles::DarkBox(page(files[i], printerDpi), area(code16k, printerDpi));
                EXPECT_NEAR(ink.width(), code16k.width * printerDpi, 2);
            }
        }
    }
}

}  // namespace

}  // namespace maintest
