// The table on screen, offscreen: headers, header-click sorting, the current cell, the dialogs.
#include "DataFixtures.h"

#include "App/data/widgets/DataGridView.h"
#include "App/data/widgets/WidgetDataDialogs.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace app;

TEST(DataGridView, ShowsHeadersSortsOnHeaderClicksAndKeepsTheCurrentCell)
{
    TDataGrid grid;
    grid.ReplaceTable(datatest::Table({{"", "Name", "Qty"}, {"", "b", "2"}, {"", "a", "1"}, {"", "c", "3"}}));
    grid.SetQuantityColumn(2);
    TDataGridView view(&grid);
    view.resize(400, 200);
    view.show();
    EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(view.model()->headerData(2, Qt::Vertical).toString(), "3");
    view.SetCurrentCell({2, 3});
    EXPECT_EQ(view.CurrentCell(), (CellPos{2, 3}));

    auto* header = view.horizontalHeader();
    const QPoint nameHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(grid.Cell(1, 1), "a");
    EXPECT_EQ(view.CurrentCell(), (CellPos{2, 3})) << "the current cell survives the sort";
    EXPECT_TRUE(header->isSortIndicatorShown());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(grid.Cell(1, 1), "b");
    EXPECT_FALSE(header->isSortIndicatorShown());

    EXPECT_TRUE(view.FindNext(QStringLiteral("c"), {}));
    EXPECT_EQ(view.CurrentCell(), (CellPos{1, 3}));

    QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT));
    view.grab().save(QStringLiteral(TORVANE_TEST_OUTPUT "/data-grid-view.png"));
}

TEST(WidgetDataDialogs, SequenceDialogKeepsItsRangesAndValues)
{
    WidgetDataDialogs dialogs(nullptr);
    TSequenceDialog& sequence = dialogs.SequenceDialog();
    EXPECT_EQ(sequence.Settings(), TSequenceSettings{});
    EXPECT_EQ(sequence.SEdt_From->maximum(), 88'888'888);
    EXPECT_EQ(sequence.SEdt_To->minimum(), 1);
    EXPECT_EQ(sequence.SEdt_Repeat->maximum(), 88'888);
    EXPECT_EQ(sequence.SEdt_Step->maximum(), 88'888);
    const TSequenceSettings settings{QStringLiteral("P"), QStringLiteral("S"), 5, 123, 2, 3};
    sequence.SetSettings(settings);
    EXPECT_EQ(sequence.Settings(), settings);
    dialogs.ChooseTableDialog().SetNames({QStringLiteral("One"), QStringLiteral("Two")});
    EXPECT_EQ(dialogs.ChooseTableDialog().Chosen(), "One");
}
