#pragma once

#include "pdf/Bitmap.h"

#include <QByteArray>

namespace pdf {

// A JPEG file held as its bytes, with the size and colour kind its header gives.
class TPDFJpegPicture : public TPDFGraphic {
public:
    // Reads the header; bytes that are not a JPEG file raise TPDFException "Not valid image.".
    explicit TPDFJpegPicture(const QByteArray& bytes);

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    bool GrayScale() const { return FGrayScale; }
    // Four components, cyan, magenta, yellow and black; inverted as in Adobe's files.
    bool Cmyk() const { return FCmyk; }
    bool InvertedCmyk() const { return FInvertedCmyk; }
    const QByteArray& Bytes() const { return FBytes; }

    // The decoded pixels as a 24-bit bitmap, CMYK turned into RGB as if printed on white.
    TPDFBitmap ToBitmap() const;

private:
    QByteArray FBytes;
    int FWidth = 0;
    int FHeight = 0;
    bool FGrayScale = false;
    bool FCmyk = false;
    bool FInvertedCmyk = false;
};

// A baseline (not progressive) JPEG file of the bitmap at a quality from 1 to 100.
QByteArray EncodeJpeg(const TPDFBitmap& bitmap, int quality);

}  // namespace pdf
