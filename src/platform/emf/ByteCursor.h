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

    qsizetype Size() const { return m_bytes.size(); }
    qsizetype Position() const { return m_position; }
    qsizetype Remaining() const { return m_bytes.size() - m_position; }
    void Seek(std::uint64_t offset);

    std::uint8_t U8();
    std::uint16_t U16();
    std::int16_t I16() { return std::int16_t(U16()); }
    std::uint32_t U32();
    std::int32_t I32() { return std::int32_t(U32()); }
    float F32();
    QByteArrayView Bytes(std::uint64_t count);

    emf::PointL PointL();
    emf::PointL PointS();  // two 16-bit values
    emf::SizeL SizeL();
    emf::RectL RectL();
    XForm Xform();

    // Checks that `count` items of `itemSize` bytes fit in what is left, before anything is
    // allocated for them.
    void Need(std::uint64_t count, std::uint64_t itemSize) const;
    [[noreturn]] void Fail(const QString& problem) const;

private:
    QByteArrayView m_bytes;
    QString m_what;
    qsizetype m_position = 0;
};

}  // namespace platform::emf
