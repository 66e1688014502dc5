#include "platform/storage/StgStream.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/storage/StgErrors.h"
#include "platform/storage/StgStorage.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFailure.h"

namespace platform {

namespace {

constexpr std::int64_t CopyBlockSize = 8192;

}  // namespace

TStgStream::TStgStream(Stream Stream, std::shared_ptr<TStgStorage> ELParent)
    : FStream(std::move(Stream)), FParent(std::move(ELParent))
{
    const OpenMode access = !FStream.IsNull() && FStream.Writable() ? ReadWrite : ReadOnly;
    open(access | Unbuffered);
}

TStgStream::~TStgStream()
{
    close();
}

std::int64_t TStgStream::Read(char* Buffer, std::int64_t Count)
{
    if (FStream.IsNull())
        return 0;
    FStream.Seek(pos(), SeekOrigin::Begin);
    const std::int64_t read = FStream.Read(Buffer, Count);
    QIODevice::seek(pos() + read);
    return read;
}

std::int64_t TStgStream::Write(const char* Buffer, std::int64_t Count)
{
    if (FStream.IsNull())
        return 0;
    FStream.Seek(pos(), SeekOrigin::Begin);
    const std::int64_t written = FStream.Write(Buffer, Count);
    QIODevice::seek(pos() + written);
    return written;
}

std::int64_t TStgStream::Seek(std::int64_t Offset, SeekOrigin Origin)
{
    if (FStream.IsNull())
        return 0;
    FStream.Seek(pos(), SeekOrigin::Begin);
    const std::int64_t position = FStream.Seek(Offset, Origin);
    QIODevice::seek(position);
    return position;
}

std::int64_t TStgStream::Seek(int Offset, std::uint16_t Origin)
{
    if (Origin > 2)
        throw StorageError(StorageErrorKind::InvalidFunction, QStringLiteral("The seek origin %1 is not valid.").arg(Origin));
    return Seek(static_cast<std::int64_t>(Offset), static_cast<SeekOrigin>(Origin));
}

std::int64_t TStgStream::Position()
{
    return Seek(std::int64_t{0}, SeekOrigin::Current);
}

void TStgStream::SetPosition(std::int64_t Value)
{
    Seek(Value, SeekOrigin::Begin);
}

std::int64_t TStgStream::Size() const
{
    if (FStream.IsNull())
        return 0;
    return FStream.Size();
}

void TStgStream::SetSize(std::int64_t NewSize)
{
    if (!FStream.IsNull())
        FStream.SetSize(NewSize);
}

TStgInfo TStgStream::Info() const
{
    if (FStream.IsNull())
        return {};
    try {
        return StgInfoOf(FStream.Stat());
    } catch (const StorageError&) {
        return {};
    }
}

void TStgStream::LoadFromFile(const QString& FileName)
{
    SetPosition(0);
    SetSize(0);
    RegularFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Reason(StorageFailure::CannotOpenFile, {FileName}));
    const std::int64_t total = file.size();
    std::int64_t copied = 0;
    for (;;) {
        const QByteArray block = file.read(CopyBlockSize);
        if (!block.isEmpty())
            Write(block.constData(), block.size());
        copied += block.size();
        if (OnProgress)
            OnProgress(TFileIStorageOp::isopWritingToIStream, FileName, copied, total);
        if (block.size() < CopyBlockSize)
            break;
    }
}

void TStgStream::SaveToFile(const QString& FileName)
{
    // The old file stays as it was until the copy is complete.
    try {
        AtomicFile file(FileName);
        file.Open();
        const std::int64_t total = Size();
        SetPosition(0);
        std::int64_t copied = 0;
        QByteArray block(CopyBlockSize, '\0');
        for (;;) {
            const std::int64_t read = Read(block.data(), CopyBlockSize);
            if (file.write(block.constData(), read) != read)
                break;  // Commit raises
            copied += read;
            if (OnProgress)
                OnProgress(TFileIStorageOp::isopReadingFromIStream, FileName, copied, total);
            if (read < CopyBlockSize)
                break;
        }
        file.Commit();
    } catch (const EFileWriteError&) {
        throw EFCreateError(Reason(StorageFailure::CannotCreateFile, {FileName}));
    }
}

std::unique_ptr<TStgStream> TStgStream::Clone()
{
    auto clone = std::make_unique<TStgStream>(FStream.Clone(), FParent);
    clone->QIODevice::seek(pos());
    return clone;
}

void TStgStream::ReadExactly(char* buffer, std::int64_t count)
{
    if (Read(buffer, count) != count)
        throw EReadError(Worded(StorageFailure::ReadError));
}

void TStgStream::WriteInteger(std::int64_t Value)
{
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((static_cast<std::uint64_t>(Value) >> (8 * i)) & 0xFF);
    Write(bytes, 8);
}

std::int64_t TStgStream::ReadInteger()
{
    unsigned char bytes[8];
    ReadExactly(reinterpret_cast<char*>(bytes), 8);
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return static_cast<std::int64_t>(value);
}

void TStgStream::WriteString(const QString& Value)
{
    QByteArray bytes(4 + 2 * Value.size(), '\0');
    const auto count = static_cast<std::uint32_t>(Value.size());
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const char16_t unit = Value.at(i).unicode();
        bytes[4 + 2 * i] = static_cast<char>(unit & 0xFF);
        bytes[5 + 2 * i] = static_cast<char>(unit >> 8);
    }
    Write(bytes.constData(), bytes.size());
}

QString TStgStream::ReadString()
{
    unsigned char countBytes[4];
    ReadExactly(reinterpret_cast<char*>(countBytes), 4);
    const std::int32_t count = static_cast<std::int32_t>(countBytes[0] | (countBytes[1] << 8) | (countBytes[2] << 16) |
                                                         (static_cast<std::uint32_t>(countBytes[3]) << 24));
    // The count is checked against what is left before anything is allocated.
    if (count < 0 || 2 * static_cast<std::int64_t>(count) > Size() - Position())
        throw EReadError(Worded(StorageFailure::ReadError));
    QByteArray bytes(2 * static_cast<qsizetype>(count), '\0');
    ReadExactly(bytes.data(), bytes.size());
    QString text(count, Qt::Uninitialized);
    for (std::int32_t i = 0; i < count; ++i)
        text[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                              (static_cast<unsigned char>(bytes[2 * i + 1]) << 8)));
    return text;
}

void TStgStream::WriteBoolean(bool Value)
{
    const char bytes[4] = {static_cast<char>(Value ? 1 : 0), 0, 0, 0};
    Write(bytes, 4);
}

bool TStgStream::ReadBoolean()
{
    char bytes[4];
    ReadExactly(bytes, 4);
    return bytes[0] != 0;
}

qint64 TStgStream::size() const
{
    try {
        return FStream.IsNull() ? 0 : FStream.Size();
    } catch (const StorageError&) {
        return 0;
    }
}

bool TStgStream::seek(qint64 pos)
{
    return QIODevice::seek(pos);
}

qint64 TStgStream::readData(char* data, qint64 maxSize)
{
    if (FStream.IsNull())
        return 0;
    try {
        FStream.Seek(pos(), SeekOrigin::Begin);
        return FStream.Read(data, maxSize);
    } catch (const StorageError& error) {
        setErrorString(error.Message());
        return -1;
    }
}

qint64 TStgStream::writeData(const char* data, qint64 len)
{
    if (FStream.IsNull())
        return -1;
    try {
        FStream.Seek(pos(), SeekOrigin::Begin);
        return FStream.Write(data, len);
    } catch (const StorageError& error) {
        setErrorString(error.Message());
        return -1;
    }
}

}  // namespace platform
