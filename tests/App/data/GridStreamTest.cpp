// The table as the label file stores it: binary grid stream (written and read), the older text
// grid stream (read), and the data settings.
#include "DataFixtures.h"

#include "App/data/DataError.h"
#include "App/data/DataSetting.h"
#include "App/data/GridStream.h"
#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/BinaryWriter.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;

namespace {

GridContent ThreeByTen()
{
    GridContent grid;
    grid.Cells.Resize(3, 11);
    grid.Cells.SetCell(1, 0, QStringLiteral("Name"));
    grid.Cells.SetCell(2, 0, QStringLiteral("Qty"));
    for (int row = 1; row <= 10; ++row) {
        grid.Cells.SetCell(1, row, row % 3 ? QStringLiteral("Item %1 é").arg(row) : QString());
        grid.Cells.SetCell(2, row, QString::number(row * 7));
    }
    grid.ColWidths = {50, 120, 64};
    grid.RowHeights = QList<int>(11, 22);
    grid.RowHeights[4] = 40;
    return grid;
}

}  // namespace

TEST(GridStream, ThreeByTenRoundTrips)
{
    const GridContent grid = ThreeByTen();
    const QByteArray stream = WriteGridStream(grid);
    EXPECT_EQ(ReadGridStream(stream), grid);
    // Each record is a complete object stream that the general converter reads.
    qsizetype position = 0;
    const QByteArray first = platform::ObjectBinaryToText(stream, position);
    EXPECT_TRUE(first.contains("object TGridPropIO")) << first.toStdString();
    EXPECT_TRUE(first.contains("ColWidths = '50,120,64'")) << first.toStdString();
    EXPECT_TRUE(first.contains("FullGrid = True"));
    const QByteArray cell = platform::ObjectBinaryToText(stream, position);
    EXPECT_FALSE(cell.contains("Cell =")) << "an empty cell is written without its text";
    EXPECT_TRUE(cell.contains("HasProp = False"));
}

TEST(GridStream, CellPropertyRecordsArePassedOver)
{
    platform::TBinaryWriter writer;
    const auto begin = [&](const char* name) {
        writer.WriteSignature();
        writer.WriteShortString(name);
        writer.WriteShortString({});
    };
    const auto end = [&] {
        writer.WriteEndOfList();
        writer.WriteEndOfList();
    };
    begin("TGridPropIO");
    writer.WriteShortString("ColCount");
    writer.WriteInteger(2);
    writer.WriteShortString("RowCount");
    writer.WriteInteger(2);
    writer.WriteShortString("FullGrid");
    writer.WriteBoolean(true);
    end();
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            begin("TGridCellIO");
            writer.WriteShortString("Col");
            writer.WriteInteger(col);
            writer.WriteShortString("Row");
            writer.WriteInteger(row);
            writer.WriteShortString("Cell");
            writer.WriteString(QStringLiteral("%1/%2").arg(col).arg(row));
            writer.WriteShortString("HasProp");
            writer.WriteBoolean(col == 1);
            end();
            if (col == 1) {
                begin("TGridCellPropIO");
                writer.WriteShortString("CellProperties.FontName");
                writer.WriteString(QStringLiteral("Arial"));
                writer.WriteShortString("CellProperties.FontStyle");
                writer.WriteSet({"fsBold"});
                writer.WriteShortString("CellProperties.BrushColor");
                writer.WriteIdent("clWindow");
                writer.WriteShortString("HasGraphic");
                writer.WriteBoolean(true);
                end();
                begin("TGridGraphicIO");
                writer.WriteShortString("CellGraphic.CellAngle");
                writer.WriteDouble(1.5);
                end();
                begin("TGridBMPIO");
                writer.WriteShortString("Bitmap");
                writer.WriteBinary(QByteArray(40, 'B'));
                end();
            }
        }
    const GridContent grid = ReadGridStream(writer.Data());
    EXPECT_EQ(grid.Cells, datatest::Table({{"0/0", "1/0"}, {"0/1", "1/1"}}));
    EXPECT_EQ(grid.ColWidths, (QList<int>{50, 64}));
}

// The widest table a label stores, each cell its own record: every cell comes back in its place.
TEST(GridStream, WideTableReadsEveryCell)
{
    GridContent grid;
    grid.Cells.Resize(16'383, 5);
    for (int row = 0; row < 5; ++row) {
        QStringList cells(16'383);
        for (int col = 1; col < cells.size(); col += row + 1)
            cells[col] = QStringLiteral("%1/%2").arg(col).arg(row);
        grid.Cells.SetRow(row, cells);
    }
    grid.ColWidths = QList<int>(16'383, 64);
    grid.ColWidths[0] = 50;
    grid.RowHeights = QList<int>(5, 22);
    const GridContent read = ReadGridStream(WriteGridStream(grid));
    EXPECT_EQ(read, grid);
    // Each row was stored once: the table holds its text and nothing of rows written before.
    EXPECT_EQ(read.Cells.StoredBytes(), grid.Cells.StoredBytes());
    EXPECT_EQ(read.Cells.Cell(16'382, 0), QStringLiteral("16382/0"));
    EXPECT_EQ(read.Cells.Cell(16'381, 4), QStringLiteral("16381/4"));
    EXPECT_EQ(read.Cells.Cell(16'382, 4), QString());
}

// A cell written twice keeps its last text, an empty one included.
TEST(GridStream, CellWrittenAgainKeepsItsLastText)
{
    const QString text = QStringLiteral("2,2\r\n1,0,first\r\n1,1,kept\r\n1,0,second\r\n1,1,\r\n");
    const GridContent grid = ReadTextGridStream(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
    EXPECT_EQ(grid.Cells, datatest::Table({{"", "second"}, {"", ""}}));
}

TEST(GridStream, DamagedStreamsAreRefused)
{
    const QByteArray stream = WriteGridStream(ThreeByTen());
    for (qsizetype length = 0; length < 200; ++length)
        EXPECT_THROW(ReadGridStream(stream.left(length)), EDataError) << length;
    QByteArray huge = stream;
    // RowCount 11 → 60000: the stream cannot hold that many cells.
    const qsizetype at = huge.indexOf("RowCount") + 8;
    huge.replace(at, 2, QByteArray("\x03\x60\xEA", 3));
    EXPECT_THROW(ReadGridStream(huge), EDataError);
}

TEST(GridStream, TablesBeyondSixteenBitCoordinatesAreRefused)
{
    GridContent grid;
    grid.Cells.Resize(2, 65537);
    EXPECT_THROW(WriteGridStream(grid), EDataError);
}

TEST(GridStream, OlderTextStreamReads)
{
    const QString text = QStringLiteral("3,3\r\ncw 1,90\r\n1,0,Name\r\n2,0,A,B\r\n1,1,first") + QChar(9) + QStringLiteral("second") +
                         QChar(8) + QStringLiteral("x\r\n2,2,z\r\nend\r\n0,2,ignored\r\n");
    const QByteArray bytes = QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    const GridContent grid = ReadTextGridStream(bytes);
    EXPECT_EQ(grid.Cells, datatest::Table({{"", "Name", "A,B"}, {"", "first", ""}, {"", "", "z"}}));
    EXPECT_EQ(grid.ColWidths, (QList<int>{50, 90, 64}));
    EXPECT_THROW(ReadTextGridStream(QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("x,y\r\n"))), EDataError);
}

TEST(DataSettingIni, WrittenAsUtf8WithMarkWithoutPasswordAndWithLineBreaks)
{
    TDataSetting setting;
    setting.DataFrom = TGridDataFrom::dfDatabase;
    setting.Connection = QStringLiteral("Driver=QPSQL;Host=db;User=anna;Password=s3cret;Database=labels");
    setting.SQL = QStringLiteral("SELECT * FROM t -- all\r\nWHERE x = 'é\\n'\r\n\r\nORDER BY 1");
    const QByteArray bytes = WriteDataSettingIni(setting, 2);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[Setting]\r\nQuantityCtrlCol = 2\r\nDataFrom = dfDatabase\r\n"));
    EXPECT_FALSE(bytes.contains("s3cret"));
    EXPECT_TRUE(bytes.contains("SQL = SELECT * FROM t -- all WHERE x = '\xC3\xA9\\n' ORDER BY 1 \r\n"));
    const StoredDataSetting stored = ReadDataSettingIni(bytes);
    EXPECT_EQ(stored.DataFrom, TGridDataFrom::dfDatabase);
    EXPECT_EQ(stored.QuantityCtrlCol, 2);
    EXPECT_EQ(stored.Setting.SQL, setting.SQL);
    EXPECT_EQ(stored.Setting.Connection, QStringLiteral("Driver=QPSQL;Host=db;User=anna;Database=labels"));

    // Python's configparser reads the same values.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("DataSetting.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QByteArray read = datatest::RunPython(QStringLiteral(R"(
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding="utf-8-sig")
s = c["Setting"]
sys.stdout.write(s["DataFrom"] + "|" + s["QuantityCtrlCol"] + "|" + s["Connection"])
)"),
                                                {file.fileName()});
    EXPECT_EQ(read, "dfDatabase|2|Driver=QPSQL;Host=db;User=anna;Database=labels");
}

TEST(DataSettingIni, OlderFilesAndSpacing)
{
    const StoredDataSetting link =
        ReadDataSettingIni("[Setting]\r\nQuantityCtrlCol=-1\r\nDataFrom=dfLink\r\nFileName=C:\\data\\t\xE9.xls\r\nExFileName=Sheet1\r\n");
    EXPECT_EQ(link.DataFrom, TGridDataFrom::dfLink);
    EXPECT_EQ(link.Setting.FileName, QString::fromUtf8("C:\\data\\t\xC3\xA9.xls"));
    EXPECT_EQ(link.Setting.ExFileName, "Sheet1");
    const StoredDataSetting odd = ReadDataSettingIni("[Setting]\r\nQuantityCtrlCol = x\r\nDataFrom = dfSomething\r\n");
    EXPECT_FALSE(odd.DataFrom.has_value());
    EXPECT_EQ(odd.QuantityCtrlCol, -1);
    const StoredDataSetting oldSql = ReadDataSettingIni("[Setting]\r\nDataFrom = dfDatabase\r\nSQL = SELECT 1 \r\n");
    EXPECT_EQ(oldSql.Setting.SQL, "SELECT 1");

    TDataSetting setting;
    setting.DataFrom = TGridDataFrom::dfLink;
    setting.FileName = QStringLiteral("/tmp/a\nDataFrom = dfDatabase");
    EXPECT_THROW(WriteDataSettingIni(setting, -1), EDataError);
    setting.DataFrom = TGridDataFrom::dfInner;
    EXPECT_EQ(WriteDataSettingIni(setting, -1), "\xEF\xBB\xBF[Setting]\r\nQuantityCtrlCol = -1\r\nDataFrom = dfInner\r\n");
}
