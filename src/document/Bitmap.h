#pragma once

#include "platform/streaming/Persistent.h"

#include <QByteArray>
#include <QImage>

namespace document {

// A stored picture held by an object (the texture of a fill): stored as the defined property
// "Data", a 4-byte little-endian byte count followed by the picture as a Windows BMP file. A new
// bitmap is one white pixel at 24 bits per pixel. The bytes read from a stream are kept and
// written back unchanged; a bitmap changed here is written as a 24-bit BMP.
class TBitmap : public platform::TPersistent {
    Q_OBJECT

public:
    // Stored pictures larger than this on a side are refused as damaged.
    static constexpr int MaxSide = 4096;

    explicit TBitmap(QObject* parent = nullptr);

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    const QImage& Image() const { return FImage; }

    // Replaces the picture by these pixels.
    void SetImage(const QImage& image);
    // Takes the source's width and height and draws the source into itself at (0, 0).
    void Draw(const TBitmap& source);

    // The picture as a BMP file.
    QByteArray SaveToBytes() const;
    // Replaces the picture by a BMP file; raises EDocumentError for anything else.
    void LoadFromBytes(const QByteArray& bmp);

    void DefineProperties(platform::TFiler& filer) override;
    void Assign(const platform::TPersistent& source) override;

private:
    QImage FImage;
    QByteArray FStoredBytes;  // the bytes read, while the picture is unchanged
};

}  // namespace document
