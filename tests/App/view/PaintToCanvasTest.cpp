#include "App/view/DocumentViewer.h"
#include "LabelGraphs.h"

#include "oracles/Tool.h"
#include "oracles/ZxingDecoder.h"

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using namespace viewtest;

constexpr int kDpi = 600;
constexpr double kLabelWidth = 8;
constexpr double kLabelHeight = 10;

// One symbol of each family an outside reader can check, with zxing-cpp's name of it and what it
// reads (check characters are on by default).
struct Family {
    barcode::TBarcodeSymbology symbology;
    const char* code;
    const char* format;
    const char* decoded;
};
const Family kFamilies[] = {
    {barcode::bsEan13, "400638133393", "EAN13", "4006381333931"},
    {barcode::bsUpcA, "03600029145", "UPCA", "036000291452"},
    {barcode::bsCode39, "TORVANE-7", "Code39", "TORVANE-7T"},
    {barcode::bsCode93, "LABEL93", "Code93", "LABEL93"},
    {barcode::bsCode128, "Label 128", "Code128", "Label 128"},
    {barcode::bsInterleaved2of5, "12345678", "ITF", "0123456784"},
    {barcode::bsCodabar, "123456", "Codabar", "123456$"},
    {barcode::bsGS1DataBar, "0950110153001", "DataBar", "09501101530010"},
    {barcode::bsQRCode, "https://example.org/label", "QRCode", "https://example.org/label"},
    {barcode::bsDataMatrix, "Data Matrix 42", "DataMatrix", "Data Matrix 42"},
    {barcode::bsPdf417, "PDF417 on a label", "PDF417", "PDF417 on a label"},
    {barcode::bsAztec, "Aztec 1234", "Aztec", "Aztec 1234"},
};

// A symbol placed on the label, and where, in inches.
struct PlacedSymbol {
    const Family* family;
    QRectF area;
};

// The real barcode graph will replace TestBarcodeGraph here: the one place that makes a symbol.
document::TGraph* MakeBarcode(const Family& family, QSizeF& size)
{
    auto* graph = new TestBarcodeGraph(family.symbology, QString::fromLatin1(family.code));
    EXPECT_TRUE(graph->Encoded()) << family.format << ": " << graph->Error().toStdString();
    // Two of the engine's modules to one on the label; linear symbols taller than their 0.2 inch.
    const double tall = graph->SymbolHeight() < 0.5 ? 4 : 2;
    size = QSizeF(graph->SymbolWidth() * 2, graph->SymbolHeight() * tall);
    return graph;
}

// A label of text, a picture, shapes and one symbol of every family, laid out in rows.
std::unique_ptr<document::TDocument> MakeLabel(std::vector<PlacedSymbol>& symbols)
{
    auto label = std::make_unique<document::TDocument>();
    label->PageOptions()->SetLabelShape(document::TPageOptions::lsRectangle);
    label->PageOptions()->SetLabelWidth(kLabelWidth);
    label->PageOptions()->SetLabelHeight(kLabelHeight);
    document::TGraph& root = *label->GraphRoot();
    Place(root, new TestTextGraph(QStringLiteral("Torvane label: text at its true size")), 0.3, 0.2, 5, 0.4);
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    Place(root, new TestPictureGraph(picture), 6.6, 0.2, 1, 1);
    Place(root, new TestEllipseGraph, 5.3, 0.2, 1.1, 0.6)->Fill()->SetColor(platform::clYellow);
    double x = 0.3;
    double y = 1.4;
    double rowHeight = 0;
    for (const Family& family : kFamilies) {
        QSizeF size;
        document::TGraph* graph = MakeBarcode(family, size);
        if (x + size.width() > kLabelWidth - 0.3) {
            x = 0.3;
            y += rowHeight + 0.4;
            rowHeight = 0;
        }
        Place(root, graph, x, y, size.width(), size.height());
        symbols.push_back({&family, QRectF(x, y, size.width(), size.height())});
        x += size.width() + 0.4;
        rowHeight = std::max(rowHeight, size.height());
    }
    return label;
}

oracles::GrayImage Crop(const QImage& page, const QRectF& inches)
{
    const QRect pixels = QRectF(inches.topLeft() * kDpi, inches.size() * kDpi).toAlignedRect().adjusted(-60, -60, 60, 60);
    const QImage part = page.copy(pixels).convertToFormat(QImage::Format_Grayscale8);
    oracles::GrayImage gray;
    gray.width = part.width();
    gray.height = part.height();
    for (int row = 0; row < part.height(); ++row)
        gray.pixels.insert(gray.pixels.end(), part.constScanLine(row), part.constScanLine(row) + part.width());
    return gray;
}

void ExpectEverySymbolDecodes(const QImage& page, const std::vector<PlacedSymbol>& symbols, const char* source)
{
    for (const PlacedSymbol& symbol : symbols) {
        SCOPED_TRACE(std::string(source) + " " + symbol.family->format);
        const oracles::Decoded decoded = oracles::decode(Crop(page, symbol.area), {false, QString::fromLatin1(symbol.family->format)});
        EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, QString::fromLatin1(symbol.family->decoded));
    }
}

QImage PaintPicture(const app::TDocumentViewer& viewer)
{
    QImage page(static_cast<int>(kLabelWidth * kDpi), static_cast<int>(kLabelHeight * kDpi), QImage::Format_RGB32);
    page.setDotsPerMeterX(static_cast<int>(std::lround(kDpi / 0.0254)));
    page.setDotsPerMeterY(page.dotsPerMeterX());
    page.fill(Qt::white);
    QPainter painter(&page);
    viewer.PaintDocumentToCanvas(&painter, 0, 0, 1);
    return page;
}

// Prints the label to a PDF through Qt's printer, checks the file with qpdf and rasterises it
// with pdftoppm at the picture's resolution.
QImage PrintAndRasterise(const app::TDocumentViewer& viewer, const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT) + QStringLiteral("/viewer");
    QDir().mkpath(folder);
    const QString pdf = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QSizeF(kLabelWidth, kLabelHeight), QPageSize::Inch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&printer);
        viewer.PaintDocumentToCanvas(&painter, 0, 0, 1);
    }
    const oracles::ToolResult check = oracles::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_TRUE(check.ok()) << check.out.toStdString() << check.err.toStdString();
    EXPECT_FALSE(check.out.contains("WARNING") || check.err.contains("WARNING")) << check.err.toStdString();
    const QString rasterBase = folder + QLatin1Char('/') + name;
    const oracles::ToolResult raster = oracles::runTool(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), pdf, rasterBase});
    EXPECT_TRUE(raster.ok()) << raster.err.toStdString();
    return QImage(rasterBase + QStringLiteral(".pgm"));
}

}  // namespace

TEST(PaintDocumentToCanvas, EveryBarcodeFamilyDecodesFromPictureAndPdf)
{
    app::TDocumentViewer viewer;
    std::vector<PlacedSymbol> symbols;
    viewer.SetDocument(MakeLabel(symbols));
    const QImage picture = PaintPicture(viewer);
    picture.save(QStringLiteral(TORVANE_TEST_OUTPUT) + QStringLiteral("/viewer/label-600dpi.png"));
    ExpectEverySymbolDecodes(picture, symbols, "picture");
    const QImage raster = PrintAndRasterise(viewer, QStringLiteral("label"));
    ASSERT_EQ(raster.size(), picture.size());
    ExpectEverySymbolDecodes(raster, symbols, "pdf");
}

TEST(PaintDocumentToCanvas, ADiscLabelsHoleStaysEmptyAndNothingLeavesTheLabel)
{
    auto disc = std::make_unique<document::TDocument>();
    document::TPageOptions* layout = disc->PageOptions();
    layout->SetLabelShape(document::TPageOptions::lsDisc);
    layout->SetLabelWidth(kLabelWidth);
    layout->SetPrintLabelOutline(false);
    // A black graph larger than the label: only the ring may show it.
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    Place(*disc->GraphRoot(), new TestPictureGraph(black), -1, -1, kLabelWidth + 2, kLabelHeight + 2);
    app::TDocumentViewer viewer;
    viewer.SetDocument(std::move(disc));
    const QImage picture = PaintPicture(viewer);
    const QImage raster = PrintAndRasterise(viewer, QStringLiteral("disc"));
    // A disc is as high as it is wide, its hole in the middle.
    const QPoint centre(static_cast<int>(kLabelWidth * kDpi / 2), static_cast<int>(kLabelWidth * kDpi / 2));
    const QPoint ring = centre + QPoint(static_cast<int>(kLabelWidth * kDpi / 4), 0);
    const QPoint corner(10, 10);
    for (const QImage* page : {&picture, &raster}) {
        EXPECT_EQ(qGray(page->pixel(centre)), 255);
        EXPECT_EQ(qGray(page->pixel(corner)), 255);
        EXPECT_LT(qGray(page->pixel(ring)), 128);
    }
}
