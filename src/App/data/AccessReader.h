#pragma once

#include "App/data/DataTable.h"
#include "App/data/ImportProgress.h"

#include <QString>
#include <QStringList>

namespace app {

// An Access database (".mdb", ".mde") read through the mdbtools programs, each started with its
// arguments as a list (no shell) and the file as an absolute path after "--", so no file or table
// name can become an option or a command. A file that is no Access database is refused before
// any program runs; a damaged one makes the program fail, not this one. Either comes back as
// EDataError (Read) in the user's words, never in the program's own English.
class AccessReader {
public:
    explicit AccessReader(const QString& fileName);

    // The user tables, system tables left out.
    QStringList TableNames() const;
    // The table's field names as row 0 and its records below; dates as "yyyy-MM-dd" and
    // "yyyy-MM-dd hh:mm:ss", Yes/No fields TRUE and FALSE, binary fields left empty.
    // The step hears that the reading goes on; stopping it ends the program.
    DataTable ReadTable(const QString& table, const ImportStep& step = {}) const;

private:
    QByteArray Run(const QString& program, const QStringList& options, const QStringList& names,
                   const ImportStep& step = {}) const;

    QString m_fileName;
};

}  // namespace app
