// Editing a graph's geometry: bounds, snapping, dragging each kind of handle, fitting to handles,
// docked handles following their snap points, and the graph's own mouse handling.
#include "SampleDocuments.h"
#include "document/BoxShapes.h"
#include "document/Line.h"
#include "document/VertexShapes.h"
#include "ViewValues.h"

#include "document/Document.h"

#include <gtest/gtest.h>

#include <cmath>

namespace document {
namespace {

using platform::gdiplus::TGPPointF;
using sample::AddGraph;
using sample::ViewValues;

constexpr double Near = 1e-4;

void ExpectBounds(const TGraph& graph, double left, double top, double width, double height, const char* what)
{
    EXPECT_NEAR(graph.Left(), left, Near) << what;
    EXPECT_NEAR(graph.Top(), top, Near) << what;
    EXPECT_NEAR(graph.Width(), width, Near) << what;
    EXPECT_NEAR(graph.Height(), height, Near) << what;
}

TGPPointF DocumentPosition(const TCtrlHandle& handle)
{
    return handle.Owner()->FromGraphCoord(handle.X(), handle.Y());
}

// Counts the undo snapshots the root asks for.
struct UndoCounter {
    explicit UndoCounter(TRootGraph& root)
    {
        root.OnUndoSaveState = [this](TRootGraph*) { ++count; };
    }
    int count = 0;
};

class GraphEditing : public testing::Test {
protected:

    template <class Kind = TGraph>
    Kind* Add(double left, double top, double width, double height, TGraph* parent = nullptr)
    {
        auto* graph = new Kind();
        (parent ? *parent : Root()).AddGraph(graph);
        graph->SetGraphBounds(false, left, top, width, height, 0);
        return graph;
    }
    TRootGraph& Root() { return *m_document.GraphRoot(); }

    const ViewValues m_view{0.01, 0};
    TDocument m_document;
};

TEST_F(GraphEditing, SnapValue)
{
    const struct {
        bool snap;
        float step;
        double value, expected;
    } cases[] = {
        {false, 0.5f, 0.3, 0.3},   {true, 0.5f, 0.3, 0.5},    {true, 0.5f, 0.25, 0},     // half to even
        {true, 0.5f, 0.75, 1},     {true, 0.5f, 1.25, 1},     {true, 0.5f, -0.75, -1},
        {true, 0.25f, 1.1, 1},     {true, 0.25f, 1.13, 1.25}, {true, 0.0f, 0.3, 0.3},   // no step, no snapping
    };
    TGraph* graph = Add(0, 0, 1, 1);
    for (const auto& c : cases) {
        const ViewValues view(0.01, c.step);
        graph->SetSnapToGrid(c.snap);
        EXPECT_DOUBLE_EQ(graph->SnapValue(c.value), c.expected) << c.value << " step " << c.step;
    }
}

TEST_F(GraphEditing, PointAngle)
{
    const struct {
        float x, y;
        double degrees;
    } cases[] = {{1, 0, 0}, {1, 1, 45}, {0, 1, 90}, {-1, 1, 135}, {-1, 0, 180},
                 {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(TGraph::PointAngle(TGPPointF(2 + c.x, 3 + c.y), TGPPointF(2, 3)), c.degrees, 1e-9) << c.x << "," << c.y;
}

// The steps of SetGraphBounds, one row per rule.
TEST_F(GraphEditing, SetGraphBoundsSteps)
{
    struct Square : TGraph {
        using TGraph::TGraph;
        platform::gdiplus::TGPSizeF ConstrainSize(double width, double height) const override
        {
            return {float(std::min(width, height)), float(std::min(width, height))};
        }
    };
    const struct {
        const char* rule;
        bool square;
        double left, top, width, height, angle;
        double expectLeft, expectTop, expectWidth, expectHeight;
        int expectAngle;
    } cases[] = {
        {"moves and sizes", false, 2, 3, 4, 5, 0, 2, 3, 4, 5, 0},
        {"zero width refused", false, 2, 3, 0, 5, 0, 1, 1, 2, 2, 0},
        {"negative height refused", false, 2, 3, 4, -1, 0, 1, 1, 2, 2, 0},
        {"NaN refused", false, std::nan(""), 3, 4, 5, 0, 1, 1, 2, 2, 0},
        {"the kind constrains the size", true, 1, 1, 4, 3, 0, 1, 1, 3, 3, 0},
        {"angle reduced into 0..359", false, 1, 1, 2, 2, 370, 1, 1, 2, 2, 10},
        {"negative angle", false, 1, 1, 2, 2, -10, 1, 1, 2, 2, 350},
        {"angle rounded to whole degrees", false, 1, 1, 2, 2, 89.6, 1, 1, 2, 2, 90},
    };
    for (const auto& c : cases) {
        TGraph* graph = c.square ? Add<Square>(1, 1, 2, 2) : Add(1, 1, 2, 2);
        const TGPPointF centre = graph->FromGraphCoord(graph->RotateCenter().X, graph->RotateCenter().Y);
        graph->SetGraphBounds(false, c.left, c.top, c.width, c.height, c.angle);
        EXPECT_EQ(graph->Angle(), c.expectAngle) << c.rule;
        if (c.expectAngle == 0) {
            ExpectBounds(*graph, c.expectLeft, c.expectTop, c.expectWidth, c.expectHeight, c.rule);
        } else {
            // A turn keeps the rotation centre where it was on the label.
            const TGPPointF after = graph->FromGraphCoord(graph->RotateCenter().X, graph->RotateCenter().Y);
            EXPECT_NEAR(after.X, centre.X, Near) << c.rule;
            EXPECT_NEAR(after.Y, centre.Y, Near) << c.rule;
        }
    }
    // Without a parent nothing moves.
    TGraph loose;
    loose.SetGraphBounds(false, 2, 2, 3, 3, 0);
    EXPECT_EQ(loose.Bounds(), (TFloatRect{0, 0, 1, 1}));
}

TEST_F(GraphEditing, SetGraphBoundsRepaintsTheOldAreaThenTheNew)
{
    TGraph* graph = Add(1, 1, 1, 1);
    std::vector<TFloatRect> repainted;
    Root().OnRepaintRect = [&](TRootGraph*, double l, double t, double r, double b) { repainted.push_back({l, t, r, b}); };
    graph->SetGraphBounds(false, 3, 3, 1, 1, 0);
    EXPECT_TRUE(repainted.empty());
    graph->SetGraphBounds(true, 5, 5, 1, 1, 0);
    ASSERT_EQ(repainted.size(), 2u);
    EXPECT_LT(repainted[0].Left, 3);   // where it was
    EXPECT_GT(repainted[1].Right, 6);  // where it is
}

// How each handle alignment follows a resize from 1 × 1 to 2 × 3.
TEST_F(GraphEditing, HandleAlignmentTable)
{
    const struct {
        THandleAlgin align;
        double x, y;
    } cases[] = {
        {paScale, 0.5, 2.25},     {paLeft, 0.25, 2.25},      {paTop, 0.5, 0.75},        {paRight, 1.25, 2.25},
        {paBottom, 0.5, 2.75},    {paLeftTop, 0.25, 0.75},   {paLeftBottom, 0.25, 2.75}, {paRightTop, 1.25, 0.75},
        {paRightBottom, 1.25, 2.75}, {paNone, 0.25, 0.75},
    };
    for (const auto& c : cases) {
        TGraph* graph = Add(0, 0, 1, 1);
        TCtrlHandle* handle = graph->CtrlHandles()->Add(QStringLiteral("probe"), pkFreeHandle, 0.25, 0.75, c.align);
        TCtrlHandle* fixed = graph->CtrlHandles()->Add(QStringLiteral("fixed"), pkFreeHandle, 0.25, 0.75, c.align);
        fixed->SetDisableAlign(true);
        graph->SetGraphBounds(false, 0, 0, 2, 3, 0);
        EXPECT_DOUBLE_EQ(handle->X(), c.x) << c.align;
        EXPECT_DOUBLE_EQ(handle->Y(), c.y) << c.align;
        EXPECT_EQ(fixed->X(), 0.25);
        EXPECT_EQ(fixed->Y(), 0.75);
    }
}

TEST_F(GraphEditing, ChildrenFollowByTheirAlign)
{
    TGraph* group = Add(0, 0, 2, 2);
    TGraph* scaled = Add(1, 1, 1, 0.5, group);
    TGraph* pinned = Add(1, 1, 1, 0.5, group);
    pinned->SetAlign(salLeft);
    group->SetGraphBounds(false, 0, 0, 4, 1, 0);
    ExpectBounds(*scaled, 2, 0.5, 2, 0.25, "scaled child");
    ExpectBounds(*pinned, 1, 1, 1, 0.5, "pinned child");
}

// One row per handle kind and move style: a 2 × 2 graph at (1, 1) whose handle is dragged to a
// local point.
TEST_F(GraphEditing, MoveCtrlHandleByKind)
{
    const struct {
        const char* what;
        THandleKind kind;
        THandleMoveStyle moveStyle;
        double hx, hy;   // the handle
        double tx, ty;   // dragged to
        int angle;       // of the graph before
        double left, top, width, height;  // the graph after
        double ax, ay;   // the handle after
    } cases[] = {
        {"left side", pkLeft, msFree, 0, 1, 0.5, 1.25, 0, 1.5, 1, 1.5, 2, 0, 1},
        {"right side", pkRight, msFree, 2, 1, 2.5, 1.25, 0, 1, 1, 2.5, 2, 2.5, 1},
        {"top side", pkTop, msFree, 1, 0, 1.5, 0.25, 0, 1, 1.25, 2, 1.75, 1, 0},
        {"bottom side", pkBottom, msFree, 1, 2, 1.5, 2.25, 0, 1, 1, 2, 2.25, 1, 2.25},
        {"left-top corner", pkLeftTop, msFree, 0, 0, 0.5, 0.25, 0, 1.5, 1.25, 1.5, 1.75, 0, 0},
        {"right-top corner", pkRightTop, msFree, 2, 0, 2.5, 0.25, 0, 1, 1.25, 2.5, 1.75, 2.5, 0},
        {"left-bottom corner", pkLeftBottom, msFree, 0, 2, 0.5, 2.25, 0, 1.5, 1, 1.5, 2.25, 0, 2.25},
        {"right-bottom corner", pkRightBottom, msFree, 2, 2, 2.5, 2.25, 0, 1, 1, 2.5, 2.25, 2.5, 2.25},
        // Turned by 90°: the origin moves along the graph's own axes.
        {"left-top corner, turned", pkLeftTop, msFree, 0, 0, 0.5, 0.25, 90, 0.75, 1.5, 1.5, 1.75, 0, 0},
        {"dragged past the other side: refused", pkLeft, msFree, 0, 1, 2.5, 1, 0, 1, 1, 2, 2, 0, 1},
        {"free point", pkFreeHandle, msFree, 1, 1, 1.5, 0.25, 0, 1, 1, 2, 2, 1.5, 0.25},
        {"control point", pkCtrlHandle, msFree, 1, 1, 1.5, 0.25, 0, 1, 1, 2, 2, 1.5, 0.25},
        {"vertical point", pkFreeHandle, msVertical, 1, 1, 1.5, 0.25, 0, 1, 1, 2, 2, 1, 0.25},
        {"vertical point above the graph", pkFreeHandle, msVertical, 1, 1, 1, -0.5, 0, 1, 1, 2, 2, 1, 1},
        {"horizontal point", pkCtrlHandle, msHorizontal, 1, 1, 1.5, 0.25, 0, 1, 1, 2, 2, 1.5, 1},
        {"horizontal point right of the graph", pkCtrlHandle, msHorizontal, 1, 1, 2.5, 1, 0, 1, 1, 2, 2, 1, 1},
        {"rotation centre", pkRotateCenter, msFree, 1, 1, 1.5, 0.5, 0, 1, 1, 2, 2, 1.5, 0.5},
        {"side that turns without a centre", pkTopRotate, msFree, 1, 0, 1.5, -0.5, 0, 1, 1, 2, 2, 1.5, -0.5},
    };
    for (const auto& c : cases) {
        TGraph* graph = Add(1, 1, 2, 2);
        graph->SetGraphBounds(false, 1, 1, 2, 2, c.angle);  // turns about its middle...
        graph->SetGraphBounds(false, 1, 1, 2, 2, c.angle);  // ...and goes back to (1, 1)
        TCtrlHandle* handle = graph->CtrlHandles()->Add(QStringLiteral("probe"), c.kind, c.hx, c.hy);
        handle->SetMoveStyle(c.moveStyle);
        graph->MoveCtrlHandle(handle, c.tx, c.ty);
        ExpectBounds(*graph, c.left, c.top, c.width, c.height, c.what);
        EXPECT_EQ(graph->Angle(), c.angle) << c.what;
        EXPECT_NEAR(handle->X(), c.ax, Near) << c.what;
        EXPECT_NEAR(handle->Y(), c.ay, Near) << c.what;
    }
}

TEST_F(GraphEditing, MoveCtrlHandleSnapsExceptForTurning)
{
    const ViewValues view(0.01, 0.5f);
    TGraph* graph = Add(1, 1, 2, 2);
    graph->SetSnapToGrid(true);
    graph->MoveCtrlHandle(graph->CtrlHandleByName(QStringLiteral("rightbottom")), 2.7, 2.2);
    ExpectBounds(*graph, 1, 1, 2.5, 2, "snapped resize");
    // The rotate point is not snapped: the turn follows the pointer to the degree.
    graph->SetGraphBounds(false, 1, 1, 2, 2, 0);
    graph->MoveCtrlHandle(graph->CtrlHandleByName(QStringLiteral("rotate")), 3, 1.2);
    EXPECT_EQ(graph->Angle(), 96);
}

// The rotate kinds turn the graph so that the handle points at the pointer, seen from the
// rotation centre, in every direction.
TEST_F(GraphEditing, RotateHandlesTurnAboutTheCentre)
{
    const struct {
        const char* handle;
        THandleKind kind;
        double hx, hy, px, py;
        int angle;
    } cases[] = {
        {"rotate", pkRotate, 1, -0.2, 3, 1, 90},            // right of the centre
        {"rotate", pkRotate, 1, -0.2, 1, 3, 180},           // straight below
        {"rotate", pkRotate, 1, -0.2, -1, 1, 270},          // left
        {"rotate", pkRotate, 1, -0.2, 1, -3, 0},            // straight above
        {"rotate", pkRotate, 1, -0.2, 2, 0, 45},
        {"corner", pkRotateRightBottom, 2, 2, 0, 2, 90},
        {"corner", pkRotateLeftTop, 0, 0, 2, 0, 90},
        {"corner", pkRotateRightTop, 2, 0, 0, 0, 270},
    };
    for (const auto& c : cases) {
        TGraph* graph = Add(1, 1, 2, 2);
        TCtrlHandle* handle = graph->CtrlHandles()->Add(QStringLiteral("probe"), c.kind, c.hx, c.hy);
        const TGPPointF centre = graph->FromGraphCoord(1, 1);
        graph->MoveCtrlHandle(handle, c.px, c.py);
        EXPECT_EQ(graph->Angle(), c.angle) << c.handle << " to " << c.px << "," << c.py;
        const TGPPointF after = graph->FromGraphCoord(graph->RotateCenter().X, graph->RotateCenter().Y);
        EXPECT_NEAR(after.X, centre.X, Near);
        EXPECT_NEAR(after.Y, centre.Y, Near);
        EXPECT_EQ(handle->X(), c.hx);  // the handle keeps its place in the graph
    }
}

// A line's ends turn the line about the other end and stretch it to the pointer.
TEST_F(GraphEditing, LineEndsTurnAndStretch)
{
    const struct {
        const char* end;
        double px, py;  // the pointer on the label
        double left, top, width;
        int angle;
    } cases[] = {
        {"end", 1, 3, 1, 1, 2, 90},     // straight down from the start
        {"end", 4, 1, 1, 1, 3, 0},      // longer to the right
        {"end", -1, 1, 1, 1, 2, 180},   // back over the start
        {"start", 3, -1, 3, -1, 2, 90}, // the start goes above the end
        {"start", 0, 1, 0, 1, 3, 0},    // longer to the left
    };
    for (const auto& c : cases) {
        auto* line = Add<document::TLine>(1, 1, 2, 1);
        TCtrlHandle* handle = line->CtrlHandleByName(QLatin1String(c.end));
        const TGPPointF local = line->ToGraphCoord(c.px, c.py);
        line->MoveCtrlHandle(handle, local.X, local.Y);
        EXPECT_EQ(line->Angle(), c.angle) << c.end << " to " << c.px << "," << c.py;
        ExpectBounds(*line, c.left, c.top, c.width, 1, c.end);
        const TGPPointF at = DocumentPosition(*handle);
        EXPECT_NEAR(at.X, c.px, Near) << c.end;
        EXPECT_NEAR(at.Y, c.py, Near) << c.end;
    }
}

TEST_F(GraphEditing, EllipseMoveKeepsTheDistanceFromTheCentreHandle)
{
    TGraph* graph = Add(0, 0, 4, 4);
    TCtrlHandle* centre = graph->CtrlHandles()->Add(QStringLiteral("hub"), pkCtrlHandle, 2, 2);
    TCtrlHandle* rim = graph->CtrlHandles()->Add(QStringLiteral("rim"), pkCtrlHandle, 3, 2);
    rim->SetMoveStyle(msEllipse);
    graph->MoveCtrlHandle(rim, 2, 5);  // no centre handle yet: it stays
    EXPECT_NEAR(rim->X(), 3, Near);
    EXPECT_NEAR(rim->Y(), 2, Near);
    rim->SetCenterHandle(centre);
    graph->MoveCtrlHandle(rim, 2, 5);  // pulled onto the circle of radius 1
    EXPECT_NEAR(rim->X(), 2, Near);
    EXPECT_NEAR(rim->Y(), 3, Near);
    graph->MoveCtrlHandle(rim, 2, 2);  // onto the centre: no direction, no move
    EXPECT_NEAR(rim->Y(), 3, Near);
}

TEST_F(GraphEditing, FitBoundsToHandles)
{
    auto* polygon = Add<document::TPolygon>(1, 1, 2, 1);
    polygon->CtrlHandles()->AddVertex(-0.5, 0.5);
    polygon->CtrlHandles()->AddVertex(2, 1.5);
    polygon->FitBoundsToHandles();
    // The vertices widen the box; the rotate point above it does not.
    ExpectBounds(*polygon, 0.5, 1, 2.5, 1.5, "fitted");
    EXPECT_NEAR(polygon->CtrlHandleByName(QStringLiteral("vertex16"))->X(), 0, Near);
    EXPECT_NEAR(polygon->CtrlHandleByName(QStringLiteral("vertex17"))->Y(), 1.5, Near);
    EXPECT_NEAR(polygon->CtrlHandleByName(QStringLiteral("rotate"))->Y(), -0.2, Near);
    EXPECT_EQ(polygon->CtrlHandleByName(QStringLiteral("vertex17"))->Kind(), pkFreeHandle);
    EXPECT_EQ(polygon->CtrlHandleByName(QStringLiteral("vertex17"))->Style(), THandleStyles(psConnect));
}

// --- docking

struct DockedLine {
    document::TLine* line;
    TCtrlHandle* start;
    TCtrlHandle* end;
};

class Docking : public GraphEditing {
protected:
    DockedLine AddLine(double x1, double y1, double x2, double y2)
    {
        auto* line = Add<document::TLine>(x1, y1, 1, 1);
        TCtrlHandle* end = line->CtrlHandleByName(QStringLiteral("end"));
        const TGPPointF local = line->ToGraphCoord(x2, y2);
        line->MoveCtrlHandle(end, local.X, local.Y);
        return {line, line->CtrlHandleByName(QStringLiteral("start")), end};
    }
    static TCtrlHandle* Snap(const TGraph& graph, THandleKind kind, int nth = 0)
    {
        for (int i = 0; i < graph.CtrlHandles()->Count(); ++i)
            if (graph.CtrlHandles()->Items(i)->Kind() == kind && nth-- == 0)
                return graph.CtrlHandles()->Items(i);
        return nullptr;
    }
    // A line turns by whole degrees, so a docked end lands within half a degree of its point.
    static void ExpectAt(const TCtrlHandle& handle, double x, double y, const char* what)
    {
        const TGPPointF at = DocumentPosition(handle);
        EXPECT_NEAR(at.X, x, 0.05) << what;
        EXPECT_NEAR(at.Y, y, 0.05) << what;
    }
};

// Where a docked line end goes when its target moves, by the kind of snap point.
TEST_F(Docking, DockedEndsFollowTheirTarget)
{
    const struct {
        const char* what;
        THandleKind kind;
        int nth;
        bool pointShape;  // a target with no snap points of its own but the whole-graph one
        double endX, endY;
    } cases[] = {
        // The target moves from (4, 4) to (5, 6), 2 × 2; the line starts at (0, 7).
        {"side snap point", pkSnapHandle, 0, false, 5, 7},
        {"whole graph: the snap point nearest the other end", pkGraphSnapHandle, 0, false, 5, 7},
        {"whole graph without snap points: its middle", pkGraphSnapHandle, 0, true, 6, 7},
    };
    for (const auto& c : cases) {
        TGraph* target = c.pointShape ? static_cast<TGraph*>(Add<document::TPolygon>(4, 4, 2, 2))
                                      : Add<document::TRectangle>(4, 4, 2, 2);
        const DockedLine docked = AddLine(0, 7, 4, 5);
        Snap(*target, c.kind, c.nth)->Connect(docked.end);
        target->SetGraphBounds(false, 5, 6, 2, 2, 0);
        ExpectAt(*docked.end, c.endX, c.endY, c.what);
        ExpectAt(*docked.start, 0, 7, c.what);
        EXPECT_EQ(docked.end->DockGraph(), target);
    }
}

TEST_F(Docking, TheOwnerIsNotSnappedWhileItsHandleDocks)
{
    const ViewValues view(0.01, 0.5f);
    auto* target = Add<document::TRectangle>(4, 4, 2, 2);
    const DockedLine docked = AddLine(0, 0, 4, 5);
    docked.line->SetSnapToGrid(true);
    Snap(*target, pkSnapHandle)->Connect(docked.end);
    target->SetGraphBounds(false, 4.1, 4.3, 2, 2, 0);
    ExpectAt(*docked.end, 4.1, 5.3, "off the grid");
    EXPECT_TRUE(docked.line->SnapToGrid());
}

TEST_F(Docking, AFarEndDockedElsewhereIsPlacedAgain)
{
    auto* left = Add<document::TRectangle>(0, 0, 2, 2);
    auto* right = Add<document::TRectangle>(6, 0, 2, 2);
    TGraph* line = left->Connect(right);
    ASSERT_NE(line, nullptr);
    TCtrlHandle* start = line->CtrlHandleByName(QStringLiteral("start"));
    TCtrlHandle* end = line->CtrlHandleByName(QStringLiteral("end"));
    // Each end sits on the snap point of its graph nearest to the other end: the facing sides.
    ExpectAt(*end, 2, 1, "end on the left graph");
    ExpectAt(*start, 6, 1, "start on the right graph");
    // The right graph goes below the left one: both ends move to the sides that face now.
    right->SetGraphBounds(false, 0, 6, 2, 2, 0);
    ExpectAt(*start, 1, 6, "start on the top of the lower graph");
    ExpectAt(*end, 1, 2, "end on the bottom of the upper graph");
}

TEST_F(Docking, GraphsDockedToEachOtherDoNotPlaceEachOtherForever)
{
    // Each graph's bottom corner is docked to the other's side: resizing one resizes the other,
    // which would resize the first again.
    TGraph* a = Add(0, 0, 2, 2);
    TGraph* b = Add(4, 0, 2, 2);
    TCtrlHandle* snapA = a->CtrlHandles()->Add(QStringLiteral("snap"), pkSnapHandle, 2, 1);
    TCtrlHandle* snapB = b->CtrlHandles()->Add(QStringLiteral("snap"), pkSnapHandle, 0, 1);
    TCtrlHandle* cornerA = a->CtrlHandleByName(QStringLiteral("rightbottom"));
    TCtrlHandle* cornerB = b->CtrlHandleByName(QStringLiteral("leftbottom"));
    snapB->Connect(cornerA);
    snapA->Connect(cornerB);
    b->SetGraphBounds(false, 5, 0, 2, 2, 0);
    EXPECT_NEAR(DocumentPosition(*cornerA).X, 5, Near);  // a reaches b's left side
    EXPECT_NEAR(DocumentPosition(*cornerB).X, 5, Near);  // and b's corner sits on a's right side
    EXPECT_EQ(cornerA->DockGraph(), b);
    EXPECT_EQ(cornerB->DockGraph(), a);
}

TEST_F(Docking, AnEndLetGoOnAHighlightedSnapPointDocksThere)
{
    auto* target = Add<document::TRectangle>(4, 4, 2, 2);
    const DockedLine docked = AddLine(4, 0, 4, 1);
    docked.line->SetDesignState(docked.line->DesignState() | dsFocused);
    // Dragged by the mouse to just beside the target's left snap point (4, 5).
    const TGPPointF grab = docked.line->ToGraphCoord(4, 1);
    docked.line->MouseDown(mbLeft, {}, grab.X, grab.Y);
    const TGPPointF near = docked.line->ToGraphCoord(4.03, 5.02);
    docked.line->MouseMove(ssLeft, near.X, near.Y);
    EXPECT_TRUE(Snap(*target, pkSnapHandle)->SnapHighlight());
    docked.line->MouseUp(mbLeft, {}, near.X, near.Y);
    EXPECT_EQ(docked.end->DockGraph(), target);
    EXPECT_FALSE(Snap(*target, pkSnapHandle)->SnapHighlight());
    ExpectAt(*docked.end, 4, 5, "docked exactly on the snap point");
}

// --- the graph's own mouse handling

TEST_F(GraphEditing, APressTakesAnUndoSnapshotOnlyWhenTheDragChangesSomething)
{
    UndoCounter undo(Root());
    TGraph* graph = Add(1, 1, 2, 2);
    Root().MouseDown(mbLeft, {}, 2, 2);
    Root().MouseUp(mbLeft, {}, 2, 2);
    EXPECT_TRUE(graph->IsFocused());
    EXPECT_EQ(undo.count, 0);  // a plain click keeps the redo list
    Root().MouseDown(mbLeft, {}, 2, 2);
    Root().MouseMove(ssLeft, 2, 2);
    EXPECT_EQ(undo.count, 0);
    Root().MouseMove(ssLeft, 2.5, 2);
    Root().MouseMove(ssLeft, 3, 2);
    Root().MouseUp(mbLeft, {}, 3, 2);
    EXPECT_EQ(undo.count, 1);  // one snapshot, before the first change
    EXPECT_NEAR(graph->Left(), 2, Near);
    // A press on a handle that does not move it changes nothing either.
    Root().MouseDown(mbLeft, {}, 4, 3);
    Root().MouseUp(mbLeft, {}, 4, 3);
    EXPECT_EQ(undo.count, 1);
    Root().MouseDown(mbLeft, {}, 4, 3);
    Root().MouseMove(ssLeft, 4.5, 3);
    Root().MouseUp(mbLeft, {}, 4.5, 3);
    EXPECT_EQ(undo.count, 2);
    EXPECT_NEAR(graph->Width(), 2.5, Near);
}

TEST_F(GraphEditing, AClickOnADockedEndKeepsItDocked)
{
    auto* left = Add<document::TRectangle>(0, 0, 2, 2);
    auto* right = Add<document::TRectangle>(6, 0, 2, 2);
    TGraph* line = left->Connect(right);
    TCtrlHandle* end = line->CtrlHandleByName(QStringLiteral("end"));
    line->SetDesignState(line->DesignState() | dsFocused);
    Root().MouseDown(mbLeft, {}, 2, 1);
    Root().MouseUp(mbLeft, {}, 2, 1);
    EXPECT_EQ(end->DockGraph(), left);
    // Dragged away it comes loose.
    Root().MouseDown(mbLeft, {}, 2, 1);
    Root().MouseMove(ssLeft, 3, 1.5);
    Root().MouseUp(mbLeft, {}, 3, 1.5);
    EXPECT_EQ(end->DockGraph(), nullptr);
}

TEST_F(GraphEditing, CursorOverHandles)
{
    TGraph* graph = Add(1, 1, 2, 2);
    graph->SetEditMode(emResizeAndRotate);
    graph->CtrlHandles()->Add(QStringLiteral("corner"), pkRotateRightBottom, 0.5, 1.5);
    graph->CtrlHandles()->Add(QStringLiteral("point"), pkFreeHandle, 1.5, 0.5);
    graph->CtrlHandles()->Add(QStringLiteral("snap"), pkSnapHandle, 1.5, 1.5);
    int cursor = 1;
    std::vector<QString> redrawn;
    Root().OnSetCursor = [&](TRootGraph*, int value) { cursor = value; };
    Root().OnDrawCtrlHandle = [&](TRootGraph*, platform::gdiplus::TGPGraphics* g, TGraph*, double, double,
                                  TCtrlHandle* handle, bool redraw) {
        EXPECT_EQ(g, nullptr);
        EXPECT_TRUE(redraw);
        redrawn.push_back(handle->Name() + (handle->Hot() ? QStringLiteral(" hot") : QString()));
    };
    const struct {
        double x, y;
        int cursor;
    } unfocused[] = {{2, 2, crHandPoint}, {2, 0, crHandPoint}};
    for (const auto& c : unfocused) {
        graph->MouseMove({}, c.x, c.y);
        EXPECT_EQ(cursor, c.cursor);
    }
    EXPECT_TRUE(redrawn.empty());
    graph->SetDesignState(graph->DesignState() | dsFocused);
    const struct {
        double x, y;
        int cursor;
    } focused[] = {
        {2, 0, crSizeAll},  {0, 0, crSizeAll},  {2, 2, crSizeAll},     {1, -0.2, crCross},
        {1, 1, crCross},    {1.5, 0.5, crCross}, {0.5, 1.5, crHandPoint},  // a rotate corner
        {1.5, 1.5, crHandPoint},                                           // a snap point is no edit handle
    };
    for (const auto& c : focused) {
        graph->MouseMove({}, c.x, c.y);
        EXPECT_EQ(cursor, c.cursor) << c.x << "," << c.y;
    }
    // A handle is redrawn when it becomes hot and when it stops being hot.
    ASSERT_GE(redrawn.size(), 3u);
    EXPECT_EQ(redrawn[0], QStringLiteral("righttop hot"));
    EXPECT_EQ(redrawn[1], QStringLiteral("lefttop hot"));
    EXPECT_EQ(redrawn[2], QStringLiteral("righttop"));
}

}  // namespace
}  // namespace document
