#pragma once

#include "platform/streaming/ValueType.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdint>

namespace platform {

// The value tag a text value is stored under: 6 for pure ASCII of at most 255 bytes, 12 for
// longer pure ASCII, 20 when the UTF-8 form is shorter than twice the character count, else 18.
TValueType StringValueType(const QString& text);

// Appends the values of the binary object stream to a byte array.
class TBinaryWriter {
public:
    const QByteArray& Data() const { return FData; }

    void WriteSignature();
    void WriteByte(std::uint8_t value);
    void WriteValueType(TValueType type);
    void WriteEndOfList() { WriteByte(0); }
    // A length byte and the bytes; longer than 255 bytes raises EWriteError.
    void WriteShortString(const QByteArray& bytes);

    // In the smallest of the 8-, 16- and 32-bit tags that holds the value, else as 64 bits.
    void WriteInteger(std::int64_t value);
    void WriteBoolean(bool value);
    void WriteExtended(long double value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteCurrency(std::int64_t tenThousandths);
    void WriteDate(double value);
    void WriteString(const QString& text);
    void WriteStringAs(TValueType type, const QString& text);
    void WriteIdent(const QByteArray& utf8Name);
    void WriteSet(const QByteArrayList& names);
    void WriteBinary(const QByteArray& bytes);
    void WriteNil();

    void WriteUInt32(std::uint32_t value);
    void WriteUInt64(std::uint64_t value);

private:
    void WriteLongBytes(const QByteArray& bytes);

    QByteArray FData;
};

}  // namespace platform
