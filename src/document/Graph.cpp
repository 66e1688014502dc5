#include "document/Graph.h"

#include "document/Document.h"
#include "document/DocumentError.h"
#include "document/GraphicsHelpers.h"
#include "document/HandleKinds.h"
#include "document/PanelRanges.h"
#include "document/RootGraph.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/text/NumberText.h"

#include <QHash>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace document {

using namespace platform::gdiplus;

namespace {

double g_pixelSize = 0;
float g_gridSnapStep = 0;

constexpr double NoBoundsYet = 268435455;

// Which design state an edit mode needs, and which handles it enables and disables. Every mode
// names the same kinds, so the handles end the same whatever modes came before the last.
struct EditModeRule {
    TDesignState needs = dsCanResize;
    std::vector<THandleKind> enabled;
    std::vector<THandleKind> disabled;
};

const EditModeRule& EditModeRuleOf(TGraphEditMode mode)
{
    static const std::vector<THandleKind> resize = {pkLeft,    pkRight,    pkTop,        pkBottom,
                                                    pkLeftTop, pkRightTop, pkLeftBottom, pkRightBottom};
    static const std::vector<THandleKind> sides = {pkLeft, pkRight, pkTop, pkBottom};
    static const std::vector<THandleKind> corners = {pkLeftTop, pkRightTop, pkLeftBottom, pkRightBottom};
    static const std::vector<THandleKind> rotateCorners = {pkRotateLeftTop, pkRotateRightTop, pkRotateRightBottom,
                                                           pkRotateLeftBottom};
    const auto join = [](std::initializer_list<const std::vector<THandleKind>*> parts,
                         std::initializer_list<THandleKind> more) {
        std::vector<THandleKind> kinds;
        for (const auto* part : parts)
            kinds.insert(kinds.end(), part->begin(), part->end());
        kinds.insert(kinds.end(), more);
        return kinds;
    };
    static const EditModeRule resizing{dsCanResize, resize, join({&rotateCorners}, {pkRotate, pkRotateCenter, pkFreeHandle})};
    static const EditModeRule rotating{dsCanRotate, join({&sides, &rotateCorners}, {pkRotateCenter}),
                                       join({&corners}, {pkRotate, pkFreeHandle})};
    static const EditModeRule segments{dsCanEditSegment, {pkFreeHandle},
                                       join({&resize, &rotateCorners}, {pkRotate, pkRotateCenter})};
    static const EditModeRule both{dsCanResize, join({&resize}, {pkRotate, pkRotateCenter}),
                                   join({&rotateCorners}, {pkFreeHandle})};
    static const EditModeRule none;
    switch (mode) {
    case emResize:
        return resizing;
    case emRotate:
        return rotating;
    case emSegment:
        return segments;
    case emResizeAndRotate:
        return both;
    }
    return none;
}

TGPPointF Rotated(double x, double y, double degrees)
{
    const double radians = qDegreesToRadians(degrees);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {float(x * c - y * s), float(x * s + y * c)};
}

}  // namespace

double PixelSize()
{
    return g_pixelSize;
}

void SetPixelSize(double value)
{
    g_pixelSize = value;
}

float GridSnapStep()
{
    return g_gridSnapStep;
}

void SetGridSnapStep(float value)
{
    g_gridSnapStep = value;
}

TGraph::TGraph(platform::TComponent* owner) : TGraph(owner, true) {}

TGraph::TGraph(platform::TComponent* owner, bool createHandles)
    : TComponent(owner),
      FGraphName(ClassName()),
      FFill(new TFillStyle(this)),
      FBorder(new TBorderStyle(this)),
      FHandles(new TCtrlHandles(this))
{
    FBorder->SetWidth(0.01);
    if (createHandles)
        FHandles->SetDefaultHandles([this] {
            CreateDefaultHandles();
            if (FDefaultHandlesMode)
                EnableHandlesFor(*FDefaultHandlesMode);
        });
    FDesignState |= dsCanResize | dsCanRotate;
}

TGraph::~TGraph()
{
    DetachFromParent();
    // The children go first to last, each at the head of both lists of children it is in, so
    // that no removal moves the rest of a long list: the graph's parts, its handles among them,
    // go behind its child graphs first.
    MovePartsBehindChildGraphs();
    const std::vector<TGraph*> children = std::exchange(FGraphs, {});
    for (TGraph* child : children) {
        child->FParent = nullptr;
        delete child;
    }
    delete FHandles;
    FHandles = nullptr;
}

void TGraph::MovePartsBehindChildGraphs()
{
    if (FGraphs.empty())
        return;
    const QObjectList objects = children();
    for (QObject* object : objects) {
        const auto* graph = qobject_cast<const TGraph*>(object);
        if (graph && graph->FParent == this)
            continue;
        object->setParent(nullptr);
        object->setParent(this);
    }
}

void TGraph::CreateDefaultHandles()
{
    // The eight resize points clockwise from the top left, the four rotate corners, the rotate
    // point above the top edge and the rotation centre, in the 1 × 1 frame of a new graph.
    FHandles->Add(QStringLiteral("lefttop"), pkLeftTop, 0, 0);
    FHandles->Add(QStringLiteral("top"), pkTop, 0.5, 0);
    FHandles->Add(QStringLiteral("righttop"), pkRightTop, 1, 0);
    FHandles->Add(QStringLiteral("right"), pkRight, 1, 0.5);
    FHandles->Add(QStringLiteral("rightbottom"), pkRightBottom, 1, 1);
    FHandles->Add(QStringLiteral("bottom"), pkBottom, 0.5, 1);
    FHandles->Add(QStringLiteral("leftbottom"), pkLeftBottom, 0, 1);
    FHandles->Add(QStringLiteral("left"), pkLeft, 0, 0.5);
    const struct {
        THandleKind kind;
        double x, y;
    } corners[] = {{pkRotateLeftTop, 0, 0}, {pkRotateRightTop, 1, 0}, {pkRotateRightBottom, 1, 1}, {pkRotateLeftBottom, 0, 1}};
    for (const auto& corner : corners) {
        TCtrlHandle* handle = FHandles->Add();
        handle->SetKind(corner.kind);
        handle->SetX(corner.x);
        handle->SetY(corner.y);
    }
    FHandles->Add(QStringLiteral("rotate"), pkRotate, 0.5, -0.2, paTop);
    FHandles->Add(QStringLiteral("rotatecenter"), pkRotateCenter, 0.5, 0.5);
}

// --- stored properties

void TGraph::SetLocked(bool value)
{
    SaveUndoState();
    FLocked = value;
}

void TGraph::SetAngle(quint16 value)
{
    if (IsLoading())
        FAngle = value % 360;
    else
        SetGraphBounds(true, FLeft, FTop, FWidth, FHeight, value);
}

void TGraph::SetLeft(double value)
{
    if (IsLoading())
        FLeft = value;
    else
        SetGraphBounds(true, value, FTop, FWidth, FHeight, FAngle);
}

void TGraph::SetTop(double value)
{
    if (IsLoading())
        FTop = value;
    else
        SetGraphBounds(true, FLeft, value, FWidth, FHeight, FAngle);
}

void TGraph::SetWidth(double value)
{
    if (IsLoading())
        FWidth = value;
    else
        SetGraphBounds(true, FLeft, FTop, value, FHeight, FAngle);
}

void TGraph::SetHeight(double value)
{
    if (IsLoading())
        FHeight = value;
    else
        SetGraphBounds(true, FLeft, FTop, FWidth, value, FAngle);
}

void TGraph::BoundLengthsRead(double divisor)
{
    const auto bound = [divisor](double value, const TPanelRange& range) {
        return platform::BoundedNumber(value, range.Lowest * divisor, range.Highest * divisor);
    };
    // The pointer also moves a graph over the label's left or top edge, and a label is read as
    // it was written: a position is bounded by the panel's largest on either side.
    const auto place = [&](double value) {
        return std::isnan(value) ? PositionRange.Lowest : bound(value, {-PositionRange.Highest, PositionRange.Highest});
    };
    FLeft = place(FLeft);
    FTop = place(FTop);
    FWidth = bound(FWidth, SizeRange);
    FHeight = bound(FHeight, SizeRange);
    // A border of no width (the thinnest line a device draws) is stored as well.
    FBorder->SetWidth(bound(FBorder->Width(), {0, BorderWidthRange.Highest}));
    FFill->SetGradientAngle(platform::BoundedNumber(FFill->GradientAngle(), AngleRange.Lowest, AngleRange.Highest));
    for (TGraph* child : FGraphs)
        child->BoundLengthsRead(divisor);
}

void TGraph::SetBounds(const TFloatRect& value)
{
    SetGraphBounds(false, value.Left, value.Top, FWidth, FHeight, FAngle);
    SetGraphBounds(true, FLeft, FTop, value.Width(), value.Height(), FAngle);
}

void TGraph::SetDesignState(TDesignStates value)
{
    FDesignState = value;
    const bool designMode = value.testFlag(dsDesignMode);
    for (TGraph* child : FGraphs) {
        TDesignStates states = child->FDesignState;
        states.setFlag(dsDesignMode, designMode);
        child->SetDesignState(states);
    }
}

void TGraph::SetStoredDesignState(TDesignStates value)
{
    SetDesignState((value & ~SessionStates) | (FDesignState & SessionStates));
}

void TGraph::AddDesignStateToAll(TDesignStates value)
{
    SetDesignState(FDesignState | value);
    for (TGraph* child : FGraphs)
        child->SetDesignState(child->FDesignState | value);
}

void TGraph::RemoveDesignStateToAll(TDesignStates value)
{
    SetDesignState(FDesignState & ~value);
    for (TGraph* child : FGraphs)
        child->SetDesignState(child->FDesignState & ~value);
}

void TGraph::SetEditMode(TGraphEditMode value)
{
    if (FDesignState.testFlag(EditModeRuleOf(value).needs)) {
        // Handles not made yet take the mode when they are made.
        if (FHandles->InitialItemsPending())
            FDefaultHandlesMode = value;
        else
            EnableHandlesFor(value);
        FEditMode = value;
    }
    for (TGraph* child : FGraphs)
        child->SetEditMode(value);
}

void TGraph::EnableHandlesFor(TGraphEditMode mode)
{
    const EditModeRule& rule = EditModeRuleOf(mode);
    for (int i = 0; i < FHandles->Count(); ++i) {
        TCtrlHandle* handle = FHandles->Items(i);
        const auto has = [&](const std::vector<THandleKind>& kinds) {
            return std::find(kinds.begin(), kinds.end(), handle->Kind()) != kinds.end();
        };
        if (has(rule.enabled))
            handle->SetEnabled(true);
        else if (has(rule.disabled))
            handle->SetEnabled(false);
    }
}

void TGraph::SetSnapToGrid(bool value)
{
    FSnapToGrid = value;
    for (TGraph* child : FGraphs)
        child->SetSnapToGrid(value);
}

void TGraph::SetShowSnapPoint(bool value)
{
    FShowSnapPoint = value;
    for (TGraph* child : FGraphs)
        child->SetShowSnapPoint(value);
}

// --- the tree

std::unique_ptr<TGraph> TGraph::CreateGraph(const QString& className)
{
    std::unique_ptr<platform::TComponent> made(platform::CreateComponent(className, nullptr));
    if (!qobject_cast<TGraph*>(made.get()))
        throw EDocumentError(QStringLiteral("The class %1 is no graph class").arg(className),
                             platform::ErrorKind::Internal);
    return std::unique_ptr<TGraph>(static_cast<TGraph*>(made.release()));
}

TGraph* TGraph::Graph(int index) const
{
    return index >= 0 && index < GraphCount() ? FGraphs[std::size_t(index)] : nullptr;
}

int TGraph::GraphIndex(const TGraph* graph) const
{
    const auto found = std::find(FGraphs.begin(), FGraphs.end(), graph);
    return found == FGraphs.end() ? -1 : int(found - FGraphs.begin());
}

void TGraph::AddGraph(TGraph* graph)
{
    if (!graph)
        return;
    if (graph == this || graph->IsAncestorOf(*this))
        throw EDocumentError(QStringLiteral("A graph cannot be placed inside itself"), platform::ErrorKind::Internal);
    graph->DetachFromParent();
    if (InDesignMode())
        graph->SetDesignState(graph->FDesignState | dsDesignMode);
    graph->SetSnapToGrid(FSnapToGrid);
    graph->SetEditMode(FEditMode);
    FGraphs.push_back(graph);
    graph->FParent = this;
    graph->setParent(this);
}

std::unique_ptr<TGraph> TGraph::RemoveGraph(TGraph* graph)
{
    if (!graph || graph->FParent != this)
        return nullptr;
    graph->DetachFromParent();
    return std::unique_ptr<TGraph>(graph);
}

void TGraph::DetachFromParent()
{
    if (!FParent)
        return;
    auto& siblings = FParent->FGraphs;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    FParent = nullptr;
    setParent(nullptr);
}

bool TGraph::IsAncestorOf(const TGraph& graph) const
{
    for (const TGraph* g = graph.FParent; g; g = g->FParent)
        if (g == this)
            return true;
    return false;
}

TGraph* TGraph::TopGraph()
{
    TGraph* top = this;
    while (top->FParent)
        top = top->FParent;
    return top;
}

TRootGraph* TGraph::GetRootGraph() const
{
    const TGraph* top = this;
    while (top->FParent)
        top = top->FParent;
    return qobject_cast<TRootGraph*>(const_cast<TGraph*>(top));
}

TDocument* TGraph::GetDocument() const
{
    const TRootGraph* root = GetRootGraph();
    return root ? qobject_cast<TDocument*>(root->Owner()) : nullptr;
}

TUnitType TGraph::GetDocumentUnit() const
{
    const TDocument* document = GetDocument();
    return document ? document->UnitType() : Inch;
}

TGraph* TGraph::FindGraphByName(const QString& name)
{
    if (Name().compare(name, Qt::CaseInsensitive) == 0 || FGraphName.compare(name, Qt::CaseInsensitive) == 0)
        return this;
    for (TGraph* child : FGraphs)
        if (TGraph* found = child->FindGraphByName(name))
            return found;
    return nullptr;
}

TGraph* TGraph::GraphByName(const QString& name)
{
    const TNotificationResult result = QueryNotification(gnFindByName, {name});
    return result.empty() ? nullptr : NotificationParam<TGraph*>(result, 0);
}

void TGraph::GetAllChildDataGraphs(TGraphList& list) const
{
    for (TGraph* child : FGraphs) {
        if (!child->FGraphs.empty())
            child->GetAllChildDataGraphs(list);
        else if (child->IsKindOf("TDataGraph"))
            list.push_back(child);
    }
}

TGraph* TGraph::GetCapturedGraph()
{
    for (TGraph* child : FGraphs)
        if (TGraph* captured = child->GetCapturedGraph())
            return captured;
    return FDesignState.testFlag(dsCaptureMouse) ? this : nullptr;
}

TGraph* TGraph::Focused()
{
    const TNotificationResult result = QueryNotification(gnGetFocused);
    return result.empty() ? nullptr : NotificationParam<TGraph*>(result, 0);
}

bool TGraph::IsKindOf(const char* className) const
{
    for (const QMetaObject* meta = metaObject(); meta; meta = meta->superClass())
        if (platform::StreamClassName(*meta) == QLatin1String(className))
            return true;
    return false;
}

// --- handles

TCtrlHandle* TGraph::CtrlHandleByName(const QString& name) const
{
    // Every render asks each graph for its rotate handle: no handle spells out its name for it.
    for (int i = 0; i < FHandles->Count(); ++i)
        if (FHandles->Items(i)->IsNamed(name))
            return FHandles->Items(i);
    return nullptr;
}

double TGraph::GetCtrlHandleX(const QString& name) const
{
    const TCtrlHandle* handle = CtrlHandleByName(name);
    return handle ? handle->X() : 0;
}

double TGraph::GetCtrlHandleY(const QString& name) const
{
    const TCtrlHandle* handle = CtrlHandleByName(name);
    return handle ? handle->Y() : 0;
}

TCtrlHandle* TGraph::CtrlHandleByKind(THandleKind kind) const
{
    for (int i = FHandles->Count() - 1; i >= 0; --i)
        if (FHandles->Items(i)->Kind() == kind)
            return FHandles->Items(i);
    return nullptr;
}

TCtrlHandle* TGraph::HandleAtPoint(double x, double y, bool skipSnapHandles)
{
    for (int i = FHandles->Count() - 1; i >= 0; --i) {
        TCtrlHandle* handle = FHandles->Items(i);
        if (!handle->Enabled() || (skipSnapHandles && IsSnapKind(handle->Kind())))
            continue;
        const TNotificationResult result = QueryNotification(gnGetHandleRect, {this, handle});
        if (result.size() < 4)
            continue;
        const TFloatRect r{NotificationParam<double>(result, 0), NotificationParam<double>(result, 1),
                           NotificationParam<double>(result, 2), NotificationParam<double>(result, 3)};
        if (x > r.Left && x < r.Right && y > r.Top && y < r.Bottom)
            return handle;
    }
    return nullptr;
}

TCtrlHandle* TGraph::CtrlHandleAtPoint(double x, double y)
{
    return HandleAtPoint(x, y, false);
}

TCtrlHandle* TGraph::EditHandleAtPoint(double x, double y)
{
    return HandleAtPoint(x, y, true);
}

void TGraph::ResolveLinks()
{
    TGraph* scope = this;
    std::function<void(TGraph&)> resolve = [&](TGraph& graph) {
        graph.ResolveOwnLinks(scope);
        for (TGraph* child : graph.FGraphs)
            resolve(*child);
    };
    resolve(*this);
}

void TGraph::ResolveCenterHandles()
{
    // Looked up by name once per handle: an index, so that a graph of many handles resolves in
    // proportion to them. Made only when a handle names a centre, which most graphs never do.
    QHash<QString, TCtrlHandle*> byFoldedName;
    for (int i = 0; i < FHandles->Count(); ++i) {
        TCtrlHandle* handle = FHandles->Items(i);
        const QString& name = handle->StoredCenterHandleName();
        if (name.isEmpty())
            continue;
        if (byFoldedName.isEmpty())
            for (int j = FHandles->Count() - 1; j >= 0; --j)  // the first handle of a name wins
                byFoldedName.insert(FHandles->Items(j)->Name().toCaseFolded(), FHandles->Items(j));
        handle->ResolveCenterHandle(name, byFoldedName.value(name.toCaseFolded()));
    }
}

void TGraph::ResolveOwnLinks(TGraph* scope)
{
    ResolveCenterHandles();
    for (int i = 0; i < FHandles->Count(); ++i) {
        TCtrlHandle* handle = FHandles->Items(i);
        handle->ResolveConnectedCtrlHandles(handle->StoredConnectionText(), scope);
        handle->SetPointMovePos(TGPPointF(float(handle->X()), float(handle->Y())));
    }
}

// --- coordinates

TGPPointF TGraph::ParentToLocal(double x, double y) const
{
    const double dx = float(x - FLeft);
    const double dy = float(y - FTop);
    return FAngle == 0 ? TGPPointF(float(dx), float(dy)) : Rotated(dx, dy, -double(FAngle));
}

TGPPointF TGraph::LocalToParent(double x, double y) const
{
    const TGPPointF turned = FAngle == 0 ? TGPPointF(float(x), float(y)) : Rotated(x, y, FAngle);
    return {float(turned.X + FLeft), float(turned.Y + FTop)};
}

TGPPointF TGraph::ToGraphCoord(double x, double y) const
{
    std::vector<const TGraph*> chain;
    for (const TGraph* g = this; g && !qobject_cast<const TRootGraph*>(g); g = g->FParent)
        chain.push_back(g);
    TGPPointF p{float(x), float(y)};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = (*it)->ParentToLocal(p.X, p.Y);
    return p;
}

TGPPointF TGraph::FromGraphCoord(double x, double y) const
{
    TGPPointF p{float(x), float(y)};
    for (const TGraph* g = this; g && !qobject_cast<const TRootGraph*>(g); g = g->FParent)
        p = g->LocalToParent(p.X, p.Y);
    return p;
}

double TGraph::SnapValue(double value) const
{
    const double step = g_gridSnapStep;
    if (!FSnapToGrid || step <= 0)
        return value;
    return step * std::nearbyint(value / step);
}

// --- requests to the tree

void TGraph::SendNotification(TGraphNotification code, const TNotificationParams& params)
{
    TNotificationResult result;
    PerformNotification(code, this, result, params);
}

TNotificationResult TGraph::QueryNotification(TGraphNotification code, const TNotificationParams& params)
{
    TNotificationResult result;
    PerformNotification(code, this, result, params);
    return result;
}

void TGraph::SaveUndoState()
{
    SendNotification(gnSaveUndoState);
}

void TGraph::Repaint()
{
    RepaintArea(GetRepaintRect());
}

void TGraph::RepaintArea(const TFloatRect& r)
{
    const TFloatRect area = InflateFloatRect(r, std::max(FBorder->Width(), 12 * g_pixelSize));
    SendNotification(gnRepaintRect, {area.Left, area.Top, area.Right, area.Bottom});
}

void TGraph::RequestCursor(int cursor)
{
    SendNotification(gnSetCursor, {double(cursor)});
}

TGPGraphics* TGraph::GetGraphics()
{
    const TNotificationResult result = QueryNotification(gnGetGraphics);
    return result.empty() ? nullptr : NotificationParam<TGPGraphics*>(result, 0);
}

// --- geometry

TFloatRect TGraph::GetBoundsRect() const
{
    TFloatRect r{NoBoundsYet, NoBoundsYet, -NoBoundsYet, -NoBoundsYet};
    const double corners[4][2] = {{0, 0}, {FWidth, 0}, {0, FHeight}, {FWidth, FHeight}};
    for (const auto& corner : corners) {
        const TGPPointF p = FromGraphCoord(corner[0], corner[1]);
        r.Left = std::min<double>(r.Left, p.X);
        r.Top = std::min<double>(r.Top, p.Y);
        r.Right = std::max<double>(r.Right, p.X);
        r.Bottom = std::max<double>(r.Bottom, p.Y);
    }
    return r;
}

TFloatRect TGraph::GetRepaintRect()
{
    TFloatRect r = InflateFloatRect(GetBoundsRect(), std::max(FBorder->Width(), 7 * g_pixelSize));
    for (TGraph* child : FGraphs)
        r = UnionFloatRect(r, child->GetRepaintRect());
    const auto include = [&](double x, double y) {
        const TGPPointF p = FromGraphCoord(x, y);
        r = UnionFloatRect(r, TFloatRect{p.X, p.Y, p.X, p.Y});
    };
    include(FRotateCenter.X, FRotateCenter.Y);
    if (const TCtrlHandle* rotate = CtrlHandleByName(QStringLiteral("rotate")); rotate && rotate->Enabled())
        include(rotate->X(), rotate->Y());
    return r;
}

bool TGraph::PtOnGraph(double x, double y)
{
    if (!FGraphs.empty()) {
        for (TGraph* child : FGraphs) {
            const TGPPointF local = child->ParentToLocal(x, y);
            if (child->PtOnGraph(local.X, local.Y))
                return true;
        }
        return false;
    }
    return x >= 0 && x <= FWidth && y >= 0 && y <= FHeight;
}

TGraph* TGraph::GraphByPoint(double x, double y)
{
    if (FLocked)
        return nullptr;
    for (auto it = FGraphs.rbegin(); it != FGraphs.rend(); ++it)
        if (TGraph* hit = (*it)->GraphByPoint(x, y))
            return hit;
    if (FGrouped)
        return nullptr;
    const TGPPointF local = ToGraphCoord(x, y);
    if ((IsFocused() || IsSelected()) && CtrlHandleAtPoint(local.X, local.Y))
        return this;
    if (local.X >= 0 && local.X <= FWidth && local.Y >= 0 && local.Y <= FHeight && PtOnGraph(local.X, local.Y))
        return this;
    return nullptr;
}

TGPSizeF TGraph::ConstrainSize(double width, double height) const
{
    return {float(width), float(height)};
}

void TGraph::AlignHandles(double newWidth, double newHeight)
{
    const bool scaleX = newWidth != FWidth && FWidth != 0;
    const bool scaleY = newHeight != FHeight && FHeight != 0;
    for (int i = 0; i < FHandles->Count(); ++i) {
        TCtrlHandle* handle = FHandles->Items(i);
        if (handle->DisableAlign())
            continue;
        const double scaledX = scaleX ? handle->X() * newWidth / FWidth : handle->X();
        const double scaledY = scaleY ? handle->Y() * newHeight / FHeight : handle->Y();
        const double shiftedX = scaleX ? handle->X() + (newWidth - FWidth) : handle->X();
        const double shiftedY = scaleY ? handle->Y() + (newHeight - FHeight) : handle->Y();
        double x = handle->X();
        double y = handle->Y();
        switch (handle->Align()) {
        case paScale:
            x = scaledX, y = scaledY;
            break;
        case paLeft:
            y = scaledY;
            break;
        case paTop:
            x = scaledX;
            break;
        case paRight:
            x = shiftedX, y = scaledY;
            break;
        case paBottom:
            x = scaledX, y = shiftedY;
            break;
        case paLeftTop:
        case paNone:
            break;
        case paLeftBottom:
            y = shiftedY;
            break;
        case paRightTop:
            x = shiftedX;
            break;
        case paRightBottom:
            x = shiftedX, y = shiftedY;
            break;
        }
        handle->SetX(x);
        handle->SetY(y);
    }
}

void TGraph::Aligning(double newWidth, double newHeight)
{
    if ((newWidth == FWidth && newHeight == FHeight) || FWidth == 0 || FHeight == 0)
        return;
    const double sx = newWidth / FWidth;
    const double sy = newHeight / FHeight;
    for (TGraph* child : FGraphs) {
        if (child->FGraphAlign != salScale)
            continue;
        const TGPPointF far = child->LocalToParent(child->FWidth, child->FHeight);
        child->SetGraphBounds(false, child->FLeft * sx, child->FTop * sy, child->FWidth, child->FHeight, child->FAngle);
        const TGPPointF size = child->ParentToLocal(far.X * sx, far.Y * sy);
        child->SetGraphBounds(false, child->FLeft, child->FTop, size.X, size.Y, child->FAngle);
    }
}

void TGraph::SetGraphBounds(bool repaint, double left, double top, double width, double height, double angle)
{
    if (!(width > 0) || !(height > 0) || !FParent || !std::isfinite(left) || !std::isfinite(top)
        || !std::isfinite(width) || !std::isfinite(height) || !std::isfinite(angle))
        return;
    const TGPSizeF size = ConstrainSize(width, height);
    const TFloatRect oldArea = repaint ? GetRepaintRect() : TFloatRect{};
    const TGPPointF centreBefore = LocalToParent(FRotateCenter.X, FRotateCenter.Y);
    const quint16 oldAngle = FAngle;
    AlignHandles(size.Width, size.Height);
    if (const TCtrlHandle* centre = CtrlHandleByKind(pkRotateCenter))
        FRotateCenter = TGPPointF(float(centre->X()), float(centre->Y()));
    Aligning(size.Width, size.Height);
    FLeft = left;
    FTop = top;
    FWidth = size.Width;
    FHeight = size.Height;
    const long long whole = std::llround(angle);
    FAngle = quint16(((whole % 360) + 360) % 360);
    if (FAngle != oldAngle) {
        const TGPPointF centreAfter = LocalToParent(FRotateCenter.X, FRotateCenter.Y);
        FLeft += double(centreBefore.X) - centreAfter.X;
        FTop += double(centreBefore.Y) - centreAfter.Y;
    }
    UpdateConnections(true);
    for (TGraph* child : FGraphs)
        child->SetGraphBounds(false, child->FLeft, child->FTop, child->FWidth, child->FHeight, child->FAngle);
    if (repaint) {
        RepaintArea(oldArea);
        Repaint();
    }
}

void TGraph::FitHandlesToBounds()
{
    // Handles the stream did not hold are the ones the constructor made in the 1 × 1 frame of a
    // new graph; the children keep the bounds they were read with.
    const double width = FWidth;
    const double height = FHeight;
    FWidth = 1;
    FHeight = 1;
    AlignHandles(width, height);
    FWidth = width;
    FHeight = height;
}

void TGraph::PlaceOutsideTree(double width, double height)
{
    if (!(width > 0) || !(height > 0))
        return;
    AlignHandles(width, height);
    Aligning(width, height);
    FLeft = 0;
    FTop = 0;
    FWidth = width;
    FHeight = height;
    FAngle = 0;
}

// --- drawing

void TGraph::Draw(TGPGraphics* g)
{
    DrawWithin(g, std::nullopt);
}

void TGraph::DrawWithin(TGPGraphics* g, const std::optional<TFloatRect>& area)
{
    const GraphicsState state = g->Save();
    g->TranslateTransform(float(FLeft), float(FTop));
    g->RotateTransform(FAngle);
    DrawGraph(g);
    if (InDesignMode() && FShowSnapPoint)
        DrawSnapMarks(g);
    // A text graph as first child is the caption of its group: it goes on top of the others.
    TGraph* caption = !FGraphs.empty() && FGraphs.front()->IsKindOf("TTextGraph") ? FGraphs.front() : nullptr;
    const auto shown = [&area](TGraph* child) { return !area || FloatRectsMeet(child->GetRepaintRect(), *area); };
    for (TGraph* child : FGraphs)
        if (child != caption && shown(child))
            child->Draw(g);
    if (caption && shown(caption))
        caption->Draw(g);
    g->Restore(state);
}

void TGraph::DrawSnapMarks(TGPGraphics* g)
{
    const float px = float(g_pixelSize);
    const TGPPen cross(MakeColor(255, 0, 0, 255), px);
    const TGPPen highlight(MakeColor(255, 255, 0, 0), 2 * px);
    for (int i = 0; i < FHandles->Count(); ++i) {
        const TCtrlHandle* handle = FHandles->Items(i);
        if (!handle->Enabled() || !IsSnapKind(handle->Kind()))
            continue;
        const float x = float(handle->X());
        const float y = float(handle->Y());
        g->DrawLine(&cross, x - 2 * px, y - 2 * px, x + 2 * px, y + 2 * px);
        g->DrawLine(&cross, x + 2 * px, y - 2 * px, x - 2 * px, y + 2 * px);
        if (!handle->SnapHighlight())
            continue;
        if (handle->Kind() == pkGraphSnapHandle)
            g->DrawRectangle(&highlight, 0, 0, float(FWidth), float(FHeight));
        else
            g->DrawRectangle(&highlight, x - 4 * px, y - 4 * px, 8 * px, 8 * px);
    }
}

void TGraph::DrawGraph(TGPGraphics*) {}

void TGraph::DrawGraphToPath(TGPGraphicsPath*) {}

void TGraph::SetLocalTransform(TGPGraphics* g) const
{
    std::vector<const TGraph*> chain;
    for (const TGraph* graph = this; graph && !qobject_cast<const TRootGraph*>(graph); graph = graph->FParent)
        chain.push_back(graph);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        g->TranslateTransform(float((*it)->FLeft), float((*it)->FTop));
        g->RotateTransform((*it)->FAngle);
    }
}

void TGraph::DrawDesignFrame(TGPGraphics* g)
{
    if (!InDesignMode())
        return;
    const GraphicsState state = g->Save();
    // The surface holds the document's frame here; the ancestors' and the graph's own steps
    // lead into the graph's frame.
    SetLocalTransform(g);
    TGPPen dotted(MakeColor(0x99, 0xC0, 0xC0, 0xC0), float(g_pixelSize));
    dotted.SetDashStyle(DashStyleDot);
    std::vector<TGPPointF> outline;
    for (int i = 0; i < FHandles->Count(); ++i) {
        const TCtrlHandle* handle = FHandles->Items(i);
        if (!IsRotateKind(handle->Kind()) && handle->Kind() < pkRotateCenter)
            outline.emplace_back(float(handle->X()), float(handle->Y()));
    }
    if (!outline.empty())
        g->DrawPolygon(&dotted, outline.data(), int(outline.size()));
    TCtrlHandle* rotate = CtrlHandleByName(QStringLiteral("rotate"));
    if (rotate && rotate->Enabled()) {
        if (const TDocument* document = GetDocument())
            rotate->SetY(ConvertUnitValue(Inch, document->UnitType(), -0.2));
        TGPPointF centre = FRotateCenter;
        if (const TCtrlHandle* centreHandle = CtrlHandleByKind(pkRotateCenter))
            centre = TGPPointF(float(centreHandle->X()), float(centreHandle->Y()));
        g->DrawLine(&dotted, centre.X, centre.Y, float(rotate->X()), float(rotate->Y()));
    }
    for (int i = FHandles->Count() - 1; i >= 0; --i) {
        TCtrlHandle* handle = FHandles->Items(i);
        if (handle->Enabled())
            SendNotification(gnDrawHandle, {g, this, handle->X(), handle->Y(), handle});
    }
    g->Restore(state);
}

// --- copying and units

void TGraph::CopyFrom(const TGraph& source)
{
    FBorder->Assign(*source.FBorder);
    FFill->Assign(*source.FFill);
    FLeft = source.FLeft;
    FTop = source.FTop;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    const auto isText = [](const TGraph* graph) { return graph && graph->IsKindOf("TTextGraph"); };
    TGraph* ownCaption = FGraphs.empty() ? nullptr : FGraphs.front();
    const TGraph* sourceCaption = source.FGraphs.empty() ? nullptr : source.FGraphs.front();
    if (isText(ownCaption) && isText(sourceCaption))
        ownCaption->CopyFrom(*sourceCaption);
    for (const TGraph* child : source.FGraphs) {
        if (isText(child))
            continue;
        auto* copy = qobject_cast<TGraph*>(platform::CreateComponent(*child->metaObject(), nullptr));
        if (!copy)
            throw EDocumentError(QStringLiteral("The graph class %1 cannot be copied").arg(child->ClassName()),
                                 platform::ErrorKind::Internal);
        AddGraph(copy);
        copy->CopyFrom(*child);
        copy->FLeft = child->FLeft;
        copy->FTop = child->FTop;
        copy->FWidth = child->FWidth;
        copy->FHeight = child->FHeight;
        copy->FGrouped = true;
    }
    FHandles->Clear();
    for (int i = 0; i < source.FHandles->Count(); ++i)
        FHandles->Add()->CopyFrom(*source.FHandles->Items(i));
    ResolveCenterHandles();
}

void TGraph::ChangeUnit(TUnitType srcUnit, TUnitType dstUnit)
{
    const auto convert = [&](double value) { return ConvertUnitValue(srcUnit, dstUnit, value); };
    for (int i = 0; i < FHandles->Count(); ++i) {
        TCtrlHandle* handle = FHandles->Items(i);
        handle->SetX(convert(handle->X()));
        handle->SetY(convert(handle->Y()));
    }
    FBorder->SetWidth(convert(FBorder->Width()));
    FLeft = convert(FLeft);
    FTop = convert(FTop);
    FWidth = convert(FWidth);
    FHeight = convert(FHeight);
    FRotateCenter = TGPPointF(float(convert(FRotateCenter.X)), float(convert(FRotateCenter.Y)));
    for (TGraph* child : FGraphs)
        child->ChangeUnit(srcUnit, dstUnit);
}

// --- notifications

void TGraph::PerformNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                                 const TNotificationParams& params)
{
    if (IsLoading())
        return;
    if (TRootGraph* root = GetRootGraph())
        root->PerformNotification(code, sender, result, params);
}

namespace {

// The notifications a graph of the tree answers. The others (repaint requests, the cursor, the
// undo snapshot, the editor's events) are the root's alone: walking the tree for them would make
// every placement of a graph cost a visit to every other.
bool ReachesEveryGraph(TGraphNotification code)
{
    switch (code) {
    case gnDeselectOthers:
    case gnFocusedToSelected:
    case gnSnapHighlight:
    case gnConnectHandle:
    case gnDisconnectHandle:
    case gnGetFocused:
    case gnSelectInRect:
    case gnDrawSelectionFrames:
    case gnMoveSelected:
    case gnFindByName:
    case gnResolveLinks:
    case gnCollectSelected:
        return true;
    default:
        return false;
    }
}

}  // namespace

void TGraph::HandleNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                                const TNotificationParams& params)
{
    result.clear();
    const bool other = sender != this;
    switch (code) {
    case gnDeselectOthers:
        if (other && IsPlainlySelectable() && (IsFocused() || IsSelected())) {
            SetDesignState(FDesignState & ~TDesignStates(dsFocused | dsSelected));
            Repaint();
        }
        break;
    case gnFocusedToSelected:
        if (IsPlainlySelectable() && IsFocused()) {
            SetDesignState((FDesignState & ~TDesignStates(dsFocused)) | dsSelected);
            Repaint();
        }
        break;
    case gnSnapHighlight:
    case gnConnectHandle: {
        TCtrlHandle* dragged = NotificationParam<TCtrlHandle*>(params, 0);
        if (!other || qobject_cast<TRootGraph*>(this) || !dragged || !dragged->Owner())
            break;
        const TGPPointF at = dragged->Owner()->FromGraphCoord(dragged->X(), dragged->Y());
        const TGPPointF local = ToGraphCoord(at.X, at.Y);
        TCtrlHandle* target = CtrlHandleAtPoint(local.X, local.Y);
        const bool isSnap = target && IsSnapKind(target->Kind());
        if (code == gnSnapHighlight) {
            if (isSnap && !target->ConnectedCtrlHandles().contains(dragged)) {
                if (!target->SnapHighlight() && !dragged->DockGraph()) {
                    target->SetSnapHighlight(true);
                    Repaint();
                }
                break;
            }
        } else if (isSnap && target->SnapHighlight()) {
            target->Connect(dragged);
            target->SetSnapHighlight(false);
            UpdateConnections(true);
            if (target->Kind() == pkGraphSnapHandle)
                Repaint();
            break;
        }
        bool cleared = false;
        for (int i = 0; i < FHandles->Count(); ++i) {
            if (FHandles->Items(i)->SnapHighlight()) {
                FHandles->Items(i)->SetSnapHighlight(false);
                cleared = true;
            }
        }
        if (code == gnConnectHandle && cleared && dragged->DockGraph() == this)
            dragged->SetDockGraph(nullptr);
        if (cleared)
            Repaint();
        break;
    }
    case gnDisconnectHandle: {
        TCtrlHandle* handle = NotificationParam<TCtrlHandle*>(params, 0);
        if (!other || !handle)
            break;
        for (int i = 0; i < FHandles->Count(); ++i) {
            TCtrlHandle* own = FHandles->Items(i);
            if (own->Disconnect(handle)) {
                own->SetSnapHighlight(false);
                handle->SetDockGraph(nullptr);
                Repaint();
                break;
            }
        }
        break;
    }
    case gnGetFocused:
        if (IsFocused() && IsPlainlySelectable())
            result = {this};
        break;
    case gnSelectInRect: {
        const TFloatRect area{NotificationParam<double>(params, 0), NotificationParam<double>(params, 1),
                              NotificationParam<double>(params, 2), NotificationParam<double>(params, 3)};
        const TFloatRect bounds = GetBoundsRect();
        if (IsPlainlySelectable() && !qobject_cast<TRootGraph*>(this) && bounds.Left >= area.Left
            && bounds.Top >= area.Top && bounds.Right <= area.Right && bounds.Bottom <= area.Bottom) {
            SendNotification(gnFocusedToSelected);
            SetDesignState(FDesignState | dsFocused);
            Repaint();
        }
        break;
    }
    case gnDrawSelectionFrames:
        if (IsSelected() && IsPlainlySelectable())
            if (TGPGraphics* g = NotificationParam<TGPGraphics*>(params, 0))
                DrawDesignFrame(g);
        break;
    case gnMoveSelected:
        if (IsSelected())
            SetGraphBounds(true, SnapValue(FLeft + NotificationParam<double>(params, 0)),
                           SnapValue(FTop + NotificationParam<double>(params, 1)), FWidth, FHeight, FAngle);
        break;
    case gnFindByName: {
        const QString name = NotificationParam<QString>(params, 0);
        if (Name().compare(name, Qt::CaseInsensitive) == 0 || FGraphName.compare(name, Qt::CaseInsensitive) == 0) {
            result = {this};
            return;
        }
        break;
    }
    case gnResolveLinks:
        ResolveOwnLinks(TopGraph());
        break;
    case gnCollectSelected:
        if (!FLocked && (IsSelected() || IsFocused()))
            if (TGraphList* list = NotificationParam<TGraphList*>(params, 0))
                list->push_back(this);
        break;
    default:
        break;
    }
    if (!ReachesEveryGraph(code))
        return;
    for (TGraph* child : std::vector<TGraph*>(FGraphs)) {
        TNotificationResult childResult;
        child->HandleNotification(code, sender, childResult, params);
        if (result.empty() && !childResult.empty()) {
            result = childResult;
            if (code == gnFindByName)
                return;
        }
    }
}

// --- streaming

void TGraph::GetChildren(const std::function<void(platform::TComponent*)>& proc, const platform::TComponent* root) const
{
    TComponent::GetChildren(proc, root);
    for (TGraph* child : FGraphs)
        proc(child);
}

platform::TComponent* TGraph::GetParentComponent() const
{
    return FParent;
}

void TGraph::SetParentComponent(platform::TComponent* parent)
{
    DetachFromParent();
    if (auto* document = qobject_cast<TDocument*>(parent)) {
        auto* root = qobject_cast<TRootGraph*>(this);
        if (!root)
            throw EDocumentError(QStringLiteral("A document holds one root graph, not a %1").arg(ClassName()));
        document->TakeRootFromStream(root);
        return;
    }
    auto* graph = qobject_cast<TGraph*>(parent);
    if (!graph || !graph->AcceptsChildren() || qobject_cast<TRootGraph*>(this))
        throw EDocumentError(QStringLiteral("A %1 cannot stand inside a %2")
                                 .arg(ClassName(), parent ? parent->ClassName() : QStringLiteral("nothing")));
    graph->AddGraph(this);
}

void TGraph::Loaded()
{
    TComponent::Loaded();
    if (!FHandles->ReadFromStream())
        FitHandlesToBounds();
    // The rotation centre is not stored; its handle is. A graph read from a label, the clipboard
    // or an undo step turns about that handle, as it did before, not about the new graph's point.
    if (const TCtrlHandle* centre = CtrlHandleByKind(pkRotateCenter))
        FRotateCenter = TGPPointF(float(centre->X()), float(centre->Y()));
    // The top of what was read (a document's root, a pasted graph) links its subtree.
    if (!FParent)
        ResolveLinks();
}

}  // namespace document
