#include "App/view/UndoSnapshot.h"

#include <QCoreApplication>

#include "platform/text/Error.h"

#include <zlib.h>

#include <array>

namespace app {

QByteArray CompressSnapshot(const QByteArray& stream)
{
    uLongf size = compressBound(uLong(stream.size()));
    QByteArray snapshot(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(snapshot.data()), &size, reinterpret_cast<const Bytef*>(stream.constData()),
                  uLong(stream.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        throw platform::Error(platform::ErrorKind::Resource, QCoreApplication::translate("app", "An undo step cannot be kept."));
    snapshot.resize(qsizetype(size));
    // The buffer was made for the worst case, about the size of the stream itself; the history
    // keeps only what the stream compressed to.
    snapshot.squeeze();
    return snapshot;
}

QByteArray InflateSnapshot(const QByteArray& snapshot)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw platform::Error(platform::ErrorKind::Internal, QCoreApplication::translate("app", "An undo step cannot be read."));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(snapshot.constData()));
    z.avail_in = uInt(snapshot.size());
    QByteArray out;
    std::array<Bytef, 65536> buffer{};
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = buffer.data();
        z.avail_out = uInt(buffer.size());
        status = inflate(&z, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size() - z.avail_out));
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        throw platform::Error(platform::ErrorKind::Internal, QCoreApplication::translate("app", "An undo step is damaged."));
    return out;
}

}  // namespace app
