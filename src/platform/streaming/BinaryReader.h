#pragma once

#include "platform/streaming/Extended.h"
#include "platform/streaming/ValueType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// A cursor over the bytes of a binary object stream. Every length and count is checked against
// what is left before anything is read or allocated; running past the end raises EReadError
// "Stream read error", a byte that is no value tag raises "Invalid stream format".
class TBinaryReader {
public:
    explicit TBinaryReader(const QByteArray& data, qsizetype position = 0);

    qsizetype Position() const { return FPosition; }
    qsizetype Remaining() const { return FData.size() - FPosition; }
    bool AtEnd() const { return Remaining() == 0; }

    void ReadSignature();
    std::uint8_t ReadByte();
    std::uint8_t PeekByte() const;
    QByteArray ReadBytes(qsizetype count);

    TValueType ReadValueType();
    TValueType PeekValueType() const;
    // True (and the end marker consumed) when the next byte is the 0 that closes a list.
    bool ReadEndOfList();

    QByteArray ReadShortString();
    std::int64_t ReadIntegerData(TValueType type);
    long double ReadExtendedData();
    float ReadSingleData();
    double ReadDoubleData();
    std::int64_t ReadInt64Data();
    // The 4-byte length and the bytes of a binary, long-string or UTF-8 value.
    QByteArray ReadLongBytes();
    // The 4-byte character count and the UTF-16LE characters of a wide string.
    QString ReadWideData();

    [[noreturn]] void Fail(const QString& what) const;

private:
    void Require(qsizetype count) const;
    std::uint32_t ReadUInt32();

    const QByteArray FData;
    qsizetype FPosition;
};

}  // namespace platform
