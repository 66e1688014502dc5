#include "document/AppDefines.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace document::AppDefines {

QString EnglishMessageText(TDlgMessage message)
{
    switch (message) {
    case pmErr_NoFile:
        return QStringLiteral("The file does not exist!");
    case pmErr_WrongFileType:
        return QStringLiteral("Unsupported format file!");
    case pmErr_WrongBarcodeData:
        return QStringLiteral("The data is invalid for this type of barcode!");
    case pmErr_DupeGridCol:
        return QStringLiteral("The column already exists!");
    case pmErr_WrongColName:
        return QStringLiteral("You input a blank name or this name has been exist!");
    case pmErr_NoFilenameForPrint:
        return QStringLiteral("Please specify the filename for print!");
    case pmInfo_SaveChanges:
        return QStringLiteral("The label has been modified, Save the changes to file?");
    case pmInfo_Input:
        return QStringLiteral("Input");
    case pmInfo_InputGridColName:
        return QStringLiteral("Please input the column name:");
    case pmInfo_NoPrinter:
        return QStringLiteral("No printers are installed!");
    case pmConf_ReplaceGridData:
        return QStringLiteral("All existing data will be replaced, Continue?");
    case pmConf_DelGridRow:
        return QStringLiteral("Are you sure you want to delete this row?");
    case pmConf_DelGridCol:
        return QStringLiteral("Are you sure you want to delete this column?");
    case pmConf_EmptyGridCol:
        return QStringLiteral("Are you sure you want to clear the data in this column?");
    case pmConf_EmptyGridRow:
        return QStringLiteral("Are you sure you want to clear the data in this row?");
    case pmInfo_InputTemplateName:
        return QStringLiteral("Please input the template name:");
    case pmConf_DelTemplate:
        return QStringLiteral("Are you sure you want to delete this template?");
    case pmConf_DelImage:
        return QStringLiteral("Are you sure you want to delete this image?");
    case pmInfo_OpenExportFolder:
        return QStringLiteral("The files have been exported, Open the folder that saves the exported files now?");
    case pmErr_SqlNotAQuery:
        return QStringLiteral("The statement \"%1\" is not a query: the data table is filled by one SELECT statement "
                              "that only reads the database.");
    case pmErr_SqlManyStatements:
        return QStringLiteral("The SQL text holds more than one statement (the second begins with \"%1\"): the data "
                              "table is filled by one SELECT statement.");
    case pmErr_ReadOnlyFile:
        return QStringLiteral("The file \"%1\" is read-only and was not saved over. Save it under another name.");
    case pmConf_ReadOutsideFile:
        return QStringLiteral("The label takes its data from \"%1\", a file outside the label's folder. Read this file?");
    case pmInfo_ReadingFile:
        return QStringLiteral("Reading \"%1\"...");
    case pmInfo_Stop:
        return QStringLiteral("Stop");
    case pmErr_SizeNotPositive:
        return QStringLiteral("%1 is not a valid label size: it must be greater than 0.");
    }
    return {};
}

namespace {

std::function<QString(TDlgMessage)>& MessageLookup()
{
    static std::function<QString(TDlgMessage)> lookup;
    return lookup;
}

}  // namespace

QString MessageText(TDlgMessage message)
{
    const QString text = MessageLookup() ? MessageLookup()(message) : QString();
    return text.isEmpty() ? EnglishMessageText(message) : text;
}

void SetMessageTexts(std::function<QString(TDlgMessage)> lookup)
{
    MessageLookup() = std::move(lookup);
}

QString GetDateTimeText(TDateTimeFormat format, const QDateTime& moment, const QString& timeSeparator)
{
    const QString separator = QStringLiteral("'") + timeSeparator + QStringLiteral("'");
    switch (format) {
    case FUN_DATE_MDY:
        return moment.toString(QStringLiteral("MM-dd-yyyy"));
    case FUN_DATE_DMY:
        return moment.toString(QStringLiteral("dd-MM-yyyy"));
    case FUN_DATE_YMD:
        return moment.toString(QStringLiteral("yyyy-MM-dd"));
    case FUN_TIME_HMS:
        return moment.toString(QStringLiteral("HH") + separator + QStringLiteral("mm") + separator + QStringLiteral("ss"));
    case FUN_TIME_HM:
        return moment.toString(QStringLiteral("HH") + separator + QStringLiteral("mm"));
    }
    return {};
}

QString GetDateTimeText(TDateTimeFormat format)
{
    return GetDateTimeText(format, QDateTime::currentDateTime(), LocaleTimeSeparator());
}

QString LocaleTimeSeparator()
{
    const QString pattern = QLocale::system().timeFormat(QLocale::ShortFormat);
    const qsizetype hour = pattern.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (hour >= 0) {
        qsizetype at = hour;
        while (at < pattern.size() && pattern[at].toLower() == QLatin1Char('h'))
            ++at;
        if (at < pattern.size() && !pattern[at].isLetter() && pattern[at] != QLatin1Char('\''))
            return QString(pattern[at]);
    }
    return QStringLiteral(":");
}

QString GetAppVersion()
{
    return QStringLiteral(TORVANE_VERSION_TEXT);
}

namespace {

QString ExistingFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty() || !QDir().mkpath(path))
        return {};
    return QDir::cleanPath(path);
}

}  // namespace

QString GetAppDataFolder()
{
    return ExistingFolder(QStandardPaths::GenericDataLocation);
}

QString GetMyDocumentsFolder()
{
    return ExistingFolder(QStandardPaths::DocumentsLocation);
}

}  // namespace document::AppDefines
