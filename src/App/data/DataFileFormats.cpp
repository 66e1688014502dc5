#include "App/data/DataFileFormats.h"

#include "App/data/AccessReader.h"
#include "App/data/CsvReader.h"
#include "App/data/DataDialogs.h"
#include "App/data/DataError.h"
#include "App/data/XlsReader.h"
#include "App/data/XlsxReader.h"
#include "platform/files/RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

namespace {

QByteArray ReadWholeFile(const QString& fileName)
{
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDataError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The file cannot be opened: %1").arg(file.errorString()));
    if (file.size() > 1024LL * 1024 * 1024)
        throw EDataError(platform::ErrorKind::Resource, QCoreApplication::translate("app", "The file is larger than 1 GiB."));
    return file.readAll();
}

std::optional<QString> ChooseName(const QStringList& names, const QString& given, TDataDialogs& dialogs)
{
    if (!given.isEmpty())
        return given;
    if (names.isEmpty())
        return std::nullopt;
    return dialogs.ChooseSheetOrTable(names);
}

std::optional<DataFileTable> ReadText(const QString& fileName, const QString&, TDataDialogs&, const ImportStep& step)
{
    return DataFileTable{ReadCsv(ReadWholeFile(fileName), step), {}};
}

template <typename Workbook>
std::optional<DataFileTable> ReadSheet(const Workbook& book, const QString& sheet, TDataDialogs& dialogs,
                                       const ImportStep& step)
{
    const auto name = ChooseName(book.SheetNames(), sheet, dialogs);
    if (!name)
        return std::nullopt;
    return DataFileTable{book.ReadSheet(*name, step), *name};
}

std::optional<DataFileTable> ReadXls(const QString& fileName, const QString& sheet, TDataDialogs& dialogs,
                                     const ImportStep& step)
{
    return ReadSheet(XlsReader(ReadWholeFile(fileName)), sheet, dialogs, step);
}

std::optional<DataFileTable> ReadXlsx(const QString& fileName, const QString& sheet, TDataDialogs& dialogs,
                                      const ImportStep& step)
{
    return ReadSheet(XlsxReader(ZipArchive::FromFile(fileName)), sheet, dialogs, step);
}

std::optional<DataFileTable> ReadAccess(const QString& fileName, const QString& table, TDataDialogs& dialogs,
                                        const ImportStep& step)
{
    const AccessReader reader(fileName);
    // Listing the tables runs an mdbtools program, so it is done only for the chooser.
    const auto name = ChooseName(table.isEmpty() ? reader.TableNames() : QStringList(), table, dialogs);
    if (!name)
        return std::nullopt;
    return DataFileTable{reader.ReadTable(*name, step), *name};
}

}  // namespace

const QList<DataFileFormat>& DataFileFormats()
{
    static const QList<DataFileFormat> formats = {
        {{QStringLiteral("csv"), QStringLiteral("txt")}, DataFileKind::Text, ReadText, true},
        {{QStringLiteral("xls")}, DataFileKind::Workbook, ReadXls, true},
        {{QStringLiteral("xlsx"), QStringLiteral("xlsm")}, DataFileKind::Workbook, ReadXlsx, false},
        {{QStringLiteral("mdb"), QStringLiteral("mde")}, DataFileKind::Database, ReadAccess, true},
    };
    return formats;
}

const DataFileFormat* FindDataFileFormat(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const DataFileFormat& format : DataFileFormats())
        if (format.Extensions.contains(extension))
            return &format;
    return nullptr;
}

}  // namespace app
