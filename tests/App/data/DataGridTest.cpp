// The data table's commands, undo, sort, find, sequence and the label list of its quantities.
#include "DataFixtures.h"

#include "App/data/DataError.h"
#include "App/data/DataGrid.h"
#include "App/data/LabelList.h"

#include <QColor>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace app;
using datatest::Table;

namespace {

void Fill(TDataGrid& grid, const QList<QStringList>& rows)
{
    grid.ReplaceTable(Table(rows));
}

QStringList Column(const TDataGrid& grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells << grid.Cell(col, row);
    return cells;
}

}  // namespace

TEST(DataGrid, StartsAndResetsAsTwoByTwo)
{
    TDataGrid grid;
    EXPECT_EQ(grid.Table(), Table({{"", "Data1"}, {"", ""}}));
    EXPECT_EQ(grid.ColWidth(0), 50);
    EXPECT_EQ(grid.ColWidth(1), 64);
    EXPECT_EQ(grid.RowHeight(0), 22);
    grid.SetCell(1, 1, QStringLiteral("x"));
    grid.SetQuantityColumn(1);
    grid.Reset();
    EXPECT_EQ(grid.Table(), Table({{"", "Data1"}, {"", ""}}));
    EXPECT_EQ(grid.QuantityColumn(), -1);
    EXPECT_FALSE(grid.CanUndo());
}

TEST(DataGrid, RowAndColumnCommands)
{
    TDataGrid grid;
    Fill(grid, {{"", "A", "B"}, {"", "1", "2"}});
    grid.DeleteRow(1);
    EXPECT_EQ(grid.Table(), Table({{"", "A", "B"}, {"", "", ""}})) << "the only data row is emptied";
    grid.InsertRow(1);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.InsertColumn(1, QStringLiteral("  a  ")), ColumnNameCheck::Accepted) << "names compare with case";
    EXPECT_EQ(grid.Cell(1, 0), "a");
    EXPECT_EQ(grid.InsertColumn(1, QStringLiteral("A")), ColumnNameCheck::Exists);
    EXPECT_EQ(grid.InsertColumn(1, QStringLiteral("   ")), ColumnNameCheck::Blank);
    EXPECT_EQ(grid.RenameColumn(1, QStringLiteral("B")), ColumnNameCheck::Exists);
    EXPECT_EQ(grid.RenameColumn(1, QStringLiteral(" ")), ColumnNameCheck::Accepted);
    EXPECT_EQ(grid.Cell(1, 0), "a") << "a blank name changes nothing";
    EXPECT_EQ(grid.RenameColumn(1, QStringLiteral(" Z ")), ColumnNameCheck::Accepted);
    EXPECT_EQ(grid.GetDataColumns(), (QStringList{"", "Z", "A", "B"}));
    grid.SetCell(2, 1, QStringLiteral("v"));
    grid.EmptyColumn(2);
    EXPECT_EQ(grid.Cell(2, 0), "A");
    EXPECT_EQ(Column(grid, 2), (QStringList{"", ""}));
    for (int n = 0; n < 3; ++n)
        grid.DeleteColumn(1);
    EXPECT_EQ(grid.Table(), Table({{"", "Data1"}, {"", ""}})) << "deleting the last data column";
}

TEST(DataGrid, QuantityColumnFollowsColumnsAndReportsChanges)
{
    TDataGrid grid;
    Fill(grid, {{"", "A", "B", "C"}, {"", "1", "2", "3"}});
    QSignalSpy changed(&grid, &TDataGrid::ContentChanged);
    grid.ToggleQuantityColumn(2);
    EXPECT_EQ(grid.QuantityColumn(), 2);
    EXPECT_EQ(changed.count(), 1) << "a quantity change marks the document modified";
    grid.InsertColumn(1, QStringLiteral("New"));
    EXPECT_EQ(grid.QuantityColumn(), 3);
    grid.DeleteColumn(1);
    EXPECT_EQ(grid.QuantityColumn(), 2);
    grid.AddFixedCol();
    EXPECT_EQ(grid.QuantityColumn(), 3);
    EXPECT_EQ(grid.ColWidth(0), 60);
    grid.DeleteColumn(3);
    EXPECT_EQ(grid.QuantityColumn(), -1);
    grid.Undo();
    EXPECT_EQ(grid.QuantityColumn(), 3);
    grid.ToggleQuantityColumn(3);
    EXPECT_EQ(grid.QuantityColumn(), -1);
    const int before = changed.count();
    grid.RenameColumn(1, QStringLiteral("Renamed"));
    EXPECT_GT(changed.count(), before) << "a rename marks the document modified";
    EXPECT_EQ(grid.data(grid.index(0, 1), Qt::BackgroundRole), QVariant());
    grid.SetQuantityColumn(2);
    EXPECT_EQ(grid.data(grid.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 225));
}

TEST(DataGrid, KeepsTwentyUndoLevels)
{
    TDataGrid grid;
    for (int i = 1; i <= 25; ++i)
        grid.SetCell(1, 1, QString::number(i));
    int undone = 0;
    while (grid.CanUndo()) {
        grid.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 20);
    EXPECT_EQ(grid.Cell(1, 1), "5");
    grid.Redo();
    EXPECT_EQ(grid.Cell(1, 1), "6");
    grid.SetCell(1, 1, QStringLiteral("new"));
    EXPECT_FALSE(grid.CanRedo());
}

TEST(DataGrid, HeaderClicksSortAscendingDescendingThenRestore)
{
    TDataGrid grid;
    Fill(grid, {{"", "Name", "N"}, {"", "b", "10"}, {"", "A", "9"}, {"", "c", "x"}, {"", "a", "-1"}});
    grid.ClickHeader(2);
    EXPECT_EQ(Column(grid, 2), (QStringList{"-1", "9", "10", "x"})) << "numbers by value, before texts";
    grid.ClickHeader(2);
    EXPECT_EQ(Column(grid, 2), (QStringList{"x", "10", "9", "-1"}));
    grid.SetCell(1, 1, QStringLiteral("edited"));
    grid.ClickHeader(2);
    EXPECT_EQ(Column(grid, 1), (QStringList{"b", "A", "edited", "a"})) << "the order before sorting, edits kept";
    EXPECT_EQ(grid.SortColumn(), -1);
    grid.ClickHeader(1);
    EXPECT_EQ(Column(grid, 1), (QStringList{"A", "a", "b", "edited"}));
    grid.ClickHeader(2);
    EXPECT_EQ(grid.SortColumn(), 2);
    EXPECT_EQ(grid.SortOrder(), Qt::AscendingOrder) << "another column starts at ascending";

    Fill(grid, {{"", "Name"}, {"", "only"}});
    grid.ClickHeader(1);
    EXPECT_EQ(grid.SortColumn(), -1) << "one data row sorts nothing";
}

TEST(DataGrid, FindsTheNextCellAndWraps)
{
    TDataGrid grid;
    Fill(grid, {{"", "A", "B"}, {"", "apple", "Pear"}, {"", "pear", "plum"}});
    EXPECT_EQ(grid.Find(QStringLiteral("pear"), {1, 1}, {}), (CellPos{2, 1}));
    EXPECT_EQ(grid.Find(QStringLiteral("pear"), {2, 1}, {}), (CellPos{1, 2}));
    EXPECT_EQ(grid.Find(QStringLiteral("pear"), {1, 2}, {}), (CellPos{2, 1})) << "wraps round";
    EXPECT_EQ(grid.Find(QStringLiteral("pear"), {1, 1}, {true, false}), (CellPos{1, 2}));
    EXPECT_EQ(grid.Find(QStringLiteral("pl"), {1, 1}, {false, true}), std::nullopt);
    EXPECT_EQ(grid.Find(QStringLiteral("B"), {1, 1}, {true, true}), std::nullopt) << "headers are not searched";
}

TEST(DataGrid, SequenceWritesDownAndAppendsRows)
{
    TDataGrid grid;
    Fill(grid, {{"", "A"}, {"", "x"}, {"", "y"}, {"", "z"}});
    grid.ApplySequence({QStringLiteral("A"), {}, 1, 10, 2, 3}, 1, 2);
    EXPECT_EQ(Column(grid, 1), (QStringList{"x", "A01", "A01", "A04", "A04", "A07", "A07", "A10", "A10"}));
    grid.ApplySequence({{}, QStringLiteral("-s"), 5, 123, 1, 1}, 1, 1);
    EXPECT_EQ(grid.Cell(1, 1), "005-s");
    EXPECT_EQ(grid.Cell(1, 119), "123-s");
    EXPECT_EQ(grid.RowCount(), 120);
}

TEST(DataGrid, SequencesAreBounded)
{
    TDataGrid grid;
    const DataTable before = grid.Table();
    EXPECT_THROW(grid.ApplySequence({{}, {}, 1, 88'888'888, 88'888, 1}, 1, 1), EDataError);
    EXPECT_THROW(grid.ApplySequence({{}, {}, -1, 10, 1, 1}, 1, 1), EDataError);
    EXPECT_EQ(grid.Table(), before);
    EXPECT_EQ(SequenceLength({{}, {}, 10, 5, 1, 1}), 0);
    EXPECT_EQ(SequenceLength({{}, {}, 0, 88'888'888, 88'888, 1}), 88'888'889LL * 88'888);
}

TEST(LabelList, QuantitiesGiveTheirLabels)
{
    const DataTable table = Table({{"", "Name", "Qty"}, {"", "a", "2"}, {"", "b", "0"}, {"", "c", "-1"}, {"", "d", "many"}});
    EXPECT_EQ(GetQtyCtrlRows(table, 2, -1, -1).ToStrings(), (QStringList{"1", "1", "-1", "4"}));
    EXPECT_EQ(GetQtyCtrlRows(table, -1, -1, -1).ToStrings(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(GetQtyCtrlRows(table, -1, 2, 3).ToStrings(), (QStringList{"2", "3"}));
    for (const auto& [from, to] : {std::pair{5, 3}, std::pair{0, 0}, std::pair{2, 9}})
        EXPECT_EQ(GetQtyCtrlRows(table, -1, from, to).Count(), 4) << from << ".." << to;
    EXPECT_TRUE(GetQtyCtrlRows(Table({{"", "A"}}), -1, -1, -1).IsEmpty());
}

TEST(LabelList, LargeQuantitiesCostNoMemoryAndAreBounded)
{
    const TLabelList many = GetQtyCtrlRows(Table({{"", "Q"}, {"", "2000000"}, {"", "-3"}, {"", "5"}}), 1, -1, -1);
    EXPECT_EQ(many.Count(), 2'000'008);
    EXPECT_EQ(many.At(1'999'999), 1);
    EXPECT_EQ(many.At(2'000'000), -1);
    EXPECT_EQ(many.At(2'000'003), 3);
    try {
        GetQtyCtrlRows(Table({{"", "Q"}, {"", "9000000"}, {"", "-2000000"}}), 1, -1, -1);
        ADD_FAILURE() << "ten million labels passed";
    } catch (const EDataError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource);
        EXPECT_TRUE(error.Message().contains("row 2")) << error.Message().toStdString();
    }
}
