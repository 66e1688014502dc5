#include "platform/streaming/BinaryWriter.h"

#include "platform/streaming/Extended.h"
#include "platform/streaming/StreamError.h"
#include "platform/text/CodePage.h"

#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr qsizetype ShortStringLimit = 255;

bool IsPureAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 127)
            return false;
    return true;
}

bool HasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

}  // namespace

TValueType StringValueType(const QString& text)
{
    if (IsPureAscii(text))
        return text.size() <= ShortStringLimit ? TValueType::vaString : TValueType::vaLString;
    // A lone surrogate has no UTF-8 form; only the wide string carries it unchanged.
    if (!HasLoneSurrogate(text) && text.toUtf8().size() < 2 * text.size())
        return TValueType::vaUTF8String;
    return TValueType::vaWString;
}

void TBinaryWriter::WriteSignature()
{
    FData.append(BinarySignature, 4);
}

void TBinaryWriter::WriteByte(std::uint8_t value)
{
    FData.append(static_cast<char>(value));
}

void TBinaryWriter::WriteValueType(TValueType type)
{
    WriteByte(static_cast<std::uint8_t>(type));
}

void TBinaryWriter::WriteShortString(const QByteArray& bytes)
{
    if (bytes.size() > ShortStringLimit)
        throw EWriteError(QStringLiteral("The name %1 is longer than 255 bytes").arg(QString::fromUtf8(bytes)));
    WriteByte(static_cast<std::uint8_t>(bytes.size()));
    FData.append(bytes);
}

void TBinaryWriter::WriteUInt32(std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        WriteByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void TBinaryWriter::WriteUInt64(std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        WriteByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void TBinaryWriter::WriteInteger(std::int64_t value)
{
    if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max()) {
        WriteValueType(TValueType::vaInt8);
        WriteByte(static_cast<std::uint8_t>(value));
    } else if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()) {
        WriteValueType(TValueType::vaInt16);
        WriteByte(static_cast<std::uint8_t>(value));
        WriteByte(static_cast<std::uint8_t>(value >> 8));
    } else if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        WriteValueType(TValueType::vaInt32);
        WriteUInt32(static_cast<std::uint32_t>(value));
    } else {
        WriteValueType(TValueType::vaInt64);
        WriteUInt64(static_cast<std::uint64_t>(value));
    }
}

void TBinaryWriter::WriteBoolean(bool value)
{
    WriteValueType(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TBinaryWriter::WriteExtended(long double value)
{
    WriteValueType(TValueType::vaExtended);
    const TExtendedBytes bytes = EncodeExtended(value);
    FData.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

void TBinaryWriter::WriteSingle(float value)
{
    WriteValueType(TValueType::vaSingle);
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUInt32(bits);
}

void TBinaryWriter::WriteDouble(double value)
{
    WriteValueType(TValueType::vaDouble);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUInt64(bits);
}

void TBinaryWriter::WriteCurrency(std::int64_t tenThousandths)
{
    WriteValueType(TValueType::vaCurrency);
    WriteUInt64(static_cast<std::uint64_t>(tenThousandths));
}

void TBinaryWriter::WriteDate(double value)
{
    WriteValueType(TValueType::vaDate);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUInt64(bits);
}

void TBinaryWriter::WriteString(const QString& text)
{
    WriteStringAs(StringValueType(text), text);
}

void TBinaryWriter::WriteStringAs(TValueType type, const QString& text)
{
    WriteValueType(type);
    switch (type) {
    case TValueType::vaString:
        WriteShortString(EncodeText(text, AnsiCodePage()));
        break;
    case TValueType::vaLString:
        WriteLongBytes(EncodeText(text, AnsiCodePage()));
        break;
    case TValueType::vaUTF8String:
        WriteLongBytes(text.toUtf8());
        break;
    default:
        WriteUInt32(static_cast<std::uint32_t>(text.size()));
        for (QChar c : text) {
            WriteByte(static_cast<std::uint8_t>(c.unicode() & 0xFF));
            WriteByte(static_cast<std::uint8_t>(c.unicode() >> 8));
        }
        break;
    }
}

void TBinaryWriter::WriteIdent(const QByteArray& utf8Name)
{
    WriteValueType(TValueType::vaIdent);
    WriteShortString(utf8Name);
}

void TBinaryWriter::WriteSet(const QByteArrayList& names)
{
    WriteValueType(TValueType::vaSet);
    for (const QByteArray& name : names)
        WriteShortString(name);
    WriteShortString({});
}

void TBinaryWriter::WriteBinary(const QByteArray& bytes)
{
    WriteValueType(TValueType::vaBinary);
    WriteLongBytes(bytes);
}

void TBinaryWriter::WriteNil()
{
    WriteValueType(TValueType::vaNil);
}

void TBinaryWriter::WriteLongBytes(const QByteArray& bytes)
{
    WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
    FData.append(bytes);
}

}  // namespace platform
