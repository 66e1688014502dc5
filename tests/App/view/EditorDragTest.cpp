// Dragging a graph on a crowded label: each move renders only the neighbourhood of the graph,
// and what the screen shows afterwards is what a whole render of the label shows.
#include "EditorFixture.h"

#include "document/BoxShapes.h"
#include "document/FillStyle.h"
#include "document/RootGraph.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An ellipse that counts how often it is drawn.
class CountedEllipse : public document::TEllipse {
public:
    explicit CountedEllipse(int& draws) : m_draws(draws) {}
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override
    {
        ++m_draws;
        TEllipse::DrawGraph(g);
    }

private:
    int& m_draws;
};

void MoveTo(app::TDocumentEditor& editor, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, editor.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(editor.viewport(), &move);
    editor.FlushPendingRepaints();
}

}  // namespace

TEST(EditorDrag, AMoveDrawsTheGraphsNearItAndShowsWhatAWholeRenderShows)
{
    const auto editor = editortest::MakeEditor();
    int draws = 0;
    constexpr int kColumns = 12;
    constexpr int kRows = 6;
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* shape = new CountedEllipse(draws);
        editor->Document()->GraphRoot()->AddGraph(shape);
        // Turned first: a turn together with a move keeps the rotation centre where it was.
        shape->SetGraphBounds(false, 0, 0, 0.25, 0.2, (i * 23) % 360);
        shape->SetGraphBounds(false, (i % kColumns) * 0.33, (i / kColumns) * 0.33, 0.25, 0.2, shape->Angle());
        shape->Fill()->SetColor(static_cast<platform::TColor>(0x1F3F5F * (i % 7 + 1) & 0xFFFFFF));
    }
    editor->RepaintScene();
    const document::TGraph* moved = editor->Document()->GraphRoot()->Graph(kColumns * 3 + 5);
    const double left = moved->Left();
    const platform::gdiplus::TGPPointF centre = moved->FromGraphCoord(0.125, 0.1);
    const QPoint start = editortest::ScreenOf(*editor, centre.X, centre.Y);
    QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, start);
    editor->FlushPendingRepaints();
    for (int step = 1; step <= 6; ++step) {
        draws = 0;
        MoveTo(*editor, start + QPoint(3 * step, 2 * step));
        EXPECT_GT(draws, 0) << step;
        EXPECT_LT(draws, kColumns * kRows / 3) << step;
    }
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, {}, start + QPoint(18, 12));
    editor->FlushPendingRepaints();
    EXPECT_NEAR(moved->Left() - left, editor->GetRealValue(18), 1e-3) << "the graph went with the pointer";
    const QImage shown = editor->Scene().copy();
    shown.save(editortest::OutputPath(QStringLiteral("drag-crowded-label.png")));
    draws = 0;
    editor->RepaintScene();
    EXPECT_EQ(draws, kColumns * kRows);
    EXPECT_TRUE(editor->Scene() == shown) << "the moves left the screen unlike a whole render";
}
