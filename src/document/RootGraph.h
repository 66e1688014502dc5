#pragma once

#include "document/Graph.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace document {

// The top of a document's graph tree: the parent of every top-level graph. It has no handles,
// takes the notifications of the tree, passes them to every graph and turns those that concern
// the editor into the events below (an event that is not set is not raised). Its Width and Height
// are the label's, set by the document before drawing.
//
// It is also the editor's tool. The editor passes every mouse event in document coordinates; a
// press on a graph (or on a handle of the focused graph) goes to that graph, a press on empty
// label area starts a gesture of the current tool (Mode): a rubber band that selects, a rectangle
// that becomes a new graph, points clicked one by one (ended by a double click) or drawn freehand.
// Draw paints the label, the selection frames and the feedback of the gesture.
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

    // While repaints are held (an output run binds the label to one row after another and draws
    // it elsewhere), the tree's repaint notifications raise no event; letting them go raises one
    // OnRepaint when any came meanwhile.
    void HoldRepaints(bool hold);
    bool RepaintsHeld() const { return FRepaintsHeld; }

    // The tool. Changing it drops a gesture under way.
    TGraphInsertType Mode() const { return FGraphInsertType; }
    void SetMode(TGraphInsertType value);
    TRootGraphStates State() const { return FState; }
    // The class the gtInsertGraphClass tool places, by its registered name.
    QString InsertGraphClass() const { return FInsertGraphClass; }
    void SetInsertGraphClass(const QString& value) { FInsertGraphClass = value; }
    // A graph drawn behind the label's graphs at the label's size; never hit, not owned.
    TGraph* BackGraph() const { return FBackGraph; }
    void SetBackGraph(TGraph* value) { FBackGraph = value; }
    // Where the gesture began and the points it collected so far (the last one follows the
    // pointer while points are clicked).
    platform::gdiplus::TGPPointF StartPos() const { return FStartPos; }
    const std::vector<platform::gdiplus::TGPPointF>& PolygonPoints() const { return FPolygonPts; }
    // Ends a gesture under way without a result (the editor's Escape).
    void CancelGesture();

    // Mouse input in document coordinates.
    void MouseDown(TMouseButton button, TShiftState shift, double x, double y) override;
    void MouseMove(TShiftState shift, double x, double y) override;
    void MouseUp(TMouseButton button, TShiftState shift, double x, double y) override;
    // Adds a graph of a rectangle tool in the dragged rectangle, focused, with a border of one
    // screen pixel.
    void InsertNewGraph(TGraph* graph);
    // The background, the label's graphs, the selection frames and the gesture's feedback.
    void Draw(platform::gdiplus::TGPGraphics* g) override;
    // The part of the label (document units) that the next drawings must cover; graphs wholly
    // outside it are left out. None: every graph is drawn.
    const std::optional<TFloatRect>& DrawArea() const { return FDrawArea; }
    void SetDrawArea(const std::optional<TFloatRect>& value) { FDrawArea = value; }

    // Tells the editor of the new child (gnGraphAdded).
    void AddGraph(TGraph* graph) override;
    void PerformNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                             const TNotificationParams& params) override;
    void HandleNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                            const TNotificationParams& params) override;

private:
    void RaiseEvent(TGraphNotification code, TNotificationResult& result, const TNotificationParams& params);
    bool IsOwnGraph(const TGraph* graph) const { return graph && graph != this && graph != FBackGraph; }
    bool CollectingPoints() const;
    bool RouteMouseDown(TMouseButton button, TShiftState shift, double x, double y);
    void StartGesture(TShiftState shift, platform::gdiplus::TGPPointF at);
    void ClickPoint(platform::gdiplus::TGPPointF at);
    void AddPolygonPoint(platform::gdiplus::TGPPointF at);
    void FinishPoints();
    void UpdateFeedback(platform::gdiplus::TGPPointF at);
    void FinishGesture();
    void SelectInRubberBand();
    void InsertLine();
    TGraph* InsertPointGraph(const QString& className, const std::vector<platform::gdiplus::TGPPointF>& points);
    std::unique_ptr<TGraph> NewBarcodeGraph();
    TFloatRect RubberBand() const;
    TFloatRect InsertRect() const;
    void PlaceInRubberBand(TGraph& graph);
    void Capture(bool on);
    void ResetPoints();
    void DrawBackGraph(platform::gdiplus::TGPGraphics* g);
    void DrawFeedback(platform::gdiplus::TGPGraphics* g);

    TGraphInsertType FGraphInsertType = gtSelect;
    QString FInsertGraphClass = QStringLiteral("TRectangle");
    platform::gdiplus::TGPPointF FStartPos;
    TRootGraphStates FState;
    std::vector<platform::gdiplus::TGPPointF> FPolygonPts;
    TFloatRect FPolygonRect{EmptyBoundsLimit, EmptyBoundsLimit, -EmptyBoundsLimit, -EmptyBoundsLimit};
    QPointer<TGraph> FMoveGraph;
    QPointer<TGraph> FBackGraph;
    std::optional<TFloatRect> FDrawArea;
    bool FRepaintsHeld = false;
    bool FRepaintMissed = false;
};

}  // namespace document
