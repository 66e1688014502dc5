#pragma once

#include "platform/gdiplus/Enums.h"
#include "platform/gdiplus/Types.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::gdiplus {

enum PixelFormat {
    PixelFormat24bppRGB = 0x00021808,
    PixelFormat32bppRGB = 0x00022009,
    PixelFormat32bppARGB = 0x0026200a,
    PixelFormat32bppPARGB = 0x000e200b
};

// A raster picture with its resolution. A picture that could not be decoded has the status
// UnknownImageFormat (FileNotFound for a missing file) and a size of 0 × 0.
class TGPImage {
public:
    TGPImage() = default;
    explicit TGPImage(const QImage& image);
    // Decodes any format Qt reads (BMP, PNG, JPEG, GIF, TIFF…).
    explicit TGPImage(const QByteArray& bytes);
    explicit TGPImage(const QString& fileName);
    virtual ~TGPImage() = default;

    TGPImage* Clone() const { return new TGPImage(*this); }

    unsigned GetWidth() const { return unsigned(m_image.width()); }
    unsigned GetHeight() const { return unsigned(m_image.height()); }
    float GetHorizontalResolution() const;
    float GetVerticalResolution() const;
    Status GetLastStatus() const { return m_status; }

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

protected:
    QImage m_image;
    Status m_status = Ok;
};

// A picture one can draw on (TGPGraphics(TGPBitmap*)) or set pixels of. New bitmaps are 96 dpi.
class TGPBitmap : public TGPImage {
public:
    TGPBitmap(int width, int height, PixelFormat format = PixelFormat32bppARGB);
    explicit TGPBitmap(const QByteArray& bytes) : TGPImage(bytes) {}
    explicit TGPBitmap(const QString& fileName) : TGPImage(fileName) {}
    explicit TGPBitmap(const QImage& image) : TGPImage(image) {}

    Status GetPixel(int x, int y, ARGB* color) const;
    Status SetPixel(int x, int y, ARGB color);
    Status SetResolution(float dpiX, float dpiY);
};

}  // namespace platform::gdiplus
