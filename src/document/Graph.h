#pragma once

#include "document/BorderStyle.h"
#include "document/CtrlHandle.h"
#include "document/FillStyle.h"
#include "document/FloatRect.h"
#include "document/GraphDefines.h"
#include "document/MouseInput.h"
#include "document/Notification.h"
#include "platform/gdiplus/Types.h"
#include "platform/streaming/Component.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform::gdiplus {
class TGPGraphics;
class TGPGraphicsPath;
}

namespace document {

class TDocument;
class TRootGraph;

// Values the document view publishes for every graph: one device pixel of the current view in
// document units, and the snapping step. Both are 0 until a view sets them.
double PixelSize();
void SetPixelSize(double value);
float GridSnapStep();
void SetGridSnapStep(float value);

// Every object on a label. A graph has a position (Left, Top in its parent's frame), a size and a
// clockwise rotation about its origin; its own frame spans 0..Width × 0..Height. It owns its fill,
// border, control handles and its children (a group is a graph with children): a child's QObject
// parent is the graph that holds it, so freeing a graph frees its subtree and takes it out of its
// parent's list. The root of a tree is the document's TRootGraph.
//
// Graphs never call the editor: requests leave a graph as notifications (SendNotification) that
// the root passes through the tree and turns into events. While a graph is read from a stream
// (IsLoading) the property writers only store and no notification is sent.
class TGraph : public platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(document::TGraphAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QString GraphName READ GraphName WRITE SetGraphName)
    Q_PROPERTY(bool Grouped READ Grouped WRITE SetGrouped)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(document::TFillStyle* Fill READ Fill)
    Q_PROPERTY(document::TBorderStyle* Border READ Border)
    Q_PROPERTY(document::TCtrlHandles* CtrlHandles READ CtrlHandles)
    Q_PROPERTY(quint16 Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(uint Data READ Data WRITE SetData)
    Q_PROPERTY(document::TDesignStates DesignState READ StoredDesignState WRITE SetStoredDesignState)
    Q_PROPERTY(document::TGraphEditMode EditMode READ EditMode WRITE SetEditMode)

public:
    // The design-state flags that belong to one editing session (focus, selection, mouse
    // capture): never stored, so a graph read from a file, an undo step or the clipboard starts
    // unselected and uncaptured.
    static constexpr TDesignStates SessionStates{dsFocused | dsSelected | dsCaptureMouse | dsLeftButtonDown
                                                  | dsRightButtonDown};

    Q_INVOKABLE explicit TGraph(platform::TComponent* owner = nullptr);
    ~TGraph() override;

    // --- stored properties
    TGraphAlign Align() const { return FGraphAlign; }
    void SetAlign(TGraphAlign value) { FGraphAlign = value; }
    QString GraphName() const { return FGraphName; }
    void SetGraphName(const QString& value) { FGraphName = value; }
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool value) { FGrouped = value; }
    bool Locked() const { return FLocked; }
    // Asks for an undo snapshot first.
    void SetLocked(bool value);
    TFillStyle* Fill() const { return FFill; }
    TBorderStyle* Border() const { return FBorder; }
    TCtrlHandles* CtrlHandles() const { return FHandles; }
    quint16 Angle() const { return FAngle; }
    double Left() const { return FLeft; }
    double Top() const { return FTop; }
    double Width() const { return FWidth; }
    double Height() const { return FHeight; }
    // The geometry writers store while loading; otherwise they go through SetGraphBounds with
    // the one value changed, and repaint.
    void SetAngle(quint16 value);
    void SetLeft(double value);
    void SetTop(double value);
    void SetWidth(double value);
    void SetHeight(double value);
    // The lengths a stream gave this graph and every graph in it, within what the property panel
    // takes (`divisor` turns the panel's unit into the document's): a file can hold any number,
    // and one that is no number or beyond all reason makes no drawing.
    void BoundLengthsRead(double divisor);
    uint Data() const { return FData; }
    void SetData(uint value) { FData = value; }
    TDesignStates DesignState() const { return FDesignState; }
    // Stores the flags; dsDesignMode is added to or removed from the whole subtree with it.
    void SetDesignState(TDesignStates value);
    TDesignStates StoredDesignState() const { return FDesignState & ~SessionStates; }
    // The stream's writer: the session flags in the stream are ignored, the graph's own kept.
    void SetStoredDesignState(TDesignStates value);
    TGraphEditMode EditMode() const { return FEditMode; }
    // Enables the handles of the mode when the graph accepts it, then passes it to the children.
    void SetEditMode(TGraphEditMode value);

    // --- state that is not stored
    TGraph* Parent() const { return FParent; }
    TFloatRect Bounds() const { return FloatRectXYWH(FLeft, FTop, FWidth, FHeight); }
    void SetBounds(const TFloatRect& value);
    platform::gdiplus::TGPPointF RotateCenter() const { return FRotateCenter; }
    void SetRotateCenter(platform::gdiplus::TGPPointF value) { FRotateCenter = value; }
    bool SnapToGrid() const { return FSnapToGrid; }
    void SetSnapToGrid(bool value);  // the whole subtree
    bool ShowSnapPoint() const { return FShowSnapPoint; }
    void SetShowSnapPoint(bool value);  // the whole subtree
    TCtrlHandle* DownHandle() const { return FDownHandle; }
    void SetDownHandle(TCtrlHandle* value) { FDownHandle = value; }
    platform::gdiplus::TGPPointF MovePos() const { return FMovePos; }
    void SetMovePos(platform::gdiplus::TGPPointF value) { FMovePos = value; }
    bool IsFocused() const { return FDesignState.testFlag(dsFocused); }
    bool IsSelected() const { return FDesignState.testFlag(dsSelected); }
    bool InDesignMode() const { return FDesignState.testFlag(dsDesignMode); }
    void AddDesignStateToAll(TDesignStates value);     // this graph and its direct children
    void RemoveDesignStateToAll(TDesignStates value);  // this graph and its direct children

    // --- the tree
    // A new graph of a registered class (no owner, no parent); EDocumentError for a class that
    // is no graph.
    static std::unique_ptr<TGraph> CreateGraph(const QString& className);
    const std::vector<TGraph*>& Graphs() const { return FGraphs; }
    int GraphCount() const { return int(FGraphs.size()); }
    TGraph* Graph(int index) const;
    int GraphIndex(const TGraph* graph) const;
    // Appends a child, taking it out of its current parent first; the child takes this graph's
    // design mode, snapping and edit mode. Nil is ignored; the graph itself or one of its
    // ancestors is refused (a tree has no cycles).
    virtual void AddGraph(TGraph* graph);
    // Takes a child out of the list; the caller owns it then. Nullptr when it was no child.
    [[nodiscard]] std::unique_ptr<TGraph> RemoveGraph(TGraph* graph);
    bool IsAncestorOf(const TGraph& graph) const;
    // The topmost graph of the tree (this graph when it has no parent).
    TGraph* TopGraph();
    TRootGraph* GetRootGraph() const;
    TDocument* GetDocument() const;
    // The unit of the document the graph belongs to; Inch for a graph in no document.
    TUnitType GetDocumentUnit() const;
    // The first graph of the subtree, this one first, whose component name or display name equals
    // the text ignoring case.
    TGraph* FindGraphByName(const QString& name);
    // The same over the whole tree, through the root (gnFindByName); nullptr without a root.
    TGraph* GraphByName(const QString& name);
    // Appends every descendant without children that is a data graph, depth-first.
    void GetAllChildDataGraphs(TGraphList& list) const;
    // Depth-first, children before the graph itself: the first graph that captured the mouse.
    TGraph* GetCapturedGraph();
    // The focused graph of the whole tree (gnGetFocused), or nullptr.
    TGraph* Focused();

    // --- handles
    TCtrlHandle* CtrlHandleByName(const QString& name) const;  // first match, ignoring case
    double GetCtrlHandleX(const QString& name) const;           // 0 when there is none
    double GetCtrlHandleY(const QString& name) const;
    TCtrlHandle* CtrlHandleByKind(THandleKind kind) const;      // the last of that kind
    // From the last handle to the first: the first enabled one whose rectangle (gnGetHandleRect)
    // holds the local point strictly inside.
    TCtrlHandle* CtrlHandleAtPoint(double x, double y);
    // The same, snap handles left out.
    TCtrlHandle* EditHandleAtPoint(double x, double y);
    // Resolves the stored links of the whole subtree (centre-handle names, connection texts);
    // connections are looked for inside this subtree only.
    void ResolveLinks();

    // --- coordinates (single precision, as the drawing surface computes them)
    platform::gdiplus::TGPPointF ParentToLocal(double x, double y) const;
    platform::gdiplus::TGPPointF LocalToParent(double x, double y) const;
    platform::gdiplus::TGPPointF ToGraphCoord(double x, double y) const;    // document → local
    platform::gdiplus::TGPPointF FromGraphCoord(double x, double y) const;  // local → document
    double SnapValue(double value) const;

    // --- editing the geometry
    // The direction of p1 − p2 in degrees (0 ≤ angle < 360, clockwise with Y downwards); 0 when
    // the points coincide.
    static double PointAngle(platform::gdiplus::TGPPointF p1, platform::gdiplus::TGPPointF p2);
    // Lets the children that scale with this graph follow a change of its size.
    void Aligning(double newWidth, double newHeight);
    // Drags a handle to a local point: resizes, rotates, moves the rotation centre or a point of
    // the shape, by the handle's kind and move style. Coordinates are snapped except for the
    // rotate kinds; a handle that may dock lights up the snap point under it.
    virtual void MoveCtrlHandle(TCtrlHandle* handle, double x, double y);
    // Re-derives position and size from the handles (after a shape was built from points or its
    // handles were changed): the handles' box becomes the graph's frame.
    void FitBoundsToHandles();
    // Moves the handles of other graphs docked to this graph's snap points onto them; with
    // `follow`, a docked line's far end docked elsewhere is placed again too. Safe against
    // graphs docked to each other.
    void UpdateConnections(bool follow);

    // --- the graph's own mouse handling (local coordinates; the root calls these)
    virtual void MouseDown(TMouseButton button, TShiftState shift, double x, double y);
    virtual void MouseMove(TShiftState shift, double x, double y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, double x, double y);

    // --- arranging
    // Gathers the focused and selected graphs below the topmost graph under the root into a new
    // group that takes the place of the topmost of them; the focused group, or nullptr.
    TGraph* GroupSelected();
    bool CanUngroup() const;
    // Moves the unlocked children to this graph's parent where the group stood, in their order,
    // keeping their place and turn on the label. True when the group is empty afterwards (the
    // caller then takes it out and frees it); locked children stay in it.
    bool Ungroup();
    void FlipHorz();
    void FlipVert();
    void BringToFront();
    void SendToBack();
    // A new line in this graph's parent, its end docked to this graph and its start to `other`.
    TGraph* Connect(TGraph* other);
    // Puts a child at a place of the drawing order (clamped to the list); nothing for a graph
    // that is no child.
    void MoveGraphTo(TGraph* child, int index);

    // --- requests to the tree
    void SendNotification(TGraphNotification code, const TNotificationParams& params = {});
    TNotificationResult QueryNotification(TGraphNotification code, const TNotificationParams& params = {});
    void SaveUndoState();
    void Repaint();
    void RepaintArea(const TFloatRect& r);
    void RequestCursor(int cursor);
    platform::gdiplus::TGPGraphics* GetGraphics();

    // --- virtual operations
    // The area to repaint, in document coordinates.
    virtual TFloatRect GetRepaintRect();
    // The bounding box of the rotated graph's corners, in document coordinates.
    virtual TFloatRect GetBoundsRect() const;
    // Outline, rotate line and handles of a graph in design mode.
    virtual void DrawDesignFrame(platform::gdiplus::TGPGraphics* g);
    // The graph's own shape in its own frame; nothing in TGraph.
    virtual void DrawGraph(platform::gdiplus::TGPGraphics* g);
    // The shape's outline added to a path; nothing in TGraph.
    virtual void DrawGraphToPath(platform::gdiplus::TGPGraphicsPath* path);
    // Hit test in the graph's own frame.
    virtual bool PtOnGraph(double x, double y);
    // Position, size and angle at once: sizes of 0 or less (and NaN) are refused, handles and
    // children follow the size, the angle is kept in 0..359 and turns about the rotation centre.
    virtual void SetGraphBounds(bool repaint, double left, double top, double width, double height, double angle);
    // The size the graph accepts; unchanged in TGraph.
    virtual platform::gdiplus::TGPSizeF ConstrainSize(double width, double height) const;
    // Appearance, geometry, children and handles of another graph (not angle, name, flags, state).
    virtual void CopyFrom(const TGraph& source);
    // Draws the graph and its children with its position and rotation.
    virtual void Draw(platform::gdiplus::TGPGraphics* g);
    // Converts every length of the subtree.
    virtual void ChangeUnit(TUnitType srcUnit, TUnitType dstUnit);
    // Sends a notification to the tree (through the root); nothing while loading or without root.
    virtual void PerformNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                                     const TNotificationParams& params);
    // Reacts to a notification and passes it to the children in order, unless it is one that only
    // the root answers; the first answer wins.
    virtual void HandleNotification(TGraphNotification code, TGraph* sender, TNotificationResult& result,
                                    const TNotificationParams& params);
    // The graph that is hit at a document point, or nullptr (locked and grouped graphs are not).
    TGraph* GraphByPoint(double x, double y);
    // Whether graphs read from a stream may be placed inside this one.
    virtual bool AcceptsChildren() const { return true; }

    // --- streaming
    void GetChildren(const std::function<void(platform::TComponent*)>& proc,
                     const platform::TComponent* root) const override;
    bool HasParent() const override { return true; }
    platform::TComponent* GetParentComponent() const override;
    void SetParentComponent(platform::TComponent* parent) override;
    void Loaded() override;

protected:
    // The real constructor: with handles (the default handles of a graph) or without (the root).
    TGraph(platform::TComponent* owner, bool createHandles);

    // Stores a size without any of SetGraphBounds' work (the root takes the label's size).
    void StoreSize(double width, double height)
    {
        FWidth = width;
        FHeight = height;
    }

    // Draw, leaving out the children whose repaint rectangle misses `area` (document units):
    // what a clipped render of a large label need not draw.
    void DrawWithin(platform::gdiplus::TGPGraphics* g, const std::optional<TFloatRect>& area);

    // Whether the graph is of a kind defined further on in this library (by class name, as the
    // streams name it).
    bool IsKindOf(const char* className) const;

    // The handles a new graph of this kind has. They are made when the handles are first used,
    // so that a graph read with its own handles never makes them; a kind adds its handles here
    // rather than in its constructor.
    virtual void CreateDefaultHandles();

private:
    // The root places the view's background graph, which stands in no tree.
    friend class TRootGraph;
    void PlaceOutsideTree(double width, double height);

    void DetachFromParent();
    void MovePartsBehindChildGraphs();
    void EnableHandlesFor(TGraphEditMode mode);
    void ResolveOwnLinks(TGraph* scope);
    void ResolveCenterHandles();
    void AlignHandles(double newWidth, double newHeight);
    // Places the handles of a graph read without them on its stored bounds.
    void FitHandlesToBounds();
    platform::gdiplus::TGPPointF HandleTarget(const TCtrlHandle& handle, double x, double y) const;
    bool FreeHandleTarget(const TCtrlHandle& handle, double x, double y, bool checkRange,
                          platform::gdiplus::TGPPointF& target) const;
    void RotateByHandle(const TCtrlHandle& handle, double x, double y);
    void MoveRotateCenter(TCtrlHandle& handle, double x, double y);
    void MoveFreeHandle(TCtrlHandle& handle, double x, double y);
    void TurnAndStretch(TCtrlHandle& handle, double x, double y);
    void ResizeByHandle(const TCtrlHandle& handle, double x, double y);
    void DockAtSnapPoint(const TCtrlHandle& snap, TCtrlHandle& docked, bool follow);
    void BeginMouseChange();
    void MoveWithMouse(double x, double y);
    void TrackHotHandle(double x, double y);
    void Flip(bool horizontal);
    void DrawSnapMarks(platform::gdiplus::TGPGraphics* g);
    void SetLocalTransform(platform::gdiplus::TGPGraphics* g) const;
    bool IsPlainlySelectable() const { return !FGrouped && !FLocked; }
    TCtrlHandle* HandleAtPoint(double x, double y, bool skipSnapHandles);

    TGraph* FParent = nullptr;
    TGraphAlign FGraphAlign = salScale;
    std::vector<TGraph*> FGraphs;  // drawing order; each owned through its QObject parent (this)
    QString FGraphName;
    TFillStyle* FFill;
    TBorderStyle* FBorder;
    TCtrlHandles* FHandles;
    TDesignStates FDesignState;
    double FLeft = 0;
    double FTop = 0;
    double FWidth = 1;
    double FHeight = 1;
    quint16 FAngle = 0;
    platform::gdiplus::TGPPointF FRotateCenter{0.5f, 0.5f};
    TCtrlHandle* FDownHandle = nullptr;
    platform::gdiplus::TGPPointF FMovePos;
    bool FSnapToGrid = false;
    bool FGrouped = false;
    bool FLocked = false;
    bool FShowSnapPoint = false;
    TGraphEditMode FEditMode = emResize;
    // The last edit mode given while the default handles were not made yet.
    std::optional<TGraphEditMode> FDefaultHandlesMode;
    uint FData = 0;
    // A drag takes its undo snapshot (and undocks its handle) at its first change, so that a
    // press that changes nothing leaves the undo history alone.
    bool FChangePending = false;
    bool FUpdatingConnections = false;
};

}  // namespace document
