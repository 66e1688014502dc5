#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace app {

// A zlib stream (RFC 1950 header and Adler-32) of the data at the default level.
QByteArray DeflateZlib(const QByteArray& data);

// The data of a zlib stream. A damaged or truncated stream raises EDataError (Read) with `what`
// in its message; one that would inflate beyond `limit` bytes raises EDataError (Resource) as
// soon as it has counted that many, before any of it is kept.
QByteArray InflateZlib(const QByteArray& stream, std::int64_t limit, const QString& what);

}  // namespace app
