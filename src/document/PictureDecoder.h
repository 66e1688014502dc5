#pragma once

#include "platform/emf/EmfReader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace document {

// A picture decoded from the bytes of a picture file, or why it was refused.
struct TDecodedPicture {
    QImage image;
    QString error;  // why it was refused, as the end of a sentence; empty when it was decoded

    bool Ok() const { return error.isEmpty(); }
};

// What a picture file's header says, read without decoding its pixels.
struct TPictureInfo {
    QByteArray format;  // "bmp", "png", "jpeg", "gif", "tiff" or "emf" (a metafile)
    QSize size;
    // A JPEG file whose pixels a PDF shows as they are: one or three components, no turn asked of
    // the reader.
    bool plainJpeg = false;
    QString error;  // as TDecodedPicture's

    bool Ok() const { return error.isEmpty(); }
};

// Pictures larger than this are refused before anything is decoded: a label needs far less, and
// a small file can claim a picture that would not fit in memory.
constexpr qint64 MaxPicturePixels = qint64(8192) * 8192;
constexpr int MaxPictureSide = 32767;
// The most pixels a picture is recorded with for a printer or a PDF (a letter page at 300 dpi):
// a finer picture is halved by area until it fits, so that the memory a page takes stays bounded.
constexpr qint64 MaxRecordedPicturePixels = qint64(1) << 23;
// Picture files larger than this are not read at all.
constexpr qint64 MaxPictureFileBytes = qint64(256) * 1024 * 1024;

// A metafile picture read whole, every record checked, or why it was refused.
struct TMetafilePicture {
    std::shared_ptr<const platform::emf::EmfDocument> metafile;
    QString error;  // as TDecodedPicture's

    bool Ok() const { return error.isEmpty(); }
};

// Whether the bytes begin like a metafile.
bool LooksLikeMetafile(const QByteArray& bytes);
// Reads an enhanced metafile, or a Windows metafile (placeable or plain) turned into one; a
// damaged one is refused with the reader's reason, as everywhere metafiles are read.
TMetafilePicture ReadMetafilePicture(const QByteArray& bytes);
// What ProbePicture says of a metafile already read.
TPictureInfo MetafilePictureInfo(const TMetafilePicture& read);

// Reads a BMP, PNG, JPEG, GIF or TIFF file held in memory as far as deciding whether it can be
// decoded: the file's structure is walked (every length checked against what is left, the end of
// the picture data present), then its size is read from the header and checked against the
// limits. Anything else, damaged, truncated or too large, is refused with a message that says why.
// A metafile is read whole; its size is that of its frame at 96 pixels per inch.
TPictureInfo ProbePicture(const QByteArray& bytes);

// Probes the file, then decodes it: at its own size, or (atMost not empty) at the smallest of its
// own size and of atMost on each axis, which PNG and JPEG files decode to without holding their
// whole pixels. Pixels that do not fit the memory there is are refused with a message that says so.
// A metafile is played into a transparent picture of that size.
TDecodedPicture DecodePicture(const QByteArray& bytes, QSize atMost = QSize());

}  // namespace document
