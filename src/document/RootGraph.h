#pragma once

#include "document/Graph.h"

#include <functional>

namespace document {

// The top of a document's graph tree: the parent of every top-level graph. It has no handles,
// takes the notifications of the tree, passes them to every graph and turns those that concern
// the editor into the events below (an event that is not set is not raised). Its Width and Height
// are the label's, set by the document before drawing.
class TRootGraph : public TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRootGraph(platform::TComponent* owner = nullptr);

    // The events, with the root as the first argument.
    std::function<void(TRootGraph*)> OnRepaint;
    std::function<void(TRootGraph*, double left, double top, double right, double bottom)> OnRepaintRect;
    std::function<void(TRootGraph*, int cursor)> OnSetCursor;
    std::function<platform::gdiplus::TGPGraphics*(TRootGraph*)> OnGetGraphics;
    std::function<void(TRootGraph*, TGraph* textGraph)> OnEditText;
    std::function<void(TRootGraph*, TGraph* imageGraph)> OnEditImage;
    std::function<void(TRootGraph*, TGraph* focused)> OnChangeFocus;
    std::function<void(TRootGraph*, TGraph* graph)> OnGraphAddedEvent;
    std::function<void(TRootGraph*, TGraph* graph)> OnGraphInsertEvent;
    std::function<void(TRootGraph*, platform::gdiplus::TGPGraphics* g, TGraph* graph, double x, double y,
                       TCtrlHandle* handle, bool redraw)>
        OnDrawCtrlHandle;
    // May replace the proposed rectangle of a handle (its local point ± 6 device pixels).
    std::function<void(TRootGraph*, TGraph* graph, TCtrlHandle* handle, TFloatRect& rect)> OnGetPointRectEvent;
    std::function<void(TRootGraph*)> OnUndoSaveState;

    // The label's size, taken before every drawing.
    void SetLabelSize(double width, double height) { StoreSize(width, height); }

    // Tells the editor of the new child (gnGraphAdded).
    void AddGraph(TGraph* graph) override;
    void PerformNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                             const TNotificationParams& params) override;
    void HandleNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                            const TNotificationParams& params) override;

private:
    void RaiseEvent(TGraphNotification code, TNotificationResult& result, const TNotificationParams& params);
};

}  // namespace document
