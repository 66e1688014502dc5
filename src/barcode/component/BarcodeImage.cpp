#include "barcode/component/BarcodeImage.h"

#include "barcode/component/BarcodeX.h"

#include <algorithm>
#include <cmath>

namespace barcode {

QImage RenderBarcode(TBarcodeX& barcode, double dpi)
{
    const TGPSizeF box = barcode.GetBoxSize();
    const int width = std::max(1, int(std::ceil(box.Width * dpi)));
    const int height = std::max(1, int(std::ceil(box.Height * dpi)));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        TGPGraphics graphics(&image);
        graphics.SetDevicePixels(platform::gdiplus::DevicePixelsFinal);
        barcode.DrawOnCanvas(&graphics);
    }
    return image;
}

}  // namespace barcode
