#pragma once

#include "App/view/ClipboardGraph.h"
#include "App/view/DocumentViewer.h"
#include "App/view/GraphDrag.h"
#include "App/view/GraphSelection.h"
#include "document/GraphDefines.h"
#include "document/MouseInput.h"
#include "document/Notification.h"

#include <QByteArray>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace document {
class TCtrlHandle;
class TGraph;
class TPageOptions;
class TRootGraph;
}  // namespace document

namespace app {

class GripPlace;

// The interactive label editor on the document view. Mouse input goes to the root graph, which
// selects, moves, resizes, rotates and inserts graphs; the editor draws and hit-tests the control
// handles, keeps an undo history of compressed snapshots of the whole document, copies and pastes
// graphs through the clipboard, accepts pictures dragged from the picture library, aligns, orders,
// deletes and unlocks graphs, and passes editing events and key presses on to the window.
class TDocumentEditor : public TDocumentViewer {
    Q_OBJECT

public:
    // The clipboard format: one graph as a binary component stream.
    static inline const QString GraphMimeType = QStringLiteral("application/x-torvane-graph");
    // Snapshots kept at most.
    static constexpr int MaxUndoStates = 18;

    using TOnGraphEditText = std::function<void(TDocumentEditor*, QString& text)>;
    // The picture bytes start empty; the editor applies nothing the handler returns.
    using TOnGraphEditImage = std::function<void(TDocumentEditor*, QByteArray& picture)>;
    using TOnGraphChangeFocus = std::function<void(TDocumentEditor*)>;
    using TOnGraphNewAdded = std::function<void(TDocumentEditor*, document::TGraph* graph)>;
    // Raised before the window's shortcuts see the key; the editor goes on with the key the
    // handler leaves (0: the key is used up).
    using TOnCNKeyDown = std::function<void(TDocumentEditor*, int& key, document::TShiftState shift)>;
    // The control's own mouse and key events, in client pixels.
    using TOnDesignMouse = std::function<void(TDocumentEditor*, document::TMouseButton button,
                                              document::TShiftState shift, int x, int y)>;
    using TOnDesignMouseMove = std::function<void(TDocumentEditor*, document::TShiftState shift, int x, int y)>;
    using TOnDesignKeyDown = std::function<void(TDocumentEditor*, int key, document::TShiftState shift)>;

    explicit TDocumentEditor(QWidget* parent = nullptr);
    ~TDocumentEditor() override;

    // --- the document
    // Starts an empty document with a new undo history; the layout is copied from `page` when
    // one is given.
    void NewDocument(const document::TPageOptions* page = nullptr);
    void SetDocument(std::unique_ptr<document::TDocument> value) override;
    // A document that loads starts a new undo history; one that fails leaves document and
    // history as they were.
    void LoadFromStream(QIODevice& stream) override;
    void LoadFromTextFile(const QString& fileName) override;
    void LoadFromFile(const QString& fileName) override;

    document::TGraph* FocusedGraph() const;
    // The unlocked graphs that are selected or focused.
    int SelectedCount() const;

    // --- tools
    document::TGraphEditMode GraphEditMode() const { return FGraphEditMode; }
    void SetGraphEditMode(document::TGraphEditMode value);
    document::TGraphInsertType GraphInsertType() const { return FGraphInsertType; }
    void SetGraphInsertType(document::TGraphInsertType value);
    bool SnapToGrid() const { return FSnapToGrid; }
    void SetSnapToGrid(bool value);
    // The registered class name the gtInsertGraphClass tool places.
    QString GraphInsertGraphClass() const { return FGraphInsertGraphClass; }
    void SetGraphInsertGraphClass(const QString& value);
    int GripSize() const { return FGripSize; }
    void SetGripSize(int value);  // kept in 1..10
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value) { FHotTrack = value; }
    bool HotArrow() const { return FHotArrow; }
    void SetHotArrow(bool value);

    // --- undo
    // Takes a snapshot of the document before a change (drops the redo branch).
    void SaveUndo();
    // For a change that belongs to the step taken last (the repeats of a spin button held down):
    // no snapshot of its own, but the document is no longer what any snapshot or the saved point
    // holds.
    void NoteJoinedChange();
    // Takes back the snapshot just saved, for a change that was refused and changed nothing.
    void DiscardLastUndo();
    // Runs a change the window makes to the document as one undo step: one snapshot before it,
    // none for what the graphs it changes ask for on the way.
    void RunEditStep(const std::function<void()>& change);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void ClearUndo();
    // The snapshots, oldest first, each the zlib stream of the document's binary form; the index
    // of the one the next Undo restores (−1 when none). After an undo from the newest state that
    // state's entry is empty: the document itself is kept for redo.
    const std::vector<QByteArray>& UndoList() const { return FUndoList; }
    int UndoPointer() const { return FUndoPointer; }

    // --- changed since saved
    // Whether the document differs from the one saved: every change takes an undo step first,
    // so a document whose place in the undo history is the saved one is unchanged (also after
    // undoing back to it); in any other place it is compared with what was saved, so a step that
    // changed nothing leaves it unchanged. ModifiedChanged follows it once each change is done.
    bool IsModified() const;
    // The document as it stands is the one its file holds (saved or opened).
    void MarkSaved();
    // No file holds the document (a new or an imported label): it counts as changed until saved.
    void ForgetSaved();
    // Brings ModifiedChanged up to date at once, for a question that must not wait for it.
    void UpdateModified();

    // --- clipboard and editing
    void Copy();
    void Cut();
    // Nothing when the clipboard holds no graph; EClipboardError (the document unchanged) when
    // its bytes are no graph this program can read.
    void Paste();
    void Delete();
    void AlignSelectGraphs(document::TAlignDirection direction);
    void ArrangeGraphOrder(document::TArrangeOrder order);
    bool CanUnLock() const;
    void UnlockAll();
    // Focuses the next (or previous) graph of the label in drawing order, wrapping around.
    void FocusNextGraph(bool backwards);

    // --- focus listeners, called after OnGraphChangeFocus with the root graph, in the order
    // they were added. A listener is its object and its method; removing one removes only the
    // first registration of that pair. A listener whose object is gone is skipped.
    template <class T>
    void AddChangeFocusGraphNotify(T* object, void (T::*method)(document::TRootGraph*))
    {
        FChangeFocusNotify.push_back(FocusListener{
            object, object, std::make_shared<decltype(method)>(method), typeid(method),
            [object, method](document::TRootGraph* root) { (object->*method)(root); }});
    }
    template <class T>
    void RemoveChangeFocusGraphNotify(T* object, void (T::*method)(document::TRootGraph*))
    {
        for (auto it = FChangeFocusNotify.begin(); it != FChangeFocusNotify.end(); ++it) {
            if (it->key == object && it->methodType == typeid(method)
                && *static_cast<const decltype(method)*>(it->method.get()) == method) {
                FChangeFocusNotify.erase(it);
                return;
            }
        }
    }

    // --- events
    TOnGraphEditText OnGraphEditText;
    TOnGraphEditImage OnGraphEditImage;
    TOnGraphChangeFocus OnGraphChangeFocus;
    TOnGraphNewAdded OnGraphNewAdded;
    TOnGraphNewAdded OnGraphNewInsert;
    TOnCNKeyDown OnCNKeyDown;
    TOnDesignMouse OnDesignMouseDown;
    TOnDesignMouseMove OnDesignMouseMove;
    TOnDesignMouse OnDesignMouseUp;
    TOnDesignKeyDown OnDesignKeyDown;

    // --- handles (also what the root asks through its events)
    // Draws one handle of a graph; `g` may be null (the view's own surface is used then).
    void DrawCtrlHandle(platform::gdiplus::TGPGraphics* g, document::TGraph* graph, double x, double y,
                        document::TCtrlHandle* handle, bool redraw);
    // The area of a handle in the graph's own frame; `rect` holds the root's proposal.
    void GetCtrlHandleRect(document::TGraph* graph, document::TCtrlHandle* handle, document::TFloatRect& rect) const;

Q_SIGNALS:
    // A snapshot was taken, or the history moved or was cleared: Undo and Redo may have changed.
    void UndoHistoryChanged();
    // IsModified() changed.
    void ModifiedChanged(bool modified);

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct FocusListener {
        QPointer<QObject> object;
        const void* key;
        std::shared_ptr<const void> method;
        std::type_index methodType;
        std::function<void(document::TRootGraph*)> call;
    };

    // Takes one undo snapshot for an editing step and holds back the snapshots its parts ask for.
    class UndoStep;

    document::TRootGraph* Root() const;
    document::TGraphList SelectedGraphs() const;
    void AttachRoot();
    // Shows `value` with the editor's events attached and hands back the document shown until
    // now, detached from them.
    std::unique_ptr<document::TDocument> ShowDocument(std::unique_ptr<document::TDocument> value);
    // Drops the redo branch and appends a snapshot of the document shown.
    void AppendSnapshot();
    void AppendState(QByteArray snapshot);
    // The saved document is the one shown and its digest is not taken yet.
    bool SavedDigestMissing() const;
    // The document changes after this: it takes a state of its own.
    void BeginNewState();
    // Runs UpdateModified once the events now waiting are handled, when the change a snapshot
    // was taken for has been made.
    void UpdateModifiedLater();
    void PushUndoState();
    void KeepNewestState();
    std::unique_ptr<document::TDocument> RestoreSnapshot(int index);
    // The document of FUndoList[index]: the one kept whole for it, or else read from its snapshot.
    std::unique_ptr<document::TDocument> TakeStateDocument(int index);
    // Shows the state of FUndoList[index] and takes its state number.
    void ShowState(int index);
    // After the history lost states: what was kept for them goes too.
    void ForgetDroppedStates();
    bool InHistory(quint64 state) const;
    // The digest of the binary form of the document shown, taken when its state has none yet:
    // an undo or a redo hashes nothing until the saved document is compared with it.
    const QByteArray& ShownDigest() const;
    // The binary form of the document shown: its snapshot inflated where the history holds one,
    // which costs less than writing the document.
    QByteArray ShownBinary() const;
    // Notes which graphs are focused and selected in the state a snapshot was just taken of, so
    // that going back to that state takes them up again (the arrow keys move them on).
    void RememberSelection();
    void SelectAgain();
    void SetCursorFromRoot(int cursor);
    void EditTextGraph(document::TGraph* graph);
    void EditImageGraph();
    void ChangeFocusGraph();
    void FocusAlone(document::TGraph* graph);
    void DeleteFocused();
    void PressAt(QMouseEvent* event, document::TShiftState extra);
    bool OnRuler(QPoint at) const;
    bool OnRulerCorner(QPoint at) const;
    void CycleUnit();
    void PreviewDrag(const TGraphDrag& drag, QPoint at);
    void EndDragPreview();
    // Asks for a render of a document rectangle with the next batch of repaints.
    void RepaintArea(double left, double top, double right, double bottom);
    document::TFloatRect GripRect(const document::TCtrlHandle& handle, const GripPlace& place) const;

    document::TGraphEditMode FGraphEditMode = document::emResize;
    bool FSnapToGrid = false;
    document::TGraphInsertType FGraphInsertType = document::gtSelect;
    QString FGraphInsertGraphClass;
    int FGripSize = 8;
    bool FHotTrack = true;
    bool FHotArrow = false;
    // What the document the editor holds was saved as: its state and, once a snapshot of that
    // state was taken, the digest of its binary form.
    struct SavedPoint {
        quint64 State = 0;
        QByteArray Digest;
    };

    std::vector<QByteArray> FUndoList;
    int FUndoPointer = -1;
    // The newest state, whose entry in FUndoList is empty, while another state is shown.
    std::unique_ptr<document::TDocument> m_redoDocument;
    // The document the last undo or redo went away from, while its state has a snapshot in the
    // history: going back to it (Undo then Redo, or Redo then Undo) neither reads that snapshot
    // nor frees a whole document in between.
    struct KeptDocument {
        quint64 State = 0;
        std::unique_ptr<document::TDocument> Document;
    };
    KeptDocument m_leftDocument;
    bool FNeedSaveLastUndoState = false;
    // Each document the history holds or the editor shows is a state with a number of its own:
    // m_undoStates[i] is the state of FUndoList[i], m_state the one shown.
    std::vector<quint64> m_undoStates;
    // The focus and selection each state of the history had when its snapshot was taken.
    std::map<quint64, GraphSelection> m_selections;
    quint64 m_state = 0;
    quint64 m_lastState = 0;
    // None while no file holds the document.
    std::optional<SavedPoint> m_saved;
    // The digests of the binary forms of the states compared with the saved document so far,
    // so that a state shown again is not hashed again.
    mutable std::map<quint64, QByteArray> m_digests;
    bool m_modified = false;
    bool m_updatePending = false;
    std::vector<FocusListener> FChangeFocusNotify;
    // While an editing step runs, the snapshots its parts ask for are held back.
    int m_undoHold = 0;
    // The key a ShortcutOverride already ran through OnCNKeyDown, and what the handler left.
    int m_overrideKey = 0;
    int m_overrideResult = 0;
    bool m_overridePending = false;
    // A drag preview adds the dragged graph for a moment; that is no new graph for the window.
    bool m_previewing = false;
    // Where the drag preview drew the graph last.
    std::optional<document::TFloatRect> m_dragArea;
};

}  // namespace app
