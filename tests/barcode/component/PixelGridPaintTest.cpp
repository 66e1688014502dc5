// Symbols painted where a module is not a whole number of device pixels: every edge lies on a
// boundary between pixels, so dark neighbours merge and no module is a pixel wider than another.
#include "Painted.h"

#include "barcode/component/BarcodeImage.h"
#include "barcode/component/BarcodeX.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
// last dark pixel of each line every dark or light run is within one pixel of a whole number of modules.
::testing::AssertionResult RunsFitModules(const QImage& image, bool rows, double modulePixels)
{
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
            if (std::abs(length - modules * modulePixels) >= 1)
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

            const bool upright = rotation == rdNone || rotation == rdDegree180;
            if (c.square || upright) {
                EXPECT_TRUE(RunsFitModules(image, true, c.module * Dpi));
            }
            if (c.square || !upright) {
                EXPECT_TRUE(RunsFitModules(image, false, c.module * Dpi));
            }
        }
    }
}

}  // namespace
}  // namespace barcode
