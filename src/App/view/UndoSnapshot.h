#pragma once

#include <QByteArray>

namespace app {

// An undo snapshot is the document's binary stream as one zlib stream (default level), so that
// a long history of whole documents stays small.
QByteArray CompressSnapshot(const QByteArray& stream);
// The stream again; platform::Error (Internal) when the bytes are no complete zlib stream.
QByteArray InflateSnapshot(const QByteArray& snapshot);

}  // namespace app
