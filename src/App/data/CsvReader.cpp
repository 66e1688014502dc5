#include "App/data/CsvReader.h"

#include "App/data/DataError.h"
#include "App/data/DataLimits.h"

#include <algorithm>
#include "App/data/TextDecoding.h"

namespace app {

namespace {

constexpr QChar kQuote = u'"';

bool IsLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

class CsvParser {
public:
    CsvParser(const QString& text, QChar separator) : m_text(text), m_separator(separator) {}

    // Each record goes into the table as it is read: the table holds its rows as their text, and
    // a ragged file costs memory for its fields, not for the cells its widest row implies.
    DataTable Parse()
    {
        DataTable table;
        qint64 colCount = 0;
        const qsizetype n = m_text.size();
        while (m_at < n) {
            const QStringList record = ParseRecord();
            colCount = std::max<qint64>(colCount, record.size());
            const qint64 rows = qint64(table.RowCount()) + 1;
            if (colCount * rows > kMaxTableCells || rows > kMaxTableRows)
                throw EDataError(platform::ErrorKind::Resource,
                                 QStringLiteral("The file makes a table of more than %1 cells (%2 columns by line %3).")
                                     .arg(kMaxTableCells)
                                     .arg(colCount)
                                     .arg(rows));
            table.AppendRow(record);
            SkipLineEnd();
        }
        return table;
    }

private:
    QStringList ParseRecord()
    {
        QStringList fields;
        const qsizetype n = m_text.size();
        for (;;) {
            if (fields.size() >= kMaxTableColumns)
                throw EDataError(platform::ErrorKind::Resource,
                                 QStringLiteral("Line %1 has more than %2 fields.")
                                     .arg(LineNumberAt(m_text, m_at))
                                     .arg(kMaxTableColumns));
            fields << ParseField();
            if (m_at < n && m_text[m_at] == m_separator) {
                ++m_at;
                continue;
            }
            return fields;
        }
    }

    QString ParseField()
    {
        const qsizetype n = m_text.size();
        if (m_at < n && m_text[m_at] == kQuote)
            return ParseQuoted();
        const qsizetype start = m_at;
        while (m_at < n && m_text[m_at] != m_separator && !IsLineEnd(m_text[m_at]))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

    QString ParseQuoted()
    {
        const qsizetype opening = m_at++;
        const qsizetype n = m_text.size();
        QString field;
        for (;;) {
            const qsizetype quote = m_text.indexOf(kQuote, m_at);
            if (quote < 0)
                throw EDataError(platform::ErrorKind::Read,
                                 QStringLiteral("The quoted field that starts in line %1 is not closed.")
                                     .arg(LineNumberAt(m_text, opening)));
            field += QStringView(m_text).mid(m_at, quote - m_at);
            m_at = quote + 1;
            if (m_at < n && m_text[m_at] == kQuote) {
                field += kQuote;
                ++m_at;
                continue;
            }
            break;
        }
        // Text between the closing quote and the separator is kept, as spreadsheet programs do.
        const qsizetype start = m_at;
        while (m_at < n && m_text[m_at] != m_separator && !IsLineEnd(m_text[m_at]))
            ++m_at;
        return field + m_text.mid(start, m_at - start);
    }

    void SkipLineEnd()
    {
        const qsizetype n = m_text.size();
        if (m_at < n && m_text[m_at] == u'\r')
            ++m_at;
        if (m_at < n && m_text[m_at] == u'\n')
            ++m_at;
    }

    const QString& m_text;
    QChar m_separator;
    qsizetype m_at = 0;
};

}  // namespace

QChar DetectCsvSeparator(const QString& text)
{
    static const QChar candidates[] = {u',', u';', u'\t'};
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (QChar c : text) {
        if (c == kQuote)
            quoted = !quoted;
        else if (!quoted && IsLineEnd(c))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i];
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

DataTable ReadCsvText(const QString& text)
{
    return ReadCsvText(text, DetectCsvSeparator(text));
}

DataTable ReadCsvText(const QString& text, QChar separator)
{
    return CsvParser(text, separator).Parse();
}

DataTable ReadCsv(const QByteArray& bytes)
{
    return ReadCsvText(DecodeDataText(bytes));
}

}  // namespace app
