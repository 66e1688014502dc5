#include "platform/fonts/BigEndian.h"

#include "platform/fonts/FontError.h"

namespace platform {

void BigEndianView::need(std::uint64_t offset, std::uint64_t length) const
{
    if (!Contains(offset, length))
        throw EFontError(QStringLiteral("The font file is damaged: a value lies beyond the end of its table."));
}

BigEndianView BigEndianView::Sub(std::uint64_t offset, std::uint64_t length, const char* what) const
{
    if (!Contains(offset, length))
        throw EFontError(QStringLiteral("The font file is damaged: %1 lies outside the file.").arg(QLatin1String(what)));
    return BigEndianView(m_bytes.sliced(static_cast<qsizetype>(offset), static_cast<qsizetype>(length)));
}

std::uint8_t BigEndianView::U8(std::uint64_t offset) const
{
    need(offset, 1);
    return static_cast<std::uint8_t>(m_bytes[static_cast<qsizetype>(offset)]);
}

std::uint16_t BigEndianView::U16(std::uint64_t offset) const
{
    need(offset, 2);
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data()) + offset;
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t BigEndianView::U32(std::uint64_t offset) const
{
    need(offset, 4);
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data()) + offset;
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

void AppendU16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value & 0xFF));
}

void AppendU32(QByteArray& out, std::uint32_t value)
{
    AppendU16(out, static_cast<std::uint16_t>(value >> 16));
    AppendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
}

void PutU16(QByteArray& out, qsizetype offset, std::uint16_t value)
{
    out[offset] = static_cast<char>(value >> 8);
    out[offset + 1] = static_cast<char>(value & 0xFF);
}

void PutU32(QByteArray& out, qsizetype offset, std::uint32_t value)
{
    PutU16(out, offset, static_cast<std::uint16_t>(value >> 16));
    PutU16(out, offset + 2, static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace platform
