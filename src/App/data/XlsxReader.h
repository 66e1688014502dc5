#pragma once

#include "App/data/DataTable.h"
#include "App/data/ImportProgress.h"
#include "App/data/SpreadsheetDates.h"
#include "App/data/ZipArchive.h"

#include <QString>
#include <QStringList>

namespace app {

// An Office Open XML workbook (".xlsx", ".xlsm"): its sheets by name, and a sheet's cells as a
// table whose cell (0, 0) is the sheet's A1. Shared and inline strings give their text, numbers
// their shortest decimal form with ".", cells with a date or time format "yyyy-MM-dd",
// "yyyy-MM-dd hh:mm:ss" or "hh:mm:ss", Booleans TRUE and FALSE, error cells their error text,
// formulas their last computed value. A damaged workbook raises EDataError (Read).
class XlsxReader {
public:
    explicit XlsxReader(ZipArchive archive);

    const QStringList& SheetNames() const { return m_sheetNames; }
    // Raises EDataError (Input) when there is no sheet of that name, (Resource) as soon as the
    // sheet goes beyond the table bounds. The step hears how far the reading has come.
    DataTable ReadSheet(const QString& name, const ImportStep& step = {}) const;

private:
    struct NumberStyle {
        bool isDate = false;
    };
    QString RelationTarget(const QString& relsPart, const QString& typeSuffix, const QString& id) const;
    void ReadWorkbook();
    void ReadSharedStrings();
    void ReadStyles();
    QString CellText(const QString& type, const QString& value, int style) const;

    ZipArchive m_archive;
    QString m_workbookPart;
    QStringList m_sheetNames;
    QStringList m_sheetParts;
    QStringList m_sharedStrings;
    QList<bool> m_dateStyles;
    bool m_date1904 = false;
};

}  // namespace app
