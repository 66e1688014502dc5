// The root graph as the editor's tool: mouse routing, the gestures of the insertion tools and
// their feedback on the label.
#include "document/RootGraph.h"

#include "document/Document.h"
#include "document/DocumentError.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Pen.h"
#include "platform/streaming/ClassRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace document {

using namespace platform::gdiplus;

namespace {

// How a tool's gesture on empty label area goes.
enum class Gesture {
    Select,         // a rubber band that selects the graphs inside it
    Rectangle,      // a dragged rectangle becomes a new graph
    Line,           // a dragged line
    ClickedPoints,  // points clicked one by one, ended by a double click
    Freehand,       // points sampled while the pointer is dragged
    GraphClass,     // a graph of a chosen class, shown in the rectangle while it is dragged
    SnapPoint,      // adds snap points to the focused graph
};

struct ToolRule {
    Gesture gesture;
    const char* className;  // the class the tool makes, by its registered name
};

ToolRule RuleOf(TGraphInsertType tool)
{
    switch (tool) {
    case gtSelect:
        return {Gesture::Select, nullptr};
    case gtInsertLine:
        return {Gesture::Line, "TLine"};
    case gtInsertRect:
        return {Gesture::Rectangle, "TRectangle"};
    case gtInsertRoundRect:
        return {Gesture::Rectangle, "TRoundRect"};
    case gtInsertEllipse:
        return {Gesture::Rectangle, "TEllipse"};
    case gtInsertPolygon:
        return {Gesture::ClickedPoints, "TPolygon"};
    case gtInsertRegularPolygon:
        return {Gesture::Rectangle, "TRegularPolygon"};
    case gtInsertPolyline:
        return {Gesture::ClickedPoints, "TPolyline"};
    case gtInsertSpline:
        return {Gesture::Freehand, "TSpline"};
    case gtInsertFillSpline:
        return {Gesture::Freehand, "TFillSpline"};
    case gtInsertBezier:
        return {Gesture::ClickedPoints, "TBezier"};
    case gtInsertFillBezier:
        return {Gesture::ClickedPoints, "TFillBezier"};
    case gtInsertGraphClass:
        return {Gesture::GraphClass, nullptr};
    case gtInsertSnapPoint:
        return {Gesture::SnapPoint, nullptr};
    case gtInsertGrid:
        return {Gesture::Rectangle, "TAdvGrid"};
    case gtInsertText:
        return {Gesture::Rectangle, "TTextGraph"};
    case gtInsertImage:
        return {Gesture::Rectangle, "TImageGraph"};
    case gtInsertBarcode:
        return {Gesture::Rectangle, "TBarcodeGraph"};
    }
    return {Gesture::Select, nullptr};
}

bool IsBezierTool(TGraphInsertType tool)
{
    return tool == gtInsertBezier || tool == gtInsertFillBezier;
}

// A Bézier figure is a start point and three points per segment: of n points collected, the
// first 3k + 4 make the figure (none below four).
std::size_t BezierPointCount(std::size_t collected)
{
    return collected < 4 ? 0 : 3 * ((collected - 4) / 3) + 4;
}

constexpr TRootGraphStates GestureStates{rsSelecting | rsInserting};

}  // namespace

void TRootGraph::SetMode(TGraphInsertType value)
{
    if (value != FGraphInsertType)
        CancelGesture();
    FGraphInsertType = value;
}

void TRootGraph::CancelGesture()
{
    if (!(FState & GestureStates) && FPolygonPts.empty() && !FMoveGraph)
        return;
    delete FMoveGraph;
    ResetPoints();
    FState &= ~GestureStates;
    Capture(false);
    SendNotification(gnRepaintAll);
}

// --- mouse

void TRootGraph::MouseDown(TMouseButton button, TShiftState shift, double x, double y)
{
    if (button != mbLeft)
        return;
    // While points are clicked, every press is the next point, also over another graph.
    if (!CollectingPoints() && RouteMouseDown(button, shift, x, y))
        return;
    StartGesture(shift, TGPPointF(float(SnapValue(x)), float(SnapValue(y))));
}

bool TRootGraph::CollectingPoints() const
{
    return FState.testFlag(rsInserting) && RuleOf(FGraphInsertType).gesture == Gesture::ClickedPoints;
}

bool TRootGraph::RouteMouseDown(TMouseButton button, TShiftState shift, double x, double y)
{
    TGraph* focused = Focused();
    if (IsOwnGraph(focused)) {
        const TGPPointF local = focused->ToGraphCoord(x, y);
        if (FGraphInsertType == gtInsertSnapPoint) {
            SaveUndoState();
            focused->CtrlHandles()->Add(QStringLiteral("snappoint"), pkSnapHandle, local.X, local.Y);
            focused->Repaint();
            return true;
        }
        if (focused->CtrlHandleAtPoint(local.X, local.Y)) {
            focused->MouseDown(button, shift, local.X, local.Y);
            return true;
        }
    }
    TGraph* hit = GraphByPoint(x, y);
    if (!IsOwnGraph(hit))
        return false;
    const TGPPointF local = hit->ToGraphCoord(x, y);
    hit->MouseDown(button, shift, local.X, local.Y);
    return true;
}

void TRootGraph::StartGesture(TShiftState shift, TGPPointF at)
{
    const ToolRule rule = RuleOf(FGraphInsertType);
    if (rule.gesture == Gesture::SnapPoint)
        return;
    FStartPos = at;
    SetMovePos(at);
    switch (rule.gesture) {
    case Gesture::Select:
        Capture(true);
        FState |= rsSelecting;
        RepaintArea(RubberBand());
        break;
    case Gesture::ClickedPoints:
        if (shift.testFlag(ssDouble) && (!IsBezierTool(FGraphInsertType) || FPolygonPts.size() > 3)) {
            FinishPoints();
            return;
        }
        ClickPoint(at);
        break;
    case Gesture::Freehand:
        Capture(true);
        FState |= rsInserting;
        ResetPoints();
        AddPolygonPoint(at);
        break;
    case Gesture::GraphClass: {
        std::unique_ptr<TGraph> graph = CreateGraph(FInsertGraphClass);
        SaveUndoState();
        Capture(true);
        FState |= rsInserting;
        FMoveGraph = graph.release();
        AddGraph(FMoveGraph);
        RepaintArea(RubberBand());
        break;
    }
    default:
        Capture(true);
        FState |= rsInserting;
        RepaintArea(RubberBand());
        break;
    }
    // The focus leaves every graph; with Shift the rubber band adds to the selection instead.
    const bool hadFocus = Focused() != nullptr;
    if (rule.gesture == Gesture::Select && shift.testFlag(ssShift))
        SendNotification(gnFocusedToSelected);
    else
        SendNotification(gnDeselectOthers);
    if (hadFocus)
        SendNotification(gnFocusChanged);
}

void TRootGraph::ClickPoint(TGPPointF at)
{
    Capture(true);
    FState |= rsInserting;
    // The last point is the rubber point that follows the pointer: a click fixes it where the
    // click is and starts a new one there.
    if (FPolygonPts.empty())
        AddPolygonPoint(at);
    else
        FPolygonPts.back() = at;
    AddPolygonPoint(at);
}

void TRootGraph::AddPolygonPoint(TGPPointF at)
{
    FPolygonPts.push_back(at);
    FPolygonRect = UnionFloatRect(FPolygonRect, TFloatRect{at.X, at.Y, at.X, at.Y});
    RepaintArea(FPolygonRect);
}

void TRootGraph::FinishPoints()
{
    std::vector<TGPPointF> vertices = FPolygonPts;
    if (IsBezierTool(FGraphInsertType))
        vertices.resize(BezierPointCount(vertices.size()));
    else if (!vertices.empty())
        vertices.pop_back();  // the rubber point, a repeat of the double-clicked one
    const QString className = QLatin1String(RuleOf(FGraphInsertType).className);
    const TFloatRect area = FPolygonRect;
    ResetPoints();
    FState &= ~TRootGraphStates(rsInserting);
    Capture(false);
    RepaintArea(area);
    InsertPointGraph(className, vertices);
}

void TRootGraph::MouseMove(TShiftState shift, double x, double y)
{
    RequestCursor(crDefault);
    TGraph* captured = GetCapturedGraph();
    if (captured == this) {
        const TGPPointF at(float(SnapValue(x)), float(SnapValue(y)));
        if ((FState & GestureStates) && at != MovePos())
            UpdateFeedback(at);
        return;
    }
    TGraph* target = captured;
    if (!target) {
        TGraph* focused = Focused();
        if (IsOwnGraph(focused)) {
            const TGPPointF local = focused->ToGraphCoord(x, y);
            if (focused->CtrlHandleAtPoint(local.X, local.Y))
                target = focused;
        }
    }
    if (!target)
        if (TGraph* hit = GraphByPoint(x, y); IsOwnGraph(hit))
            target = hit;
    if (!target)
        return;
    const TGPPointF local = target->ToGraphCoord(x, y);
    target->MouseMove(shift, local.X, local.Y);
}

void TRootGraph::UpdateFeedback(TGPPointF at)
{
    const TFloatRect before = RubberBand();
    SetMovePos(at);
    switch (RuleOf(FGraphInsertType).gesture) {
    case Gesture::ClickedPoints:
        if (FPolygonPts.empty())
            return;
        FPolygonPts.back() = at;
        FPolygonRect = UnionFloatRect(FPolygonRect, TFloatRect{at.X, at.Y, at.X, at.Y});
        RepaintArea(FPolygonRect);
        break;
    case Gesture::Freehand: {
        // A freehand stroke keeps a point only every 20 screen pixels along one axis or the other.
        const double step = 20 * PixelSize();
        const TGPPointF last = FPolygonPts.empty() ? FStartPos : FPolygonPts.back();
        if (std::abs(double(at.X) - last.X) > step || std::abs(double(at.Y) - last.Y) > step)
            AddPolygonPoint(at);
        break;
    }
    case Gesture::GraphClass:
        if (FMoveGraph)
            PlaceInRubberBand(*FMoveGraph);
        RepaintArea(before);
        RepaintArea(RubberBand());
        break;
    default:
        RepaintArea(before);
        RepaintArea(RubberBand());
        break;
    }
}

void TRootGraph::MouseUp(TMouseButton button, TShiftState shift, double x, double y)
{
    if (button != mbLeft)
        return;
    TGraph* captured = GetCapturedGraph();
    if (captured != this) {
        TGraph* target = captured ? captured : GraphByPoint(x, y);
        if (IsOwnGraph(target)) {
            const TGPPointF local = target->ToGraphCoord(x, y);
            target->MouseUp(button, shift, local.X, local.Y);
        }
        return;
    }
    if (!CollectingPoints())
        FinishGesture();
}

void TRootGraph::FinishGesture()
{
    // A click without a drag stands for a half-inch square to the right of and below it.
    if (MovePos() == FStartPos) {
        const double half = ConvertUnitValue(Inch, GetDocumentUnit(), 0.5);
        SetMovePos(TGPPointF(float(FStartPos.X + half), float(FStartPos.Y + half)));
    }
    Capture(false);
    const ToolRule rule = RuleOf(FGraphInsertType);
    switch (rule.gesture) {
    case Gesture::Select:
        SelectInRubberBand();
        break;
    case Gesture::Line:
        InsertLine();
        break;
    case Gesture::Rectangle: {
        std::unique_ptr<TGraph> graph = FGraphInsertType == gtInsertBarcode ? NewBarcodeGraph()
                                                                            : CreateGraph(QLatin1String(rule.className));
        SaveUndoState();
        InsertNewGraph(graph.release());
        break;
    }
    case Gesture::Freehand: {
        const std::vector<TGPPointF> points = FPolygonPts;
        const TFloatRect area = FPolygonRect;
        ResetPoints();
        FState &= ~TRootGraphStates(rsInserting);
        RepaintArea(area);
        InsertPointGraph(QLatin1String(rule.className), points);
        break;
    }
    case Gesture::GraphClass: {
        TGraph* graph = FMoveGraph;
        FMoveGraph = nullptr;
        FState &= ~TRootGraphStates(rsInserting);
        if (graph) {
            PlaceInRubberBand(*graph);
            graph->SetDesignState(graph->DesignState() | dsFocused);
        }
        RepaintArea(RubberBand());
        if (graph)
            SendNotification(gnGraphInserted, {graph});
        break;
    }
    case Gesture::ClickedPoints:
    case Gesture::SnapPoint:
        break;
    }
}

void TRootGraph::SelectInRubberBand()
{
    const TFloatRect area = RubberBand();
    FState &= ~TRootGraphStates(rsSelecting);
    SendNotification(gnSelectInRect, {area.Left, area.Top, area.Right, area.Bottom});
    RepaintArea(area);
    if (Focused())
        SendNotification(gnFocusChanged);
}

// --- insertion

void TRootGraph::InsertLine()
{
    std::unique_ptr<TGraph> made = CreateGraph(QStringLiteral("TLine"));
    SaveUndoState();
    TGraph* line = made.release();
    AddGraph(line);
    line->SetGraphBounds(false, FStartPos.X, FStartPos.Y, line->Width(), line->Height(), 0);
    if (TCtrlHandle* end = line->CtrlHandleByName(QStringLiteral("end"))) {
        end->SetPointMovePos(line->FromGraphCoord(end->X(), end->Y()));
        const TGPPointF local = line->ToGraphCoord(MovePos().X, MovePos().Y);
        line->MoveCtrlHandle(end, local.X, local.Y);
        // An end drawn onto a snap point docks there, as when it is dragged there.
        line->SendNotification(gnConnectHandle, {end});
    }
    line->SetDesignState(line->DesignState() | dsFocused);
    FState &= ~TRootGraphStates(rsInserting);
    RepaintArea(RubberBand());
    SendNotification(gnGraphInserted, {line});
}

void TRootGraph::InsertNewGraph(TGraph* graph)
{
    if (!graph)
        return;
    AddGraph(graph);
    PlaceInRubberBand(*graph);
    graph->SetDesignState(graph->DesignState() | dsFocused);
    graph->Border()->SetWidth(ConvertUnitValue(Pixel, GetDocumentUnit(), 1));
    FState &= ~TRootGraphStates(rsInserting);
    RepaintArea(RubberBand());
    SendNotification(gnGraphInserted, {graph});
}

TGraph* TRootGraph::InsertPointGraph(const QString& className, const std::vector<TGPPointF>& points)
{
    // Fewer than two points make no visible shape.
    if (points.size() < 2)
        return nullptr;
    std::unique_ptr<TGraph> made = CreateGraph(className);
    SaveUndoState();
    TGraph* graph = made.release();
    AddGraph(graph);
    const TFloatRect bounds = PointsBounds(points);
    const double least = ConvertUnitValue(Pixel, GetDocumentUnit(), 1);
    graph->SetGraphBounds(false, bounds.Left, bounds.Top, std::max(bounds.Width(), least),
                          std::max(bounds.Height(), least), 0);
    for (const TGPPointF& p : points)
        graph->CtrlHandles()->AddVertex(p.X - bounds.Left, p.Y - bounds.Top);
    graph->FitBoundsToHandles();
    graph->SetEditMode(EditMode());
    graph->SetDesignState(graph->DesignState() | dsFocused);
    graph->Repaint();
    SendNotification(gnGraphInserted, {graph});
    return graph;
}

std::unique_ptr<TGraph> TRootGraph::NewBarcodeGraph()
{
    // The barcode graph has a constructor for the insertion tool that sets up a symbology with
    // its sample code; the document names the symbology of new barcodes.
    const TDocument* document = GetDocument();
    const barcode::TBarcodeSymbology symbology = document ? document->NewBarcodeSymbology() : barcode::bsCode39;
    const QMetaObject* meta = platform::GetClass(QStringLiteral("TBarcodeGraph"));
    platform::TComponent* owner = nullptr;
    QObject* made = meta ? meta->newInstance(Q_ARG(platform::TComponent*, owner),
                                             Q_ARG(barcode::TBarcodeSymbology, symbology))
                         : nullptr;
    std::unique_ptr<QObject> owned(made);
    if (!qobject_cast<TGraph*>(made))
        throw EDocumentError(QStringLiteral("No barcode graph can be made for a symbology"),
                             platform::ErrorKind::Internal);
    owned.release();
    return std::unique_ptr<TGraph>(static_cast<TGraph*>(made));
}

// --- the gesture's rectangle and points

TFloatRect TRootGraph::RubberBand() const
{
    return NormalizedFloatRect(FStartPos.X, FStartPos.Y, MovePos().X, MovePos().Y);
}

TFloatRect TRootGraph::InsertRect() const
{
    // A drag along one axis only still makes the graph where it was drawn, one screen pixel
    // thin, rather than a size no graph accepts.
    TFloatRect r = RubberBand();
    const double least = ConvertUnitValue(Pixel, GetDocumentUnit(), 1);
    if (r.Width() == 0)
        r.Right = r.Left + least;
    if (r.Height() == 0)
        r.Bottom = r.Top + least;
    return r;
}

void TRootGraph::PlaceInRubberBand(TGraph& graph)
{
    const TFloatRect r = InsertRect();
    graph.SetGraphBounds(false, r.Left, r.Top, r.Width(), r.Height(), 0);
}

void TRootGraph::Capture(bool on)
{
    FDesignState.setFlag(dsCaptureMouse, on);
}

void TRootGraph::ResetPoints()
{
    FPolygonPts.clear();
    FPolygonRect = {EmptyBoundsLimit, EmptyBoundsLimit, -EmptyBoundsLimit, -EmptyBoundsLimit};
}

// --- drawing

void TRootGraph::Draw(TGPGraphics* g)
{
    DrawBackGraph(g);
    DrawWithin(g, FDrawArea);
    SendNotification(gnDrawSelectionFrames, {g});
    if (TGraph* focused = Focused(); IsOwnGraph(focused))
        focused->DrawDesignFrame(g);
    DrawFeedback(g);
}

void TRootGraph::DrawBackGraph(TGPGraphics* g)
{
    if (!FBackGraph)
        return;
    FBackGraph->PlaceOutsideTree(Width(), Height());
    FBackGraph->Draw(g);
}

void TRootGraph::DrawFeedback(TGPGraphics* g)
{
    if (!(FState & GestureStates))
        return;
    TGPPen pen(MakeColor(0x99, 0, 0, 0xFF), float(PixelSize()));
    pen.SetDashStyle(DashStyleDot);
    const TGPRectF band = CornersToGPRectF(FStartPos.X, FStartPos.Y, MovePos().X, MovePos().Y);
    if (FState.testFlag(rsSelecting)) {
        g->DrawRectangle(&pen, band);
        return;
    }
    const TGPPointF* points = FPolygonPts.data();
    const int count = int(FPolygonPts.size());
    switch (FGraphInsertType) {
    case gtSelect:
    case gtInsertSnapPoint:
        break;
    case gtInsertLine:
        g->DrawLine(&pen, FStartPos, MovePos());
        break;
    case gtInsertEllipse:
        g->DrawEllipse(&pen, band);
        break;
    case gtInsertPolygon:
        if (count > 1)
            g->DrawPolygon(&pen, points, count);
        break;
    case gtInsertPolyline:
        if (count > 1)
            g->DrawLines(&pen, points, count);
        break;
    case gtInsertSpline:
    case gtInsertFillSpline:
        if (count < 2)
            break;
        if (FGraphInsertType == gtInsertFillSpline)
            g->DrawClosedCurve(&pen, points, count, 0.5f);
        else
            g->DrawCurve(&pen, points, count, 0.5f);
        break;
    case gtInsertBezier:
    case gtInsertFillBezier: {
        if (count > 1)
            g->DrawLines(&pen, points, count);
        const int curve = int(BezierPointCount(FPolygonPts.size()));
        if (curve == 0)
            break;
        TGPGraphicsPath path;
        path.AddBeziers(points, curve);
        if (FGraphInsertType == gtInsertFillBezier)
            path.CloseFigure();
        g->DrawPath(&pen, &path);
        break;
    }
    default:
        g->DrawRectangle(&pen, band);
        break;
    }
}

}  // namespace document
