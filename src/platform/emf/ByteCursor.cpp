#include "platform/emf/ByteCursor.h"

#include "platform/emf/EmfError.h"

#include <bit>
#include <cstring>

namespace platform::emf {

void ByteCursor::fail(const QString& problem) const
{
    throw EEmfError(QStringLiteral("%1: %2").arg(m_what, problem));
}

void ByteCursor::need(std::uint64_t count, std::uint64_t itemSize) const
{
    const std::uint64_t left = std::uint64_t(remaining());
    if (itemSize != 0 && count > left / itemSize)
        fail(QStringLiteral("%1 bytes needed at offset %2, %3 left").arg(count * itemSize).arg(m_position).arg(left));
}

void ByteCursor::seek(std::uint64_t offset)
{
    if (offset > std::uint64_t(m_bytes.size()))
        fail(QStringLiteral("offset %1 beyond the %2 bytes there are").arg(offset).arg(m_bytes.size()));
    m_position = qsizetype(offset);
}

std::uint8_t ByteCursor::u8()
{
    need(1, 1);
    return std::uint8_t(m_bytes[m_position++]);
}

std::uint16_t ByteCursor::u16()
{
    need(1, 2);
    const auto* p = reinterpret_cast<const std::uint8_t*>(m_bytes.data()) + m_position;
    m_position += 2;
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t ByteCursor::u32()
{
    need(1, 4);
    const auto* p = reinterpret_cast<const std::uint8_t*>(m_bytes.data()) + m_position;
    m_position += 4;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float ByteCursor::f32() { return std::bit_cast<float>(u32()); }

QByteArrayView ByteCursor::bytes(std::uint64_t count)
{
    need(count, 1);
    const QByteArrayView view = m_bytes.sliced(m_position, qsizetype(count));
    m_position += qsizetype(count);
    return view;
}

PointL ByteCursor::pointL()
{
    PointL p;
    p.x = i32();
    p.y = i32();
    return p;
}

PointL ByteCursor::pointS()
{
    PointL p;
    p.x = i16();
    p.y = i16();
    return p;
}

SizeL ByteCursor::sizeL()
{
    SizeL s;
    s.cx = i32();
    s.cy = i32();
    return s;
}

RectL ByteCursor::rectL()
{
    RectL r;
    r.left = i32();
    r.top = i32();
    r.right = i32();
    r.bottom = i32();
    return r;
}

XForm ByteCursor::xform()
{
    XForm x;
    x.m11 = f32();
    x.m12 = f32();
    x.m21 = f32();
    x.m22 = f32();
    x.dx = f32();
    x.dy = f32();
    return x;
}

}  // namespace platform::emf
