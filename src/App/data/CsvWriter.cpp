#include "App/data/CsvWriter.h"

#include "platform/files/AtomicFile.h"

namespace app {

namespace {

QString CsvField(const QString& text)
{
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r') || text.contains(u';') || text.contains(u'\t') ||
                       (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    QString field = text;
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

}  // namespace

QByteArray WriteCsv(const DataTable& table)
{
    QString text;
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int col = 0; col < table.ColCount(); ++col) {
            if (col > 0)
                text += u',';
            text += CsvField(table.Cell(col, row));
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void ExportCsv(const DataTable& table, const QString& fileName)
{
    platform::WriteFileAtomically(fileName, WriteCsv(table));
}

}  // namespace app
