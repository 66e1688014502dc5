// The one walk over the sheets that printing, preview and export share.
#include "OutputFixture.h"
#include "oracles/Pictures.h"

#include "App/data/AppState.h"
#include "App/output/CropMarks.h"
#include "App/output/OutputChoice.h"
#include "App/output/SheetRun.h"
#include "document/AppDefines.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/RootGraph.h"
#include "platform/text/Error.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace app;
using outputtest::ShippingLabel;

namespace {

// Sheets drawn on pictures of the paper at 50 dpi, kept for the test to look at.
class PictureSheets final : public SheetSink {
public:
    explicit PictureSheets(const document::TPageOptions& layout) : m_layout(layout) {}
    QPainter& BeginSheet(std::int64_t number) override
    {
        Begun << number;
        QImage sheet(int(m_layout.PaperWidth() * kDpi / 25.4), int(m_layout.PaperHeight() * kDpi / 25.4),
                     QImage::Format_RGB32);
        sheet.fill(Qt::white);
        sheet.setDotsPerMeterX(int(kDpi / 0.0254));
        sheet.setDotsPerMeterY(int(kDpi / 0.0254));
        Sheets << sheet;
        m_painter.begin(&Sheets.back());
        return m_painter;
    }
    void EndSheet(std::int64_t number) override
    {
        Ended << number;
        m_painter.end();
    }
    // Which sheet positions of a sheet hold ink.
    QList<int> InkedPositions(int sheet) const
    {
        QList<int> positions;
        for (int i = 0; i < m_layout.Rows() * m_layout.Cols(); ++i) {
            const auto pos = m_layout.GetLabelPosByIndex(i);
            const QRect area(int(pos.X * kDpi / 25.4) + 2, int(pos.Y * kDpi / 25.4) + 2,
                             int(m_layout.LabelWidth() * kDpi / 25.4) - 4, int(m_layout.LabelHeight() * kDpi / 25.4) - 4);
            if (!oracles::DarkBox(Sheets[sheet - 1], area).isEmpty())
                positions << i + 1;
        }
        return positions;
    }

    static constexpr double kDpi = 50;
    QList<QImage> Sheets;
    QList<std::int64_t> Begun, Ended;

private:
    const document::TPageOptions& m_layout;
    QPainter m_painter;
};

}  // namespace

// A sheet of 2 × 3 from position 5 with 10 labels: three sheets of 2, 6 and 2 labels.
TEST(SheetRun, PreviewArithmeticOfAStartPosition)
{
    ShippingLabel label;
    label.view.Document()->PageOptions()->SetRows(3);
    const OutputChoice choice = OutputChoice::Copies(10);
    SheetRunSettings settings;
    settings.Start = 4;
    SheetRun run(label.Output(), choice, settings);
    ASSERT_EQ(run.Plan().Sheets(), 3);
    const int expected[][2] = {{4, 6}, {6, 12}, {12, 14}};
    for (int sheet = 1; sheet <= 3; ++sheet) {
        EXPECT_EQ(run.Plan().FirstIndex(sheet), expected[sheet - 1][0]);
        EXPECT_EQ(run.Plan().EndIndex(sheet), expected[sheet - 1][1]);
    }
    PictureSheets sheets(*label.view.Document()->PageOptions());
    for (int sheet = 1; sheet <= 3; ++sheet)
        run.RunSheet(sheet, sheets);
    EXPECT_EQ(sheets.InkedPositions(1), (QList<int>{5, 6}));
    EXPECT_EQ(sheets.InkedPositions(2), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(sheets.InkedPositions(3), (QList<int>{1, 2}));

    // The whole run lays out the same sheets.
    PictureSheets all(*label.view.Document()->PageOptions());
    EXPECT_EQ(run.RunSheets(all).Labels, 10);
    EXPECT_EQ(all.Begun, (QList<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(all.Ended, (QList<std::int64_t>{1, 2, 3}));
    for (int sheet = 1; sheet <= 3; ++sheet)
        EXPECT_EQ(all.InkedPositions(sheet), sheets.InkedPositions(sheet)) << sheet;
    EXPECT_EQ(SheetPlan(0, 6, 0).Sheets(), 1);
}

// Quantities 2, 0, -1 and a text: rows 1, 1, an empty position, row 4; a row is bound once for
// all its copies, and the current row again at the end.
TEST(SheetRun, LabelListBindsEachRowOnceAndLeavesBlanksEmpty)
{
    ShippingLabel label(4);
    label.table.SetCell(0, 1, QStringLiteral("2"));
    label.table.SetCell(0, 2, QStringLiteral("0"));
    label.table.SetCell(0, 3, QStringLiteral("-1"));
    label.table.SetCell(0, 4, QStringLiteral("many"));
    const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(label.table, 0, -1, -1));
    ASSERT_EQ(choice.Count(), 4);
    TAppState state;
    SheetRun run(label.Output(), choice, {});
    QList<int> bound;
    run.OnBindRow = [&](int row) {
        EXPECT_TRUE(state.OutputInProgress || row == 3);
        bound << row;
        label.Bind(row);
    };
    run.CurrentRow = 3;
    run.State = &state;
    PictureSheets sheets(*label.view.Document()->PageOptions());
    run.RunSheets(sheets);
    EXPECT_EQ(bound, (QList<int>{1, 4, 3}));
    EXPECT_EQ(sheets.InkedPositions(1), (QList<int>{1, 2, 4}));
    EXPECT_FALSE(state.OutputInProgress);
}

// Identical copies bind the current row once, before the first label.
TEST(SheetRun, IdenticalCopiesBindTheCurrentRowOnce)
{
    ShippingLabel label;
    const OutputChoice choice = OutputChoice::Copies(12);
    SheetRun run(label.Output(), choice, {});
    QList<int> bound;
    run.OnBindRow = [&](int row) { bound << row; };
    run.CurrentRow = 7;
    PictureSheets sheets(*label.view.Document()->PageOptions());
    EXPECT_EQ(run.RunSheets(sheets).Labels, 12);
    EXPECT_EQ(bound, QList<int>{7});
    EXPECT_EQ(sheets.Begun.size(), 2);
}

// A surface that fails in the middle ends the run: the flag is cleared and the current row bound.
TEST(SheetRun, AFailureEndsTheRunCleanly)
{
    class FailingSheets final : public SheetSink {
    public:
        QPainter& BeginSheet(std::int64_t number) override
        {
            if (number == 2)
                throw platform::Error(platform::ErrorKind::Write, QStringLiteral("disk full"));
            m_picture = QImage(10, 10, QImage::Format_RGB32);
            m_painter.begin(&m_picture);
            return m_painter;
        }
        void EndSheet(std::int64_t) override { m_painter.end(); }

    private:
        QImage m_picture;
        QPainter m_painter;
    } sheets;
    ShippingLabel label;
    TAppState state;
    const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1));
    SheetRun run(label.Output(), choice, {});
    QList<int> bound;
    run.OnBindRow = [&](int row) { bound << row; };
    run.CurrentRow = 2;
    run.State = &state;
    EXPECT_THROW(run.RunSheets(sheets), platform::Error);
    EXPECT_FALSE(state.OutputInProgress);
    ASSERT_FALSE(bound.isEmpty());
    EXPECT_EQ(bound.back(), 2);
}

// The check before a run binds nothing: it asks each row's values of the objects bound to them. A
// code the symbology's rule refuses is named there; a code whose symbol only drawing finds too
// wide for the label is named by the run, once for its row however many labels the row has.
TEST(SheetRun, RowsAreCheckedWithoutBindingAndTheRunNamesWhatOnlyDrawingFinds)
{
    ShippingLabel label(4);
    label.table.SetCell(1, 2, QString::fromUtf8("TV7-Ω"));
    label.table.SetCell(1, 3, QStringLiteral("ARTICLE-0007-WITH-A-NAME-FAR-TOO-LONG-FOR-ITS-BOX-AND-LABEL"));
    label.table.SetCell(0, 3, QStringLiteral("2"));
    const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(label.table, 0, -1, -1));
    SheetRun run(label.Output(), choice, {});
    QList<int> bound;
    run.OnBindRow = [&](int row) {
        bound << row;
        label.Bind(row);
    };
    run.OnCheckRow = [&](int row) { return CheckRowValues(*label.view.Document(), label.table, row); };
    const QList<LabelProblem> checked = run.CheckLabels();
    EXPECT_TRUE(bound.isEmpty());
    QStringList named;
    for (const LabelProblem& problem : checked)
        named << QStringLiteral("%1: %2").arg(problem.Row).arg(problem.Messages.join(u' '));
    ASSERT_EQ(checked.size(), 1) << named.join(u'\n').toStdString();
    EXPECT_EQ(checked[0].Row, 2);
    EXPECT_TRUE(checked[0].Messages.join(u' ').contains(QStringLiteral("Linear"))) << checked[0].Messages.join(u' ').toStdString();

    PictureSheets sheets(*label.view.Document()->PageOptions());
    RunProblems problems;
    run.Problems = &problems;
    run.RunSheets(sheets);
    EXPECT_EQ(bound, (QList<int>{1, 2, 3, 4}));
    QList<int> rows;
    QString rowThree;
    for (const RunProblem& problem : problems.Items()) {
        if (rows.isEmpty() || rows.back() != problem.Place.Row)
            rows << problem.Place.Row;
        if (problem.Place.Row == 3)
            rowThree += problem.Message;
    }
    EXPECT_EQ(rows, (QList<int>{2, 3})) << problems.Lines().join(u'\n').toStdString();
    EXPECT_TRUE(rowThree.contains(QStringLiteral("Linear: The barcode is wider than its box"))) << rowThree.toStdString();
}

// A symbol with a code of its own takes its add-on from each row. Both checks before a run, the
// one that binds each row (a print's) and the one that binds none, name the row whose add-on the
// symbol cannot carry, and only that row, while the label shows it.
TEST(SheetRun, AnAddOnOnlyOneRowCannotGiveIsNamedForThatRow)
{
    document::TDocument label;
    auto* ean = new document::TBarcodeGraph(nullptr, barcode::bsEan13);
    label.GraphRoot()->AddGraph(ean);
    ean->SetGraphBounds(false, 5, 5, 60, 30, 0);
    ean->SetSupplement(barcode::spDigits2);
    ean->SetSuppDataType(document::dtDataTable);
    ean->SetSuppDataExpression(QStringLiteral("Add"));
    DataTable table(2, 4);
    const QStringList addOns = {QStringLiteral("Add"), QStringLiteral("12"), QStringLiteral("1A"), QStringLiteral("34")};
    for (int row = 0; row < addOns.size(); ++row)
        table.SetCell(1, row, addOns[row]);
    const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(table, -1, -1, -1));
    SheetRun run({label, 0}, choice, {});
    run.OnBindRow = [&](int row) { UpdateDataGraphs(label, table, row); };
    run.OnCheckRow = [&](int row) { return CheckRowValues(label, table, row); };
    run.CurrentRow = 2;
    UpdateDataGraphs(label, table, run.CurrentRow);
    for (const QList<LabelProblem>& problems : {run.CheckLabels(), run.CheckBoundLabels()}) {
        QStringList named;
        for (const LabelProblem& problem : problems)
            named << QStringLiteral("%1: %2").arg(problem.Row).arg(problem.Messages.join(u' '));
        ASSERT_EQ(problems.size(), 1) << named.join(u'\n').toStdString();
        EXPECT_EQ(problems[0].Row, 2);
        EXPECT_TRUE(named[0].contains(QStringLiteral("(add-on)"))) << named[0].toStdString();
    }
}

// A problem line names an object without a name by its kind, and says what is wrong in the
// interface language's own message.
TEST(SheetRun, AnUnnamedObjectIsNamedByItsKindInTheProblemLines)
{
    using document::AppDefines::TDlgMessage;
    document::AppDefines::SetMessageTexts([](TDlgMessage message) {
        return message == document::AppDefines::pmErr_WrongBarcodeData ? QStringLiteral("Ungültige Daten") : QString();
    });
    ShippingLabel label(2);
    label.view.Document()->GraphRoot()->FindGraphByName(QStringLiteral("Linear"))->SetName(QString());
    label.table.SetCell(1, 2, QString::fromUtf8("TV7-Ω"));
    const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1));
    SheetRun run(label.Output(), choice, {});
    run.OnBindRow = [&](int row) { label.Bind(row); };
    PictureSheets sheets(*label.view.Document()->PageOptions());
    RunProblems problems;
    run.Problems = &problems;
    run.RunSheets(sheets);
    document::AppDefines::SetMessageTexts({});
    ASSERT_EQ(problems.Items().size(), 1) << problems.Lines().join(u'\n').toStdString();
    EXPECT_EQ(problems.Items()[0].Place.Row, 2);
    EXPECT_EQ(problems.Items()[0].Message, QStringLiteral("Barcode: Ungültige Daten"));
    EXPECT_TRUE(problems.Lines()[0].endsWith(QStringLiteral("(row 2), sheet 1: Barcode: Ungültige Daten")))
        << problems.Lines()[0].toStdString();
}

// Binding row after row changes the label's objects, which ask for repaints: while the run goes
// on none reaches the design view, and one repaint of everything follows the run.
TEST(SheetRun, TheDesignViewIsRepaintedOnceAfterTheRun)
{
    ShippingLabel label(23);
    document::TRootGraph& root = *label.view.Document()->GraphRoot();
    int areas = 0;
    int wholes = 0;
    root.OnRepaintRect = [&](document::TRootGraph*, double, double, double, double) { ++areas; };
    root.OnRepaint = [&](document::TRootGraph*) { ++wholes; };
    const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1));
    SheetRun run(label.Output(), choice, {});
    run.OnBindRow = [&](int row) { label.Bind(row); };
    run.CurrentRow = 5;
    PictureSheets sheets(*label.view.Document()->PageOptions());
    run.RunSheets(sheets);
    EXPECT_EQ(areas, 0);
    EXPECT_EQ(wholes, 1);
    EXPECT_FALSE(root.RepaintsHeld());
}

TEST(SheetRun, StepCanStopTheRun)
{
    ShippingLabel label;
    const OutputChoice choice = OutputChoice::Copies(30);
    SheetRun run(label.Output(), choice, {});
    run.OnStep = [](std::int64_t index) { return index < 3; };
    PictureSheets sheets(*label.view.Document()->PageOptions());
    const RunResult result = run.RunSheets(sheets);
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Labels, 3);
    EXPECT_EQ(sheets.Ended, QList<std::int64_t>{1});
    EXPECT_EQ(sheets.InkedPositions(1), (QList<int>{1, 2, 3}));
}

TEST(SheetRun, PageTextTakesThePageNumber)
{
    EXPECT_EQ(SheetRun::PageText(QStringLiteral("%P%"), 2), QStringLiteral("2"));
    EXPECT_EQ(SheetRun::PageText(QStringLiteral("Page %p% of run %p%"), 12), QStringLiteral("Page 12 of run 12"));
    EXPECT_EQ(SheetRun::PageText(QStringLiteral("100%"), 3), QStringLiteral("100%"));
}

// Without gaps each row boundary gets one tick, with a vertical gap every label edge its own.
TEST(CropMarks, TicksAtRowEdges)
{
    for (const double gap : {0.0, 3.175}) {
        SCOPED_TRACE(gap);
        ShippingLabel label;
        document::TPageOptions& layout = *label.view.Document()->PageOptions();
        layout.SetRows(4);
        layout.SetLabelHeight(50);
        layout.SetVertGap(gap);
        constexpr double dpi = 254;  // ten pixels to the millimetre
        QImage sheet(2100, 2970, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        sheet.setDotsPerMeterX(10000);
        sheet.setDotsPerMeterY(10000);
        {
            QPainter painter(&sheet);
            PaintCropMarks(&painter, layout, {});
        }
        // Scan down the left margin 1 mm before the block; each tick within 0.3 mm of its edge.
        QList<int> ticks;
        const int x = int((layout.MarginLeft() - 1) * dpi / 25.4);
        for (int y = 1; y < sheet.height(); ++y)
            if (qGray(sheet.pixel(x, y)) < 128 && qGray(sheet.pixel(x, y - 1)) >= 128)
                ticks << y;
        QList<double> expected;
        for (int row = 0; row < 4; ++row) {
            const double top = 10 + row * (50 + gap);
            expected << top;
            if (gap > 0 || row == 3)
                expected << top + 50;
        }
        ASSERT_EQ(ticks.size(), expected.size());
        for (int i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i] / 10.0, expected[i], 0.3) << i;
        sheet.save(outputtest::OutputPath(QStringLiteral("crop-marks-gap-%1.png").arg(gap)));
    }
}
