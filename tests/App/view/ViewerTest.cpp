#include "App/view/DocumentViewer.h"
#include "LabelGraphs.h"
#include "ShownViewer.h"

#include "document/DocumentError.h"
#include "document/RootGraph.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using app::TDocumentViewer;
using platform::gdiplus::TGPRectF;

namespace {

// A viewer showing a label of the given size in inches.
std::unique_ptr<TDocumentViewer> MakeViewer(double labelWidth, double labelHeight, int width = 620, int height = 420)
{
    auto document = std::make_unique<document::TDocument>();
    document->PageOptions()->SetLabelWidth(labelWidth);
    document->PageOptions()->SetLabelHeight(labelHeight);
    return viewtest::ShowViewer(std::move(document), width, height);
}

}  // namespace

TEST(RulerStep, FollowsTheScaleAndTheUnit)
{
    struct Case {
        double pixelsPerUnit;
        document::TUnitType unit;
        double step;
    };
    const double mm = 96 / 25.4;
    const Case cases[] = {
        {96, document::Inch, 1},             // 96 pixels already span more than 49
        {mm, document::Millimeter, 10},      // 14 mm is the first above 49 pixels, cut to tens
        {mm, document::Centimeter, 10},      // millimetres shown as centimetres: at least 10
        {4 * mm, document::Millimeter, 4},   // 400 %: 4 mm are 60 pixels, 3 mm 45
        {96 * 0.01, document::Inch, 50},     // 1 %: 52 inches, cut to 50
        {49.5, document::Inch, 1},           // rounds to 50 pixels
        {0, document::Inch, 1},              // no scale: no endless search
        {-3, document::Inch, 1},
        {std::nan(""), document::Inch, 1},
        {1e-300, document::Inch, std::floor(std::ceil(49.5 / 1e-300) / 10) * 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::RulerStep(c.pixelsPerUnit, c.unit), c.step) << c.pixelsPerUnit << " " << c.unit;
}

TEST(Viewer, ScaleToFullPageFitsTheWiderSide)
{
    // A view 800 pixels wide beside the 20-pixel ruler; 88 % of it for a 4 × 2 inch label.
    const auto viewer = MakeViewer(4, 2, 820, 620);
    ASSERT_NEAR(viewer->GetPixelValue(static_cast<float>(viewer->ViewWidth)), 800, 1);
    viewer->ScaleToFullPage();
    EXPECT_EQ(viewer->DocumentToScreen(4, 0).x() - viewer->DocumentToScreen(0, 0).x(), 704);
    EXPECT_EQ(viewer->GetPixelValue(4), 704);
}

TEST(Viewer, ScaleToFullPageOfAnEmptyLabelKeepsScaleOne)
{
    const auto viewer = MakeViewer(0, 0);
    viewer->ScaleToFullPage();
    EXPECT_EQ(viewer->Scale(), 1);
}

TEST(Viewer, ScreenAndDocumentPointsConvertBothWays)
{
    const auto viewer = MakeViewer(4, 3);
    viewer->SetScale(2);
    const QPoint screen = viewer->DocumentToScreen(1.5, 0.25);
    const auto back = viewer->ScreenToDocument(screen.x(), screen.y());
    EXPECT_NEAR(back.X, 1.5, viewer->GetRealValue(1));
    EXPECT_NEAR(back.Y, 0.25, viewer->GetRealValue(1));
    EXPECT_EQ(viewer->DocumentToScreen(1, 0).x() - viewer->DocumentToScreen(0, 0).x(), 192);
}

TEST(Viewer, ScrollingStaysInTheWorkArea)
{
    auto viewer = MakeViewer(8, 6, 420, 320);
    viewer->SetHorzScrollBar(true);
    viewer->SetVertScrollBar(true);
    viewer->UpdateAll();
    const double endX = viewer->WorkWidth - viewer->ViewWidth;
    ASSERT_GT(endX, 0);
    EXPECT_EQ(viewer->horizontalScrollBar()->maximum() + viewer->horizontalScrollBar()->pageStep(),
              std::lround(viewer->WorkWidth * 100));

    viewer->Scroll(app::kScrollToEnd, 0);
    EXPECT_DOUBLE_EQ(viewer->ViewX, endX);
    viewer->Scroll(app::kScrollPage, 0);
    EXPECT_DOUBLE_EQ(viewer->ViewX, endX);
    viewer->Scroll(-app::kScrollToEnd, 0);
    EXPECT_EQ(viewer->ViewX, 0);
    viewer->Scroll(-1, 0);
    EXPECT_EQ(viewer->ViewX, 0);
    viewer->Scroll(1, 0);
    EXPECT_DOUBLE_EQ(viewer->ViewX, 1);

    // The scroll bar's own edge commands reach the same ends.
    viewer->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_NEAR(viewer->ViewX, endX, 0.01);
    viewer->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(viewer->ViewX, 0);
}

TEST(Viewer, ScrollToMovesOnlyTheGivenAxesAndReachesZero)
{
    auto viewer = MakeViewer(8, 6, 420, 320);
    viewer->ScrollTo(310, std::nullopt);
    const double y = viewer->ViewY;
    EXPECT_DOUBLE_EQ(viewer->ViewX, 3.1);
    viewer->ScrollTo(std::nullopt, 250);
    EXPECT_DOUBLE_EQ(viewer->ViewX, 3.1);
    EXPECT_DOUBLE_EQ(viewer->ViewY, 2.5);
    viewer->ScrollTo(0, 0);
    EXPECT_EQ(viewer->ViewX, 0);
    EXPECT_EQ(viewer->ViewY, 0);
    viewer->ScrollTo(std::nullopt, 1'000'000);
    EXPECT_DOUBLE_EQ(viewer->ViewY, viewer->WorkHeight - viewer->ViewHeight);
    EXPECT_NE(y, viewer->ViewY);
}

TEST(Viewer, WheelScrollsOneUnitWhateverTheLineSetting)
{
    auto viewer = MakeViewer(8, 6, 420, 320);
    const int saved = QApplication::wheelScrollLines();
    for (int lines : {0, 3, 120, 500}) {
        SCOPED_TRACE(lines);
        QApplication::setWheelScrollLines(lines);
        viewer->ScrollTo(std::nullopt, 500);
        QWheelEvent up(QPointF(50, 50), viewer->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer->viewport(), &up);
        EXPECT_DOUBLE_EQ(viewer->ViewY, 4);
        QWheelEvent down(QPointF(50, 50), viewer->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer->viewport(), &down);
        EXPECT_DOUBLE_EQ(viewer->ViewY, 5);
    }
    QApplication::setWheelScrollLines(saved);
}

TEST(Viewer, TinyScalesAndNarrowWindowsDoNotHang)
{
    auto viewer = MakeViewer(4, 2, 12, 12);
    for (float scale : {0.0f, -1.0f, 1e-6f, 1000.0f}) {
        viewer->SetScale(scale);
        viewer->viewport()->repaint();
    }
    SUCCEED();
}

// Records each render of the scene and the clip it had, in document units.
struct RenderLog {
    int renders = 0;
    TGPRectF clip;
    bool clipped = false;

    void Attach(TDocumentViewer& viewer)
    {
        viewer.OnPaint = [this](TDocumentViewer* v, platform::gdiplus::TGPGraphics* g, document::TFloatRect) {
            ++renders;
            platform::gdiplus::TGPRegion region;
            g->GetClip(&region);
            clipped = !region.IsInfinite();
            region.GetBounds(&clip);
            clip.X -= static_cast<float>(v->DocumentX);
            clip.Y -= static_cast<float>(v->DocumentY);
        };
    }
};

TEST(Viewer, ABurstOfRepaintRequestsRendersOnceClippedToTheirUnion)
{
    auto viewer = MakeViewer(4, 3);
    RenderLog log;
    log.Attach(*viewer);
    document::TRootGraph* root = viewer->Document()->GraphRoot();
    root->OnRepaintRect(root, 0.5, 0.5, 1, 1);
    root->OnRepaintRect(root, 2, 1.5, 2.5, 2);
    EXPECT_EQ(log.renders, 0);
    QApplication::processEvents();
    EXPECT_EQ(log.renders, 1);
    EXPECT_TRUE(log.clipped);
    EXPECT_LE(log.clip.X, 0.5);
    EXPECT_LE(log.clip.Y, 0.5);
    EXPECT_GE(log.clip.X + log.clip.Width, 2.5);
    EXPECT_GE(log.clip.Y + log.clip.Height, 2);
    EXPECT_LT(log.clip.Width, 2.6);

    root->OnRepaintRect(root, 0.5, 0.5, 1, 1);
    root->OnRepaint(root);
    root->OnRepaintRect(root, 2, 1.5, 2.5, 2);
    viewer->FlushPendingRepaints();
    EXPECT_EQ(log.renders, 2);
    EXPECT_FALSE(log.clipped);
    QApplication::processEvents();
    EXPECT_EQ(log.renders, 2);
}

TEST(Viewer, RepaintRectanglesAreNeitherWrappedNorTakenForEverything)
{
    // At 10,000 % an inch is 9,600 pixels: a graph 4 inches wide reaches far beyond 32,767 pixels.
    auto viewer = MakeViewer(8, 6);
    viewer->SetScale(100);
    viewer->ScrollTo(viewer->DocumentX * 100 + 590, viewer->DocumentY * 100 + 490);
    QApplication::processEvents();
    RenderLog log;
    log.Attach(*viewer);
    document::TRootGraph* root = viewer->Document()->GraphRoot();
    root->OnRepaintRect(root, 6, 5, 10, 5.01);
    ASSERT_GT(viewer->DocumentToScreen(10, 5).x(), 32767);
    viewer->FlushPendingRepaints();
    ASSERT_EQ(log.renders, 1);
    EXPECT_TRUE(log.clipped);
    EXPECT_NEAR(log.clip.X, 6, 0.01);
    EXPECT_NEAR(log.clip.Y, 5, 0.01);
    EXPECT_NEAR(log.clip.X + log.clip.Width, 10, 0.01);

    // A request at the window's own corner is a rectangle like any other.
    viewer->PostRepaintRect(QRect(0, 0, 30, 30));
    viewer->FlushPendingRepaints();
    EXPECT_EQ(log.renders, 2);
    EXPECT_TRUE(log.clipped);
}

TEST(Viewer, AFailedLoadKeepsTheShownDocument)
{
    auto viewer = MakeViewer(4, 3);
    document::TDocument* shown = viewer->Document();
    viewtest::Place(*shown->GraphRoot(), new viewtest::TestEllipseGraph, 1, 1, 1, 1);
    QTemporaryDir folder;
    const QString damaged = folder.filePath(QStringLiteral("damaged.lbl"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("object Document: TDocument\n  UnitType = ");
    file.close();
    EXPECT_THROW(viewer->LoadFromTextFile(damaged), document::EDocumentError);
    EXPECT_THROW(viewer->LoadFromFile(damaged), document::EDocumentError);
    EXPECT_EQ(viewer->Document(), shown);
    EXPECT_EQ(shown->GraphRoot()->findChildren<document::TGraph*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(shown->PageOptions()->LabelWidth(), 4);

    const QString good = folder.filePath(QStringLiteral("good.lbl"));
    viewer->SaveToTextFile(good);
    viewer->LoadFromTextFile(good);
    EXPECT_NE(viewer->Document(), shown);
    EXPECT_EQ(viewer->Document()->PageOptions()->LabelWidth(), 4);
}

TEST(Viewer, ADocumentTakesTheViewersUnitAndLeavesDesignMode)
{
    auto viewer = MakeViewer(4, 3);
    auto document = std::make_unique<document::TDocument>();
    document->SetUnitType(document::Millimeter);
    document->PageOptions()->SetLabelWidth(101.6);
    document->GraphRoot()->SetDesignState(document::dsDesignMode);
    viewer->SetDocument(std::move(document));
    EXPECT_EQ(viewer->Document()->UnitType(), document::Inch);
    EXPECT_NEAR(viewer->Document()->PageOptions()->LabelWidth(), 4, 1e-5);
    EXPECT_FALSE(viewer->Document()->GraphRoot()->InDesignMode());

    QString raised;
    viewer->OnChangeUnitType = [&](TDocumentViewer*, const QString& name) { raised = name; };
    viewer->SetUnitType(document::Centimeter);
    EXPECT_EQ(raised, QStringLiteral("Centimeter"));
    EXPECT_NEAR(viewer->GridHSize(), 0.05 * 25.4, 1e-4);
    EXPECT_EQ(viewer->TicsStep(), 10);
}

TEST(Viewer, ScreenshotWithRulersAndGrid)
{
    auto viewer = MakeViewer(4, 3, 640, 480);
    viewer->SetShowGrid(true);
    document::TGraph& root = *viewer->Document()->GraphRoot();
    viewtest::Place(root, new viewtest::TestTextGraph(QStringLiteral("Viewer at 100 %")), 0.2, 0.2, 3, 0.4);
    viewtest::Place(root, new viewtest::TestEllipseGraph, 0.5, 1, 1.5, 1)->Fill()->SetColor(platform::clYellow);
    viewtest::Place(root, new viewtest::TestBarcodeGraph(barcode::bsCode128, QStringLiteral("Torvane")), 2.2, 1.2, 1.5, 0.8);
    const QImage shot = viewer->viewport()->grab().toImage();
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT) + QStringLiteral("/viewer");
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/viewer-rulers-grid.png")));

    EXPECT_EQ(shot.pixelColor(300, 5), QColor(Qt::white));         // top ruler
    EXPECT_EQ(shot.pixelColor(5, 300), QColor(Qt::white));         // left ruler
    const QColor background = shot.pixelColor(30, 30);             // the work area's gradient
    EXPECT_GT(background.blue(), background.red());
    const QPoint paper = viewer->DocumentToScreen(3.9, 2.9);
    EXPECT_EQ(shot.pixelColor(paper + QPoint(-2, -2)), QColor(Qt::white));
    const QPoint shadow = viewer->DocumentToScreen(4, 1.5) + QPoint(2, 0);
    EXPECT_EQ(shot.pixelColor(shadow), QColor(0x20, 0x20, 0x20));
    // The line of each whole inch is darker than those of its quarters (anti-aliased, so the
    // darkest pixel beside the spot).
    const auto darkestNear = [&](QPoint p) {
        return std::min({qGray(shot.pixel(p - QPoint(1, 0))), qGray(shot.pixel(p)), qGray(shot.pixel(p + QPoint(1, 0)))});
    };
    const int inchLine = darkestNear(viewer->DocumentToScreen(1, 0.1));
    const int quarterLine = darkestNear(viewer->DocumentToScreen(1.25, 0.1));
    EXPECT_LT(inchLine, quarterLine);
    EXPECT_LT(quarterLine, 255);
}
