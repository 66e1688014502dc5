#include "SceneReading.h"

#include "LabelScene.h"

#include "oracles/ZxingDecoder.h"

namespace labelscene {

namespace {

oracles::GrayImage grayOf(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    oracles::GrayImage result;
    result.width = gray.width();
    result.height = gray.height();
    for (int y = 0; y < gray.height(); ++y)
        result.pixels.insert(result.pixels.end(), gray.constScanLine(y), gray.constScanLine(y) + gray.width());
    return result;
}

}  // namespace

QStringList unreadBarcodes(const QImage& image, int dpi)
{
    QStringList failures;
    int count = 0;
    const BarcodeSpot* spots = barcodes(&count);
    for (int i = 0; i < count; ++i) {
        const BarcodeSpot& spot = spots[i];
        const QRect area(int(spot.left * dpi), int(spot.top * dpi), int((spot.right - spot.left) * dpi),
                         int((spot.bottom - spot.top) * dpi));
        const oracles::Decoded decoded = oracles::decode(grayOf(image.copy(area)), {false, QString::fromLatin1(spot.format)});
        if (!decoded.valid)
            failures << QStringLiteral("%1: %2").arg(QLatin1String(spot.format), decoded.error);
        else if (decoded.text != QLatin1String(spot.text))
            failures << QStringLiteral("%1: read \"%2\"").arg(QLatin1String(spot.format), decoded.text);
    }
    return failures;
}

}  // namespace labelscene
