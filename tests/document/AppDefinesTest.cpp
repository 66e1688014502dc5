#include "document/AppDefines.h"

#include <QDir>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace document::AppDefines {
namespace {

TEST(AppDefines, EnglishMessageTexts)
{
    const std::pair<TDlgMessage, const char*> texts[] = {
        {pmErr_NoFile, "The file does not exist!"},
        {pmErr_WrongFileType, "Unsupported format file!"},
        {pmErr_WrongBarcodeData, "The data is invalid for this type of barcode!"},
        {pmErr_DupeGridCol, "The column already exists!"},
        {pmErr_WrongColName, "You input a blank name or this name has been exist!"},
        {pmErr_NoFilenameForPrint, "Please specify the filename for print!"},
        {pmInfo_SaveChanges, "The label has been modified, Save the changes to file?"},
        {pmInfo_Input, "Input"},
        {pmInfo_InputGridColName, "Please input the column name:"},
        {pmInfo_NoPrinter, "No printers are installed!"},
        {pmConf_ReplaceGridData, "All existing data will be replaced, Continue?"},
        {pmConf_DelGridRow, "Are you sure you want to delete this row?"},
        {pmConf_DelGridCol, "Are you sure you want to delete this column?"},
        {pmConf_EmptyGridCol, "Are you sure you want to clear the data in this column?"},
        {pmConf_EmptyGridRow, "Are you sure you want to clear the data in this row?"},
        {pmInfo_InputTemplateName, "Please input the template name:"},
        {pmConf_DelTemplate, "Are you sure you want to delete this template?"},
        {pmConf_DelImage, "Are you sure you want to delete this image?"},
        {pmInfo_OpenExportFolder, "The files have been exported, Open the folder that saves the exported files now?"},
        {pmErr_SqlNotAQuery, "The statement \"%1\" is not a query: the data table is filled by one SELECT statement that "
                             "only reads the database."},
        {pmErr_SqlManyStatements, "The SQL text holds more than one statement (the second begins with \"%1\"): the data "
                                  "table is filled by one SELECT statement."},
        {pmErr_ReadOnlyFile, "The file \"%1\" is read-only and was not saved over. Save it under another name."},
        {pmConf_ReadOutsideFile, "The label takes its data from \"%1\", a file outside the label's folder. Read this file?"},
        {pmInfo_ReadingFile, "Reading \"%1\"..."},
        {pmInfo_Stop, "Stop"},
        {pmErr_SizeNotPositive, "%1 is not a valid label size: it must be greater than 0."},
    };
    ASSERT_EQ(std::size(texts), std::size_t(QMetaEnum::fromType<TDlgMessage>().keyCount()));
    for (const auto& [message, text] : texts)
        EXPECT_EQ(EnglishMessageText(message), QString::fromUtf8(text)) << message;
    EXPECT_EQ(EnglishMessageText(static_cast<TDlgMessage>(std::size(texts))), QString());
}

TEST(AppDefines, DateTimeTexts)
{
    const QDateTime moment(QDate(2026, 12, 13), QTime(9, 5, 7));
    const std::pair<TDateTimeFormat, const char*> cases[] = {
        {FUN_DATE_MDY, "12-13-2026"}, {FUN_DATE_DMY, "13-12-2026"}, {FUN_DATE_YMD, "2026-12-13"},
        {FUN_TIME_HMS, "09.05.07"},   {FUN_TIME_HM, "09.05"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(GetDateTimeText(format, moment, QStringLiteral(".")), QString::fromLatin1(text)) << format;
    // 24-hour clock, and the ordinary separator.
    EXPECT_EQ(GetDateTimeText(FUN_TIME_HMS, QDateTime(QDate(2026, 1, 2), QTime(21, 0, 59)), QStringLiteral(":")),
              QStringLiteral("21:00:59"));
    EXPECT_EQ(GetDateTimeText(static_cast<TDateTimeFormat>(5), moment, QStringLiteral(":")), QString());
    EXPECT_EQ(GetDateTimeText(FUN_TIME_HM).size(), 3 + LocaleTimeSeparator().size() + 1);
}

TEST(AppDefines, VersionText)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(GetAppVersion()).hasMatch())
        << GetAppVersion().toStdString();
    EXPECT_TRUE(GetAppVersion().startsWith(QStringLiteral("7.")));
}

// Restores environment variables when a test ends.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : m_saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

TEST(AppDefines, FoldersAreCreatedWhenMissing)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const EnvironmentGuard guard{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    const QString data = GetAppDataFolder();
    const QString documents = GetMyDocumentsFolder();
    EXPECT_EQ(data, home.filePath(QStringLiteral(".local/share")));
    EXPECT_EQ(documents, home.filePath(QStringLiteral("Documents")));
    EXPECT_TRUE(QDir(data).exists());
    EXPECT_TRUE(QDir(documents).exists());
}

}  // namespace
}  // namespace document::AppDefines
