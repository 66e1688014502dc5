#include "App/data/CsvReader.h"

#include "App/data/DataError.h"
#include "App/data/DataLimits.h"
#include "App/data/TextDecoding.h"

#include <algorithm>

namespace app {

namespace {

constexpr QChar kQuote = u'"';

bool IsLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

class CsvParser {
public:
    CsvParser(const QString& text, QChar separator, const ImportStep& step)
        : m_text(text), m_separator(separator), m_pace(step)
    {
    }

    // A first pass only counts rows and fields, so that a file beyond the bounds is refused
    // before any of its cells is made; the second puts each record into the table as it is read
    // (the table holds its rows as their text, and a ragged file costs memory for its fields, not
    // for the cells its widest row implies).
    DataTable Parse()
    {
        Count();
        DataTable table;
        m_at = 0;
        while (m_at < m_text.size()) {
            m_pace.Report(m_text.size() + m_at, 2 * m_text.size());
            QStringList fields;
            do
                fields << ParseField(true);
            while (NextField());
            table.AppendRow(fields);
            SkipLineEnd();
        }
        return table;
    }

private:
    void Count()
    {
        qint64 colCount = 0;
        qint64 rowCount = 0;
        while (m_at < m_text.size()) {
            m_pace.Report(m_at, 2 * m_text.size());
            qint64 fields = 0;
            do {
                if (++fields > kMaxTableColumns)
                    throw EDataError(platform::ErrorKind::Resource,
                                     QStringLiteral("Line %1 has more than %2 fields.")
                                         .arg(LineNumberAt(m_text, m_at))
                                         .arg(kMaxTableColumns));
                ParseField(false);
            } while (NextField());
            colCount = std::max(colCount, fields);
            ++rowCount;
            if (colCount * rowCount > kMaxTableCells || rowCount > kMaxTableRows)
                throw EDataError(platform::ErrorKind::Resource,
                                 QStringLiteral("The file makes a table of more than %1 cells (%2 columns by line %3).")
                                     .arg(kMaxTableCells)
                                     .arg(colCount)
                                     .arg(rowCount));
            SkipLineEnd();
        }
    }

    // Past the separator after a field; false at the end of the record.
    bool NextField()
    {
        if (m_at < m_text.size() && m_text[m_at] == m_separator) {
            ++m_at;
            return true;
        }
        return false;
    }

    // The field at the current position; its text only when `keep`.
    QString ParseField(bool keep)
    {
        const qsizetype n = m_text.size();
        QString field;
        if (m_at < n && m_text[m_at] == kQuote)
            field = ParseQuoted(keep);
        const qsizetype start = m_at;
        // Text between a closing quote and the separator is kept, as spreadsheet programs do.
        while (m_at < n && m_text[m_at] != m_separator && !IsLineEnd(m_text[m_at]))
            ++m_at;
        if (keep)
            field += QStringView(m_text).mid(start, m_at - start);
        return field;
    }

    QString ParseQuoted(bool keep)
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
            if (keep)
                field += QStringView(m_text).mid(m_at, quote - m_at);
            m_at = quote + 1;
            if (m_at < n && m_text[m_at] == kQuote) {
                if (keep)
                    field += kQuote;
                ++m_at;
                continue;
            }
            return field;
        }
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
    ImportPace m_pace;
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

DataTable ReadCsvText(const QString& text, const ImportStep& step)
{
    return ReadCsvText(text, DetectCsvSeparator(text), step);
}

DataTable ReadCsvText(const QString& text, QChar separator, const ImportStep& step)
{
    return CsvParser(text, separator, step).Parse();
}

DataTable ReadCsv(QByteArray bytes, const ImportStep& step)
{
    const QString text = DecodeDataText(bytes);
    // The file's bytes go before the table grows beside its text: a large import holds two
    // copies of its data at a time, not three.
    bytes = QByteArray();
    return ReadCsvText(text, step);
}

}  // namespace app
