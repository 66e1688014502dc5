#include "document/RootGraph.h"

namespace document {

TRootGraph::TRootGraph(platform::TComponent* owner) : TGraph(owner, false) {}

void TRootGraph::AddGraph(TGraph* graph)
{
    TGraph::AddGraph(graph);
    if (graph)
        SendNotification(gnGraphAdded, {graph});
}

void TRootGraph::PerformNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                                     const TNotificationParams& params)
{
    if (IsLoading())
        return;
    HandleNotification(code, sender, result, params);
}

void TRootGraph::HandleNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                                    const TNotificationParams& params)
{
    if (code == gnGetRoot) {
        result = {static_cast<TGraph*>(this)};
        return;
    }
    TGraph::HandleNotification(code, sender, result, params);
    RaiseEvent(code, result, params);
}

void TRootGraph::HoldRepaints(bool hold)
{
    FRepaintsHeld = hold;
    if (hold || !FRepaintMissed)
        return;
    FRepaintMissed = false;
    if (OnRepaint)
        OnRepaint(this);
}

void TRootGraph::RaiseEvent(TGraphNotification code, TNotificationResult& result, const TNotificationParams& params)
{
    const auto graphParam = [&](std::size_t index) { return NotificationParam<TGraph*>(params, index); };
    switch (code) {
    case gnRepaintAll:
    case gnRepaintRect:
        if (FRepaintsHeld) {
            FRepaintMissed = true;
            break;
        }
        if (code == gnRepaintAll && OnRepaint)
            OnRepaint(this);
        if (code == gnRepaintRect && OnRepaintRect && params.size() >= 4)
            OnRepaintRect(this, NotificationParam<double>(params, 0), NotificationParam<double>(params, 1),
                          NotificationParam<double>(params, 2), NotificationParam<double>(params, 3));
        break;
    case gnSetCursor:
        if (OnSetCursor)
            OnSetCursor(this, int(NotificationParam<double>(params, 0)));
        break;
    case gnGetGraphics:
        if (OnGetGraphics)
            if (platform::gdiplus::TGPGraphics* g = OnGetGraphics(this))
                result = {g};
        break;
    case gnEditText:
        if (OnEditText)
            OnEditText(this, graphParam(0));
        break;
    case gnEditImage:
        if (OnEditImage)
            OnEditImage(this, graphParam(0));
        break;
    case gnFocusChanged:
        if (OnChangeFocus)
            OnChangeFocus(this, Focused());
        break;
    case gnGraphAdded:
        if (OnGraphAddedEvent)
            OnGraphAddedEvent(this, graphParam(0));
        break;
    case gnGraphInserted:
        if (OnGraphInsertEvent)
            OnGraphInsertEvent(this, graphParam(0));
        break;
    case gnGetHandleRect: {
        TGraph* graph = graphParam(0);
        TCtrlHandle* handle = NotificationParam<TCtrlHandle*>(params, 1);
        if (!handle)
            break;
        const double px = PixelSize();
        TFloatRect r{handle->X() - 6 * px, handle->Y() - 6 * px, handle->X() + 6 * px, handle->Y() + 6 * px};
        if (OnGetPointRectEvent)
            OnGetPointRectEvent(this, graph, handle, r);
        result = {r.Left, r.Top, r.Right, r.Bottom};
        break;
    }
    case gnDrawHandle:
    case gnRedrawHandle:
        if (OnDrawCtrlHandle)
            OnDrawCtrlHandle(this, NotificationParam<platform::gdiplus::TGPGraphics*>(params, 0), graphParam(1),
                             NotificationParam<double>(params, 2), NotificationParam<double>(params, 3),
                             NotificationParam<TCtrlHandle*>(params, 4), code == gnRedrawHandle);
        break;
    case gnSaveUndoState:
        if (OnUndoSaveState)
            OnUndoSaveState(this);
        break;
    default:
        break;
    }
}

}  // namespace document
