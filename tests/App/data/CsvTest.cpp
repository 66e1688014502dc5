// Reading comma-separated files, damaged ones included, and writing the table back as CSV that
// Python's csv module reads to the same cells.
#include "DataFixtures.h"

#include "App/data/CsvReader.h"
#include "App/data/CsvWriter.h"
#include "App/data/DataError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;
using datatest::Table;

namespace {

struct CsvCase {
    const char* name;
    QByteArray bytes;
    QList<QStringList> rows;
};

}  // namespace

TEST(Csv, ReadsDialectsLineEndsAndMarks)
{
    const QList<CsvCase> cases = {
        {"commas and CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"mixed line ends", "a,b\n1,2\r3,4\r\n5,6", {{"a", "b"}, {"1", "2"}, {"3", "4"}, {"5", "6"}}},
        {"semicolons", "a;b;c\n1;2;3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"tabs", "a\tb\n1\t2\n", {{"a", "b"}, {"1", "2"}}},
        {"quoted separators, quotes and line breaks", "\"x,y\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",z\n",
         {{"x,y", "say \"hi\""}, {"two\r\nlines", "z"}}},
        {"quote inside a plain field is kept", "ab\"c,d\n", {{"ab\"c", "d"}}},
        {"text after a closing quote is kept", "\"ab\"c,d\n", {{"abc", "d"}}},
        {"ragged rows are filled", "a,b,c\n1\n", {{"a", "b", "c"}, {"1", "", ""}}},
        {"UTF-8 mark, twice", "\xEF\xBB\xBF\xEF\xBB\xBF" "caf\xC3\xA9,b\n", {{QString::fromUtf8("caf\xC3\xA9"), "b"}}},
        {"UTF-16 LE mark", QByteArray("\xFF\xFE", 2) + QByteArray("a\0,\0b\0\n\0", 8), {{"a", "b"}}},
        {"UTF-16 BE mark", QByteArray("\xFE\xFF", 2) + QByteArray("\0a\0,\0b", 6), {{"a", "b"}}},
        {"ANSI when not UTF-8", "caf\xE9,b\n", {{QString::fromUtf8("caf\xC3\xA9"), "b"}}},
        {"separator inside quotes does not count", "\"a;b;c\",d\n", {{"a;b;c", "d"}}},
        {"empty line is an empty row", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
    };
    for (const CsvCase& c : cases)
        EXPECT_EQ(ReadCsv(c.bytes), Table(c.rows)) << c.name;
}

TEST(Csv, DamagedFilesGiveClearErrors)
{
    const QList<QPair<QByteArray, QString>> cases = {
        {QByteArray("a,b\n1,\0,2\n", 10), QStringLiteral("line 2 holds a NUL")},
        {"a,b\n\"open,2\n3,4\n", QStringLiteral("starts in line 2 is not closed")},
        {QByteArray(20000, ','), QStringLiteral("more than 16384 fields")},
    };
    for (const auto& [bytes, message] : cases) {
        try {
            ReadCsv(bytes);
            ADD_FAILURE() << "accepted: " << message.toStdString();
        } catch (const EDataError& error) {
            EXPECT_TRUE(error.Message().contains(message)) << error.Message().toStdString();
        }
    }
}

TEST(Csv, ARaggedFileCannotAskForAHugeTable)
{
    QByteArray bytes = QByteArray(16000, ',') + "\n";
    for (int i = 0; i < 1000; ++i)
        bytes += "x\n";
    EXPECT_THROW(ReadCsv(bytes), EDataError);
}

TEST(Csv, ExportReadsBackThroughPythonsCsvModule)
{
    const DataTable table = Table({{"", "Name", "Note", "Semi"},
                                   {"", "Anna", "says \"hi\", twice", "a;b"},
                                   {"", " padded ", "two\nlines", "tab\there"},
                                   {"", QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), "", "=1+1"}});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("table.csv"));
    ExportCsv(table, file);
    QList<QStringList> expected;
    for (int row = 0; row < table.RowCount(); ++row)
        expected << table.Row(row);
    EXPECT_EQ(datatest::PythonCsvRows(file), expected);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadCsv(written.readAll()), table);
}
