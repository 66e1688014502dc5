#include "App/data/BiffRecords.h"

#include <QCoreApplication>

#include <bit>

namespace app {

namespace {

// [MS-XLS] Continue: the record that carries on the data of the record before it.
constexpr std::uint16_t kContinue = 0x003C;

std::uint16_t ReadU16(QByteArrayView bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

}  // namespace

QString XlsUnreadableMessage(const QString& why)
{
    return QCoreApplication::translate("app", "The file is not a readable Excel 97-2003 workbook: %1.").arg(why);
}

EBiffDamage::EBiffDamage(qsizetype offset)
    : EDataError(platform::ErrorKind::Read,
                 XlsUnreadableMessage(QCoreApplication::translate("app", "its workbook stream is damaged at byte %1").arg(offset))),
      m_offset(offset)
{
}

BiffRecords::BiffRecords(QByteArrayView stream, qsizetype from) : m_stream(stream), m_at(from)
{
    if (from < 0 || from > stream.size())
        throw EBiffDamage(from);
}

bool BiffRecords::header(std::uint16_t& type, QByteArrayView& data)
{
    if (m_stream.size() - m_at < 4)
        return false;
    type = ReadU16(m_stream, m_at);
    const qsizetype length = ReadU16(m_stream, m_at + 2);
    if (length > m_stream.size() - m_at - 4)
        throw EBiffDamage(m_at);
    data = m_stream.sliced(m_at + 4, length);
    return true;
}

bool BiffRecords::Next(BiffRecord& record)
{
    QByteArrayView data;
    if (!header(record.type, data))
        return false;
    record.offset = m_at;
    record.parts = {data};
    m_at += 4 + data.size();
    std::uint16_t type = 0;
    while (header(type, data) && type == kContinue) {
        record.parts << data;
        m_at += 4 + data.size();
    }
    return true;
}

BiffFields::BiffFields(const BiffRecord& record) : m_record(record)
{
    for (const QByteArrayView part : record.parts)
        m_total += part.size();
}

void BiffFields::damaged() const
{
    throw EBiffDamage(m_record.offset);
}

qsizetype BiffFields::partLeft() const
{
    return m_part < m_record.parts.size() ? m_record.parts[m_part].size() - m_at : 0;
}

void BiffFields::nextPart()
{
    do {
        if (m_part + 1 >= m_record.parts.size())
            damaged();
        m_before += m_record.parts[m_part].size();
        ++m_part;
        m_at = 0;
    } while (partLeft() == 0);
}

qint64 BiffFields::Left() const
{
    return m_total - m_before - m_at;
}

std::uint8_t BiffFields::byte()
{
    if (partLeft() == 0)
        nextPart();
    return static_cast<std::uint8_t>(m_record.parts[m_part][m_at++]);
}

std::uint8_t BiffFields::U8()
{
    return byte();
}

std::uint16_t BiffFields::U16()
{
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
}

std::uint32_t BiffFields::U32()
{
    const std::uint32_t low = U16();
    return low | static_cast<std::uint32_t>(U16()) << 16;
}

double BiffFields::F64()
{
    const std::uint64_t low = U32();
    const std::uint64_t bits = low | static_cast<std::uint64_t>(U32()) << 32;
    return std::bit_cast<double>(bits);
}

void BiffFields::Skip(qint64 count)
{
    if (count < 0 || count > Left())
        damaged();
    while (count > 0) {
        if (partLeft() == 0)
            nextPart();
        const qint64 step = std::min<qint64>(count, partLeft());
        m_at += step;
        count -= step;
    }
}

QByteArray BiffFields::Bytes(qint64 count)
{
    if (count < 0 || count > Left())
        damaged();
    QByteArray bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        if (partLeft() == 0)
            nextPart();
        const qint64 step = std::min<qint64>(count - bytes.size(), partLeft());
        bytes += m_record.parts[m_part].sliced(m_at, step);
        m_at += step;
    }
    return bytes;
}

QString BiffFields::characters(qint64 count, bool wide)
{
    // Each character takes a byte at least: a count beyond the bytes left is damage, found
    // before any memory is taken for it.
    if (count > Left())
        damaged();
    QString text;
    text.reserve(count);
    while (text.size() < count) {
        if (partLeft() == 0) {
            nextPart();
            wide = (byte() & 0x01) != 0;
            continue;
        }
        if (wide) {
            if (partLeft() < 2)
                damaged();
            text += QChar(static_cast<char16_t>(ReadU16(m_record.parts[m_part], m_at)));
            m_at += 2;
        } else {
            text += QChar(static_cast<char16_t>(static_cast<std::uint8_t>(m_record.parts[m_part][m_at])));
            ++m_at;
        }
    }
    return text;
}

QString BiffFields::unicodeString(qint64 count)
{
    // [MS-XLS] XLUnicodeRichExtendedString: fHighByte, then fExtSt and fRichSt say
    // whether a count of phonetic bytes and of formatting runs come before the characters.
    const std::uint8_t flags = U8();
    const qint64 runs = (flags & 0x08) ? U16() : 0;
    const qint64 phonetic = (flags & 0x04) ? static_cast<qint64>(U32()) : 0;
    QString text = characters(count, (flags & 0x01) != 0);
    Skip(runs * 4);
    Skip(phonetic);
    return text;
}

QString BiffFields::UnicodeString16()
{
    return unicodeString(U16());
}

QString BiffFields::UnicodeString8()
{
    return unicodeString(U8());
}

}  // namespace app
