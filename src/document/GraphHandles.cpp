// Dragging handles, fitting a graph to its handles and keeping docked handles on their snap points.
#include "document/Graph.h"

#include "document/HandleKinds.h"

#include <QScopedValueRollback>
#include <QtMath>

#include <cmath>
#include <limits>

namespace document {

using platform::gdiplus::TGPPointF;

namespace {

double Distance(TGPPointF a, TGPPointF b)
{
    return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

TGPPointF Position(const TCtrlHandle& handle)
{
    return {float(handle.X()), float(handle.Y())};
}

void Place(TCtrlHandle& handle, TGPPointF p)
{
    handle.SetX(p.X);
    handle.SetY(p.Y);
}

// Which edges a resize handle moves: -1 the left (top) edge, +1 the right (bottom) edge, 0 none.
struct ResizeEdges {
    int x;
    int y;
};

ResizeEdges EdgesOf(THandleKind kind)
{
    switch (kind) {
    case pkLeft:
        return {-1, 0};
    case pkRight:
        return {1, 0};
    case pkTop:
        return {0, -1};
    case pkBottom:
        return {0, 1};
    case pkLeftTop:
        return {-1, -1};
    case pkRightTop:
        return {1, -1};
    case pkLeftBottom:
        return {-1, 1};
    default:  // pkRightBottom
        return {1, 1};
    }
}

}  // namespace

double TGraph::PointAngle(TGPPointF p1, TGPPointF p2)
{
    const double dx = double(p1.X) - p2.X;
    const double dy = double(p1.Y) - p2.Y;
    if (dx == 0 && dy == 0)
        return 0;
    const double degrees = qRadiansToDegrees(std::atan2(dy, dx));
    return degrees < 0 ? degrees + 360 : degrees;
}

TGPPointF TGraph::HandleTarget(const TCtrlHandle& handle, double x, double y) const
{
    if (IsRotateKind(handle.Kind()))
        return {float(x), float(y)};
    return {float(SnapValue(x)), float(SnapValue(y))};
}

void TGraph::MoveCtrlHandle(TCtrlHandle* handle, double x, double y)
{
    if (!handle)
        return;
    const TGPPointF target = HandleTarget(*handle, x, y);
    if (target == Position(*handle))
        return;
    const THandleKind kind = handle->Kind();
    if (IsRotateKind(kind))
        RotateByHandle(*handle, target.X, target.Y);
    else if (kind == pkRotateCenter)
        MoveRotateCenter(*handle, target.X, target.Y);
    else if (kind == pkFreeHandle || kind == pkCtrlHandle)
        MoveFreeHandle(*handle, target.X, target.Y);
    else if (IsTurnAndStretchKind(kind))
        TurnAndStretch(*handle, target.X, target.Y);
    else if (IsResizeKind(kind))
        ResizeByHandle(*handle, target.X, target.Y);
    if (handle->Style().testFlag(psConnect))
        SendNotification(gnSnapHighlight, {handle});
}

void TGraph::RotateByHandle(const TCtrlHandle& handle, double x, double y)
{
    // The turn is the angle between where the handle is and where the pointer is, both seen
    // from the rotation centre; atan2 holds for every direction, straight up and down included.
    const double cx = FRotateCenter.X;
    const double cy = FRotateCenter.Y;
    if (x == cx && y == cy)
        return;
    const double turn = std::atan2(y - cy, x - cx) - std::atan2(handle.Y() - cy, handle.X() - cx);
    SetGraphBounds(true, FLeft, FTop, FWidth, FHeight, FAngle + qRadiansToDegrees(turn));
}

void TGraph::MoveRotateCenter(TCtrlHandle& handle, double x, double y)
{
    FRotateCenter = TGPPointF(float(FRotateCenter.X + (x - handle.X())), float(FRotateCenter.Y + (y - handle.Y())));
    Place(handle, FRotateCenter);
    Repaint();
}

bool TGraph::FreeHandleTarget(const TCtrlHandle& handle, double x, double y, bool checkRange, TGPPointF& target) const
{
    switch (handle.MoveStyle()) {
    case msFree:
        target = TGPPointF(float(x), float(y));
        return true;
    case msVertical:
        target = TGPPointF(float(handle.X()), float(y));
        return !checkRange || (y > 0 && y < FHeight);
    case msHorizontal:
        target = TGPPointF(float(x), float(handle.Y()));
        return !checkRange || (x > 0 && x < FWidth);
    case msEllipse: {
        // On the circle about the centre handle through the handle's present position.
        const TCtrlHandle* centre = handle.CenterHandle();
        if (!centre)
            return false;
        const TGPPointF c = Position(*centre);
        const double radius = Distance(Position(handle), c);
        const double length = Distance(TGPPointF(float(x), float(y)), c);
        if (length == 0)
            return false;
        target = TGPPointF(float(c.X + (x - c.X) * radius / length), float(c.Y + (y - c.Y) * radius / length));
        return true;
    }
    }
    return false;
}

void TGraph::MoveFreeHandle(TCtrlHandle& handle, double x, double y)
{
    TGPPointF target;
    if (!FreeHandleTarget(handle, x, y, true, target))
        return;
    const TFloatRect oldArea = GetRepaintRect();
    Place(handle, target);
    RepaintArea(oldArea);
    Repaint();
}

void TGraph::TurnAndStretch(TCtrlHandle& handle, double x, double y)
{
    TGPPointF moved;
    if (!FreeHandleTarget(handle, x, y, false, moved))
        return;
    const TCtrlHandle* centre = handle.CenterHandle();
    if (!centre) {
        Place(handle, moved);
        Repaint();
        return;
    }
    const THandleKind kind = handle.Kind();
    if (kind != pkLeftRotate && kind != pkRightRotate)
        return;
    // The graph turns about the other end so that this end points at the pointer, then its width
    // becomes the distance, the other end staying where it is.
    const TGPPointF c = Position(*centre);
    const double turn = PointAngle(moved, c) - PointAngle(Position(handle), c);
    const double length = Distance(moved, c);
    const TFloatRect oldArea = GetRepaintRect();
    FRotateCenter = c;
    SetGraphBounds(false, FLeft, FTop, FWidth, FHeight, FAngle + turn);
    if (kind == pkLeftRotate) {
        const TGPPointF origin = LocalToParent(FWidth - length, 0);
        SetGraphBounds(false, origin.X, origin.Y, length, FHeight, FAngle);
    } else {
        SetGraphBounds(false, FLeft, FTop, length, FHeight, FAngle);
    }
    RepaintArea(oldArea);
    Repaint();
}

void TGraph::ResizeByHandle(const TCtrlHandle& handle, double x, double y)
{
    const ResizeEdges edges = EdgesOf(handle.Kind());
    const double dx = edges.x == 0 ? 0 : x - handle.X();
    const double dy = edges.y == 0 ? 0 : y - handle.Y();
    // The origin moves with a dragged left or top edge, along the graph's own axes.
    const double originX = edges.x < 0 ? dx : 0;
    const double originY = edges.y < 0 ? dy : 0;
    double left = FLeft;
    double top = FTop;
    if (originX != 0 || originY != 0) {
        const TGPPointF origin = LocalToParent(originX, originY);
        left = origin.X;
        top = origin.Y;
    }
    SetGraphBounds(true, left, top, FWidth + edges.x * dx, FHeight + edges.y * dy, FAngle);
}

void TGraph::FitBoundsToHandles()
{
    // The rotate point stands above the frame by design; it follows the frame rather than
    // defining it.
    double minX = EmptyBoundsLimit, minY = EmptyBoundsLimit;
    double maxX = -EmptyBoundsLimit, maxY = -EmptyBoundsLimit;
    for (int i = 0; i < FHandles->Count(); ++i) {
        const TCtrlHandle* handle = FHandles->Items(i);
        if (handle->Kind() == pkRotate)
            continue;
        minX = std::min(minX, handle->X());
        minY = std::min(minY, handle->Y());
        maxX = std::max(maxX, handle->X());
        maxY = std::max(maxY, handle->Y());
    }
    if (!(maxX - minX > 0) || !(maxY - minY > 0))
        return;
    const TFloatRect oldArea = GetRepaintRect();
    for (int i = 0; i < FHandles->Count(); ++i) {
        TCtrlHandle* handle = FHandles->Items(i);
        handle->SetX(handle->X() - minX);
        handle->SetY(handle->Y() - minY);
    }
    if (const TCtrlHandle* centre = CtrlHandleByKind(pkRotateCenter))
        FRotateCenter = Position(*centre);
    Aligning(maxX - minX, maxY - minY);
    const TGPPointF origin = LocalToParent(minX, minY);
    FLeft = origin.X;
    FTop = origin.Y;
    FWidth = maxX - minX;
    FHeight = maxY - minY;
    RepaintArea(oldArea);
    Repaint();
}

void TGraph::UpdateConnections(bool follow)
{
    // Two graphs may be docked to each other: placing one moves the other, which places the
    // first again. The second visit of a graph within one update changes nothing.
    if (FUpdatingConnections)
        return;
    const QScopedValueRollback guard(FUpdatingConnections, true);
    for (int i = 0; i < FHandles->Count(); ++i) {
        const TCtrlHandle* snap = FHandles->Items(i);
        if (!IsSnapKind(snap->Kind()))
            continue;
        for (TCtrlHandle* docked : snap->ConnectedCtrlHandles())
            DockAtSnapPoint(*snap, *docked, follow);
    }
}

void TGraph::DockAtSnapPoint(const TCtrlHandle& snap, TCtrlHandle& docked, bool follow)
{
    TGraph* owner = docked.Owner();
    if (!owner)
        return;
    const QScopedValueRollback snapping(owner->FSnapToGrid, false);
    TGPPointF target = FromGraphCoord(snap.X(), snap.Y());
    const TCtrlHandle* farEnd = &docked;
    if (snap.Kind() == pkGraphSnapHandle) {
        // A line docked to the whole graph ends at the snap point nearest to its other end, or
        // at the graph's own snap point (its middle) when it has no other.
        const QString other = docked.Name().compare(QLatin1String("start"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("end")
            : QStringLiteral("start");
        if (const TCtrlHandle* found = owner->CtrlHandleByName(other))
            farEnd = found;
        const TGPPointF farPoint = owner->FromGraphCoord(farEnd->X(), farEnd->Y());
        double nearest = std::numeric_limits<double>::infinity();
        for (int i = 0; i < FHandles->Count(); ++i) {
            const TCtrlHandle* candidate = FHandles->Items(i);
            if (candidate->Kind() != pkSnapHandle)
                continue;
            const TGPPointF p = FromGraphCoord(candidate->X(), candidate->Y());
            if (const double d = Distance(p, farPoint); d < nearest) {
                nearest = d;
                target = p;
            }
        }
    }
    const TGPPointF local = owner->ToGraphCoord(target.X, target.Y);
    owner->MoveCtrlHandle(&docked, local.X, local.Y);
    if (follow && farEnd != &docked)
        if (TGraph* dock = farEnd->DockGraph())
            dock->UpdateConnections(false);
}

}  // namespace document
