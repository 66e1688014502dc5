#pragma once

#include "App/data/DataError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

namespace app {

// "The file is not a readable Excel 97-2003 workbook: " and why, in the user's language.
QString XlsUnreadableMessage(const QString& why);

// A record of a BIFF workbook stream that contradicts itself or the stream; Offset is where the
// record starts in the stream.
class EBiffDamage : public EDataError {
public:
    explicit EBiffDamage(qsizetype offset);
    qsizetype Offset() const { return m_offset; }

private:
    qsizetype m_offset;
};

// One record of a workbook stream: its type, where it starts, and its data followed by the data
// of the CONTINUE records after it, each a part of its own (a string split across parts starts
// each new part with a flags byte of its own).
struct BiffRecord {
    std::uint16_t type = 0;
    qsizetype offset = 0;
    QList<QByteArrayView> parts;
};

// The records of a workbook stream one after the other from a position. A record whose length
// runs past the end of the stream raises EBiffDamage; fewer than four bytes left end the walk.
class BiffRecords {
public:
    BiffRecords(QByteArrayView stream, qsizetype from);

    // The next record with its continuations; false at the end of the stream.
    bool Next(BiffRecord& record);
    qsizetype Position() const { return m_at; }

private:
    // The type and data of the record at m_at; false when no record header is left.
    bool header(std::uint16_t& type, QByteArrayView& data);

    QByteArrayView m_stream;
    qsizetype m_at;
};

// The fields of one record, little-endian, read in order across its continuations. Reading past
// the record's end raises EBiffDamage.
class BiffFields {
public:
    explicit BiffFields(const BiffRecord& record);

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    double F64();
    void Skip(qint64 count);
    // The bytes left in the record and its continuations.
    qint64 Left() const;
    // Single-byte characters of the earlier form of the format, as they are stored.
    QByteArray Bytes(qint64 count);

    // The strings of the 97-2003 form: a count of characters (16 or 8 bits), a flags byte, and
    // the characters, one byte each (Latin-1) or two (UTF-16). A rich-text or phonetic string
    // carries its runs after the characters, which are skipped.
    QString UnicodeString16();
    QString UnicodeString8();

private:
    QString unicodeString(qint64 count);
    // The characters, where each continuation that holds some of them starts with a flags byte.
    QString characters(qint64 count, bool wide);
    // The bytes of the current part that are left.
    qsizetype partLeft() const;
    // Moves to the next part with bytes; raises when there is none.
    void nextPart();
    std::uint8_t byte();
    [[noreturn]] void damaged() const;

    const BiffRecord& m_record;
    qsizetype m_part = 0;
    qsizetype m_at = 0;
    // The bytes of all parts, and of the parts before the current one.
    qint64 m_total = 0;
    qint64 m_before = 0;
};

}  // namespace app
