#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace platform {

// Big-endian values of a font file. Reading checks every offset against the bytes there are, so
// a length or offset taken from the file can never reach outside it.
class BigEndianView {
public:
    BigEndianView() = default;
    explicit BigEndianView(QByteArrayView bytes) : m_bytes(bytes) {}

    qsizetype Size() const { return m_bytes.size(); }
    bool Contains(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= static_cast<std::uint64_t>(m_bytes.size()) &&
               length <= static_cast<std::uint64_t>(m_bytes.size()) - offset;
    }
    // The view of length bytes at offset; raises EFontError (with what) when they are not all there.
    BigEndianView Sub(std::uint64_t offset, std::uint64_t length, const char* what) const;
    QByteArrayView Bytes() const { return m_bytes; }

    std::uint8_t U8(std::uint64_t offset) const;
    std::uint16_t U16(std::uint64_t offset) const;
    std::int16_t S16(std::uint64_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::uint64_t offset) const;

private:
    void need(std::uint64_t offset, std::uint64_t length) const;

    QByteArrayView m_bytes;
};

// Appends big-endian values, for writers of font data.
void AppendU16(QByteArray& out, std::uint16_t value);
void AppendU32(QByteArray& out, std::uint32_t value);
void PutU16(QByteArray& out, qsizetype offset, std::uint16_t value);
void PutU32(QByteArray& out, qsizetype offset, std::uint32_t value);

// A four-letter table tag as the number the table directory holds.
constexpr std::uint32_t TableTag(const char (&tag)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(tag[3]));
}

}  // namespace platform
