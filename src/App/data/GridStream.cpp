#include "App/data/GridStream.h"

#include "App/data/DataError.h"
#include "App/data/SheetCells.h"
#include "platform/streaming/BinaryReader.h"
#include "platform/streaming/BinaryWriter.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/StreamLimits.h"
#include "platform/streaming/ValueReading.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <climits>
#include <functional>
#include <optional>

namespace app {

namespace {

using platform::TBinaryReader;
using platform::TBinaryWriter;
using platform::TValueType;

constexpr int kMaxCoordinate = 65'535;
constexpr int kMaxSize = 10'000;
// The fewest bytes one cell record takes (signature, class name, coordinates, flag, end markers):
// a size the rest of the stream cannot hold is refused before anything is allocated.
constexpr qsizetype kMinCellRecordBytes = 32;
constexpr std::uint8_t kFilerFlagsMarker = 0xF0;
constexpr std::uint8_t kFlagChildPos = 2;

[[noreturn]] void Damaged(const QString& what)
{
    throw EDataError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The stored data table is damaged: %1.").arg(what));
}

QString JoinSizes(const QList<int>& sizes)
{
    QStringList parts;
    for (int size : sizes)
        parts << QString::number(size);
    return parts.join(u',');
}

QList<int> SplitSizes(const QString& text, int count, const std::function<int(int)>& fallback)
{
    const QStringList parts = text.split(u',');
    QList<int> sizes;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const int size = i < parts.size() ? parts[i].trimmed().toInt(&ok) : 0;
        sizes << (ok && size >= 0 && size <= kMaxSize ? size : fallback(i));
    }
    return sizes;
}

void BeginRecord(TBinaryWriter& writer, const char* className)
{
    writer.WriteSignature();
    writer.WriteShortString(className);
    writer.WriteShortString({});
}

void EndRecord(TBinaryWriter& writer)
{
    writer.WriteEndOfList();
    writer.WriteEndOfList();
}

void SkipValue(TBinaryReader& reader, int depth);

void SkipProperties(TBinaryReader& reader, int depth)
{
    while (!reader.ReadEndOfList()) {
        reader.ReadShortString();
        SkipValue(reader, depth + 1);
    }
}

void SkipValue(TBinaryReader& reader, int depth)
{
    if (depth > platform::MaxStreamNesting)
        reader.Fail(QCoreApplication::translate("app", "values nested too deeply"));
    const TValueType type = reader.ReadValueType();
    switch (type) {
    case TValueType::vaList:
        while (!reader.ReadEndOfList())
            SkipValue(reader, depth + 1);
        break;
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
        reader.ReadIntegerData(type);
        break;
    case TValueType::vaExtended:
        reader.ReadBytes(10);
        break;
    case TValueType::vaSingle:
        reader.ReadBytes(4);
        break;
    case TValueType::vaCurrency:
    case TValueType::vaDate:
    case TValueType::vaDouble:
    case TValueType::vaInt64:
        reader.ReadBytes(8);
        break;
    case TValueType::vaString:
    case TValueType::vaIdent:
        reader.ReadShortString();
        break;
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
    case TValueType::vaBinary:
        reader.ReadLongBytes();
        break;
    case TValueType::vaWString:
        reader.ReadWideData();
        break;
    case TValueType::vaSet:
        while (!reader.ReadShortString().isEmpty()) {
        }
        break;
    case TValueType::vaCollection:
        while (!reader.ReadEndOfList()) {
            if (reader.ReadValueType() != TValueType::vaList)
                reader.Fail(QCoreApplication::translate("app", "a collection item does not start with a list tag"));
            SkipProperties(reader, depth + 1);
        }
        break;
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
        break;
    case TValueType::vaNull:
        reader.Fail(QCoreApplication::translate("app", "a value is missing"));
    }
}

bool ReadBooleanValue(TBinaryReader& reader)
{
    const TValueType type = reader.ReadValueType();
    if (type != TValueType::vaTrue && type != TValueType::vaFalse)
        reader.Fail(QCoreApplication::translate("app", "a Boolean is expected"));
    return type == TValueType::vaTrue;
}

// One record of the stream: its class and the properties this program reads.
struct Record {
    QByteArray className;
    std::int64_t colCount = 0, rowCount = 0, col = -1, row = -1;
    QString colWidths, rowHeights, cell;
    bool fullGrid = false;
};

void SkipChildren(TBinaryReader& reader, int depth);

void ReadHeader(TBinaryReader& reader, QByteArray& className)
{
    if ((reader.PeekByte() & 0xF0) == kFilerFlagsMarker && (reader.ReadByte() & kFlagChildPos))
        reader.ReadIntegerData(reader.ReadValueType());
    className = reader.ReadShortString();
    reader.ReadShortString();
}

void SkipChildren(TBinaryReader& reader, int depth)
{
    while (!reader.ReadEndOfList()) {
        if (depth > platform::MaxStreamNesting)
            reader.Fail(QCoreApplication::translate("app", "objects nested too deeply"));
        QByteArray className;
        ReadHeader(reader, className);
        SkipProperties(reader, depth + 1);
        SkipChildren(reader, depth + 1);
    }
}

Record ReadRecord(TBinaryReader& reader)
{
    Record record;
    reader.ReadSignature();
    ReadHeader(reader, record.className);
    const bool known = record.className == "TGridPropIO" || record.className == "TGridCellIO";
    while (!reader.ReadEndOfList()) {
        const QByteArray name = reader.ReadShortString();
        if (!known)
            SkipValue(reader, 1);
        else if (name == "ColCount")
            record.colCount = platform::ReadIntegerValue(reader);
        else if (name == "RowCount")
            record.rowCount = platform::ReadIntegerValue(reader);
        else if (name == "Col")
            record.col = platform::ReadIntegerValue(reader);
        else if (name == "Row")
            record.row = platform::ReadIntegerValue(reader);
        else if (name == "ColWidths")
            record.colWidths = platform::ReadStringValue(reader);
        else if (name == "RowHeights")
            record.rowHeights = platform::ReadStringValue(reader);
        else if (name == "Cell")
            record.cell = platform::ReadStringValue(reader);
        else if (name == "FullGrid")
            record.fullGrid = ReadBooleanValue(reader);
        else
            SkipValue(reader, 1);
    }
    SkipChildren(reader, 1);
    return record;
}

GridContent EmptyGrid(std::int64_t colCount, std::int64_t rowCount, qsizetype bytesLeft)
{
    if (colCount < 1 || rowCount < 1 || colCount > kMaxCoordinate + 1 || rowCount > kMaxCoordinate + 1)
        Damaged(QCoreApplication::translate("app", "it claims %1 columns and %2 rows").arg(colCount).arg(rowCount));
    if (colCount * rowCount > bytesLeft / kMinCellRecordBytes + 1)
        Damaged(QCoreApplication::translate("app", "it claims %1 × %2 cells but holds only %3 bytes").arg(colCount).arg(rowCount).arg(bytesLeft));
    GridContent grid;
    grid.Cells.Resize(static_cast<int>(colCount), static_cast<int>(rowCount));
    return grid;
}

// The cells as the grid's table, which keeps the size the stream gave it.
void FillGrid(GridContent& grid, const SheetCells& cells)
{
    const int colCount = grid.Cells.ColCount();
    const int rowCount = grid.Cells.RowCount();
    grid.Cells = cells.Table();
    grid.Cells.Resize(colCount, rowCount);
}

}  // namespace

int DefaultColWidth(int col)
{
    return col == 0 ? 50 : 64;
}

QByteArray WriteGridStream(const GridContent& grid)
{
    const DataTable& cells = grid.Cells;
    if (cells.ColCount() > kMaxCoordinate + 1 || cells.RowCount() > kMaxCoordinate + 1)
        throw EDataError(platform::ErrorKind::Resource,
                         QCoreApplication::translate("app", "The data table has %1 columns and %2 rows; a label file holds at most 65,536 of "
                                        "each. Link the data file instead.")
                             .arg(cells.ColCount())
                             .arg(cells.RowCount()));
    TBinaryWriter writer;
    BeginRecord(writer, "TGridPropIO");
    writer.WriteShortString("ColCount");
    writer.WriteInteger(cells.ColCount());
    writer.WriteShortString("RowCount");
    writer.WriteInteger(cells.RowCount());
    for (const auto& [name, sizes] : {std::pair{"ColWidths", &grid.ColWidths}, std::pair{"RowHeights", &grid.RowHeights}}) {
        const QString text = JoinSizes(*sizes);
        if (!text.isEmpty()) {
            writer.WriteShortString(name);
            writer.WriteString(text);
        }
    }
    writer.WriteShortString("FullGrid");
    writer.WriteBoolean(true);
    writer.WriteShortString("ID");
    writer.WriteInteger(0);
    EndRecord(writer);
    for (int row = 0; row < cells.RowCount(); ++row)
        for (int col = 0; col < cells.ColCount(); ++col) {
            BeginRecord(writer, "TGridCellIO");
            writer.WriteShortString("Col");
            writer.WriteInteger(col);
            writer.WriteShortString("Row");
            writer.WriteInteger(row);
            if (!cells.Cell(col, row).isEmpty()) {
                writer.WriteShortString("Cell");
                writer.WriteString(cells.Cell(col, row));
            }
            writer.WriteShortString("HasProp");
            writer.WriteBoolean(false);
            EndRecord(writer);
        }
    return writer.Data();
}

GridContent ReadGridStream(const QByteArray& bytes)
{
    try {
        TBinaryReader reader(bytes);
        const Record layout = ReadRecord(reader);
        if (layout.className != "TGridPropIO")
            Damaged(QCoreApplication::translate("app", "it does not start with the table's size"));
        GridContent grid = EmptyGrid(layout.colCount, layout.rowCount, reader.Remaining());
        const int colCount = grid.Cells.ColCount();
        const int rowCount = grid.Cells.RowCount();
        grid.ColWidths = SplitSizes(layout.colWidths, colCount, DefaultColWidth);
        grid.RowHeights = SplitSizes(layout.rowHeights, rowCount, [](int) { return kDefaultRowHeight; });
        std::optional<std::pair<std::int64_t, std::int64_t>> origin;
        // Gathered first and stored a row at a time: storing cell by cell rewrites the row.
        SheetCells cells;
        while (reader.Remaining() >= 2) {
            const Record record = ReadRecord(reader);
            if (record.className != "TGridCellIO")
                continue;
            if (!layout.fullGrid && !origin)
                origin = std::pair{record.col, record.row};
            const std::int64_t col = record.col - (origin ? origin->first : 0);
            const std::int64_t row = record.row - (origin ? origin->second : 0);
            if (col < 0 || row < 0 || col >= colCount || row >= rowCount)
                Damaged(QCoreApplication::translate("app", "a cell lies at column %1, row %2, outside the table").arg(record.col).arg(record.row));
            cells.Set(static_cast<int>(col), static_cast<int>(row), record.cell);
        }
        FillGrid(grid, cells);
        return grid;
    } catch (const platform::EFilerError& error) {
        Damaged(error.Message());
    }
}

GridContent ReadTextGridStream(const QByteArray& bytes)
{
    const QString text = QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless).decode(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QStringList size = lines.value(0).split(u',');
    bool colsOk = false, rowsOk = false;
    const qint64 colCount = size.value(0).trimmed().toLongLong(&colsOk);
    const qint64 rowCount = size.value(1).trimmed().toLongLong(&rowsOk);
    if (size.size() != 2 || !colsOk || !rowsOk || colCount < 1 || rowCount < 1)
        Damaged(QCoreApplication::translate("app", "its first line \"%1\" is no table size").arg(lines.value(0).left(40)));
    GridContent grid;
    grid.Cells.Resize(static_cast<int>(std::min<qint64>(colCount, INT_MAX)), static_cast<int>(std::min<qint64>(rowCount, INT_MAX)));
    grid.ColWidths = SplitSizes({}, grid.Cells.ColCount(), DefaultColWidth);
    grid.RowHeights = SplitSizes({}, grid.Cells.RowCount(), [](int) { return kDefaultRowHeight; });
    SheetCells cells;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral("cw"))) {
            const QStringList parts = line.mid(2).split(u',');
            bool colOk = false, widthOk = false;
            const int col = parts.value(0).trimmed().toInt(&colOk);
            const int width = parts.value(1).trimmed().toInt(&widthOk);
            if (colOk && widthOk && col >= 0 && col < grid.Cells.ColCount() && width >= 0 && width <= kMaxSize)
                grid.ColWidths[col] = width;
            continue;
        }
        const qsizetype first = line.indexOf(u',');
        const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
        if (second < 0)
            break;
        bool colOk = false, rowOk = false;
        const int col = line.left(first).toInt(&colOk);
        const int row = line.mid(first + 1, second - first - 1).toInt(&rowOk);
        if (!colOk || !rowOk || col < 0 || row < 0 || col >= grid.Cells.ColCount() || row >= grid.Cells.RowCount())
            Damaged(QCoreApplication::translate("app", "line %1 names a cell outside the table").arg(i + 1));
        QString cell = line.mid(second + 1);
        if (cell.contains(QChar(8))) {
            cell.replace(QChar(9), u'\r').replace(QChar(8), u'\n').remove(QChar(1));
            cell.truncate(cell.indexOf(u'\r') < 0 ? cell.size() : cell.indexOf(u'\r'));
        }
        cells.Set(col, row, std::move(cell));
    }
    FillGrid(grid, cells);
    return grid;
}

}  // namespace app
