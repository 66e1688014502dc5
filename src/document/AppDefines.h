#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

// Program-wide definitions: message identifiers, where the data table comes from, date and time
// texts, the version text and the user's folders.
namespace document::AppDefines {
Q_NAMESPACE

// A user message; its name is the key of its text in the "[Messages]" section of the language
// texts.
enum TDlgMessage {
    pmErr_NoFile,
    pmErr_WrongFileType,
    pmErr_WrongBarcodeData,
    pmErr_DupeGridCol,
    pmErr_WrongColName,
    pmErr_NoFilenameForPrint,
    pmInfo_SaveChanges,
    pmInfo_Input,
    pmInfo_InputGridColName,
    pmInfo_NoPrinter,
    pmConf_ReplaceGridData,
    pmConf_DelGridRow,
    pmConf_DelGridCol,
    pmConf_EmptyGridCol,
    pmConf_EmptyGridRow,
    pmInfo_InputTemplateName,
    pmConf_DelTemplate,
    pmConf_DelImage,
    pmInfo_OpenExportFolder,
    pmErr_SqlNotAQuery,
    pmErr_SqlManyStatements,
    pmErr_ReadOnlyFile,
    pmConf_ReadOutsideFile,
    pmInfo_ReadingFile,
    pmInfo_Stop,
    pmErr_SizeNotPositive,
};
Q_ENUM_NS(TDlgMessage)

// The English text of a message (the built-in language); empty for a value outside the list.
QString EnglishMessageText(TDlgMessage message);

// The text of a message in the interface language, for code that raises or asks without a
// window of its own. The program's language texts install their lookup; until then (and in
// tools) the English text.
QString MessageText(TDlgMessage message);
// Installs the lookup of the interface language; an empty one brings English back.
void SetMessageTexts(std::function<QString(TDlgMessage)> lookup);

// Where the data table comes from: typed in or imported and kept in the label file, linked to a
// data file read again on opening, or filled by an SQL query.
enum TGridDataFrom { dfInner, dfLink, dfDatabase };
Q_ENUM_NS(TGridDataFrom)

// The data source of a label; copied by value.
struct TDataSetting {
    TGridDataFrom DataFrom = dfInner;
    QString FileName;    // the linked data file
    QString ExFileName;  // the sheet or table inside it
    QString Connection;  // the database connection string
    QString SQL;         // the query, with its line breaks

    bool operator==(const TDataSetting&) const = default;
};

// The texts a data graph of the script data type shows; the names are stored as its expression.
enum TDateTimeFormat { FUN_DATE_MDY, FUN_DATE_DMY, FUN_DATE_YMD, FUN_TIME_HMS, FUN_TIME_HM };
Q_ENUM_NS(TDateTimeFormat)

// The moment in the format, two-digit fields, 24-hour clock, ":" replaced by the time separator;
// empty for a value outside the five.
QString GetDateTimeText(TDateTimeFormat format, const QDateTime& moment, const QString& timeSeparator);
// The current local date or time, with the time separator of the user's locale.
QString GetDateTimeText(TDateTimeFormat format);
// The time separator of the user's locale (":" when the locale's time format shows none).
QString LocaleTimeSeparator();

// The program's version as "major.minor.release.build".
QString GetAppVersion();

// The user's application-data folder (the base folder, under which the program keeps its own
// folder) and documents folder, without a trailing separator, created when missing; empty when
// the platform names none or it cannot be created.
QString GetAppDataFolder();
QString GetMyDocumentsFolder();

}  // namespace document::AppDefines
