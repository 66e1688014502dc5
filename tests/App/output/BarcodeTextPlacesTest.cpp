// A barcode with an extra text and its code text in a label's box, at every pair of the eight
// places of the two texts, in two fonts and two boxes, through label-output to PNG and to PDF: the
// texts and the bars share the box, nothing is drawn outside it, the two texts stand apart and the
// symbol reads back.
#include "OutputFixture.h"
#include "PdfOracles.h"

#include "App/data/DataBinding.h"
#include "App/data/DataGrid.h"
#include "App/data/LabelFile.h"
#include "App/data/LabelList.h"
#include "App/output/OutputChoice.h"
#include "App/output/SheetRun.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/DocumentPainting.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/files/AtomicFile.h"

#include "oracles/Tool.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace barcode;

constexpr int Dpi = 300;
constexpr double Gap = 0.3;  // inches around each box

constexpr std::array<TTextAlignment, 8> Places = {taAboveCenter, taAboveLeft,  taAboveRight,  taAboveJustify,
                                                  taBelowCenter, taBelowLeft, taBelowRight, taBelowJustify};

struct Symbol {
    TBarcodeSymbology symbology;
    const char* code;
    const char* addOn;  // EAN/UPC add-on digits, or nullptr
    const char* text;   // the extra text
    const char* format;  // zxing-cpp's name
    const char* read;   // what the reader gives back
    bool marks = true;  // the light-margin marks of EAN-13 and EAN-8
};

const Symbol Symbols[] = {
    {bsCode128, "ABC123", nullptr, "Lot 42 - best before 2027", "Code128", "ABC123"},
    {bsCode39, "LOT42X", nullptr, "Made in EU", "Code39", "LOT42X"},
    {bsEan13, "400638133393", "12", "Net 500 g", "EAN13", "4006381333931"},
    {bsInterleaved2of5, "12345678", nullptr, "Case of 12", "ITF", "12345678"},
};

struct Font {
    const char* family;
    int points;
};

const Font Fonts[] = {{"Liberation Sans", 8}, {"DejaVu Serif", 12}};

struct Box {
    double width;
    double height;
};

const Box Boxes[] = {{2.4, 1.0}, {3.0, 1.4}};

QString Name(TBarcodeSymbology symbology)
{
    return QString::fromLatin1(QMetaEnum::fromType<TBarcodeSymbology>().valueToKey(symbology));
}

QString Name(TTextAlignment alignment)
{
    return QString::fromLatin1(QMetaEnum::fromType<TTextAlignment>().valueToKey(alignment));
}

// The extra text is red, the code text blue and the bars black, so that a picture tells them apart.
bool IsBar(QRgb pixel)
{
    return qRed(pixel) < 110 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

bool IsExtraText(QRgb pixel)
{
    return qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) > 60;
}

bool IsCodeText(QRgb pixel)
{
    return qBlue(pixel) - std::max(qRed(pixel), qGreen(pixel)) > 60;
}

bool IsInk(QRgb pixel)
{
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 200;
}

struct Found {
    QRect ink;
    QRect bars;
    QRect extra;
    QRect code;
};

Found Analyse(const QImage& picture, const QRect& area)
{
    Found found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = line[x];
            const QRect dot(x, y, 1, 1);
            if (!IsInk(pixel))
                continue;
            found.ink |= dot;
            if (IsBar(pixel))
                found.bars |= dot;
            else if (IsExtraText(pixel))
                found.extra |= dot;
            else if (IsCodeText(pixel))
                found.code |= dot;
        }
    }
    return found;
}

struct Cell {
    TTextAlignment text;  // as asked for
    TTextAlignment code;
    QRect box;            // pixels
    QRect around;         // the box and the gap around it
};

// One label of the barcodes of some pairs of places (extra text, code text), four to a row.
struct PlacesLabel {
    QString file;
    std::vector<Cell> cells;
    std::shared_ptr<document::TDocument> document;
};

using Pair = std::pair<TTextAlignment, TTextAlignment>;

// A barcode with its texts at the places (extra text, code text) in a box (inches); the extra text is
// red, the code text blue.
document::TBarcodeGraph* AddColouredBarcode(document::TDocument& document, const Symbol& symbol, const Font& font,
                                            Pair places, const QRectF& inches)
{
    auto* graph = new document::TBarcodeGraph(nullptr, symbol.symbology);
    document.GraphRoot()->AddGraph(graph);
    TBarcodeX& x = *graph->BarCode();
    // Interleaved 2 of 5 reads back as it is given, without a check digit of its own.
    if (symbol.symbology == bsInterleaved2of5)
        x.SetAddChecksum(false);
    if (symbol.addOn != nullptr) {
        x.SetEanUpcSupplement(spDigits2);
        graph->SetSuppDataValue(QLatin1String(symbol.addOn));
    }
    x.SetDisplayLightMarginIndicator(symbol.marks);
    x.SetText(QLatin1String(symbol.text));
    x.SetTextAlignment(places.first);
    x.SetCodeAlignment(places.second);
    for (platform::TFont* f : {x.CodeFont(), x.TextFont()}) {
        f->SetName(QLatin1String(font.family));
        f->SetSize(font.points);
    }
    x.SetTextForeColor(0xFFFF0000);
    x.SetForeColor(0xFF0000FF);
    graph->SetDataValue(QLatin1String(symbol.code));
    graph->SetGraphBounds(false, inches.left(), inches.top(), inches.width(), inches.height(), 0);
    return graph;
}

PlacesLabel WriteLabel(const Symbol& symbol, const Font& font, const Box& box, const std::vector<Pair>& pairs,
                       const QString& name)
{
    constexpr int Columns = 4;
    const int rows = (int(pairs.size()) + Columns - 1) / Columns;
    const double pitchX = box.width + Gap;
    const double pitchY = box.height + Gap;
    PlacesLabel label;
    label.document = std::make_shared<document::TDocument>();
    document::TDocument& document = *label.document;
    document.SetUnitType(document::Inch);
    document::TPageOptions& layout = *document.PageOptions();
    layout.SetPaperWidth(Columns * pitchX + Gap);
    layout.SetPaperHeight(rows * pitchY + Gap);
    layout.SetMarginLeft(0);
    layout.SetMarginTop(0);
    layout.SetCols(1);
    layout.SetRows(1);
    layout.SetLabelWidth(Columns * pitchX + Gap);
    layout.SetLabelHeight(rows * pitchY + Gap);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [textPlace, codePlace] = pairs[i];
        const double left = Gap + double(i % Columns) * pitchX;
        const double top = Gap + double(i / Columns) * pitchY;
        const QRectF inches(left, top, box.width, box.height);
        AddColouredBarcode(document, symbol, font, {textPlace, codePlace}, inches);
        label.cells.push_back({textPlace, codePlace, QRectF(inches.topLeft() * Dpi, inches.size() * Dpi).toAlignedRect(),
                               QRectF((inches.topLeft() - QPointF(Gap / 2, Gap / 2)) * Dpi,
                                      (inches.size() + QSizeF(Gap, Gap)) * Dpi)
                                   .toAlignedRect()});
    }
    label.file = outputtest::OutputPath(QStringLiteral("places-%1.tvx7").arg(name));
    platform::WriteFileAtomically(label.file, app::WriteLabelFile(document, {}, -1, app::TDataGrid().Content()));
    return label;
}

oracles::ToolResult LabelOutput(const QStringList& arguments)
{
    return oracles::runTool(QStringLiteral(LABEL_OUTPUT_PATH), arguments);
}

QString Describe(const QRect& r)
{
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// zbar reads the add-on of an EAN/UPC symbol as a symbol of its own.
void ExpectAddOnRead(const QImage& picture, const QRect& area, const Symbol& symbol, const QString& name)
{
    if (symbol.addOn == nullptr)
        return;
    const QString file = outputtest::OutputPath(name + QStringLiteral(".png"));
    ASSERT_TRUE(picture.copy(area).save(file));
    const oracles::ToolResult read = oracles::runTool(
        QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--set"), QStringLiteral("ean2.enable=1"),
                                    QStringLiteral("--set"), QStringLiteral("ean5.enable=1"), file});
    const QString addOn = QLatin1String(symbol.addOn);
    const QString expected = QStringLiteral("EAN-%1:%2").arg(addOn.size()).arg(addOn);
    EXPECT_TRUE(read.out.contains(expected.toUtf8())) << read.out.toStdString();
}

void ExpectCells(const QImage& picture, const PlacesLabel& label, const Symbol& symbol, const char* road)
{
    ASSERT_FALSE(picture.isNull()) << road;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (const Cell& cell : label.cells) {
        SCOPED_TRACE(::testing::Message() << road << ": extra text " << Name(cell.text).toStdString() << ", code text "
                                          << Name(cell.code).toStdString());
        const Found found = Analyse(rgb, cell.around.intersected(rgb.rect()));
        ASSERT_FALSE(found.bars.isEmpty());
        ASSERT_FALSE(found.extra.isEmpty()) << "no extra text";
        ASSERT_FALSE(found.code.isEmpty()) << "no code text";
        EXPECT_TRUE(cell.box.adjusted(-1, -1, 1, 1).contains(found.ink))
            << "ink " << Describe(found.ink).toStdString() << " outside the box " << Describe(cell.box).toStdString();
        EXPECT_FALSE(found.extra.intersects(found.code))
            << "the texts meet: extra " << Describe(found.extra).toStdString() << ", code "
            << Describe(found.code).toStdString();
        EXPECT_FALSE(found.extra.intersects(found.bars))
            << "the extra text " << Describe(found.extra).toStdString() << " on the bars "
            << Describe(found.bars).toStdString();
        // EAN/UPC digits stand between the guard bars, which reach down beside them.
        const bool digitGroups = symbol.symbology == bsEan13 || symbol.symbology == bsUpcA
            || symbol.symbology == bsEan8 || symbol.symbology == bsUpcE;
        if (!digitGroups) {
            EXPECT_FALSE(found.code.intersects(found.bars))
                << "the code text " << Describe(found.code).toStdString() << " on the bars "
                << Describe(found.bars).toStdString();
        }
        // Two texts cannot take one place: the code text goes to the other side.
        const bool sameSide = IsAbove(cell.text) == IsAbove(cell.code);
        if (cell.text == cell.code) {
            EXPECT_TRUE(IsAbove(cell.code) ? found.extra.top() > found.bars.bottom() : found.extra.bottom() < found.bars.top())
                << "the extra text did not give way to the code text";
        } else if (sameSide && IsAbove(cell.text)) {
            EXPECT_LT(found.extra.bottom(), found.code.top()) << "the code text is not next to the bars";
        } else if (sameSide) {
            EXPECT_GT(found.extra.top(), found.code.bottom()) << "the code text is not next to the bars";
        }
        EXPECT_EQ(outputtest::DecodeIn(rgb, cell.around.intersected(rgb.rect()), QLatin1String(symbol.format)).text, QLatin1String(symbol.read));
        // Labels are checked side by side: each cell's picture has a name of its own.
        const QString cellName = QStringLiteral("%1-%2-%3-%4")
                                     .arg(QFileInfo(label.file).completeBaseName(), QLatin1String(road), Name(cell.text),
                                          Name(cell.code));
        ExpectAddOnRead(rgb, cell.around.intersected(rgb.rect()), symbol, cellName);
    }
}

// The label through label-output to PNG and to PDF, each checked cell by cell; the PDF's path.
QString ExpectCellsOnBothRoads(const PlacesLabel& label, const Symbol& symbol, const QString& name)
{
    const QString folder = outputtest::OutputPath(QStringLiteral("places-%1").arg(name));
    QDir(folder).removeRecursively();
    const oracles::ToolResult png = LabelOutput({label.file, QStringLiteral("--images"), folder, QStringLiteral("--format"),
                                                 QStringLiteral("png"), QStringLiteral("--dpi"), QString::number(Dpi)});
    EXPECT_EQ(png.exitCode, 0) << png.err.toStdString();
    ExpectCells(QImage(QDir(folder).filePath(QStringLiteral("Page1.png"))), label, symbol, "PNG");

    const QString pdf = folder + QStringLiteral("/places.pdf");
    const oracles::ToolResult written = LabelOutput({label.file, QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    pdftest::ExpectQpdfClean(pdf);
    ExpectCells(pdftest::RenderPage(pdf, 1, Dpi), label, symbol, "PDF");
    return pdf;
}

// The label drawn in the program itself: as the design view draws its graphs on the screen's
// pixels, and through a printer (Qt's PDF printer at 600 dpi, read back at the pictures' dots).
void ExpectCellsOnScreenAndPrinter(const PlacesLabel& label, const Symbol& symbol, const QString& name)
{
    document::TDocument& document = *label.document;
    const document::TPageOptions& layout = *document.PageOptions();
    QImage screen(int(layout.LabelWidth() * Dpi + 0.5), int(layout.LabelHeight() * Dpi + 0.5), QImage::Format_RGB32);
    screen.setDotsPerMeterX(int(Dpi / 0.0254 + 0.5));
    screen.setDotsPerMeterY(int(Dpi / 0.0254 + 0.5));
    screen.fill(Qt::white);
    {
        platform::gdiplus::TGPGraphics g(&screen);
        g.SetPageUnit(platform::gdiplus::UnitInch);
        document.GraphRoot()->Draw(&g);
    }
    screen.save(outputtest::OutputPath(QStringLiteral("places-%1/design.png").arg(name)));
    ExpectCells(screen, label, symbol, "design view");

    const QString pdf = outputtest::OutputPath(QStringLiteral("places-%1/printed.pdf").arg(name));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QSizeF(layout.LabelWidth(), layout.LabelHeight()), QPageSize::Inch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&printer);
        document::PaintDocumentToCanvas(document, &painter, 0, 0, 1, 0);
    }
    ExpectCells(pdftest::RenderPage(pdf, 1, Dpi), label, symbol, "printer");
}

struct Case {
    int symbol;
    int font;
    int box;
};

class BarcodeTextPlaces : public ::testing::TestWithParam<Case> {};

TEST_P(BarcodeTextPlaces, EveryPairOfPlacesFitsTheBoxAndReads)
{
    const Symbol& symbol = Symbols[GetParam().symbol];
    const Font& font = Fonts[GetParam().font];
    const Box& box = Boxes[GetParam().box];
    const QString name = QStringLiteral("%1-%2pt-%3x%4")
                             .arg(Name(symbol.symbology))
                             .arg(font.points)
                             .arg(box.width)
                             .arg(box.height);
    // Each font and box takes a quarter of the 64 pairs of places, every place of each text twice;
    // the four together take every pair.
    const int quarter = GetParam().font * int(std::size(Boxes)) + GetParam().box;
    std::vector<Pair> pairs;
    for (std::size_t text = 0; text < Places.size(); ++text)
        for (std::size_t code = 0; code < Places.size(); ++code)
            if (int(text + code) % 4 == quarter)
                pairs.emplace_back(Places[text], Places[code]);
    ExpectCellsOnBothRoads(WriteLabel(symbol, font, box, pairs, name), symbol, name);
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (int symbol = 0; symbol < int(std::size(Symbols)); ++symbol)
        for (int font = 0; font < int(std::size(Fonts)); ++font)
            for (int box = 0; box < int(std::size(Boxes)); ++box)
                cases.push_back({symbol, font, box});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return QStringLiteral("%1_%2pt_box%3")
        .arg(Name(Symbols[c.symbol].symbology))
        .arg(Fonts[c.font].points)
        .arg(c.box + 1)
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllPlaces, BarcodeTextPlaces, ::testing::ValuesIn(AllCases()), CaseName);

// Texts wider than their box, each alone in its box: the text is drawn smaller to fit the box's
// width, still as text in a PDF, and the heights above and below the bars follow the smaller text.
struct WideTexts {
    const char* name;
    Symbol symbol;
    Font font;
    Box box;
    Pair places;
};

const WideTexts WideTextCases[] = {
    {"LongExtraText",
     {bsCode128, "ABC123", nullptr, "Lot 42 - best before 2027-12-31", "Code128", "ABC123"},
     {"Liberation Sans", 9},
     {1.2, 0.9},
     {taAboveCenter, taBelowCenter}},
    {"LongCodeText",
     {bsCode128, "12345678901234567890", nullptr, "Box 7", "Code128", "12345678901234567890"},
     {"Liberation Sans", 8},
     {1.0, 0.7},
     {taBelowRight, taBelowLeft}},
    {"JustifiedCode39",
     {bsCode39, "LOT42X", nullptr, "Made in the EU, 2026", "Code39", "LOT42X"},
     {"DejaVu Serif", 18},
     {1.2, 1.1},
     {taAboveLeft, taBelowJustify}},
    {"EanAddOn",
     {bsEan13, "400638133393", "12", "Net weight 500 g, packed 2026", "EAN13", "4006381333931"},
     {"Liberation Sans", 10},
     {1.6, 1.0},
     {taAboveRight, taBelowCenter}},
    {"EanLeft",
     {bsEan13, "400638133393", nullptr, "Net weight 500 g, packed 2026", "EAN13", "4006381333931"},
     {"Liberation Sans", 10},
     {1.4, 1.0},
     {taAboveLeft, taBelowCenter}},
    {"UpcRight",
     {bsUpcA, "03600029145", nullptr, "Net weight 500 g, packed 2026", "UPCA", "036000291452"},
     {"Liberation Sans", 10},
     {1.4, 1.0},
     {taBelowRight, taBelowCenter}},
    // Digits beside the bars on one side only: EAN-13 without its light-margin mark has its leading
    // digit left of the bars and nothing right of them.
    {"EanNoMarks",
     {bsEan13, "400638133393", nullptr, "Net weight 500 g, packed 2026", "EAN13", "4006381333931", false},
     {"Liberation Sans", 10},
     {1.4, 1.0},
     {taAboveRight, taBelowCenter}},
    {"EanNoMarksAddOn",
     {bsEan13, "400638133393", "12", "Net weight 500 g, packed 2026", "EAN13", "4006381333931", false},
     {"Liberation Sans", 10},
     {1.6, 1.0},
     {taBelowRight, taAboveCenter}},
    // EAN-8 whose marks are turned off after its box was fitted with them: the zones they had are
    // left beside the bars.
    {"Ean8NoMarksAddOn",
     {bsEan8, "9638507", "12", "Net weight 500 g", "EAN8", "96385074", false},
     {"Liberation Sans", 10},
     {1.4, 1.0},
     {taBelowLeft, taBelowCenter}},
};

TEST(BarcodeTextPlaces, ATextWiderThanItsBoxIsDrawnSmallerInsideIt)
{
    for (const WideTexts& wide : WideTextCases) {
        SCOPED_TRACE(wide.name);
        const QString name = QStringLiteral("wide-%1").arg(QLatin1String(wide.name));
        const PlacesLabel label = WriteLabel(wide.symbol, wide.font, wide.box, {wide.places}, name);
        const QString pdf = ExpectCellsOnBothRoads(label, wide.symbol, name);
        const QString characters = pdftest::ReadingOrderCharacters(pdf, 1);
        EXPECT_TRUE(characters.contains(QString::fromLatin1(wide.symbol.text).remove(u' ')))
            << characters.toStdString();
        ExpectCellsOnScreenAndPrinter(label, wide.symbol, name);
    }
}

const QString TooSmall = QStringLiteral("The box is too small for the barcode's texts and bars that can be read.");

struct SmallBox {
    const char* name;
    TBarcodeSymbology symbology;
    const char* code;
    const char* addOn;
    const char* text;
    TTextAlignment textPlace;
    int points;
    Box box;
};

// Boxes that cannot hold the texts and bars that can be read: the code text of 28 points and the
// digits over the add-on take the height; digits of 20 points beside the bars leave modules
// narrower than two dots of a 600 dpi printer; two texts take the height.
const SmallBox SmallBoxes[] = {
    {"Ean28pt", bsEan13, "400638133393", "52495", "", taAboveCenter, 28, {1.5, 0.6}},
    {"Ean20pt", bsEan13, "400638133393", "52495", "", taAboveCenter, 20, {0.8, 0.8}},
    {"TwoTexts", bsCode128, "ABC123", nullptr, "Lot 42", taBelowCenter, 20, {2.4, 0.6}},
    // An extra text of 68 characters would have to be drawn at about 2 points to fit an inch; the
    // bars alone would still be read.
    {"LongText", bsCode128, "ABC123", nullptr, "Lot 42 - best before 2027-12-31 - keep cool, dry and away from light",
     taAboveCenter, 8, {1.0, 0.8}},
    // A box smaller than the error sign holds it smaller.
    {"Tiny", bsCode128, "ABC123", nullptr, "", taAboveCenter, 8, {0.2, 0.2}},
};

document::TBarcodeGraph* AddSmallBox(document::TDocument& document, const SmallBox& small, double top)
{
    auto* graph = new document::TBarcodeGraph(nullptr, small.symbology);
    document.GraphRoot()->AddGraph(graph);
    graph->SetName(QLatin1String(small.name));
    TBarcodeX& x = *graph->BarCode();
    if (small.addOn != nullptr) {
        x.SetEanUpcSupplement(spDigits5);
        graph->SetSuppDataValue(QLatin1String(small.addOn));
    }
    x.SetText(QLatin1String(small.text));
    x.SetTextAlignment(small.textPlace);
    for (platform::TFont* f : {x.CodeFont(), x.TextFont()}) {
        f->SetName(QStringLiteral("Liberation Sans"));
        f->SetSize(small.points);
    }
    graph->SetDataValue(QLatin1String(small.code));
    graph->SetGraphBounds(false, Gap, top, small.box.width, small.box.height, 0);
    return graph;
}

// Such a box shows the error sign inside it instead of a symbol that cannot be read, and the
// output names it.
TEST(BarcodeTextPlaces, ABoxTooSmallForTheTextsIsNamedNotPrinted)
{
    document::TDocument document;
    document.SetUnitType(document::Inch);
    document::TPageOptions& layout = *document.PageOptions();
    layout.SetCols(1);
    layout.SetRows(1);
    layout.SetLabelWidth(3.0);
    layout.SetLabelHeight(double(std::size(SmallBoxes)) * 1.3 + Gap);
    for (std::size_t i = 0; i < std::size(SmallBoxes); ++i)
        AddSmallBox(document, SmallBoxes[i], Gap + double(i) * 1.3);
    const QString file = outputtest::OutputPath(QStringLiteral("places-too-small.tvx7"));
    platform::WriteFileAtomically(file, app::WriteLabelFile(document, {}, -1, app::TDataGrid().Content()));
    const QString folder = outputtest::OutputPath(QStringLiteral("places-too-small"));
    QDir(folder).removeRecursively();
    const oracles::ToolResult png = LabelOutput({file, QStringLiteral("--images"), folder, QStringLiteral("--format"),
                                                 QStringLiteral("png"), QStringLiteral("--dpi"), QString::number(Dpi),
                                                 QStringLiteral("--mode"), QStringLiteral("label")});
    EXPECT_EQ(png.exitCode, 1);
    const QImage picture = QImage(QDir(folder).filePath(QStringLiteral("Label1.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull()) << png.err.toStdString();
    for (std::size_t i = 0; i < std::size(SmallBoxes); ++i) {
        const SmallBox& small = SmallBoxes[i];
        SCOPED_TRACE(small.name);
        EXPECT_TRUE(png.err.contains(QStringLiteral("%1: %2").arg(QLatin1String(small.name), TooSmall).toUtf8()))
            << png.err.toStdString();
        const QRect box = QRectF(Gap * Dpi, (Gap + double(i) * 1.3) * Dpi, small.box.width * Dpi, small.box.height * Dpi)
                              .toAlignedRect();
        const Found found = Analyse(picture, box.adjusted(-30, -30, 30, 30).intersected(picture.rect()));
        EXPECT_TRUE(found.bars.isEmpty()) << "bars " << Describe(found.bars).toStdString();
        EXPECT_FALSE(found.extra.isEmpty()) << "no error sign";  // the sign is red
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(found.ink)) << Describe(found.ink).toStdString();
    }
}

// Whether bars can be read depends on the printer they go to: bars of 0.0035 inch are two dots of
// a 600 dpi printer, which prints them, and one dot of a 300 dpi printer, which gets the error sign
// in the box instead; the check before a run names the box for the one, not for the other. A PDF
// does not know the printer's dots and takes the bars as a 600 dpi printer makes them.
TEST(BarcodeTextPlaces, BarsAreJudgedByThePrintersDots)
{
    constexpr double module = 0.0035;
    document::TDocument document;
    document.SetUnitType(document::Inch);
    document::TPageOptions& layout = *document.PageOptions();
    layout.SetPaperWidth(1.2);
    layout.SetPaperHeight(1.0);
    layout.SetMarginLeft(0);
    layout.SetMarginTop(0);
    layout.SetCols(1);
    layout.SetRows(1);
    layout.SetLabelWidth(1.2);
    layout.SetLabelHeight(1.0);
    auto* graph = new document::TBarcodeGraph(nullptr, bsCode128);
    document.GraphRoot()->AddGraph(graph);
    graph->SetName(QStringLiteral("Narrow"));
    graph->BarCode()->SetDisplayCode(false);
    graph->SetDataValue(QStringLiteral("ABC123"));
    const double modules = double(graph->BarCode()->GetBarsSize().Width) / graph->BarCode()->BarWidth();
    graph->SetGraphBounds(false, Gap, Gap, modules * module, 0.4, 0);
    const QString named = QStringLiteral("Narrow: ") + TooSmall;

    const struct {
        int dpi;  // 0 for a PDF written by the program
        bool readable;
    } roads[] = {{600, true}, {1200, true}, {300, false}, {203, false}, {0, true}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.dpi);
        const QString pdf = outputtest::OutputPath(QStringLiteral("narrow-bars-%1.pdf").arg(road.dpi));
        if (road.dpi > 0) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setResolution(road.dpi);
            printer.setPageSize(QPageSize(QSizeF(1.2, 1.0), QPageSize::Inch));
            printer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&printer);
            document::PaintDocumentToCanvas(document, &painter, 0, 0, 1, 0);
        } else {
            const QString file = outputtest::OutputPath(QStringLiteral("narrow-bars.tvx7"));
            platform::WriteFileAtomically(file, app::WriteLabelFile(document, {}, -1, app::TDataGrid().Content()));
            const oracles::ToolResult run = LabelOutput({file, QStringLiteral("--pdf"), pdf});
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        }
        app::SheetRunSettings settings;
        settings.DotsPerInch = road.dpi;
        const QList<app::LabelProblem> checked =
            app::SheetRun({document, 0}, app::OutputChoice::Copies(1), settings).CheckLabels();
        EXPECT_EQ(checked.isEmpty(), road.readable);
        if (!checked.isEmpty()) {
            EXPECT_EQ(checked[0].Messages, QStringList{named});
        }
        const QImage picture = pdftest::RenderPage(pdf, 1, 600).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        const Found found = Analyse(picture, picture.rect());
        EXPECT_EQ(found.bars.isEmpty(), !road.readable) << "bars " << Describe(found.bars).toStdString();
        EXPECT_EQ(found.extra.isEmpty(), road.readable) << "the error sign";
        if (road.readable) {
            EXPECT_EQ(outputtest::DecodeIn(picture, picture.rect(), QStringLiteral("Code128")).text, QStringLiteral("ABC123"));
        }
    }
}

// Both checks before a run name such a box for every row, also when the barcode takes its code
// from the table.
TEST(BarcodeTextPlaces, TheChecksBeforeARunNameABoxTooSmall)
{
    document::TDocument document;
    document.SetUnitType(document::Inch);
    auto* graph = AddSmallBox(document, SmallBoxes[2], Gap);
    graph->SetDataType(document::dtDataTable);
    graph->SetDataExpression(QStringLiteral("Code"));
    app::DataTable table(2, 3);
    const QStringList codes = {QStringLiteral("Code"), QStringLiteral("ABC123"), QStringLiteral("XYZ789")};
    for (int row = 0; row < codes.size(); ++row)
        table.SetCell(1, row, codes[row]);
    const app::OutputChoice choice = app::OutputChoice::Rows(app::GetQtyCtrlRows(table, -1, -1, -1));
    app::SheetRun run({document, 0}, choice, {});
    run.OnBindRow = [&](int row) { app::UpdateDataGraphs(document, table, row); };
    run.OnCheckRow = [&](int row) { return app::CheckRowValues(document, table, row); };
    run.CurrentRow = 1;
    app::UpdateDataGraphs(document, table, run.CurrentRow);
    for (const QList<app::LabelProblem>& problems : {run.CheckLabels(), run.CheckBoundLabels()}) {
        ASSERT_EQ(problems.size(), 2);
        for (const app::LabelProblem& problem : problems)
            EXPECT_EQ(problem.Messages.join(u'\n'), QStringLiteral("TwoTexts: ") + TooSmall);
    }
}

}  // namespace
