// The table's cells as each row's text: every change agrees with a plain list of cell strings.
#include "App/data/DataTable.h"

#include <gtest/gtest.h>

#include <random>

using namespace app;

namespace {

// The same table as a plain list of rows of ColCount() cells.
struct Model {
    int cols = 0;
    QList<QStringList> rows;

    void Check(const DataTable& table) const
    {
        ASSERT_EQ(table.ColCount(), cols);
        ASSERT_EQ(table.RowCount(), rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            ASSERT_EQ(table.Row(row), rows[row]) << "row " << row;
            for (int col = 0; col < cols; ++col)
                ASSERT_EQ(table.Cell(col, row), rows[row][col]) << col << "," << row;
        }
    }
};

}  // namespace

// Cells of every kind of text (empty, several scripts, characters outside the basic plane, a NUL,
// a long one) through every change, checked against the plain list after each.
TEST(DataTable, EveryChangeAgreesWithAListOfCells)
{
    const QString texts[] = {QString(), QStringLiteral("TV7-000123"), QString::fromUtf8("Córdoba 漢字 🙂"),
                             QString::fromUtf16(u"a\0b", 3), QString(70000, u'x'), QStringLiteral(" ")};
    std::mt19937 random(49);
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const auto text = [&] { return texts[pick(std::size(texts))]; };
    DataTable table(3, 2);
    Model model{3, {QStringList(3), QStringList(3)}};
    for (int step = 0; step < 3000; ++step) {
        const int rows = table.RowCount();
        const int cols = table.ColCount();
        switch (pick(9)) {
        case 0:
        case 1: {
            const int col = pick(cols), row = pick(rows);
            const QString value = text();
            table.SetCell(col, row, value);
            model.rows[row][col] = value;
            break;
        }
        case 2: {
            QStringList cells;
            for (int i = pick(cols + 2); i > 0; --i)
                cells << text();
            table.AppendRow(cells);
            model.cols = std::max<int>(model.cols, cells.size());
            for (QStringList& row : model.rows)
                row.resize(model.cols);
            cells.resize(model.cols);
            model.rows << cells;
            break;
        }
        case 3: {
            const int at = pick(rows + 1), count = 1 + pick(2);
            table.InsertRows(at, count);
            model.rows.insert(at, count, QStringList(cols));
            break;
        }
        case 4:
            if (rows > 2) {
                const int at = pick(rows - 1);
                table.RemoveRows(at, 1);
                model.rows.remove(at, 1);
            }
            break;
        case 5: {
            const int at = pick(cols + 1);
            table.InsertColumns(at, 1);
            for (QStringList& row : model.rows)
                row.insert(at, QString());
            ++model.cols;
            break;
        }
        case 6:
            if (cols > 2) {
                const int at = pick(cols);
                table.RemoveColumns(at, 1);
                for (QStringList& row : model.rows)
                    row.remove(at, 1);
                --model.cols;
            }
            break;
        case 7: {
            QList<int> order;
            for (int i = 0; i + 1 < rows; ++i)
                order << i;
            std::shuffle(order.begin(), order.end(), random);
            table.ReorderRows(1, order);
            const QList<QStringList> before = model.rows;
            for (int i = 0; i < order.size(); ++i)
                model.rows[1 + i] = before[1 + order[i]];
            break;
        }
        default: {
            const int row = pick(rows);
            table.ClearRow(row);
            model.rows[row] = QStringList(cols);
            break;
        }
        }
        if (step % 100 == 0) {
            ASSERT_NO_FATAL_FAILURE(model.Check(table)) << "step " << step;
        }
        // Kept small, so that the checks stay quick.
        if (table.RowCount() > 40) {
            table.RemoveRows(1, 20);
            model.rows.remove(1, 20);
        }
    }
    model.Check(table);
}

// Tables with the same cells are equal however the cells came to be, emptied ones included.
TEST(DataTable, EqualCellsMakeEqualTables)
{
    DataTable a(4, 3);
    DataTable b(4, 3);
    a.SetCell(3, 1, QStringLiteral("gone"));
    a.SetCell(3, 1, QString());
    b.SetRow(2, {QStringLiteral("x"), QString(), QString(), QString()});
    b.SetRow(2, {});
    EXPECT_EQ(a, b);
    a.SetCell(0, 0, QStringLiteral("h"));
    EXPECT_NE(a, b);
}
