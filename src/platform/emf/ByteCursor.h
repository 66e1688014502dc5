#pragma once

#include "platform/emf/EmfTypes.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace platform::emf {

// Little-endian values read from a span of bytes with every read checked against the span's
// end. A read that does not fit raises EEmfError naming `what` the span is.
class ByteCursor {
public:
    ByteCursor(QByteArrayView bytes, QString what) : m_bytes(bytes), m_what(std::move(what)) {}

    qsizetype size() const { return m_bytes.size(); }
    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_bytes.size() - m_position; }
    void seek(std::uint64_t offset);

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16() { return std::int16_t(u16()); }
    std::uint32_t u32();
    std::int32_t i32() { return std::int32_t(u32()); }
    float f32();
    QByteArrayView bytes(std::uint64_t count);

    PointL pointL();
    PointL pointS();  // two 16-bit values
    SizeL sizeL();
    RectL rectL();
    XForm xform();

    // Checks that `count` items of `itemSize` bytes fit in what is left, before anything is
    // allocated for them.
    void need(std::uint64_t count, std::uint64_t itemSize) const;
    [[noreturn]] void fail(const QString& problem) const;

private:
    QByteArrayView m_bytes;
    QString m_what;
    qsizetype m_position = 0;
};

}  // namespace platform::emf
