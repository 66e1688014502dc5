#pragma once

#include "pdf/Bitmap.h"

#include <QByteArray>

namespace pdf {

// A Windows bitmap file (uncompressed, 1, 4, 8, 24 or 32 bits per pixel) as a bitmap: 1-bit files
// keep their two palette colours, the others become 24-bit. Every size and offset in the file is
// checked against the bytes there are; a file that does not fit raises TPDFException "Not valid image.".
TPDFBitmap ReadBmp(const QByteArray& bytes);

}  // namespace pdf
