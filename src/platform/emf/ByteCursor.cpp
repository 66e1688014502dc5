#include "platform/emf/ByteCursor.h"

#include "platform/emf/EmfError.h"
#include "platform/emf/MetafileFailure.h"

#include <bit>
#include <cstring>

namespace platform::emf {

void ByteCursor::Fail(const QString& problem) const
{
    throw EEmfError(QStringLiteral("%1: %2").arg(m_what, problem));
}

void ByteCursor::Need(std::uint64_t count, std::uint64_t itemSize) const
{
    const std::uint64_t left = std::uint64_t(Remaining());
    if (itemSize != 0 && count > left / itemSize)
        Fail(Worded(MetafileFailure::NeedsBytes, {QString::number(count * itemSize), QString::number(m_position), QString::number(left)}));
}

void ByteCursor::Seek(std::uint64_t offset)
{
    if (offset > std::uint64_t(m_bytes.size()))
        Fail(Worded(MetafileFailure::OffsetBeyond, {QString::number(offset), QString::number(m_bytes.size())}));
    m_position = qsizetype(offset);
}

std::uint8_t ByteCursor::U8()
{
    Need(1, 1);
    return std::uint8_t(m_bytes[m_position++]);
}

std::uint16_t ByteCursor::U16()
{
    Need(1, 2);
    const auto* p = reinterpret_cast<const std::uint8_t*>(m_bytes.data()) + m_position;
    m_position += 2;
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t ByteCursor::U32()
{
    Need(1, 4);
    const auto* p = reinterpret_cast<const std::uint8_t*>(m_bytes.data()) + m_position;
    m_position += 4;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float ByteCursor::F32() { return std::bit_cast<float>(U32()); }

QByteArrayView ByteCursor::Bytes(std::uint64_t count)
{
    Need(count, 1);
    const QByteArrayView view = m_bytes.sliced(m_position, qsizetype(count));
    m_position += qsizetype(count);
    return view;
}

emf::PointL ByteCursor::PointL()
{
    emf::PointL p;
    p.x = I32();
    p.y = I32();
    return p;
}

emf::PointL ByteCursor::PointS()
{
    emf::PointL p;
    p.x = I16();
    p.y = I16();
    return p;
}

emf::SizeL ByteCursor::SizeL()
{
    emf::SizeL s;
    s.cx = I32();
    s.cy = I32();
    return s;
}

emf::RectL ByteCursor::RectL()
{
    emf::RectL r;
    r.left = I32();
    r.top = I32();
    r.right = I32();
    r.bottom = I32();
    return r;
}

XForm ByteCursor::Xform()
{
    XForm x;
    x.m11 = F32();
    x.m12 = F32();
    x.m21 = F32();
    x.m22 = F32();
    x.dx = F32();
    x.dy = F32();
    return x;
}

}  // namespace platform::emf
