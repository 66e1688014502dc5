#pragma once

#include <QString>
#include <QVariant>

namespace app {

// What the ODBC driver manager (unixODBC) knows: the installed drivers (odbcinst.ini), the data
// sources (the user's odbc.ini, then the system's), read through its own installer library so that
// the same files are read in the same order, and what an open connection reaches.

// The library of an installed driver (its "Driver64" or else its "Driver" entry, a path or a file
// name the driver manager looks up); empty when no driver of that name is installed.
QString OdbcDriverLibrary(const QString& driver);

// Whether the path names the same file as the library of an installed driver that is registered
// by its path.
bool IsInstalledOdbcLibrary(const QString& path);

// An entry of a data source ("Database"); empty when the data source or the entry does not exist.
QString OdbcDataSourceEntry(const QString& dataSource, const QString& entry);

// The driver of a data source, as its entry names it ("Driver64", or else "Driver"); empty when
// the data source does not exist.
QString OdbcDataSourceDriver(const QString& dataSource);

// The DBMS that an open ODBC connection reaches, as its driver names it (SQL_DBMS_NAME), from the
// connection handle Qt's ODBC driver gives; empty when the handle is none or the driver does not say.
QString OdbcDbmsName(const QVariant& connectionHandle);

}  // namespace app
