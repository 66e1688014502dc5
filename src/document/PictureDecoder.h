#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace document {

// A picture decoded from the bytes of a picture file, or why it was refused.
struct TDecodedPicture {
    QImage image;
    QString error;  // why it was refused, as the end of a sentence; empty when it was decoded

    bool ok() const { return error.isEmpty(); }
};

// Pictures larger than this are refused before anything is decoded: a label needs far less, and
// a small file can claim a picture that would not fit in memory.
constexpr qint64 MaxPicturePixels = qint64(8192) * 8192;
constexpr int MaxPictureSide = 32767;
// Picture files larger than this are not read at all.
constexpr qint64 MaxPictureFileBytes = qint64(256) * 1024 * 1024;

// Decodes a BMP, PNG, JPEG, GIF or TIFF file held in memory. The file's structure is walked first
// (every length checked against what is left, the end of the picture data present), then its
// size is read from the header and checked against the limits; only then is it decoded. Anything
// else, damaged, truncated or too large, is refused with a message that says why.
TDecodedPicture DecodePicture(const QByteArray& bytes);

}  // namespace document
