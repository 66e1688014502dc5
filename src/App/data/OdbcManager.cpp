#include "App/data/OdbcManager.h"

#include <QFileInfo>
#include <QStringList>

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstring>

namespace app {

namespace {

// Entries and names of the ini files are far shorter; a longer one is cut, as the driver manager cuts it.
constexpr int kEntryBytes = 4096;

QString ProfileString(const QString& section, const QString& entry, const char* file)
{
    std::array<char, kEntryBytes> value{};
    const int length = SQLGetPrivateProfileString(section.toUtf8().constData(), entry.toUtf8().constData(), "",
                                                  value.data(), static_cast<int>(value.size()), file);
    if (length <= 0)
        return {};
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(strnlen(value.data(), value.size()))).trimmed();
}

QStringList InstalledDrivers()
{
    std::array<char, 16 * kEntryBytes> names{};
    WORD length = 0;
    if (!SQLGetInstalledDrivers(names.data(), static_cast<WORD>(names.size() - 1), &length))
        return {};
    QStringList drivers;
    for (const char* name = names.data(); name < names.data() + names.size() && *name; name += std::strlen(name) + 1)
        drivers << QString::fromUtf8(name);
    return drivers;
}

// A section's driver as the driver manager takes it: its "Driver64" entry, or else its "Driver".
QString DriverEntry(const QString& section, const char* file)
{
    if (section.isEmpty())
        return {};
    const QString driver = ProfileString(section, QStringLiteral("Driver64"), file);
    return driver.isEmpty() ? ProfileString(section, QStringLiteral("Driver"), file) : driver;
}

}  // namespace

QString OdbcDriverLibrary(const QString& driver)
{
    return DriverEntry(driver, "ODBCINST.INI");
}

bool IsInstalledOdbcLibrary(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const QString& driver : InstalledDrivers()) {
        const QString library = OdbcDriverLibrary(driver);
        if (QFileInfo(library).isAbsolute() && QFileInfo(library).canonicalFilePath() == file)
            return true;
    }
    return false;
}

QString OdbcDataSourceEntry(const QString& dataSource, const QString& entry)
{
    if (dataSource.isEmpty())
        return {};
    return ProfileString(dataSource, entry, "ODBC.INI");
}

QString OdbcDataSourceDriver(const QString& dataSource)
{
    return DriverEntry(dataSource, "ODBC.INI");
}

QString OdbcDbmsName(const QVariant& connectionHandle)
{
    // Qt's ODBC driver hands out its connection handle as an SQLHANDLE, a void pointer.
    if (connectionHandle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return {};
    const SQLHANDLE connection = *static_cast<const SQLHANDLE*>(connectionHandle.constData());
    if (!connection)
        return {};
    std::array<SQLCHAR, 256> name{};
    SQLSMALLINT length = 0;
    const SQLRETURN result = SQLGetInfo(connection, SQL_DBMS_NAME, name.data(), static_cast<SQLSMALLINT>(name.size()), &length);
    if (!SQL_SUCCEEDED(result))
        return {};
    const char* text = reinterpret_cast<const char*>(name.data());
    return QString::fromUtf8(text, static_cast<qsizetype>(strnlen(text, name.size()))).trimmed();
}

}  // namespace app
