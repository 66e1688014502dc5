#include "platform/gdiplus/Image.h"

#include <QFile>

#include <cmath>

namespace platform::gdiplus {

namespace {

constexpr double inchesPerMeter = 1 / 0.0254;

int dotsPerMeter(double dpi) { return int(std::lround(dpi * inchesPerMeter)); }

QImage::Format qtFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat24bppRGB: return QImage::Format_RGB888;
    case PixelFormat32bppRGB: return QImage::Format_RGB32;
    case PixelFormat32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_ARGB32;
    }
}

}  // namespace

TGPImage::TGPImage(const QImage& image) : m_image(image), m_status(image.isNull() ? InvalidParameter : Ok) {}

TGPImage::TGPImage(const QByteArray& bytes)
{
    m_image = QImage::fromData(bytes);
    m_status = m_image.isNull() ? UnknownImageFormat : Ok;
}

TGPImage::TGPImage(const QString& fileName)
{
    if (!QFile::exists(fileName)) {
        m_status = FileNotFound;
        return;
    }
    m_image = QImage(fileName);
    m_status = m_image.isNull() ? UnknownImageFormat : Ok;
}

// A picture without a resolution of its own counts as 96 dpi.
float TGPImage::GetHorizontalResolution() const
{
    return m_image.dotsPerMeterX() > 0 ? float(m_image.dotsPerMeterX() / inchesPerMeter) : 96.0f;
}

float TGPImage::GetVerticalResolution() const
{
    return m_image.dotsPerMeterY() > 0 ? float(m_image.dotsPerMeterY() / inchesPerMeter) : 96.0f;
}

TGPBitmap::TGPBitmap(int width, int height, PixelFormat format)
{
    if (width <= 0 || height <= 0) {
        m_status = InvalidParameter;
        return;
    }
    m_image = QImage(width, height, qtFormat(format));
    if (m_image.isNull()) {
        m_status = OutOfMemory;
        return;
    }
    m_image.fill(format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB ? Qt::transparent : Qt::black);
    SetResolution(96, 96);
}

Status TGPBitmap::GetPixel(int x, int y, ARGB* color) const
{
    if (!color || !m_image.valid(x, y))
        return InvalidParameter;
    *color = m_image.pixel(x, y);
    return Ok;
}

Status TGPBitmap::SetPixel(int x, int y, ARGB color)
{
    if (!m_image.valid(x, y))
        return InvalidParameter;
    m_image.setPixel(x, y, color);
    return Ok;
}

Status TGPBitmap::SetResolution(float dpiX, float dpiY)
{
    if (!(dpiX > 0) || !(dpiY > 0))
        return InvalidParameter;
    m_image.setDotsPerMeterX(dotsPerMeter(dpiX));
    m_image.setDotsPerMeterY(dotsPerMeter(dpiY));
    return Ok;
}

}  // namespace platform::gdiplus
