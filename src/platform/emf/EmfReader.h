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
    // Read skipping damaged records: why the records end before an end-of-file record (a record
    // whose size does not fit, the end of the bytes, more records than are kept), with the record
    // and offset it names; empty when they end with one.
    QString cutShort;
};

// What reading does with a damaged record after a sound header.
enum class DamagedRecords {
    Refuse,  // the whole metafile is refused
    // A record whose size fits but whose fields do not is kept as an UnreadRecord, and reading goes
    // on with the next; at a record whose own size does not fit reading stops (`cutShort` says why),
    // since nothing tells where a next record would start.
    Skip,
};

// Reads an enhanced metafile. Every record size, count, offset, bitmap header and region is
// checked against the record and the file before it is used: anything damaged, truncated or
// hostile raises EEmfError with a message that names the record (or, skipping damaged records,
// spoils only what `damaged` says), and nothing is allocated beyond what the bytes can fill
// (bitmaps beyond kMaxDibPixels are refused). A damaged or foreign header is always refused.
// Object indices are kept as they stand: one outside the header's table spoils only its own
// record, which the device context ignores. Records after the end-of-file record are not read.
EmfDocument ReadEmf(QByteArrayView bytes, DamagedRecords damaged = DamagedRecords::Refuse);

// Whether the bytes begin like an enhanced metafile (header record and signature).
bool LooksLikeEmf(QByteArrayView bytes);

}  // namespace platform::emf
