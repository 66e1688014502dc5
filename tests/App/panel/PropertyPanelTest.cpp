// Edits made in the panel reach the label: the barcode drawn afterwards reads as the edit says,
// every change is one undo step, and a value the object refuses changes nothing.
#include "PanelFixture.h"

#include "document/AdvGrid.h"
#include "document/BarcodeGraph.h"
#include "document/BoxShapes.h"
#include "document/TextGraph.h"
#include "oracles/Tool.h"
#include "oracles/ZxingDecoder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace paneltest {
namespace {

using namespace document;
using namespace barcode;

// Draws the focused object and leaves the picture for a person to look at; its path.
QString Picture(const PanelFixture& fixture, const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/panel");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(fixture.Render().save(path));
    return path;
}

oracles::Decoded Read(const PanelFixture& fixture, const QString& name, const oracles::DecodeOptions& options = {})
{
    return oracles::decode(oracles::grayOf(QImage(Picture(fixture, name))), options);
}

TBarcodeGraph* FocusBarcode(PanelFixture& fixture, TBarcodeSymbology symbology, double height = 0.8)
{
    TBarcodeGraph* graph = fixture.Focus(std::make_unique<TBarcodeGraph>(nullptr, symbology));
    graph->SetGraphBounds(false, 0.3, 0.3, graph->Width(), height, 0);
    fixture.Panel->UpdateGraphProperties();
    return graph;
}

TEST(PanelEdits, QrCodeErrorCorrectionH)
{
    PanelFixture fixture;
    FocusBarcode(fixture, bsQRCode, 1.2);
    fixture.Commit(proErrorCorrection, QStringLiteral("H"));
    const oracles::Decoded decoded = Read(fixture, QStringLiteral("qr-level-h"));
    EXPECT_EQ(decoded.format, QStringLiteral("QRCode"));
    EXPECT_EQ(decoded.ecLevel, QStringLiteral("H"));
    EXPECT_EQ(fixture.Editor.Undo.size(), 1u);
}

TEST(PanelEdits, Code39CheckDigitAndFullAscii)
{
    PanelFixture fixture;
    TBarcodeGraph* graph = FocusBarcode(fixture, bsCode39);
    fixture.Commit(proChecksum, QStringLiteral("-1"));
    // 1+2+…+8 = 36, the value of "-" (ISO/IEC 16388 check character, modulo 43)
    EXPECT_EQ(Read(fixture, QStringLiteral("code39-check")).text, graph->GetDataValue() + QStringLiteral("-"));

    fixture.Commit(proChecksum, QStringLiteral("0"));
    fixture.Commit(proExtended, QStringLiteral("-1"));
    fixture.Commit(proBarcodeData, QStringLiteral("Lot a1"));
    oracles::DecodeOptions fullAscii;
    fullAscii.code39FullAscii = true;
    EXPECT_EQ(Read(fixture, QStringLiteral("code39-full-ascii"), fullAscii).text, QStringLiteral("Lot a1"));
    EXPECT_EQ(fixture.Editor.Undo.size(), 4u);
}

// The panel's start and stop letters frame data typed without them; letters the user typed
// stay the symbol's own.
TEST(PanelEdits, CodabarStartAndStopCharacters)
{
    PanelFixture fixture;
    FocusBarcode(fixture, bsCodabar);
    oracles::DecodeOptions startStop;
    startStop.codabarStartStop = true;
    fixture.Commit(proBarcodeData, QStringLiteral("12345678"));
    const QString before = Read(fixture, QStringLiteral("codabar-before"), startStop).text;
    fixture.Commit(proStartChar, QStringLiteral("B"));
    fixture.Commit(proStopChar, QStringLiteral("D"));
    const QString after = Read(fixture, QStringLiteral("codabar-b-d"), startStop).text;
    EXPECT_NE(before.front(), u'B');
    EXPECT_EQ(after.front(), u'B');
    EXPECT_EQ(after.back(), u'D');
    EXPECT_EQ(after.mid(1, 8), QStringLiteral("12345678"));
    fixture.Commit(proBarcodeData, QStringLiteral("C12345678A"));
    const QString typed = Read(fixture, QStringLiteral("codabar-typed"), startStop).text;
    EXPECT_EQ(typed.front(), u'C');
    EXPECT_EQ(typed.back(), u'A');
    EXPECT_EQ(typed.mid(1, 8), QStringLiteral("12345678"));
}

TEST(PanelEdits, EanAddOnChosenAndFilledInThePanel)
{
    PanelFixture fixture;
    FocusBarcode(fixture, bsEan13);
    ASSERT_LT(fixture.Row(proBarcodeSuppData), 0);
    fixture.Commit(proSupplement, QStringLiteral("Digits5"));
    ASSERT_GE(fixture.Row(proBarcodeSuppData), 0) << "choosing an add-on brings its rows";
    fixture.Commit(proBarcodeSuppData, QStringLiteral("52495"));
    // zbarimg reads the add-on as a symbol of its own.
    const QString path = Picture(fixture, QStringLiteral("ean13-addon"));
    const oracles::ToolResult read =
        oracles::runTool(QStringLiteral("zbarimg"), {"-q", "--set", "ean5.enable=1", path});
    EXPECT_TRUE(read.out.contains("EAN-5:52495")) << read.out.toStdString();
    EXPECT_TRUE(read.out.contains("EAN-13:0123456789012")) << read.out.toStdString();
}

// A new barcode's add-on code has five digits: switched to a 2-digit add-on it shows the first two,
// and back to five digits all five again.
TEST(PanelEdits, EanAddOnSwitchedBetweenItsKinds)
{
    PanelFixture fixture;
    TBarcodeGraph* graph = FocusBarcode(fixture, bsEan13);
    fixture.Commit(proSupplement, QStringLiteral("Digits2"));
    EXPECT_EQ(graph->EncodingError(), QString());
    const auto read = [&](const char* name) {
        const oracles::ToolResult result = oracles::runTool(
            QStringLiteral("zbarimg"), {"-q", "--set", "ean2.enable=1", "--set", "ean5.enable=1",
                                        Picture(fixture, QLatin1String(name))});
        return result.out;
    };
    const QByteArray two = read("ean13-addon2");
    EXPECT_TRUE(two.contains("EAN-2:12")) << two.toStdString();
    fixture.Commit(proSupplement, QStringLiteral("Digits5"));
    EXPECT_EQ(graph->EncodingError(), QString());
    const QByteArray five = read("ean13-addon5");
    EXPECT_TRUE(five.contains("EAN-5:12345")) << five.toStdString();
}

TEST(PanelEdits, AValueTheObjectRefusesIsReportedAndChangesNothing)
{
    PanelFixture fixture;
    TBarcodeGraph* graph = FocusBarcode(fixture, bsEan13);
    fixture.Commit(proSupplement, QStringLiteral("Digits5"));
    fixture.Commit(proBarcodeSuppData, QStringLiteral("52495"));
    const std::size_t history = fixture.Editor.Undo.size();
    fixture.Commit(proBarcodeSuppData, QStringLiteral("5249"));
    EXPECT_EQ(fixture.Dialogs.Messages.size(), 1);
    EXPECT_EQ(graph->SuppDataValue(), QStringLiteral("52495"));
    EXPECT_EQ(fixture.ValueText(proBarcodeSuppData), QStringLiteral("52495"));
    EXPECT_EQ(fixture.Editor.Undo.size(), history);
}

TEST(PanelEdits, ATextTheRowRefusesNeverReachesTheObject)
{
    PanelFixture fixture;
    TBarcodeGraph* graph = FocusBarcode(fixture, bsCode39);
    const double ratio = graph->BarCode()->BarRatio();
    fixture.Commit(proBarRatio, QStringLiteral("0"));
    fixture.Commit(proBarRatio, QStringLiteral("two"));
    EXPECT_EQ(fixture.Dialogs.Messages,
              (QStringList{"Value must be in range of 0.001 - 999!", "\"two\" is not a valid number!"}));
    EXPECT_EQ(graph->BarCode()->BarRatio(), ratio);
    EXPECT_TRUE(fixture.Editor.Undo.empty());
}

TEST(PanelEdits, FillStyleRebuildsTheRowsAndCentimetresAreMultiplied)
{
    PanelFixture fixture;
    fixture.Editor.Doc.SetUnitType(Centimeter);
    fixture.Editor.Unit = Centimeter;
    TRectangle* shape = fixture.Focus(std::make_unique<TRectangle>());
    shape->SetGraphBounds(false, 0, 0, 25, 10, 0);
    fixture.Panel->UpdateGraphProperties();
    EXPECT_EQ(fixture.ValueText(proWidth), QStringLiteral("2.500"));
    fixture.Commit(proWidth, QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(shape->Width(), 30);
    fixture.Commit(proBrushStyle, QStringLiteral("Gradient"));
    EXPECT_LT(fixture.Row(proBrushColor), 0);
    EXPECT_GE(fixture.Row(proBrushGradientAngle), 0);
    EXPECT_GE(fixture.Row(proBrushGradientColor), 0);
}

TEST(PanelEdits, TheStepsOfOneHeldButtonAreOneUndoStep)
{
    PanelFixture fixture;
    TRectangle* shape = fixture.Focus(std::make_unique<TRectangle>());
    const int row = fixture.Row(proPenColorAlpha);
    app::TVirtualPropertyTree& tree = *fixture.Panel->Tree();
    tree.SetNodeText(row, QStringLiteral("200"), app::TCommitKind::New);
    tree.SetNodeText(row, QStringLiteral("210"), app::TCommitKind::Continued);
    tree.SetNodeText(row, QStringLiteral("220"), app::TCommitKind::Continued);
    EXPECT_EQ(shape->Border()->Alpha(), 220);
    EXPECT_EQ(fixture.Editor.Undo.size(), 1u);
    EXPECT_EQ(fixture.Editor.JoinedChanges, 2) << "the editor is told of each change that joins the step";
    tree.SetNodeText(row, QStringLiteral("230"), app::TCommitKind::New);
    EXPECT_EQ(fixture.Editor.Undo.size(), 2u);
    EXPECT_EQ(fixture.Editor.JoinedChanges, 2);
}

TEST(PanelEdits, RowsOfOneObjectNeverChangeAnother)
{
    PanelFixture fixture;
    TRectangle* first = fixture.Focus(std::make_unique<TRectangle>());
    auto* second = new TRectangle;
    fixture.Editor.Doc.AddGraph(second);
    fixture.Editor.Focused = second;
    fixture.Commit(proPenColorAlpha, QStringLiteral("10"));
    EXPECT_EQ(first->Border()->Alpha(), 255);
    EXPECT_EQ(second->Border()->Alpha(), 255);
    EXPECT_TRUE(fixture.Editor.Undo.empty());
}

TEST(PanelEdits, NothingFocusedShowsTheSheetAndTheStatusTexts)
{
    PanelFixture fixture;
    fixture.Editor.Unit = Millimeter;
    fixture.Panel->UpdateGraphProperties();
    EXPECT_GE(fixture.Row(proLableLayout), 0);
    EXPECT_EQ(fixture.Panel->StatusTexts()[0], QStringLiteral(" Mouse Position: "));
    EXPECT_EQ(fixture.Panel->StatusTexts()[1], QStringLiteral("Unit: mm"));
    EXPECT_EQ(fixture.Panel->StatusTexts()[2], QStringLiteral(" Active Object: Graph"));
}

TEST(PanelEdits, ATablesRowsAndColumnsShowItsNewSizeAtOnce)
{
    struct Case {
        TGraphProperties count;
        TGraphProperties size;
        const char* value;
    };
    const Case cases[] = {
        {proGridCols, proWidth, "5"}, {proGridCols, proWidth, "1"}, {proGridRows, proHeight, "4"}};
    for (const Case& c : cases) {
        PanelFixture fixture;
        TAdvGrid* grid = fixture.Focus(std::make_unique<TAdvGrid>());
        const QString before = fixture.ValueText(c.size);
        fixture.Commit(c.count, QString::fromLatin1(c.value));
        const double size = c.size == proWidth ? grid->Width() : grid->Height();
        ASSERT_NE(app::RealText(size, 3), before) << c.value << ": the table changed its size";
        EXPECT_EQ(fixture.ValueText(c.size), app::RealText(size, 3)) << c.value;
    }
}

TEST(PanelEdits, ADataColumnRowShowsTheColumnItsExpressionNamesAndNoneOtherwise)
{
    struct Case {
        const char* expression;
        const char* shown;
    };
    // The fake data table has the columns Code and Addon.
    const Case cases[] = {{"Addon", "Addon"}, {"Code", "Code"}, {"", ""}, {"Gone", ""}, {"addon", ""}};
    for (const Case& c : cases) {
        PanelFixture fixture;
        auto text = std::make_unique<TTextGraph>();
        text->SetDataType(dtDataTable);
        text->SetDataExpression(QString::fromLatin1(c.expression));
        fixture.Focus(std::move(text));
        ASSERT_GE(fixture.Row(proDataExpression), 0);
        EXPECT_EQ(fixture.ValueText(proDataExpression), QString::fromLatin1(c.shown)) << c.expression;

        PanelFixture addOn;
        auto barcode = std::make_unique<TBarcodeGraph>(nullptr, bsEan13);
        barcode->BarCode()->SetEanUpcSupplement(spDigits2);
        barcode->SetSuppDataType(dtDataTable);
        barcode->SetSuppDataExpression(QString::fromLatin1(c.expression));
        addOn.Focus(std::move(barcode));
        ASSERT_GE(addOn.Row(proBarcodeSuppDataExpression), 0);
        EXPECT_EQ(addOn.ValueText(proBarcodeSuppDataExpression), QString::fromLatin1(c.shown)) << c.expression;
    }
}

}  // namespace
}  // namespace paneltest
