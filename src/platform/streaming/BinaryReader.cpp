#include "platform/streaming/BinaryReader.h"

#include "platform/streaming/StreamError.h"

#include <cstring>

namespace platform {

TBinaryReader::TBinaryReader(const QByteArray& data, qsizetype position) : FData(data), FPosition(position)
{
    if (position < 0 || position > data.size())
        throw EReadError(QStringLiteral("Stream read error: position %1 lies outside the stream").arg(position));
}

void TBinaryReader::Fail(const QString& what) const
{
    throw EReadError(QStringLiteral("Invalid stream format: %1 at offset %2").arg(what).arg(FPosition));
}

void TBinaryReader::Require(qsizetype count) const
{
    if (count < 0 || count > Remaining())
        throw EReadError(QStringLiteral("Stream read error: %1 bytes needed at offset %2, %3 left")
                             .arg(count)
                             .arg(FPosition)
                             .arg(Remaining()));
}

void TBinaryReader::ReadSignature()
{
    if (Remaining() < 4 || std::memcmp(FData.constData() + FPosition, BinarySignature, 4) != 0)
        Fail(QStringLiteral("the signature \"TPF0\" is missing"));
    FPosition += 4;
}

std::uint8_t TBinaryReader::ReadByte()
{
    Require(1);
    return static_cast<std::uint8_t>(FData[FPosition++]);
}

std::uint8_t TBinaryReader::PeekByte() const
{
    Require(1);
    return static_cast<std::uint8_t>(FData[FPosition]);
}

QByteArray TBinaryReader::ReadBytes(qsizetype count)
{
    Require(count);
    QByteArray bytes = FData.mid(FPosition, count);
    FPosition += count;
    return bytes;
}

TValueType TBinaryReader::ReadValueType()
{
    const TValueType type = PeekValueType();
    ++FPosition;
    return type;
}

TValueType TBinaryReader::PeekValueType() const
{
    const std::uint8_t tag = PeekByte();
    if (tag > LastValueType)
        Fail(QStringLiteral("unknown value tag %1").arg(tag));
    return static_cast<TValueType>(tag);
}

bool TBinaryReader::ReadEndOfList()
{
    if (PeekByte() != 0)
        return false;
    ++FPosition;
    return true;
}

QByteArray TBinaryReader::ReadShortString()
{
    return ReadBytes(ReadByte());
}

std::int64_t TBinaryReader::ReadIntegerData(TValueType type)
{
    switch (type) {
    case TValueType::vaInt8:
        return static_cast<std::int8_t>(ReadByte());
    case TValueType::vaInt16: {
        const QByteArray b = ReadBytes(2);
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[0]) | (static_cast<std::uint8_t>(b[1]) << 8));
    }
    case TValueType::vaInt32:
        return static_cast<std::int32_t>(ReadUInt32());
    case TValueType::vaInt64:
        return ReadInt64Data();
    default:
        Fail(QStringLiteral("value tag %1 is no integer").arg(static_cast<int>(type)));
    }
}

std::uint32_t TBinaryReader::ReadUInt32()
{
    const QByteArray b = ReadBytes(4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(b[i]);
    return value;
}

std::int64_t TBinaryReader::ReadInt64Data()
{
    const QByteArray b = ReadBytes(8);
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(b[i]);
    return static_cast<std::int64_t>(value);
}

long double TBinaryReader::ReadExtendedData()
{
    const QByteArray b = ReadBytes(10);
    TExtendedBytes bytes;
    std::memcpy(bytes.data(), b.constData(), bytes.size());
    return DecodeExtended(bytes);
}

float TBinaryReader::ReadSingleData()
{
    const std::uint32_t bits = ReadUInt32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double TBinaryReader::ReadDoubleData()
{
    const std::int64_t bits = ReadInt64Data();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray TBinaryReader::ReadLongBytes()
{
    const std::uint32_t length = ReadUInt32();
    Require(static_cast<qsizetype>(length));
    return ReadBytes(static_cast<qsizetype>(length));
}

QString TBinaryReader::ReadWideData()
{
    const std::uint32_t count = ReadUInt32();
    Require(static_cast<qsizetype>(count) * 2);
    const QByteArray bytes = ReadBytes(static_cast<qsizetype>(count) * 2);
    QString text(static_cast<qsizetype>(count), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i])
                                              | (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8)));
    return text;
}

}  // namespace platform
