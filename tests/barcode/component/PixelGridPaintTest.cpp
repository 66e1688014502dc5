// Symbols painted where a module is not a whole number of device pixels: every edge lies on a
// boundary between pixels, so dark neighbours merge; the modules of a matrix symbol on a picture
// (final pixels) all take the same whole number of pixels, those of other symbols differ by one at most.
#include "Painted.h"

#include "barcode/component/BarcodeImage.h"
#include "barcode/component/BarcodeX.h"
#include "oracles/Pictures.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace barcode {
namespace {

constexpr double Dpi = 300;

// The pixels of a line across the picture, along a row or down a column.
std::vector<int> LineOf(const QImage& grey, bool row, int index)
{
    std::vector<int> line;
    const int length = row ? grey.width() : grey.height();
    for (int i = 0; i < length; ++i)
        line.push_back(row ? grey.constScanLine(index)[i] : grey.constScanLine(i)[index]);
    return line;
}

// Every pixel is black or white (an edge inside a pixel leaves grey), and between the first and the
// last dark pixel of each line every dark or light run is within one pixel of a whole number of
// modules, or exactly a whole number of them when the module is a whole number of pixels.
::testing::AssertionResult RunsFitModules(const QImage& image, bool rows, double modulePixels)
{
    const bool whole = modulePixels == std::round(modulePixels);
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int lines = rows ? grey.height() : grey.width();
    for (int index = 0; index < lines; ++index) {
        const std::vector<int> line = LineOf(grey, rows, index);
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] != 0 && line[i] != 255)
                return ::testing::AssertionFailure() << "grey " << line[i] << " at " << i << " of line " << index;
        const auto first = std::find(line.begin(), line.end(), 0);
        const auto last = std::find(line.rbegin(), line.rend(), 0).base();
        for (auto run = first; run < last;) {
            const auto end = std::find_if(run, last, [&](int pixel) { return pixel != *run; });
            const double length = double(end - run);
            const double modules = std::max(1.0, std::round(length / modulePixels));
            const double miss = std::abs(length - modules * modulePixels);
            if (whole ? miss != 0 : miss >= 1)
                return ::testing::AssertionFailure() << (*run == 0 ? "dark" : "light") << " run of " << length
                                                     << " pixels at " << (run - line.begin()) << " of line " << index
                                                     << " for modules of " << modulePixels;
            run = end;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(PixelGridPaint, ModulesFallOnWholePixelsAndReadBack)
{
    struct Case {
        TBarcodeSymbology symbology;
        const char* format;
        double module;  // inches, never a whole number of pixels at 300 dpi
        bool square;    // modules in both directions, not bars of a height of their own
    };
    const Case cases[] = {
        {bsAztec, "Aztec", 0.0123, true},
        {bsQRCode, "QRCode", 0.0137, true},
        {bsDataMatrix, "DataMatrix", 0.0151, true},
        {bsPdf417, "PDF417", 0.0117, false},
        {bsCode128, "Code128", 0.0113, false},
    };
    const QString text = QStringLiteral("Torvane 7 label 0042");
    QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT));
    for (const Case& c : cases) {
        for (const TRotateDegree rotation : {rdNone, rdDegree90, rdDegree180, rdDegree270}) {
            SCOPED_TRACE(::testing::Message() << c.format << " " << EnumValueName(rotation).toStdString());
            TBarcodeX x;
            x.SetSymbology(c.symbology);
            x.SetCode(text);
            x.SetMargin(TMargin(0.1234));
            x.SetBarWidth(c.module);
            x.SetBarHeight(0.8);
            x.SetDisplayCode(false);
            x.SetRotate(rotation);
            const QImage image = RenderBarcode(x, Dpi);
            image.save(QStringLiteral(TORVANE_TEST_OUTPUT "/pixel-grid-%1-%2.png")
                           .arg(QString::fromLatin1(c.format), EnumValueName(rotation)));
            const oracles::Decoded decoded = painted::DecodePainted(image, QString::fromLatin1(c.format));
            EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
            EXPECT_EQ(decoded.text, text);

            // A matrix symbol's modules take the nearest whole number of pixels, bars keep their size.
            const double pixels = c.square ? std::ceil(c.module * Dpi - 0.5) : c.module * Dpi;
            const bool upright = rotation == rdNone || rotation == rdDegree180;
            if (c.square || upright) {
                EXPECT_TRUE(RunsFitModules(image, true, pixels));
            }
            if (c.square || !upright) {
                EXPECT_TRUE(RunsFitModules(image, false, pixels));
            }
        }
    }
}

// Random symbols whose modules are a fraction of a pixel at the resolutions of label printers and
// pictures: every one reads back, every module takes the same whole number of pixels, and the
// symbol stays centred where its exact modules lie.
TEST(PixelGridPaint, RandomMatrixSymbolsReadAtDeviceResolutions)
{
    struct Case {
        TBarcodeSymbology symbology;
        const char* format;
    };
    const Case cases[] = {{bsAztec, "Aztec"}, {bsQRCode, "QRCode"}, {bsDataMatrix, "DataMatrix"}};
    std::mt19937 random(47);
    for (const int dpi : {200, 300, 600}) {
        for (const Case& c : cases) {
            for (const double module : {0.0105, 0.0105, 0.0105, 0.0123, 0.0123, 0.0137, 0.0149, 0.0149}) {
                QString text;
                for (int i = 0, length = 8 + int(random() % 90); i < length; ++i)
                    text += QChar(char16_t(32 + random() % 95));
                SCOPED_TRACE(::testing::Message() << c.format << " at " << dpi << " dpi, module " << module << ": "
                                                  << text.toStdString());
                TBarcodeX x;
                x.SetSymbology(c.symbology);
                x.SetCode(text);
                x.SetBarWidth(module);
                x.SetMargin(TMargin(0.1));
                x.SetDisplayCode(false);
                const QImage image = RenderBarcode(x, dpi);
                const oracles::Decoded decoded = painted::DecodePainted(image, QString::fromLatin1(c.format));
                EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
                EXPECT_EQ(decoded.text, text);

                const double pixels = std::ceil(module * dpi - 0.5);
                EXPECT_TRUE(RunsFitModules(image, true, pixels));
                EXPECT_TRUE(RunsFitModules(image, false, pixels));
                // The dark modules span the symbol's whole width (finder or timing patterns).
                const QSizeF bars = x.Factory().Bars.BarsSize();
                const double modules = std::round(bars.width() / module);
                const QRect dark = oracles::DarkBox(image);
                EXPECT_EQ(dark.width(), modules * pixels);
                // The centre stays within a pixel; the bars' size carries the rounding of the
                // drawing's single-precision units, so a whole pixel off can come out a hair above 1.
                EXPECT_NEAR(dark.left() + dark.width() / 2.0, (0.1 + bars.width() / 2) * dpi, 1.0 + 1e-4);
            }
        }
    }
}

}  // namespace
}  // namespace barcode

namespace barcode {
namespace {

// A symbol drawn from the picture's corner starts in its first column and row of pixels, and bars
// of whole pixels keep every column: a picture as wide as the bars is dark at both ends.
TEST(PixelGridPaint, ASymbolStartsOnTheFirstPixel)
{
    for (const TBarcodeSymbology symbology : {bsCode128, bsQRCode}) {
        SCOPED_TRACE(EnumValueName(symbology).toStdString());
        TBarcodeX x;
        x.SetSymbology(symbology);
        x.SetCode(QStringLiteral("TV7"));
        x.SetDisplayCode(false);
        x.SetBarWidth(3 / Dpi);
        const QImage image = RenderBarcode(x, Dpi);
        const int bars = int(std::lround(x.GetBarsSize().Width * Dpi));
        const QRect dark = oracles::DarkBox(image);
        EXPECT_EQ(dark.left(), 0);
        EXPECT_EQ(dark.top(), 0);
        EXPECT_EQ(dark.right(), bars - 1);
        EXPECT_TRUE(RunsFitModules(image.copy(0, 0, bars, image.height()), true, 3));
    }
}

}  // namespace
}  // namespace barcode
