#include "pdf/CompressionStream.h"

#include "pdf/PDFException.h"

#include <QBuffer>

namespace pdf {

namespace {

// The default level of page content is 4, zlib's first level with lazy matching. Measured on the
// content of a thousand address labels (5.2 MB of operators; zlib 1.2.13, instructions counted by
// callgrind): level 6, filtered, with a longer search 910 kB for 708 M instructions;
// level 6 918 kB, 632 M; level 5 941 kB, 506 M; level 4 974 kB, 384 M; level 3 1045 kB, 281 M.
// Level 4 takes half the time for 7 % more bytes; level 3 saves a quarter more time for twice
// the growth. The filtered strategy gains nothing at level 4.
int ZlibLevel(TCompressionLevel level, TDeflateData data)
{
    switch (level) {
    case TCompressionLevel::clNone: return 0;
    case TCompressionLevel::clFastest: return 1;
    case TCompressionLevel::clMax: return 9;
    case TCompressionLevel::clDefault: break;
    }
    constexpr int kPageContentLevel = 4;
    return data == TDeflateData::PageContent ? kPageContentLevel : Z_DEFAULT_COMPRESSION;
}

[[noreturn]] void InvalidOperation()
{
    throw ECompressionError(QStringLiteral("Invalid stream operation"));
}

}  // namespace

TCompressionStream::TCompressionStream(TCompressionLevel level, QIODevice& dest, TDeflateData data)
    : FStrm(dest), FStrmPos(dest.pos())
{
    FZRec.next_out = FBuffer.data();
    FZRec.avail_out = static_cast<uInt>(FBuffer.size());
    constexpr int zlibDefaultMemoryLevel = 8;
    if (deflateInit2(&FZRec, ZlibLevel(level, data), Z_DEFLATED, MAX_WBITS, zlibDefaultMemoryLevel, Z_DEFAULT_STRATEGY) < 0)
        throw ECompressionError(QStringLiteral("Compression error"));
}

TCompressionStream::~TCompressionStream()
{
    try {
        Finish();
    } catch (const std::exception&) {
        // Finish has ended zlib's state; a destructor has no way to report the failure.
    }
}

void TCompressionStream::Write(const void* buffer, std::int64_t count)
{
    if (FFinished)
        InvalidOperation();
    auto* next = static_cast<const Bytef*>(buffer);
    std::int64_t left = count;
    ReturnToPosition();
    while (left > 0) {
        const auto piece = static_cast<uInt>(std::min<std::int64_t>(left, 1 << 30));
        FZRec.next_in = const_cast<Bytef*>(next);
        FZRec.avail_in = piece;
        while (FZRec.avail_in > 0) {
            if (deflate(&FZRec, Z_NO_FLUSH) < 0)
                throw ECompressionError(QStringLiteral("Compression error"));
            if (FZRec.avail_out == 0) {
                WriteBuffer(FBuffer.size());
                FZRec.next_out = FBuffer.data();
                FZRec.avail_out = static_cast<uInt>(FBuffer.size());
                if (FOnProgress)
                    FOnProgress(*this);
            }
        }
        next += piece;
        left -= piece;
    }
}

std::int64_t TCompressionStream::Read(void*, std::int64_t)
{
    InvalidOperation();
}

std::int64_t TCompressionStream::Seek(std::int64_t offset, int origin)
{
    if (offset != 0 || origin != SeekFromCurrent)
        InvalidOperation();
    return Position();
}

std::int64_t TCompressionStream::Size() const
{
    InvalidOperation();
}

float TCompressionStream::CompressionRate() const
{
    if (FZRec.total_in == 0)
        return 0;
    return static_cast<float>((1.0 - static_cast<double>(FZRec.total_out) / static_cast<double>(FZRec.total_in)) * 100);
}

void TCompressionStream::Finish()
{
    if (FFinished)
        return;
    FFinished = true;
    FZRec.next_in = nullptr;
    FZRec.avail_in = 0;
    try {
        ReturnToPosition();
        for (;;) {
            const int result = deflate(&FZRec, Z_FINISH);
            if (result < 0)
                throw ECompressionError(QStringLiteral("Compression error"));
            if (result == Z_STREAM_END || FZRec.avail_out != 0)
                break;
            WriteBuffer(FBuffer.size());
            FZRec.next_out = FBuffer.data();
            FZRec.avail_out = static_cast<uInt>(FBuffer.size());
        }
        const std::size_t filled = FBuffer.size() - FZRec.avail_out;
        if (filled > 0)
            WriteBuffer(filled);
    } catch (...) {
        deflateEnd(&FZRec);
        throw;
    }
    deflateEnd(&FZRec);
}

void TCompressionStream::ReturnToPosition()
{
    if (FStrm.pos() != FStrmPos && !FStrm.seek(FStrmPos))
        throw EStreamError(FStrm.errorString());
}

void TCompressionStream::WriteBuffer(std::size_t count)
{
    const auto size = static_cast<qint64>(count);
    if (FStrm.write(reinterpret_cast<const char*>(FBuffer.data()), size) != size)
        throw EStreamError(FStrm.errorString());
    FStrmPos = FStrm.pos();
}

QByteArray CompressBytes(const QByteArray& data, TCompressionLevel level, TDeflateData kind)
{
    QByteArray result;
    QBuffer buffer(&result);
    buffer.open(QIODevice::WriteOnly);
    TCompressionStream stream(level, buffer, kind);
    stream.Write(data);
    stream.Finish();
    return result;
}

}  // namespace pdf
