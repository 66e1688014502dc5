#pragma once

#include "App/data/DataTable.h"
#include "App/data/ImportProgress.h"

#include <QString>
#include <QStringList>

namespace app {

// An Excel 97-2003 workbook (".xls", BIFF), read through freexl: its sheets by name, and a sheet's
// cells as a table whose cell (0, 0) is the sheet's A1. Numbers in their shortest decimal form
// with ".", dates "yyyy-MM-dd", date-times "yyyy-MM-dd hh:mm:ss", times "hh:mm:ss". A file that
// is no workbook, or a protected one, raises EDataError (Read).
class XlsReader {
public:
    explicit XlsReader(const QString& fileName);
    ~XlsReader();
    XlsReader(const XlsReader&) = delete;
    XlsReader& operator=(const XlsReader&) = delete;

    const QStringList& SheetNames() const { return m_sheetNames; }
    DataTable ReadSheet(const QString& name, const ImportStep& step = {}) const;

private:
    const void* m_handle = nullptr;
    QStringList m_sheetNames;
};

}  // namespace app
