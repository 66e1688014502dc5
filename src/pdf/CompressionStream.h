#pragma once

#include "platform/text/Error.h"

#include <QIODevice>

#include <zlib.h>

#include <array>
#include <cstdint>

namespace pdf {

// zlib refused to go on: a state the writer should never reach.
class EZlibError : public platform::Error {
public:
    explicit EZlibError(const QString& message) : Error(platform::ErrorKind::Internal, message) {}
};

class ECompressionError : public EZlibError {
public:
    using EZlibError::EZlibError;
};

enum class TCompressionLevel { clNone, clFastest, clDefault, clMax };

// What the deflated bytes are, for the choice of zlib's level: page content, text of numbers
// written and deflated for every page of a long run, takes a faster level than zlib's default
// (see ZlibLevel).
enum class TDeflateData { General, PageContent };

// A write-only stream that deflates what it is given into a zlib stream (RFC 1950) on a destination
// device: the form a /FlateDecode filter reads. The destination gets full 128 KiB pieces and one last
// partial piece when Finish ends the stream.
class TCompressionStream {
public:
    TCompressionStream(TCompressionLevel level, QIODevice& dest, TDeflateData data = TDeflateData::General);
    // Ends the stream when Finish was not called; a failure there cannot be reported, so callers
    // that need to know call Finish themselves.
    ~TCompressionStream();
    TCompressionStream(const TCompressionStream&) = delete;
    TCompressionStream& operator=(const TCompressionStream&) = delete;

    void Write(const void* buffer, std::int64_t count);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    // Always refused: the stream only compresses.
    std::int64_t Read(void* buffer, std::int64_t count);
    // Only (0, current) is allowed, giving the number of bytes taken in.
    std::int64_t Seek(std::int64_t offset, int origin);
    std::int64_t Position() const { return static_cast<std::int64_t>(FZRec.total_in); }
    // Refused, as every question about the size is.
    std::int64_t Size() const;
    // Percent saved so far, 0 before the first byte.
    float CompressionRate() const;
    // Writes the rest of the compressed data; later calls do nothing.
    void Finish();
    // Called after every full output buffer that reached the destination.
    void SetOnProgress(std::function<void(TCompressionStream&)> handler) { FOnProgress = std::move(handler); }

    static constexpr int SeekFromCurrent = 1;

private:
    void ReturnToPosition();
    void WriteBuffer(std::size_t count);

    QIODevice& FStrm;
    std::int64_t FStrmPos;
    std::function<void(TCompressionStream&)> FOnProgress;
    z_stream FZRec{};
    bool FFinished = false;
    std::array<Bytef, 131072> FBuffer{};
};

// The whole of data deflated in one go at the given level.
QByteArray CompressBytes(const QByteArray& data, TCompressionLevel level = TCompressionLevel::clDefault,
                         TDeflateData kind = TDeflateData::General);

}  // namespace pdf
