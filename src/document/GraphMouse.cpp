// A graph's own response to the mouse: focus and selection on a press, dragging a handle or the
// whole graph, the cursor over its handles and docking a dragged handle when it is let go.
#include "document/Graph.h"

#include "document/HandleKinds.h"

namespace document {

using platform::gdiplus::TGPGraphics;
using platform::gdiplus::TGPPointF;

namespace {

TCursor CursorOver(THandleKind kind)
{
    if (IsResizeKind(kind))
        return crSizeAll;
    if (IsRotateCornerKind(kind))
        return crHandPoint;
    return crCross;
}

constexpr TDesignStates DragStates{dsCaptureMouse | dsLeftButtonDown | dsRightButtonDown};

}  // namespace

void TGraph::MouseDown(TMouseButton button, TShiftState shift, double x, double y)
{
    if (FGrouped)
        return;
    if (button == mbLeft && shift.testFlag(ssDouble)) {
        SendNotification(gnDeselectOthers);
        SetDesignState(FDesignState | dsFocused);
        Repaint();
        TGraph* caption = FGraphs.empty() ? nullptr : FGraphs.front();
        if (caption && caption->IsKindOf("TTextGraph"))
            SendNotification(gnEditText, {caption});
        else if (IsKindOf("TTextGraph"))
            SendNotification(gnEditText, {this});
        return;
    }
    if (shift.testFlag(ssCtrl)) {
        SendNotification(gnFocusedToSelected);
    } else if (IsSelected()) {
        SendNotification(gnFocusedToSelected);
        SetDesignState(FDesignState | dsFocused);
        SendNotification(gnFocusChanged);
    } else if (!IsFocused()) {
        SendNotification(gnDeselectOthers);
    }
    if (button != mbLeft)
        return;
    FDownHandle = IsFocused() || IsSelected() ? EditHandleAtPoint(x, y) : nullptr;
    if (FDownHandle)
        FDownHandle->SetPointMovePos(FromGraphCoord(FDownHandle->X(), FDownHandle->Y()));
    FChangePending = true;
    FMovePos = TGPPointF(float(x), float(y));
    const bool wasFocused = IsFocused();
    SetDesignState((FDesignState | dsFocused | dsCaptureMouse | dsLeftButtonDown) & ~TDesignStates(dsSelected));
    if (!wasFocused)
        SendNotification(gnFocusChanged);
    Repaint();
}

void TGraph::MouseMove(TShiftState, double x, double y)
{
    if (FGrouped)
        return;
    TrackHotHandle(x, y);
    if (!FDesignState.testFlag(dsLeftButtonDown))
        return;
    if (!FDownHandle) {
        MoveWithMouse(x, y);
        return;
    }
    const TGPPointF target = HandleTarget(*FDownHandle, x, y);
    if (target == TGPPointF(float(FDownHandle->X()), float(FDownHandle->Y())))
        return;
    BeginMouseChange();
    MoveCtrlHandle(FDownHandle, x, y);
}

void TGraph::MouseUp(TMouseButton, TShiftState, double, double)
{
    if (FGrouped)
        return;
    if (FDownHandle)
        SendNotification(gnConnectHandle, {FDownHandle});
    FDesignState &= ~DragStates;
    FDownHandle = nullptr;
    FChangePending = false;
}

void TGraph::BeginMouseChange()
{
    if (!FChangePending)
        return;
    FChangePending = false;
    SaveUndoState();
    if (FDownHandle && FDownHandle->DockGraph())
        SendNotification(gnDisconnectHandle, {FDownHandle});
}

void TGraph::MoveWithMouse(double x, double y)
{
    // The point pressed stays under the pointer: the graph moves by the pointer's way from it.
    const TGPPointF from = FromGraphCoord(FMovePos.X, FMovePos.Y);
    const TGPPointF to = FromGraphCoord(x, y);
    const double dx = double(to.X) - from.X;
    const double dy = double(to.Y) - from.Y;
    const double left = SnapValue(FLeft + dx);
    const double top = SnapValue(FTop + dy);
    if (left == FLeft && top == FTop)
        return;
    BeginMouseChange();
    for (int i = 0; i < FHandles->Count(); ++i)
        if (TCtrlHandle* handle = FHandles->Items(i); handle->DockGraph())
            SendNotification(gnDisconnectHandle, {handle});
    SetGraphBounds(true, left, top, FWidth, FHeight, FAngle);
    SendNotification(gnMoveSelected, {dx, dy});
}

void TGraph::TrackHotHandle(double x, double y)
{
    const bool editable = IsFocused() || IsSelected();
    TCtrlHandle* hot = editable ? EditHandleAtPoint(x, y) : nullptr;
    RequestCursor(hot ? CursorOver(hot->Kind()) : crHandPoint);
    if (!editable)
        return;
    for (int i = 0; i < FHandles->Count(); ++i) {
        TCtrlHandle* handle = FHandles->Items(i);
        if (handle->Hot() == (handle == hot))
            continue;
        handle->SetHot(handle == hot);
        SendNotification(gnRedrawHandle, {static_cast<TGPGraphics*>(nullptr), this, handle->X(), handle->Y(), handle});
    }
}

}  // namespace document
