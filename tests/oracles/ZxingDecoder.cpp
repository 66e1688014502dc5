#include "oracles/ZxingDecoder.h"

#include <ZXing/ReadBarcode.h>

namespace oracles {

GrayImage grayOf(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    GrayImage result{grey.width(), grey.height(), {}};
    for (int y = 0; y < grey.height(); ++y)
        result.pixels.insert(result.pixels.end(), grey.constScanLine(y), grey.constScanLine(y) + grey.width());
    return result;
}

namespace {

ZXing::Result read(const GrayImage& image, const DecodeOptions& options)
{
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setIsPure(options.pure);
    hints.setTryCode39ExtendedMode(options.code39FullAscii);
    hints.setReturnCodabarStartEnd(options.codabarStartStop);
    if (!options.format.isEmpty())
        hints.setFormats(ZXing::BarcodeFormatFromString(options.format.toStdString()));
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    return ZXing::ReadBarcode(view, hints);
}

}  // namespace

Decoded decode(const GrayImage& image, const DecodeOptions& options)
{
    const ZXing::Result result = read(image, options);

    Decoded decoded;
    decoded.valid = result.isValid();
    decoded.format = QString::fromStdString(ZXing::ToString(result.format()));
    decoded.text = QString::fromStdString(result.text());
    const ZXing::ByteArray& bytes = result.bytes();
    decoded.bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    decoded.symbologyIdentifier = QString::fromStdString(result.symbologyIdentifier());
    decoded.ecLevel = QString::fromStdString(result.ecLevel());
    decoded.sequenceIndex = result.sequenceIndex();
    decoded.sequenceSize = result.sequenceSize();
    decoded.sequenceId = QString::fromStdString(result.sequenceId());
    decoded.error = QString::fromStdString(ZXing::ToString(result.error()));
    return decoded;
}

QStringList joinedSequences(const std::vector<GrayImage>& images, const DecodeOptions& options)
{
    ZXing::Results results;
    for (const GrayImage& image : images)
        results.push_back(read(image, options));
    QStringList texts;
    for (const ZXing::Result& joined : ZXing::MergeStructuredAppendSequences(results))
        texts << QString::fromStdString(joined.text());
    return texts;
}

Decoded decodeRects(const std::vector<DarkRect>& rects, const RasterOptions& raster, const DecodeOptions& options)
{
    return decode(rasterise(rects, raster), options);
}

}  // namespace oracles
