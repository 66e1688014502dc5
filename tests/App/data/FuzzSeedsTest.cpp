// The fuzz targets' seed corpora, replayed as a normal test: every seed reads or is refused
// with EDataError (the libFuzzer drivers in fuzz/ run the same readers under sanitizers).
#include "App/data/CsvReader.h"
#include "App/data/DataError.h"
#include "App/data/LabelFile.h"
#include "App/data/XlsReader.h"
#include "App/data/XlsxReader.h"
#include "fuzz/DamagedCopies.h"
#include "document/Document.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace app;

namespace {

QList<QByteArray> Seeds(const QString& reader)
{
    QList<QByteArray> seeds;
    const QDir dir(QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds/") + reader);
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        seeds << file.readAll();
    }
    EXPECT_FALSE(seeds.isEmpty()) << reader.toStdString();
    return seeds;
}

// The sheets read, or the reader's error; anything else (a crash, another exception) fails.
int ReadXlsSheets(const QByteArray& bytes)
{
    int sheets = 0;
    try {
        const XlsReader reader(bytes);
        for (const QString& sheet : reader.SheetNames()) {
            reader.ReadSheet(sheet);
            ++sheets;
        }
    } catch (const EDataError&) {
    }
    return sheets;
}

}  // namespace

TEST(FuzzSeeds, CsvSeedsReadOrAreRefused)
{
    int read = 0;
    for (const QByteArray& seed : Seeds(QStringLiteral("csv"))) {
        try {
            ReadCsv(seed);
            ++read;
        } catch (const EDataError&) {
        }
    }
    EXPECT_GE(read, 3);
}

TEST(FuzzSeeds, XlsxSeedsReadOrAreRefused)
{
    int sheets = 0;
    for (const QByteArray& seed : Seeds(QStringLiteral("xlsx"))) {
        try {
            const XlsxReader reader(ZipArchive::FromBytes(seed));
            for (const QString& sheet : reader.SheetNames()) {
                reader.ReadSheet(sheet);
                ++sheets;
            }
        } catch (const EDataError&) {
        }
    }
    EXPECT_GE(sheets, 3);
}

TEST(FuzzSeeds, XlsSeedsReadOrAreRefused)
{
    int sheets = 0;
    for (const QByteArray& seed : Seeds(QStringLiteral("xls")))
        sheets += ReadXlsSheets(seed);
    EXPECT_GE(sheets, 10);
}

// Of 800 copies of each real workbook with bytes changed at random, none ends the program (the
// fuzz driver xls_damaged replays the same copies under the sanitizers); some still read.
TEST(FuzzSeeds, DamagedCopiesOfTheXlsSeedsReadOrAreRefused)
{
    for (const QByteArray& seed : Seeds(QStringLiteral("xls"))) {
        int read = 0;
        datatest::ForEachDamagedCopy(seed, 800, [&read](const QByteArray& copy) { read += ReadXlsSheets(copy) > 0; });
        if (seed.size() > 1000) {
            EXPECT_GT(read, 0);
        }
    }
}

TEST(FuzzSeeds, LabelFileSeedsReadOrAreRefused)
{
    document::RegisterDocumentClasses();
    int labels = 0;
    for (const QByteArray& seed : Seeds(QStringLiteral("label-file"))) {
        try {
            ReadLabelFile(seed);
            ++labels;
        } catch (const ELabelFileError&) {
        }
    }
    EXPECT_GE(labels, 3);
}
