#pragma once

#include "App/data/DataTable.h"
#include "App/data/ImportProgress.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace app {

// An Excel workbook of the binary form (".xls"): the 97-2003 form (BIFF8) and the 5.0/95 form
// (BIFF5), in the compound file that holds them, its workbook stream in the file's own sectors or
// in its mini stream. Its worksheets by name, and a sheet's cells as a table whose cell (0, 0) is
// the sheet's A1: texts as they are, numbers in their shortest decimal form with ".", cells with
// a date or time format "yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss" or "hh:mm:ss", Booleans TRUE and
// FALSE, error cells their error text, formulas their last computed value. Every length, offset
// and count is checked against the bytes: a file that is no workbook, a damaged one or a
// protected one raises EDataError (Read).
class XlsReader {
public:
    explicit XlsReader(const QByteArray& fileBytes);

    const QStringList& SheetNames() const { return m_sheetNames; }
    // Raises EDataError (Input) when there is no sheet of that name, (Resource) as soon as the
    // sheet goes beyond the table bounds. The step hears how far the reading has come.
    DataTable ReadSheet(const QString& name, const ImportStep& step = {}) const;

private:
    void readGlobals();
    // The text of a number shown with the cell format `xf`.
    QString numberText(double value, int xf) const;
    // Single-byte text of the 5.0/95 form, in the workbook's code page.
    QString byteText(const QByteArray& bytes) const;

    QByteArray m_stream;
    bool m_biff8 = true;
    int m_codePage = 1252;
    bool m_date1904 = false;
    // Per cell format: whether its number format shows a date or time.
    QList<bool> m_dateFormats;
    QStringList m_sharedStrings;
    QStringList m_sheetNames;
    QList<qsizetype> m_sheetOffsets;
};

}  // namespace app
