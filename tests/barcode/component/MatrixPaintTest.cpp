// Stacked and two-dimensional symbols painted by the component read back with zxing-cpp.
#include "Painted.h"

#include "barcode/component/BarcodeImage.h"
#include "barcode/component/BarcodeX.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

TEST(MatrixPaint, StackedAndMatrixSymbolsReadBack)
{
    struct Case {
        TBarcodeSymbology symbology;
        const char* format;
    };
    const Case cases[] = {
        {bsQRCode, "QRCode"},
        {bsDataMatrix, "DataMatrix"},
        {bsPdf417, "PDF417"},
        {bsAztec, "Aztec"},
    };
    const QString text = QStringLiteral("Torvane 7 label 0042");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        for (const TRotateDegree rotation : {rdNone, rdDegree90}) {
            TBarcodeX x;
            x.SetSymbology(c.symbology);
            x.SetCode(text);
            x.SetMargin(TMargin(0.25));
            x.SetBarWidth(0.02);  // the matrix symbols draw their modules BarWidth wide
            x.SetBarHeight(1.0);  // PDF417 shares it among its rows
            x.SetRotate(rotation);
            const oracles::Decoded decoded =
                painted::DecodePainted(RenderBarcode(x, 300), QString::fromLatin1(c.format));
            EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
            EXPECT_EQ(decoded.text, text);
        }
    }
}

}  // namespace
}  // namespace barcode
