#include "LinearDecoder.h"

#include "BarsOracle.h"

#include <ZXing/ReadBarcode.h>

namespace barcode::testing {

LinearDecoded DecodeLinear(const TBars& bars, double moduleWidth, const LinearDecodeOptions& options)
{
    oracles::RasterOptions raster;
    raster.moduleInches = moduleWidth;
    const oracles::GrayImage image = oracles::rasterise(DarkRectsOf(bars), raster);

    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setFormats(ZXing::BarcodeFormatFromString(options.format.toStdString()));
    hints.setTryCode39ExtendedMode(options.code39FullAscii);
    hints.setValidateCode39CheckSum(options.code39CheckCharacter);
    hints.setEanAddOnSymbol(options.requireAddOn ? ZXing::EanAddOnSymbol::Require : ZXing::EanAddOnSymbol::Ignore);
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);

    LinearDecoded decoded;
    decoded.valid = result.isValid();
    decoded.text = QString::fromStdString(result.text());
    decoded.format = QString::fromStdString(ZXing::ToString(result.format()));
    decoded.error = QString::fromStdString(ZXing::ToString(result.error()));
    return decoded;
}

}  // namespace barcode::testing
