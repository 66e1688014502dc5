// Scripted mouse gestures on a root graph: every insertion tool, rubber-band selection, point
// collection, freehand drawing, turning, moving; the new graphs' bounds and points, their
// reloading, and the feedback drawn while a gesture runs.
#include "document/BoxShapes.h"
#include "document/Line.h"
#include "document/VertexShapes.h"
#include "ViewValues.h"

#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace document {
namespace {

using platform::gdiplus::TGPPointF;
using sample::ViewValues;

constexpr double Near = 1e-4;
constexpr double OnePixel = 1.0 / 96;

// The editor's side of the mouse: presses, moves and releases in document coordinates.
class Pointer {
public:
    explicit Pointer(TRootGraph& root) : m_root(root) {}

    void Press(double x, double y, TShiftState shift = {}) { m_root.MouseDown(mbLeft, shift, x, y); }
    void Move(double x, double y, TShiftState shift = ssLeft) { m_root.MouseMove(shift, x, y); }
    void Release(double x, double y) { m_root.MouseUp(mbLeft, {}, x, y); }
    void Click(double x, double y, TShiftState shift = {})
    {
        Move(x, y, {});
        Press(x, y, shift);
        Release(x, y);
    }
    // The second press of a double click carries the flag.
    void DoubleClick(double x, double y)
    {
        Click(x, y);
        Press(x, y, ssDouble);
        Release(x, y);
    }
    // Pressed at the first point, moved in even steps to the second, released there.
    void Drag(double x1, double y1, double x2, double y2, int steps = 4, TShiftState shift = {})
    {
        Press(x1, y1, shift);
        for (int i = 1; i <= steps; ++i)
            Move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        Release(x2, y2);
    }

private:
    TRootGraph& m_root;
};

class RootTools : public testing::Test {
protected:

    void SetUp() override
    {
        Root().OnGraphInsertEvent = [this](TRootGraph*, TGraph* graph) { m_inserted.push_back(graph); };
        Root().OnUndoSaveState = [this](TRootGraph*) { ++m_snapshots; };
        Root().SetDesignState(Root().DesignState() | dsDesignMode);
    }
    TRootGraph& Root() { return *m_document.GraphRoot(); }
    TGraph* Last() { return Root().Graphs().empty() ? nullptr : Root().Graphs().back(); }
    TGraph* AddBox(double left, double top, double width, double height)
    {
        auto* box = new document::TRectangle();
        Root().AddGraph(box);
        box->SetGraphBounds(false, left, top, width, height, 0);
        return box;
    }
    static std::vector<TGPPointF> Vertices(const TGraph& graph)
    {
        std::vector<TGPPointF> points;
        for (int i = 0; i < graph.CtrlHandles()->Count(); ++i)
            if (const TCtrlHandle* handle = graph.CtrlHandles()->Items(i); handle->Name().startsWith(QLatin1String("vertex")))
                points.push_back(graph.FromGraphCoord(handle->X(), handle->Y()));
        return points;
    }
    static void ExpectPoints(const std::vector<TGPPointF>& points, std::initializer_list<TGPPointF> expected)
    {
        ASSERT_EQ(points.size(), expected.size());
        auto e = expected.begin();
        for (const TGPPointF& p : points) {
            EXPECT_NEAR(p.X, e->X, Near);
            EXPECT_NEAR(p.Y, e->Y, Near);
            ++e;
        }
    }
    static void ExpectBounds(const TGraph& graph, const TFloatRect& r)
    {
        EXPECT_NEAR(graph.Left(), r.Left, Near) << graph.ClassName().toStdString();
        EXPECT_NEAR(graph.Top(), r.Top, Near) << graph.ClassName().toStdString();
        EXPECT_NEAR(graph.Width(), r.Width(), Near) << graph.ClassName().toStdString();
        EXPECT_NEAR(graph.Height(), r.Height(), Near) << graph.ClassName().toStdString();
    }

    const ViewValues m_view{0.01, 0.25f};
    TDocument m_document;
    Pointer m_pointer{*m_document.GraphRoot()};
    std::vector<TGraph*> m_inserted;
    int m_snapshots = 0;
};

// A drag from (2.5, 2) to (1, 1) with each tool that draws a box.
TEST_F(RootTools, DragInsertsTheGraphOfEachBoxTool)
{
    const struct {
        TGraphInsertType tool;
        const char* className;
    } cases[] = {
        {gtInsertRect, "TRectangle"},         {gtInsertRoundRect, "TRoundRect"}, {gtInsertEllipse, "TEllipse"},
        {gtInsertRegularPolygon, "TRegularPolygon"}, {gtInsertGrid, "TAdvGrid"},     {gtInsertText, "TTextGraph"},
        {gtInsertImage, "TImageGraph"},       {gtInsertBarcode, "TBarcodeGraph"},
    };
    m_document.SetNewBarcodeSymbology(barcode::bsQRCode);
    double top = 1;
    for (const auto& c : cases) {
        Root().SetMode(c.tool);
        m_pointer.Drag(2.5, top + 1, 1, top);
        TGraph* graph = Last();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->ClassName(), QLatin1String(c.className));
        if (c.tool == gtInsertBarcode) {
            // A QR symbol is square: the box keeps the dragged width and follows it in height.
            ExpectBounds(*graph, {1, top, 2.5, top + 1.5});
        } else {
            ExpectBounds(*graph, {1, top, 2.5, top + 1});
        }
        top += 2;
        EXPECT_EQ(graph->Angle(), 0);
        EXPECT_TRUE(graph->IsFocused());
        EXPECT_DOUBLE_EQ(graph->Border()->Width(), double(float(OnePixel)));
        EXPECT_EQ(m_inserted.back(), graph);
        EXPECT_FALSE(Root().State() & (rsSelecting | rsInserting));
    }
    EXPECT_EQ(m_snapshots, int(std::size(cases)));
    auto* barcodeGraph = qobject_cast<document::TBarcodeGraph*>(Last());
    ASSERT_NE(barcodeGraph, nullptr);
    EXPECT_EQ(barcodeGraph->BarCode()->Symbology(), barcode::bsQRCode);
    // Only the last one inserted keeps the focus.
    EXPECT_EQ(Root().Focused(), Last());
}

TEST_F(RootTools, ClickInsertsAHalfInchBox)
{
    Root().SetMode(gtInsertRect);
    m_pointer.Click(1, 1);
    ExpectBounds(*Last(), {1, 1, 1.5, 1.5});
    EXPECT_EQ(m_inserted, std::vector<TGraph*>{Last()});
    // In a millimetre document the half inch is 12.7 mm.
    m_document.SetUnitType(Millimeter);
    m_pointer.Click(10, 10);
    ExpectBounds(*Last(), {10, 10, 10 + float(12.7), 10 + float(12.7)});
}

TEST_F(RootTools, ADragAlongOneAxisInsertsWhereItWasDrawn)
{
    Root().SetMode(gtInsertEllipse);
    m_pointer.Drag(1, 1, 3, 1);
    ExpectBounds(*Last(), {1, 1, 3, 1 + float(OnePixel)});
    m_pointer.Drag(4, 3, 4, 1);
    ExpectBounds(*Last(), {4, 1, 4 + float(OnePixel), 3});
}

TEST_F(RootTools, DragAndClickInsertLines)
{
    Root().SetMode(gtInsertLine);
    const struct {
        double x1, y1, x2, y2;
        int angle;
        double length;
    } cases[] = {
        {1, 1, 3, 1, 0, 2}, {5, 1, 5, 4, 90, 3}, {9, 3, 7, 3, 180, 2}, {1, 7, 1, 5, 270, 2},
        {4, 6, 4, 6, 45, std::sqrt(0.5)},  // a click: half an inch to the right and down
    };
    for (const auto& c : cases) {
        m_pointer.Drag(c.x1, c.y1, c.x2, c.y2);
        TGraph* line = Last();
        EXPECT_EQ(line->ClassName(), QStringLiteral("TLine"));
        EXPECT_EQ(line->Angle(), c.angle);
        EXPECT_NEAR(line->Width(), c.length, Near);
        const TCtrlHandle* start = line->CtrlHandleByName(QStringLiteral("start"));
        const TGPPointF from = line->FromGraphCoord(start->X(), start->Y());
        EXPECT_NEAR(from.X, c.x1, Near);
        EXPECT_NEAR(from.Y, c.y1, Near);
        EXPECT_TRUE(line->IsFocused());
        EXPECT_EQ(m_inserted.back(), line);
    }
}

TEST_F(RootTools, PlacingAGraphOfAChosenClass)
{
    Root().SetMode(gtInsertGraphClass);
    Root().SetInsertGraphClass(QStringLiteral("TEllipse"));
    m_pointer.Press(1, 1);
    EXPECT_EQ(m_snapshots, 1);  // before the graph joins the label
    m_pointer.Move(2, 1.5);
    ExpectBounds(*Last(), {1, 1, 2, 1.5});  // shown in the rectangle while it is dragged
    m_pointer.Move(3, 2);
    m_pointer.Release(3, 2);
    EXPECT_EQ(Last()->ClassName(), QStringLiteral("TEllipse"));
    ExpectBounds(*Last(), {1, 1, 3, 2});
    EXPECT_TRUE(Last()->IsFocused());
    EXPECT_EQ(m_inserted, std::vector<TGraph*>{Last()});
    // A gesture given up takes its graph away.
    m_pointer.Press(4, 1);
    EXPECT_EQ(Root().GraphCount(), 2);
    Root().SetMode(gtSelect);
    EXPECT_EQ(Root().GraphCount(), 1);
}

TEST_F(RootTools, APressOnAGraphSelectsItWhateverTheTool)
{
    TGraph* box = AddBox(1, 1, 1, 1);
    Root().SetMode(gtInsertRect);
    m_pointer.Drag(1.5, 1.5, 2.5, 2.5);
    EXPECT_EQ(Root().GraphCount(), 1);
    EXPECT_TRUE(box->IsFocused());
    ExpectBounds(*box, {2, 2, 3, 3});  // moved, not drawn over
    // The right button does nothing on the root.
    Root().MouseDown(mbRight, {}, 4, 4);
    Root().MouseUp(mbRight, {}, 4, 4);
    EXPECT_EQ(Root().GraphCount(), 1);
    EXPECT_FALSE(Root().State() & rsInserting);
}

TEST_F(RootTools, RubberBandSelects)
{
    TGraph* a = AddBox(0.5, 0.5, 1, 1);
    TGraph* b = AddBox(1.5, 1.5, 1, 1);
    TGraph* partly = AddBox(2.5, 2.5, 1, 1);
    TGraph* outside = AddBox(5, 0.5, 1, 1);
    std::vector<TGraph*> focusReports;
    Root().OnChangeFocus = [&](TRootGraph*, TGraph* focused) { focusReports.push_back(focused); };
    m_pointer.Click(5.5, 1);
    EXPECT_TRUE(outside->IsFocused());
    // Without Shift the band replaces the selection: the last graph wholly inside is focused.
    m_pointer.Drag(0, 0, 3, 3);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsFocused());
    EXPECT_FALSE(partly->IsSelected() || partly->IsFocused());
    EXPECT_FALSE(outside->IsSelected() || outside->IsFocused());
    EXPECT_EQ(focusReports, (std::vector<TGraph*>{outside, nullptr, b}));
    // With Shift it adds to the selection.
    m_pointer.Click(5.5, 1);
    m_pointer.Drag(0, 0, 3, 3, 4, ssShift);
    EXPECT_TRUE(outside->IsSelected());
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsFocused());
    // A click on empty area selects what lies within the half inch right of and below it.
    m_pointer.Click(4, 3);
    EXPECT_FALSE(a->IsSelected() || b->IsFocused() || outside->IsSelected());
    m_pointer.Click(0.45, 0.45);
    EXPECT_FALSE(a->IsFocused());
    AddBox(0.5, 0.5, 0.25, 0.25);
    m_pointer.Click(0.45, 0.45);
    EXPECT_TRUE(Last()->IsFocused());
    EXPECT_EQ(m_snapshots, 0);  // selecting changes nothing
}

TEST_F(RootTools, PolygonAndPolylineFromClickedPoints)
{
    const struct {
        TGraphInsertType tool;
        const char* className;
        float x;  // side by side
    } cases[] = {{gtInsertPolygon, "TPolygon", 0}, {gtInsertPolyline, "TPolyline", 4}};
    for (const auto& [tool, className, x] : cases) {
        Root().SetMode(tool);
        m_pointer.Click(x + 1, 1);
        m_pointer.Move(x + 2, 1);
        EXPECT_EQ(Root().PolygonPoints().size(), 2u);  // the first point and the rubber point
        m_pointer.Click(x + 3, 1);
        m_pointer.DoubleClick(x + 2, 3);
        TGraph* graph = Last();
        EXPECT_EQ(graph->ClassName(), QLatin1String(className));
        ExpectPoints(Vertices(*graph), {{x + 1, 1}, {x + 3, 1}, {x + 2, 3}});
        ExpectBounds(*graph, {x + 1, 1, x + 3, 3});
        EXPECT_TRUE(graph->IsFocused());
        EXPECT_EQ(m_inserted.back(), graph);
        EXPECT_TRUE(Root().PolygonPoints().empty());
        EXPECT_FALSE(Root().State() & rsInserting);
    }
    EXPECT_EQ(m_snapshots, 2);
}

TEST_F(RootTools, PointsClickedOverAnotherGraphBelongToTheNewShape)
{
    TGraph* box = AddBox(2, 2, 2, 2);
    Root().SetMode(gtInsertPolyline);
    m_pointer.Click(1, 1);
    m_pointer.DoubleClick(3, 3);
    ExpectPoints(Vertices(*Last()), {{1, 1}, {3, 3}});
    EXPECT_FALSE(box->IsFocused());
}

TEST_F(RootTools, BezierTakesAStartAndThreePointsPerSegment)
{
    for (const auto tool : {gtInsertBezier, gtInsertFillBezier}) {
        Root().SetMode(tool);
        m_pointer.Click(1, 1);
        m_pointer.DoubleClick(2, 1);  // three points so far: the double click only adds one
        EXPECT_EQ(Root().PolygonPoints().size(), 4u);
        EXPECT_EQ(Root().GraphCount(), 0);
        m_pointer.DoubleClick(3, 2);  // 1,1 2,1 2,1 3,2 and the rubber point: one segment
        TGraph* graph = Last();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->ClassName(), tool == gtInsertBezier ? QStringLiteral("TBezier") : QStringLiteral("TFillBezier"));
        ExpectPoints(Vertices(*graph), {{1, 1}, {2, 1}, {2, 1}, {3, 2}});
        ExpectBounds(*graph, {1, 1, 3, 2});
        Root().RemoveGraph(graph).reset();
    }
}

TEST_F(RootTools, FreehandSplineKeepsAPointEveryTwentyPixels)
{
    const ViewValues view(1.0 / 64, 0);  // 20 pixels: 0.3125 inch
    const struct {
        TGraphInsertType tool;
        const char* className;
        float y;  // one below the other
    } cases[] = {{gtInsertSpline, "TSpline", 1}, {gtInsertFillSpline, "TFillSpline", 3}};
    for (const auto& [tool, className, y] : cases) {
        Root().SetMode(tool);
        m_pointer.Press(1, y);
        for (int i = 1; i <= 12; ++i)  // in steps of 1/16 inch to the right
            m_pointer.Move(1 + i / 16.0, y);
        for (int i = 1; i <= 6; ++i)  // then down
            m_pointer.Move(1.75, y + i / 16.0);
        EXPECT_EQ(Root().PolygonPoints().size(), 4u);
        m_pointer.Release(1.75, y + 0.375);
        TGraph* graph = Last();
        EXPECT_EQ(graph->ClassName(), QLatin1String(className));
        ExpectPoints(Vertices(*graph), {{1, y}, {1.375, y}, {1.75, y}, {1.75, y + 0.375f}});
        ExpectBounds(*graph, {1, y, 1.75, y + 0.375});
        EXPECT_EQ(m_inserted.back(), graph);
    }
    // A click makes no curve.
    m_pointer.Click(3, 3);
    EXPECT_EQ(Root().GraphCount(), 2);
}

// Turning by the rotate point: the graph follows the pointer all the way round its centre,
// through every quadrant and straight above and below it.
TEST_F(RootTools, RotateThroughAllFourQuadrants)
{
    TGraph* box = AddBox(1, 1, 2, 2);
    Root().SetEditMode(emResizeAndRotate);
    m_pointer.Click(2, 2);
    ASSERT_TRUE(box->IsFocused());
    const TCtrlHandle* rotate = box->CtrlHandleByName(QStringLiteral("rotate"));
    const TGPPointF grip = box->FromGraphCoord(rotate->X(), rotate->Y());
    m_pointer.Press(grip.X, grip.Y);
    for (int degrees = -90; degrees <= 270; degrees += 15) {
        const double radians = degrees * M_PI / 180;
        m_pointer.Move(2 + 1.5 * std::cos(radians), 2 + 1.5 * std::sin(radians));
        EXPECT_EQ(box->Angle(), (degrees + 90 + 360) % 360) << "pointer at " << degrees << "°";
        const TGPPointF centre = box->FromGraphCoord(box->RotateCenter().X, box->RotateCenter().Y);
        EXPECT_NEAR(centre.X, 2, Near);
        EXPECT_NEAR(centre.Y, 2, Near);
    }
    m_pointer.Release(2, 0.5);
    EXPECT_EQ(m_snapshots, 1);
}

TEST_F(RootTools, ABarcodeTurnedWithTheMouseRestsAtAQuarterTurn)
{
    const struct {
        double pointerDegrees;  // where the pointer is released, seen from the centre
        int angle;
    } cases[] = {{-90 + 40, 0}, {-90 + 50, 90}, {-90 + 130, 90}, {-90 + 140, 180}, {-90 + 300, 270}, {-90 + 320, 0}};
    for (const auto& c : cases) {
        auto* barcode = new document::TBarcodeGraph(nullptr, barcode::bsQRCode);
        Root().AddGraph(barcode);
        barcode->SetGraphBounds(false, 1, 1, 2, 2, 0);
        Root().SetEditMode(emResizeAndRotate);
        m_pointer.Click(2, 2);
        ASSERT_TRUE(barcode->IsFocused());
        const TCtrlHandle* rotate = barcode->CtrlHandleByName(QStringLiteral("rotate"));
        ASSERT_NE(rotate, nullptr);
        const TGPPointF grip = barcode->FromGraphCoord(rotate->X(), rotate->Y());
        const TGPPointF centre = barcode->FromGraphCoord(barcode->RotateCenter().X, barcode->RotateCenter().Y);
        const double radians = c.pointerDegrees * M_PI / 180;
        const double x = centre.X + 1.5 * std::cos(radians), y = centre.Y + 1.5 * std::sin(radians);
        m_pointer.Press(grip.X, grip.Y);
        m_pointer.Move(x, y);
        m_pointer.Release(x, y);
        EXPECT_EQ(barcode->Angle(), c.angle) << "released at " << c.pointerDegrees << "°";
        const std::unique_ptr<TGraph> removed = Root().RemoveGraph(barcode);
    }
}

TEST_F(RootTools, MoveWithAndWithoutSnapping)
{
    TGraph* box = AddBox(1, 1, 1, 1);
    TGraph* other = AddBox(3, 3, 1, 1);
    other->SetDesignState(other->DesignState() | dsSelected);
    m_pointer.Press(1.5, 1.5, ssCtrl);  // joins the selection
    m_pointer.Move(1.61, 1.52);
    m_pointer.Move(1.73, 1.58);
    m_pointer.Release(1.73, 1.58);
    ExpectBounds(*box, {1.23, 1.08, 2.23, 2.08});
    ExpectBounds(*other, {3.23, 3.08, 4.23, 4.08});  // the selection moves along
    Root().SetSnapToGrid(true);
    m_pointer.Press(1.73, 1.58, ssCtrl);
    m_pointer.Move(1.9, 1.7);
    m_pointer.Move(2.13, 1.83);
    m_pointer.Release(2.13, 1.83);
    ExpectBounds(*box, {1.75, 1.25, 2.75, 2.25});  // on the grid of 0.25
    EXPECT_NEAR(std::remainder(other->Left(), 0.25), 0, Near);
    EXPECT_NEAR(std::remainder(other->Top(), 0.25), 0, Near);
}

TEST_F(RootTools, SnapPointsAreAddedToTheFocusedGraph)
{
    TGraph* box = AddBox(1, 1, 2, 2);
    m_pointer.Click(2, 2);
    Root().SetMode(gtInsertSnapPoint);
    m_pointer.Click(1.5, 2.5);
    const TCtrlHandle* added = box->CtrlHandles()->Items(box->CtrlHandles()->Count() - 1);
    EXPECT_EQ(added->Name(), QStringLiteral("snappoint"));
    EXPECT_EQ(added->Kind(), pkSnapHandle);
    EXPECT_NEAR(added->X(), 0.5, Near);
    EXPECT_NEAR(added->Y(), 1.5, Near);
    EXPECT_EQ(m_snapshots, 1);
    // Without a focused graph the tool does nothing.
    Root().SetMode(gtSelect);
    m_pointer.Click(5, 5);
    Root().SetMode(gtInsertSnapPoint);
    const int count = box->CtrlHandles()->Count();
    m_pointer.Click(1.5, 2.5);
    EXPECT_EQ(box->CtrlHandles()->Count(), count);
}

TEST_F(RootTools, DrawnGraphsReloadWithTheirBounds)
{
    const struct {
        TGraphInsertType tool;
        double x1, y1, x2, y2;
    } drags[] = {{gtInsertRect, 1, 1, 2.5, 2}, {gtInsertEllipse, 3, 1, 4, 3.5}, {gtInsertLine, 0.5, 3, 2.5, 4},
                 {gtInsertSpline, 3, 5.5, 5, 6.5}, {gtInsertText, 4, 4, 5.5, 4.5}};
    for (const auto& d : drags) {
        Root().SetMode(d.tool);
        m_pointer.Drag(d.x1, d.y1, d.x2, d.y2, 20);
    }
    Root().SetMode(gtInsertPolygon);
    m_pointer.Click(5, 1);
    m_pointer.Click(6, 1.5);
    m_pointer.DoubleClick(5.5, 2.5);
    TDocument reloaded;
    LoadDocumentText(SaveDocumentText(m_document), reloaded);
    const auto& before = Root().Graphs();
    const auto& after = reloaded.GraphRoot()->Graphs();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i]->ClassName(), before[i]->ClassName());
        ExpectBounds(*after[i], before[i]->Bounds());
        EXPECT_EQ(after[i]->Angle(), before[i]->Angle());
        const std::vector<TGPPointF> drawn = Vertices(*before[i]);
        const std::vector<TGPPointF> read = Vertices(*after[i]);
        ASSERT_EQ(read.size(), drawn.size());
        for (std::size_t k = 0; k < drawn.size(); ++k)
            EXPECT_EQ(read[k], drawn[k]);
    }
    EXPECT_EQ(before.size(), 6u);
}

// The feedback of a gesture: a dotted pen one device pixel wide.
TEST_F(RootTools, FeedbackIsDrawnWithADottedOnePixelPen)
{
    const ViewValues view(1.0 / 96, 0);
    const auto draw = [&](const char* name) {
        QImage picture(5 * 96, 4 * 96, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            platform::gdiplus::TGPGraphics g(&picture);
            g.SetPageUnit(platform::gdiplus::UnitInch);
            m_document.Draw(&g);
        }
        QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/root-feedback"));
        picture.save(QStringLiteral(TORVANE_TEST_OUTPUT "/root-feedback/%1.png").arg(QLatin1String(name)));
        return picture;
    };
    const auto isInk = [](QRgb pixel) { return qBlue(pixel) > qRed(pixel) + 64; };
    const struct {
        TGraphInsertType tool;
        const char* name;
    } tools[] = {{gtSelect, "rubber-band"}, {gtInsertRect, "rectangle"}, {gtInsertEllipse, "ellipse"},
                 {gtInsertLine, "line"}, {gtInsertGraphClass, "graph-class"}};
    for (const auto& t : tools) {
        Root().SetMode(t.tool);
        m_pointer.Press(1, 1);
        m_pointer.Move(4, 3);
        const QImage picture = draw(t.name);
        // Along the top edge of the band (x 1.5..3.5 inch) the ink lies in one row, every other
        // pixel or so.
        int inked = 0;
        std::vector<int> rows;
        for (int y = 92; y <= 100; ++y) {
            int inRow = 0;
            for (int x = 144; x < 336; ++x)
                inRow += isInk(picture.pixel(x, y));
            if (inRow)
                rows.push_back(y);
            inked += inRow;
        }
        if (t.tool == gtInsertLine || t.tool == gtInsertEllipse)
            continue;  // no straight top edge to count
        EXPECT_EQ(rows.size(), 1u) << t.name;
        EXPECT_GT(inked, 192 / 4) << t.name;
        EXPECT_LT(inked, 192 * 3 / 4) << t.name;
        Root().CancelGesture();
    }
    Root().CancelGesture();
    // Clicked points show the path through them and the rubber point.
    Root().SetMode(gtInsertPolygon);
    m_pointer.Click(1, 1);
    m_pointer.Click(4, 1);
    m_pointer.Move(2.5, 3);
    const QImage polygon = draw("polygon");
    int inked = 0;
    for (int x = 120; x < 360; ++x)
        for (int y = 95; y <= 97; ++y)
            inked += isInk(polygon.pixel(x, y));
    EXPECT_GT(inked, 40);
    EXPECT_FALSE(isInk(polygon.pixel(240, 200)));  // inside, not filled
}

// The notifications that concern the editor, and the event each becomes.
TEST_F(RootTools, NotificationsBecomeEvents)
{
    TGraph* graph = AddBox(1, 1, 1, 1);
    TCtrlHandle* handle = graph->CtrlHandleByName(QStringLiteral("top"));
    QImage surfaceImage(10, 10, QImage::Format_ARGB32);
    platform::gdiplus::TGPGraphics surface(&surfaceImage);
    QStringList events;
    TRootGraph& root = Root();
    root.OnRepaint = [&](TRootGraph*) { events << QStringLiteral("repaint"); };
    root.OnRepaintRect = [&](TRootGraph*, double l, double t, double r, double b) {
        events << QStringLiteral("rect %1 %2 %3 %4").arg(l).arg(t).arg(r).arg(b);
    };
    root.OnSetCursor = [&](TRootGraph*, int cursor) { events << QStringLiteral("cursor %1").arg(cursor); };
    root.OnGetGraphics = [&](TRootGraph*) { return &surface; };
    root.OnEditText = [&](TRootGraph*, TGraph* g) { events << QStringLiteral("text ") + g->GraphName(); };
    root.OnEditImage = [&](TRootGraph*, TGraph* g) { events << QStringLiteral("image ") + g->GraphName(); };
    root.OnChangeFocus = [&](TRootGraph*, TGraph* g) { events << QStringLiteral("focus %1").arg(g == graph); };
    root.OnGraphAddedEvent = [&](TRootGraph*, TGraph* g) { events << QStringLiteral("added ") + g->GraphName(); };
    root.OnGraphInsertEvent = [&](TRootGraph*, TGraph* g) { events << QStringLiteral("inserted ") + g->GraphName(); };
    root.OnDrawCtrlHandle = [&](TRootGraph*, platform::gdiplus::TGPGraphics* g, TGraph*, double x, double y,
                                TCtrlHandle* h, bool redraw) {
        events << QStringLiteral("handle %1 %2 %3 %4 %5").arg(g == &surface).arg(x).arg(y).arg(h->Name()).arg(redraw);
    };
    root.OnGetPointRectEvent = [&](TRootGraph*, TGraph*, TCtrlHandle*, TFloatRect& r) { r.Right += 1; };
    root.OnUndoSaveState = [&](TRootGraph*) { events << QStringLiteral("undo"); };
    graph->SetGraphName(QStringLiteral("G"));
    graph->SetDesignState(graph->DesignState() | dsFocused);

    const struct {
        TGraphNotification code;
        TNotificationParams params;
        const char* event;  // nullptr: none
    } cases[] = {
        {gnRepaintAll, {}, "repaint"},
        {gnRepaintRect, {1.0, 2.0, 3.0, 4.0}, "rect 1 2 3 4"},
        {gnRepaintRect, {1.0, 2.0, 3.0}, nullptr},
        {gnSetCursor, {-22.0}, "cursor -22"},
        {gnEditText, {graph}, "text G"},
        {gnEditImage, {graph}, "image G"},
        {gnFocusChanged, {}, "focus 1"},
        {gnGraphAdded, {graph}, "added G"},
        {gnGraphInserted, {graph}, "inserted G"},
        {gnDrawHandle, {&surface, graph, 0.5, 0.0, handle}, "handle 1 0.5 0 top 0"},
        {gnRedrawHandle, {0.0, graph, 0.5, 0.0, handle}, "handle 0 0.5 0 top 1"},
        {gnSaveUndoState, {}, "undo"},
    };
    for (const auto& c : cases) {
        events.clear();
        TNotificationResult result;
        root.PerformNotification(c.code, &root, result, c.params);
        EXPECT_EQ(events, c.event ? QStringList{QLatin1String(c.event)} : QStringList()) << c.code;
    }
    EXPECT_EQ(graph->GetGraphics(), &surface);
    const TNotificationResult rect = graph->QueryNotification(gnGetHandleRect, {graph, handle});
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_NEAR(NotificationParam<double>(rect, 0), 0.5 - 0.06, 1e-12);
    EXPECT_NEAR(NotificationParam<double>(rect, 2), 0.5 + 0.06 + 1, 1e-12);  // replaced by the editor
    // Without handlers nothing is raised.
    root.OnRepaint = nullptr;
    root.OnGetGraphics = nullptr;
    root.OnGetPointRectEvent = nullptr;
    TNotificationResult none;
    root.PerformNotification(gnRepaintAll, &root, none, {});
    EXPECT_EQ(graph->GetGraphics(), nullptr);
}

}  // namespace
}  // namespace document
