#include "Painted.h"

namespace barcode::painted {

oracles::GrayImage GrayOf(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    oracles::GrayImage result;
    result.width = grey.width();
    result.height = grey.height();
    result.pixels.reserve(std::size_t(grey.width()) * std::size_t(grey.height()));
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        result.pixels.insert(result.pixels.end(), line, line + grey.width());
    }
    return result;
}

oracles::Decoded DecodePainted(const QImage& image, const QString& format, bool pure)
{
    return oracles::decode(GrayOf(image), {pure, format});
}

}  // namespace barcode::painted
