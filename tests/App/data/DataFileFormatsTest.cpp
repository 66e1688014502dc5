// The formats the data table is filled from, each found by the extension of its files.
#include "DataFixtures.h"

#include "App/data/DataFileFormats.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace app;
using datatest::Table;
using datatest::WriteFile;

TEST(DataFileFormats, EveryExtensionTheFileChoosersOfferHasItsReaderInAnyCase)
{
    // The Import and Link choosers' "All Supported Files".
    const std::map<QString, DataFileKind> offered = {
        {"txt", DataFileKind::Text},      {"csv", DataFileKind::Text},      {"xls", DataFileKind::Workbook},
        {"xlsx", DataFileKind::Workbook}, {"xlsm", DataFileKind::Workbook}, {"mdb", DataFileKind::Database},
        {"mde", DataFileKind::Database}};
    for (const auto& [extension, kind] : offered)
        for (const QString& name : {"data." + extension, "DATA." + extension.toUpper(), "/a/Data.x." + extension}) {
            const DataFileFormat* format = FindDataFileFormat(name);
            ASSERT_NE(format, nullptr) << name.toStdString();
            EXPECT_EQ(format->Kind, kind) << name.toStdString();
            EXPECT_NE(format->Read, nullptr) << name.toStdString();
        }
    QStringList known;
    for (const DataFileFormat& format : DataFileFormats())
        known += format.Extensions;
    EXPECT_EQ(known.size(), static_cast<qsizetype>(offered.size())) << "an extension of two formats or not offered";
}

TEST(DataFileFormats, EarlierVersionLabelsLinkOnlyTheFormatsTheyKnew)
{
    QStringList linked;
    for (const DataFileFormat& format : DataFileFormats())
        if (format.LinkedByOldLabels)
            linked += format.Extensions;
    linked.sort();
    EXPECT_EQ(linked, (QStringList{"csv", "mdb", "mde", "txt", "xls"}));
}

TEST(DataFileFormats, UnknownExtensionsHaveNoFormat)
{
    for (const QString name : {"notes.doc", "data", "data.", "data.csv.bak", "book.xlsb", "t.tsv", "csv", "t.c\u017Fv"})
        EXPECT_EQ(FindDataFileFormat(name), nullptr) << name.toStdString();
}

TEST(DataFileFormats, TheTextReaderGivesTheLinesAndNoSheetWithoutAsking)
{
    QTemporaryDir dir;
    datatest::ScriptedDialogs dialogs;
    const QString file = WriteFile(dir, QStringLiteral("t.Txt"), "a;b\n1;2\n");
    const auto read = FindDataFileFormat(file)->Read(file, QStringLiteral("ignored"), dialogs, {});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Table, Table({{"a", "b"}, {"1", "2"}}));
    EXPECT_TRUE(read->Name.isEmpty());
    EXPECT_TRUE(dialogs.offeredNames.isEmpty());
}

TEST(DataFileFormats, AFileOfAnUnknownExtensionIsRefusedAndTheTableStays)
{
    QTemporaryDir dir;
    TDataGrid grid;
    datatest::ScriptedDialogs dialogs;
    TDataSources sources(grid, dialogs);
    grid.ReplaceTable(Table({{"", "Keep"}, {"", "me"}}));
    QSignalSpy changed(&sources, &TDataSources::Changed);
    const QString file = WriteFile(dir, QStringLiteral("t.tsv"), "a,b\n1,2\n");
    EXPECT_FALSE(sources.LoadGridFromFile(file, {}));
    EXPECT_FALSE(sources.Import(file));
    EXPECT_FALSE(sources.Link(file));
    EXPECT_EQ(grid.Table(), Table({{"", "Keep"}, {"", "me"}}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.importSteps.isEmpty());
}
