#pragma once

#include "platform/emf/Records.h"

#include <QByteArrayView>

#include <vector>

namespace platform::emf {

// A whole enhanced metafile: its header and every record in file order, the header record
// first and the end-of-file record last.
struct EmfDocument {
    HeaderRecord header;
    std::vector<Record> records;
};

// Reads an enhanced metafile. Every record size, count, offset, bitmap header and region is
// checked against the record and the file before it is used: anything damaged, truncated or
// hostile raises EEmfError with a message that names the record, and nothing is allocated beyond
// what the bytes can fill (bitmaps beyond kMaxDibPixels are refused). Object indices are kept as
// they stand: one outside the header's table spoils only its own record, which the device
// context ignores. Records after the end-of-file record are not read.
EmfDocument ReadEmf(QByteArrayView bytes);

// Whether the bytes begin like an enhanced metafile (header record and signature).
bool LooksLikeEmf(QByteArrayView bytes);

}  // namespace platform::emf
