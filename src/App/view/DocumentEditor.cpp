#include "App/view/DocumentEditor.h"

#include "App/view/GripPictures.h"
#include "App/view/UndoSnapshot.h"
#include "document/DataGraph.h"
#include "document/ObjectLimit.h"
#include "document/Graph.h"
#include "document/PageOptions.h"
#include "document/RootGraph.h"
#include "platform/text/Error.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace app {

using namespace platform::gdiplus;
using document::TCtrlHandle;
using document::TFloatRect;
using document::TGraph;
using document::TRootGraph;

// Where a handle's grip picture sits: which list and picture, and its top-left corner as
// fractions of the picture's size from the handle's point.
class GripPlace {
public:
    bool rotate;
    int index;
    double fx;
    double fy;
};

namespace {

std::optional<GripPlace> GripFor(document::THandleKind kind)
{
    switch (kind) {
    case document::pkLeft: return GripPlace{false, 1, -1, -0.5};
    case document::pkRight: return GripPlace{false, 1, 0, -0.5};
    case document::pkTop: return GripPlace{false, 3, -0.5, -1};
    case document::pkBottom: return GripPlace{false, 3, -0.5, 0};
    case document::pkLeftTop: return GripPlace{false, 2, -1, -1};
    case document::pkRightTop: return GripPlace{false, 0, 0, -1};
    case document::pkLeftBottom: return GripPlace{false, 0, -1, 0};
    case document::pkRightBottom: return GripPlace{false, 2, 0, 0};
    case document::pkRotateLeftTop: return GripPlace{true, 0, -1, -1};
    case document::pkRotateRightTop: return GripPlace{true, 1, 0, -1};
    case document::pkRotateRightBottom: return GripPlace{true, 3, 0, 0};
    case document::pkRotateLeftBottom: return GripPlace{true, 2, -1, 0};
    default: return std::nullopt;
    }
}

enum class HandleShape { Square, Circle, SmallCircle, Diamond, None };

HandleShape ShapeOf(document::THandleKind kind)
{
    switch (kind) {
    case document::pkRotateLeftTop:
    case document::pkRotateRightTop:
    case document::pkRotateRightBottom:
    case document::pkRotateLeftBottom:
    case document::pkRotate:
    case document::pkRotateCenter: return HandleShape::Circle;
    case document::pkFreeHandle: return HandleShape::SmallCircle;
    case document::pkSnapHandle:
    case document::pkGraphSnapHandle: return HandleShape::None;
    case document::pkCtrlHandle: return HandleShape::Diamond;
    default: return HandleShape::Square;
    }
}

Qt::CursorShape CursorShapeOf(int cursor)
{
    switch (cursor) {
    case document::crCross: return Qt::CrossCursor;
    case document::crHandPoint: return Qt::PointingHandCursor;
    case document::crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

document::TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton)
{
    document::TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift |= document::ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= document::ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= document::ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= document::ssLeft;
    if (buttons & Qt::RightButton)
        shift |= document::ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= document::ssMiddle;
    return shift;
}

document::TMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return document::mbRight;
    case Qt::MiddleButton: return document::mbMiddle;
    default: return document::mbLeft;
    }
}

QByteArray Digest(const QByteArray& binary)
{
    return QCryptographicHash::hash(binary, QCryptographicHash::Sha256);
}

// Focus, selection and mouse capture belong to the editing session a graph was shown in.
void ForgetSession(TGraph& graph)
{
    graph.SetDesignState(graph.DesignState() & ~TGraph::SessionStates);
    for (int i = 0; i < graph.GraphCount(); ++i)
        ForgetSession(*graph.Graph(i));
}

// A document kept whole for a state of the history comes back as one read from its snapshot
// would: no gesture under way, nothing selected.
std::unique_ptr<document::TDocument> SetAside(std::unique_ptr<document::TDocument> document)
{
    document->GraphRoot()->CancelGesture();
    ForgetSession(*document->GraphRoot());
    return document;
}

void DetachRoot(TRootGraph& root)
{
    root.OnSetCursor = nullptr;
    root.OnEditText = nullptr;
    root.OnEditImage = nullptr;
    root.OnChangeFocus = nullptr;
    root.OnGraphAddedEvent = nullptr;
    root.OnGraphInsertEvent = nullptr;
    root.OnDrawCtrlHandle = nullptr;
    root.OnGetPointRectEvent = nullptr;
    root.OnUndoSaveState = nullptr;
}

// The keys the editor uses itself; they reach it before any shortcut of the window.
bool IsEditorKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

}  // namespace

// One editing step takes one undo snapshot; what its parts ask for meanwhile is held back.
class TDocumentEditor::UndoStep {
public:
    explicit UndoStep(TDocumentEditor& editor) : m_editor(editor)
    {
        m_editor.PushUndoState();
        ++m_editor.m_undoHold;
    }
    ~UndoStep()
    {
        --m_editor.m_undoHold;
        // The change is made now, also where the step waited for a window (the text of a text
        // object) while the measure taken after the snapshot ran.
        m_editor.UpdateModified();
    }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    TDocumentEditor& m_editor;
};

TDocumentEditor::TDocumentEditor(QWidget* parent) : TDocumentViewer(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    NewDocument();
    MarkSaved();
}

TDocumentEditor::~TDocumentEditor()
{
    if (TRootGraph* root = Root())
        DetachRoot(*root);
}

TRootGraph* TDocumentEditor::Root() const
{
    return Document() ? Document()->GraphRoot() : nullptr;
}

// --- the document

void TDocumentEditor::NewDocument(const document::TPageOptions* page)
{
    ClearUndo();
    SetDocument(std::make_unique<document::TDocument>());
    if (page) {
        Document()->PageOptions()->Assign(*page);
        UpdateAll();
    }
    viewport()->update();
}

void TDocumentEditor::SetDocument(std::unique_ptr<document::TDocument> value)
{
    ShowDocument(std::move(value));
}

std::unique_ptr<document::TDocument> TDocumentEditor::ShowDocument(std::unique_ptr<document::TDocument> value)
{
    std::unique_ptr<document::TDocument> previous = ExchangeDocument(std::move(value));
    if (previous)
        DetachRoot(*previous->GraphRoot());
    AttachRoot();
    viewport()->update();
    // The graph the window may be showing belonged to the document that is gone.
    ChangeFocusGraph();
    return previous;
}

void TDocumentEditor::AttachRoot()
{
    TRootGraph* root = Root();
    if (!root)
        return;
    root->OnSetCursor = [this](TRootGraph*, int cursor) { SetCursorFromRoot(cursor); };
    root->OnEditText = [this](TRootGraph*, TGraph* graph) { EditTextGraph(graph); };
    root->OnEditImage = [this](TRootGraph*, TGraph*) { EditImageGraph(); };
    root->OnChangeFocus = [this](TRootGraph*, TGraph*) { ChangeFocusGraph(); };
    root->OnGraphAddedEvent = [this](TRootGraph*, TGraph* graph) {
        if (OnGraphNewAdded && !m_previewing)
            OnGraphNewAdded(this, graph);
    };
    root->OnGraphInsertEvent = [this](TRootGraph*, TGraph* graph) {
        if (OnGraphNewInsert)
            OnGraphNewInsert(this, graph);
    };
    root->OnDrawCtrlHandle = [this](TRootGraph*, TGPGraphics* g, TGraph* graph, double x, double y,
                                    TCtrlHandle* handle, bool redraw) { DrawCtrlHandle(g, graph, x, y, handle, redraw); };
    root->OnGetPointRectEvent = [this](TRootGraph*, TGraph* graph, TCtrlHandle* handle, TFloatRect& rect) {
        GetCtrlHandleRect(graph, handle, rect);
    };
    root->OnUndoSaveState = [this](TRootGraph*) { PushUndoState(); };
    root->SetDesignState(root->DesignState() | document::dsDesignMode);
    root->SetSnapToGrid(FSnapToGrid);
    root->SetEditMode(FGraphEditMode);
    root->SetMode(FGraphInsertType);
    if (!FGraphInsertGraphClass.isEmpty())
        root->SetInsertGraphClass(FGraphInsertGraphClass);
}

void TDocumentEditor::LoadFromStream(QIODevice& stream)
{
    TDocumentViewer::LoadFromStream(stream);
    ClearUndo();
}

void TDocumentEditor::LoadFromTextFile(const QString& fileName)
{
    TDocumentViewer::LoadFromTextFile(fileName);
    ClearUndo();
}

void TDocumentEditor::LoadFromFile(const QString& fileName)
{
    TDocumentViewer::LoadFromFile(fileName);
    ClearUndo();
}

TGraph* TDocumentEditor::FocusedGraph() const
{
    return Root() ? Root()->Focused() : nullptr;
}

document::TGraphList TDocumentEditor::SelectedGraphs() const
{
    document::TGraphList list;
    if (TRootGraph* root = Root())
        root->SendNotification(document::gnCollectSelected, {&list});
    return list;
}

int TDocumentEditor::SelectedCount() const
{
    return int(SelectedGraphs().size());
}

// --- tools

void TDocumentEditor::SetGraphEditMode(document::TGraphEditMode value)
{
    if (TRootGraph* root = Root())
        root->SetMode(document::gtSelect);
    if (value == FGraphEditMode)
        return;
    FGraphEditMode = value;
    if (TRootGraph* root = Root()) {
        root->SetMode(document::gtSelect);
        root->SetEditMode(value);
    }
    viewport()->update();
}

void TDocumentEditor::SetGraphInsertType(document::TGraphInsertType value)
{
    if (TRootGraph* root = Root())
        root->SetMode(document::gtSelect);
    if (value == FGraphInsertType)
        return;
    FGraphInsertType = value;
    if (TRootGraph* root = Root())
        root->SetMode(value);
    viewport()->update();
}

void TDocumentEditor::SetSnapToGrid(bool value)
{
    FSnapToGrid = value;
    if (TRootGraph* root = Root())
        root->SetSnapToGrid(value);
}

void TDocumentEditor::SetGraphInsertGraphClass(const QString& value)
{
    FGraphInsertGraphClass = value;
    if (TRootGraph* root = Root())
        root->SetInsertGraphClass(value);
}

void TDocumentEditor::SetGripSize(int value)
{
    FGripSize = std::clamp(value, 1, 10);
    viewport()->update();
}

void TDocumentEditor::SetHotArrow(bool value)
{
    FHotArrow = value;
    viewport()->update();
}

// --- undo

void TDocumentEditor::AppendSnapshot()
{
    const QByteArray binary = document::SaveDocumentBinary(*Document());
    // What the saved document was is known from its first snapshot on.
    if (SavedDigestMissing())
        m_saved->Digest = m_digests[m_state] = Digest(binary);
    QByteArray snapshot = CompressSnapshot(binary);
    FUndoList.erase(FUndoList.begin() + (FUndoPointer + 1), FUndoList.end());
    m_undoStates.erase(m_undoStates.begin() + (FUndoPointer + 1), m_undoStates.end());
    // The redo branch is gone, and with it the newest state kept whole.
    m_redoDocument.reset();
    AppendState(std::move(snapshot));
}

void TDocumentEditor::AppendState(QByteArray snapshot)
{
    FUndoList.push_back(std::move(snapshot));
    m_undoStates.push_back(m_state);
    if (FUndoList.size() > std::size_t(MaxUndoStates)) {
        FUndoList.erase(FUndoList.begin());
        m_undoStates.erase(m_undoStates.begin());
    }
    FUndoPointer = int(FUndoList.size()) - 1;
    RememberSelection();
    ForgetDroppedStates();
    Q_EMIT UndoHistoryChanged();
}

bool TDocumentEditor::InHistory(quint64 state) const
{
    return std::find(m_undoStates.begin(), m_undoStates.end(), state) != m_undoStates.end();
}

void TDocumentEditor::ForgetDroppedStates()
{
    std::erase_if(m_selections, [this](const auto& entry) { return !InHistory(entry.first); });
    std::erase_if(m_digests, [this](const auto& entry) { return entry.first != m_state && !InHistory(entry.first); });
    if (m_leftDocument.Document && !InHistory(m_leftDocument.State))
        m_leftDocument = {};
}

bool TDocumentEditor::SavedDigestMissing() const
{
    return m_saved && m_saved->State == m_state && m_saved->Digest.isEmpty();
}

void TDocumentEditor::BeginNewState()
{
    m_state = ++m_lastState;
}

void TDocumentEditor::PushUndoState()
{
    if (m_undoHold > 0 || !Document())
        return;
    AppendSnapshot();
    FNeedSaveLastUndoState = true;
    BeginNewState();
    UpdateModifiedLater();
}

void TDocumentEditor::NoteJoinedChange()
{
    BeginNewState();
    UpdateModifiedLater();
}

void TDocumentEditor::KeepNewestState()
{
    // The saved document is compared by digest once it is no longer shown.
    if (SavedDigestMissing())
        m_saved->Digest = ShownDigest();
    // An empty entry: the document shown is the newest state, which stays whole for redo
    // instead of being written and compressed.
    AppendState(QByteArray());
    FNeedSaveLastUndoState = false;
}

void TDocumentEditor::RememberSelection()
{
    m_selections[m_state] = GraphSelection::Of(*Root());
}

void TDocumentEditor::SelectAgain()
{
    const auto found = m_selections.find(m_state);
    if (found == m_selections.end() || !Root() || !found->second.ApplyTo(*Root()))
        return;
    viewport()->update();
    ChangeFocusGraph();
}

void TDocumentEditor::SaveUndo()
{
    PushUndoState();
}

void TDocumentEditor::DiscardLastUndo()
{
    if (FUndoList.empty())
        return;
    // Nothing changed since the snapshot: the document is the one it holds.
    m_state = m_undoStates.back();
    if (FUndoList.back().isEmpty())
        m_redoDocument.reset();
    FUndoList.pop_back();
    m_undoStates.pop_back();
    FUndoPointer = int(FUndoList.size()) - 1;
    ForgetDroppedStates();
    Q_EMIT UndoHistoryChanged();
    UpdateModified();
}

void TDocumentEditor::RunEditStep(const std::function<void()>& change)
{
    UndoStep step(*this);
    change();
}

std::unique_ptr<document::TDocument> TDocumentEditor::RestoreSnapshot(int index)
{
    auto restored = std::make_unique<document::TDocument>();
    document::LoadDocumentBinary(InflateSnapshot(FUndoList[std::size_t(index)]), *restored);
    return restored;
}

std::unique_ptr<document::TDocument> TDocumentEditor::TakeStateDocument(int index)
{
    if (FUndoList[std::size_t(index)].isEmpty())
        return std::move(m_redoDocument);
    if (m_leftDocument.Document && m_leftDocument.State == m_undoStates[std::size_t(index)])
        return std::exchange(m_leftDocument, {}).Document;
    return RestoreSnapshot(index);
}

void TDocumentEditor::ShowState(int index)
{
    // The document shown is the newest state when the newest entry is kept whole and is not
    // kept aside: it is set aside for redo rather than dropped.
    const bool keepShown = FUndoList.back().isEmpty() && !m_redoDocument;
    std::unique_ptr<document::TDocument> next = TakeStateDocument(index);
    if (Document())
        next->SetFileFolder(Document()->FileFolder());  // its pictures are named from the same folder
    if (keepShown && m_undoStates.back() != m_state) {
        // A change joined to the newest state gave it a new number; its selection goes with it.
        m_undoStates.back() = m_state;
        RememberSelection();
    }
    std::unique_ptr<document::TDocument> shown = ShowDocument(std::move(next));
    if (keepShown)
        m_redoDocument = SetAside(std::move(shown));
    else if (InHistory(m_state))
        m_leftDocument = KeptDocument{m_state, SetAside(std::move(shown))};
    m_state = m_undoStates[std::size_t(index)];
}

void TDocumentEditor::Undo()
{
    if (FUndoPointer == int(FUndoList.size()) - 1 && FNeedSaveLastUndoState) {
        KeepNewestState();
        --FUndoPointer;
    }
    if (!CanUndo())
        return;
    ShowState(FUndoPointer);
    SelectAgain();
    --FUndoPointer;
    Q_EMIT UndoHistoryChanged();
    UpdateModified();
}

void TDocumentEditor::Redo()
{
    if (!CanRedo())
        return;
    FUndoPointer += 2;
    ShowState(FUndoPointer);
    SelectAgain();
    --FUndoPointer;
    Q_EMIT UndoHistoryChanged();
    UpdateModified();
}

bool TDocumentEditor::CanUndo() const
{
    return FUndoPointer >= 0 && FUndoPointer < int(FUndoList.size());
}

bool TDocumentEditor::CanRedo() const
{
    return FUndoList.size() > 1 && FUndoPointer < int(FUndoList.size()) - 2;
}

void TDocumentEditor::ClearUndo()
{
    FUndoList.clear();
    m_undoStates.clear();
    m_selections.clear();
    m_digests.clear();
    m_redoDocument.reset();
    m_leftDocument = {};
    FUndoPointer = -1;
    FNeedSaveLastUndoState = false;
    // A new history goes with another document, which the window marks saved or not.
    BeginNewState();
    Q_EMIT UndoHistoryChanged();
    UpdateModifiedLater();
}

// --- changed since saved

bool TDocumentEditor::IsModified() const
{
    if (!m_saved)
        return true;
    if (m_state == m_saved->State)
        return false;
    if (m_saved->Digest.isEmpty() || !Document())
        return true;
    try {
        return ShownDigest() != m_saved->Digest;
    } catch (const platform::Error&) {
        return true;
    }
}

const QByteArray& TDocumentEditor::ShownDigest() const
{
    const auto found = m_digests.find(m_state);
    if (found != m_digests.end())
        return found->second;
    return m_digests[m_state] = Digest(ShownBinary());
}

QByteArray TDocumentEditor::ShownBinary() const
{
    for (std::size_t i = 0; i < m_undoStates.size(); ++i)
        if (m_undoStates[i] == m_state && !FUndoList[i].isEmpty())
            return InflateSnapshot(FUndoList[i]);
    return document::SaveDocumentBinary(*Document());
}

void TDocumentEditor::MarkSaved()
{
    m_saved = SavedPoint{m_state, {}};
    UpdateModified();
}

void TDocumentEditor::ForgetSaved()
{
    m_saved.reset();
    UpdateModified();
}

void TDocumentEditor::UpdateModified()
{
    // What was waiting to be measured is measured now.
    m_updatePending = false;
    const bool modified = IsModified();
    if (modified == m_modified)
        return;
    m_modified = modified;
    Q_EMIT ModifiedChanged(modified);
}

void TDocumentEditor::UpdateModifiedLater()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_updatePending)
            UpdateModified();
    });
}

// --- clipboard

void TDocumentEditor::Copy()
{
    TGraph* focused = FocusedGraph();
    if (!focused)
        return;
    auto data = std::make_unique<QMimeData>();
    data->setData(GraphMimeType, WriteClipboardGraph(*focused));
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void TDocumentEditor::Cut()
{
    UndoStep step(*this);
    if (!FocusedGraph())
        return;
    Copy();
    DeleteFocused();
}

void TDocumentEditor::Delete()
{
    UndoStep step(*this);
    DeleteFocused();
}

void TDocumentEditor::DeleteFocused()
{
    TGraph* focused = FocusedGraph();
    if (!focused || !focused->Parent())
        return;
    focused->Repaint();
    focused->Parent()->RemoveGraph(focused).reset();
    viewport()->update();
    ChangeFocusGraph();
}

void TDocumentEditor::Paste()
{
    TRootGraph* root = Root();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!root || !data || !data->hasFormat(GraphMimeType))
        return;
    std::unique_ptr<TGraph> pasted = ReadClipboardGraph(data->data(GraphMimeType), Document());
    document::CheckRoomForObjects(*Document(), document::ObjectCount(*pasted));
    UndoStep step(*this);
    if (TGraph* focused = FocusedGraph()) {
        focused->SetDesignState(focused->DesignState() & ~document::TDesignStates(document::dsFocused));
        focused->Repaint();
    }
    TGraph* graph = pasted.release();
    root->AddGraph(graph);
    const double offset = GetRealValue(18);
    graph->SetGraphBounds(true, graph->Left() + offset, graph->Top() + offset, graph->Width(), graph->Height(),
                          graph->Angle());
    graph->SetDesignState(graph->DesignState() | document::dsFocused);
    graph->Repaint();
    viewport()->update();
    ChangeFocusGraph();
}

// --- arranging

void TDocumentEditor::AlignSelectGraphs(document::TAlignDirection direction)
{
    const document::TGraphList graphs = SelectedGraphs();
    if (graphs.size() < 2)
        return;
    TFloatRect u = graphs.front()->Bounds();
    for (const TGraph* graph : graphs)
        u = document::UnionFloatRect(u, graph->Bounds());
    struct Place {
        double left;
        double top;
    };
    std::vector<Place> places;
    bool moves = false;
    for (const TGraph* graph : graphs) {
        const TFloatRect b = graph->Bounds();
        Place place{b.Left, b.Top};
        switch (direction) {
        case document::adLeft: place.left = u.Left; break;
        case document::adRight: place.left = b.Left + u.Right - b.Right; break;
        case document::adTop: place.top = u.Top; break;
        case document::adBottom: place.top = b.Top + u.Bottom - b.Bottom; break;
        case document::adHCenter: place.top = u.Top + (u.Bottom - u.Top) / 2 - graph->Height() / 2; break;
        case document::adVCenter: place.left = u.Left + (u.Right - u.Left) / 2 - graph->Width() / 2; break;
        }
        moves = moves || place.left != b.Left || place.top != b.Top;
        places.push_back(place);
    }
    // Graphs already in line make no step: the next Undo takes back a change the user saw.
    if (!moves)
        return;
    UndoStep step(*this);
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        TGraph* graph = graphs[i];
        graph->SetGraphBounds(true, places[i].left, places[i].top, graph->Width(), graph->Height(), graph->Angle());
    }
    viewport()->update();
}

void TDocumentEditor::ArrangeGraphOrder(document::TArrangeOrder order)
{
    TRootGraph* root = Root();
    TGraph* focused = FocusedGraph();
    if (!root || !focused || focused->Parent() != root)
        return;
    const int index = root->GraphIndex(focused);
    const int last = root->GraphCount() - 1;
    int target = index;
    switch (order) {
    case document::aoFront: target = std::min(index + 1, last); break;
    case document::aoBack: target = std::max(index - 1, 0); break;
    case document::aoTop: target = last; break;
    case document::aoBottom: target = 0; break;
    }
    // A graph already in place makes no step: the next Undo takes back a change the user saw.
    if (target == index)
        return;
    UndoStep step(*this);
    root->MoveGraphTo(focused, target);
    PostRepaint();
}

bool TDocumentEditor::CanUnLock() const
{
    TRootGraph* root = Root();
    return root && std::any_of(root->Graphs().begin(), root->Graphs().end(), [](const TGraph* g) { return g->Locked(); });
}

void TDocumentEditor::UnlockAll()
{
    if (!CanUnLock())
        return;
    UndoStep step(*this);
    for (TGraph* graph : std::vector<TGraph*>(Root()->Graphs()))
        graph->SetLocked(false);
    PostRepaint();
}

void TDocumentEditor::FocusAlone(TGraph* graph)
{
    graph->SendNotification(document::gnDeselectOthers);
    graph->SetDesignState((graph->DesignState() | document::dsFocused) & ~document::TDesignStates(document::dsSelected));
    graph->Repaint();
    ChangeFocusGraph();
}

void TDocumentEditor::FocusNextGraph(bool backwards)
{
    TRootGraph* root = Root();
    if (!root)
        return;
    std::vector<TGraph*> candidates;
    for (TGraph* graph : root->Graphs())
        if (!graph->Locked() && !graph->Grouped())
            candidates.push_back(graph);
    if (candidates.empty())
        return;
    const auto count = int(candidates.size());
    const auto found = std::find(candidates.begin(), candidates.end(), FocusedGraph());
    int next = backwards ? count - 1 : 0;
    if (found != candidates.end()) {
        const auto at = int(found - candidates.begin());
        next = (at + (backwards ? count - 1 : 1)) % count;
    }
    FocusAlone(candidates[std::size_t(next)]);
}

// --- handlers of the root's events

void TDocumentEditor::SetCursorFromRoot(int cursor)
{
    viewport()->setCursor(CursorShapeOf(cursor));
}

void TDocumentEditor::EditTextGraph(TGraph* graph)
{
    auto* dataGraph = qobject_cast<document::TDataGraph*>(graph);
    if (!dataGraph)
        return;
    UndoStep step(*this);
    QString text = dataGraph->GetDataValue();
    if (OnGraphEditText)
        OnGraphEditText(this, text);
    dataGraph->SetDataValue(text);
}

void TDocumentEditor::EditImageGraph()
{
    SaveUndo();
    QByteArray picture;
    if (OnGraphEditImage)
        OnGraphEditImage(this, picture);
}

void TDocumentEditor::ChangeFocusGraph()
{
    if (OnGraphChangeFocus)
        OnGraphChangeFocus(this);
    TRootGraph* root = Root();
    // A listener may add or remove listeners; the ones present now are called.
    const std::vector<FocusListener> listeners = FChangeFocusNotify;
    for (const FocusListener& listener : listeners)
        if (listener.object)
            listener.call(root);
}

// --- handles

TFloatRect TDocumentEditor::GripRect(const TCtrlHandle& handle, const GripPlace& place) const
{
    const int side = place.rotate ? GripPictures::RotateSize - 2 : GripPictures::ResizeSize;
    const double w = GetRealValue(side);
    const double left = handle.X() + place.fx * w;
    const double top = handle.Y() + place.fy * w;
    return TFloatRect{left, top, left + w, top + w};
}

void TDocumentEditor::GetCtrlHandleRect(TGraph*, TCtrlHandle* handle, TFloatRect& rect) const
{
    if (!handle)
        return;
    if (!FHotArrow) {
        const double half = FGripSize * document::PixelSize() / 2;
        rect = TFloatRect{handle->X() - half, handle->Y() - half, handle->X() + half, handle->Y() + half};
        return;
    }
    if (const std::optional<GripPlace> place = GripFor(handle->Kind()))
        rect = GripRect(*handle, *place);
}

void TDocumentEditor::DrawCtrlHandle(TGPGraphics* g, TGraph* graph, double x, double y, TCtrlHandle* handle, bool)
{
    if (!graph || !handle)
        return;
    const TGPPointF at = graph->FromGraphCoord(x, y);
    if (!g) {
        // A handle that lit up or went out: its neighbourhood is drawn again with the next render.
        if (FHotTrack) {
            const double around = GetRealValue(10);
            RepaintArea(at.X - around, at.Y - around, at.X + around, at.Y + around);
        }
        return;
    }
    const bool hot = FHotTrack && handle->Hot();
    if (FHotArrow) {
        if (const std::optional<GripPlace> place = GripFor(handle->Kind())) {
            const auto& pictures = GripPictures::Instance();
            const TGPBitmap& picture = (place->rotate ? pictures.Rotate : pictures.Resize)[std::size_t(place->index + (hot ? 4 : 0))];
            const TFloatRect r = GripRect(*handle, *place);
            const double w = GetRealValue(int(picture.GetWidth()));
            g->DrawImage(&picture, float(r.Left), float(r.Top), float(w), float(w));
            return;
        }
    }
    const HandleShape shape = ShapeOf(handle->Kind());
    if (shape == HandleShape::None)
        return;
    const QPoint s = DocumentToScreen(at.X, at.Y);
    const int half = FGripSize / 2;
    ARGB fill = hot ? MakeColor(0xFF, 0, 0) : MakeColor(0xE4, 0xE4, 0xE4);
    ARGB line = MakeColor(0x80, 0x80, 0x80);
    if (!hot && graph->IsFocused()) {
        fill = MakeColor(0, 0xFF, 0);
        line = MakeColor(0, 0, 0);
    }
    if (shape == HandleShape::Diamond)
        fill = hot ? MakeColor(0xFF, 0, 0) : MakeColor(0xFF, 0xFF, 0);
    const GraphicsState state = g->Save();
    g->ResetTransform();
    g->SetPageUnit(UnitPixel);
    g->SetPageScale(1);
    g->SetPixelOffsetMode(PixelOffsetModeNone);
    g->SetSmoothingMode(shape == HandleShape::Square ? SmoothingModeNone : SmoothingModeAntiAlias);
    const TGPSolidBrush brush(fill);
    const TGPPen pen(line, 1);
    const auto sx = float(s.x());
    const auto sy = float(s.y());
    switch (shape) {
    case HandleShape::Square:
        g->FillRectangle(&brush, sx - half, sy - half, 2.0f * half, 2.0f * half);
        g->DrawRectangle(&pen, sx - half, sy - half, 2.0f * half - 1, 2.0f * half - 1);
        break;
    case HandleShape::Circle:
    case HandleShape::SmallCircle: {
        const float r = float(half + (shape == HandleShape::Circle ? 1 : 0));
        g->FillEllipse(&brush, sx - r, sy - r, 2 * r, 2 * r);
        g->DrawEllipse(&pen, sx - r, sy - r, 2 * r - 1, 2 * r - 1);
        break;
    }
    case HandleShape::Diamond: {
        const TGPPointF points[] = {{sx - half, sy}, {sx, sy - half}, {sx + half, sy}, {sx, sy + half}};
        g->FillPolygon(&brush, points, 4);
        g->DrawPolygon(&pen, points, 4);
        break;
    }
    case HandleShape::None: break;
    }
    g->Restore(state);
}

// --- mouse

bool TDocumentEditor::OnRuler(QPoint at) const
{
    return ShowRulers() && (at.x() < RulerSize || at.y() < RulerSize);
}

bool TDocumentEditor::OnRulerCorner(QPoint at) const
{
    return ShowRulers() && at.x() < RulerSize && at.y() < RulerSize;
}

void TDocumentEditor::CycleUnit()
{
    switch (UnitType()) {
    case document::Inch: SetUnitType(document::Millimeter); break;
    case document::Millimeter: SetUnitType(document::Centimeter); break;
    default: SetUnitType(document::Inch); break;
    }
    viewport()->update();
}

void TDocumentEditor::PressAt(QMouseEvent* event, document::TShiftState extra)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const document::TMouseButton button = ButtonOf(event->button());
    const document::TShiftState shift = ShiftOf(event->modifiers(), event->buttons()) | extra;
    if (OnDesignMouseDown)
        OnDesignMouseDown(this, button, shift, at.x(), at.y());
    TRootGraph* root = Root();
    if (!root || OnRuler(at))
        return;
    // A tool that draws a new object refuses before it starts when the label is full.
    if (FGraphInsertType != document::gtSelect && button == document::mbLeft)
        document::CheckRoomForObjects(*Document(), 1);
    const TGPPointF p = ScreenToDocument(at.x(), at.y());
    root->MouseDown(button, shift, p.X, p.Y);
}

void TDocumentEditor::mousePressEvent(QMouseEvent* event)
{
    PressAt(event, {});
}

void TDocumentEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    PressAt(event, document::ssDouble);
}

void TDocumentEditor::mouseMoveEvent(QMouseEvent* event)
{
    TDocumentViewer::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const document::TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    if (OnDesignMouseMove)
        OnDesignMouseMove(this, shift, at.x(), at.y());
    if (TRootGraph* root = Root()) {
        const TGPPointF p = ScreenToDocument(at.x(), at.y());
        root->MouseMove(shift, p.X, p.Y);
    }
}

void TDocumentEditor::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OnRulerCorner(at))
        CycleUnit();
    const document::TMouseButton button = ButtonOf(event->button());
    const document::TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    if (TRootGraph* root = Root()) {
        const TGPPointF p = ScreenToDocument(at.x(), at.y());
        root->MouseUp(button, shift, p.X, p.Y);
    }
    if (OnDesignMouseUp)
        OnDesignMouseUp(this, button, shift, at.x(), at.y());
}

// --- keys

bool TDocumentEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        if (OnCNKeyDown)
            OnCNKeyDown(this, key, ShiftOf(keyEvent->modifiers()));
        m_overridePending = true;
        m_overrideKey = keyEvent->key();
        m_overrideResult = key;
        if (key == 0 || IsEditorKey(key)) {
            event->accept();
            return true;
        }
    }
    return TDocumentViewer::event(event);
}

bool TDocumentEditor::focusNextPrevChild(bool)
{
    // Tab moves between the graphs of the label, not out of the editor.
    return false;
}

void TDocumentEditor::keyPressEvent(QKeyEvent* event)
{
    const document::TShiftState shift = ShiftOf(event->modifiers());
    int key = event->key();
    if (m_overridePending && m_overrideKey == key) {
        key = m_overrideResult;
    } else if (OnCNKeyDown) {
        OnCNKeyDown(this, key, shift);
    }
    m_overridePending = false;
    event->accept();
    if (key == 0)
        return;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        FocusNextGraph(key == Qt::Key_Backtab || shift.testFlag(document::ssShift));
    else if (key == Qt::Key_Escape && Root())
        Root()->CancelGesture();
    if (OnDesignKeyDown)
        OnDesignKeyDown(this, key, shift);
}

void TDocumentEditor::focusInEvent(QFocusEvent* event)
{
    TDocumentViewer::focusInEvent(event);
    viewport()->update();
}

void TDocumentEditor::focusOutEvent(QFocusEvent* event)
{
    TDocumentViewer::focusOutEvent(event);
    viewport()->update();
}

// --- dragging from the picture library

void TDocumentEditor::PreviewDrag(const TGraphDrag& drag, QPoint at)
{
    TRootGraph* root = Root();
    std::unique_ptr<TGraph> graph = drag.TakeGraph();
    if (!root || !graph)
        return;
    if (m_dragArea)
        RepaintArea(m_dragArea->Left, m_dragArea->Top, m_dragArea->Right, m_dragArea->Bottom);
    TGraph* shown = graph.release();
    m_previewing = true;
    root->AddGraph(shown);
    m_previewing = false;
    const TGPPointF p = ScreenToDocument(at.x(), at.y());
    shown->SetGraphBounds(false, p.X - shown->Width() / 2, p.Y - shown->Height() / 2, shown->Width(), shown->Height(),
                          shown->Angle());
    shown->Repaint();
    m_dragArea = shown->GetRepaintRect();
    FlushPendingRepaints();
    drag.PutBack(root->RemoveGraph(shown));
}

void TDocumentEditor::EndDragPreview()
{
    if (!m_dragArea)
        return;
    RepaintArea(m_dragArea->Left, m_dragArea->Top, m_dragArea->Right, m_dragArea->Bottom);
    m_dragArea.reset();
}

void TDocumentEditor::RepaintArea(double left, double top, double right, double bottom)
{
    const QRect area = QRect(DocumentToScreen(left, top), DocumentToScreen(right, bottom)).normalized();
    PostRepaintRect(area.adjusted(-2, -2, 2, 2));
}

void TDocumentEditor::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TDocumentEditor::dragMoveEvent(QDragMoveEvent* event)
{
    const auto* drag = qobject_cast<const TGraphDrag*>(event->mimeData());
    if (!drag || !drag->DragGraph()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    PreviewDrag(*drag, event->position().toPoint());
}

void TDocumentEditor::dragLeaveEvent(QDragLeaveEvent* event)
{
    EndDragPreview();
    event->accept();
}

void TDocumentEditor::dropEvent(QDropEvent* event)
{
    const auto* drag = qobject_cast<const TGraphDrag*>(event->mimeData());
    TRootGraph* root = Root();
    if (!drag || !drag->DragGraph() || !root) {
        event->ignore();
        return;
    }
    try {
        document::CheckRoomForObjects(*Document(), document::ObjectCount(*drag->DragGraph()));
    } catch (const platform::Error&) {
        EndDragPreview();
        event->ignore();
        throw;
    }
    PreviewDrag(*drag, event->position().toPoint());
    m_dragArea.reset();
    UndoStep step(*this);
    TGraph* graph = drag->TakeGraph().release();
    root->AddGraph(graph);
    FocusAlone(graph);
    event->acceptProposedAction();
    // A picture dropped from the library is placed by the user as one drawn with a tool is.
    if (OnGraphNewInsert)
        OnGraphNewInsert(this, graph);
}

}  // namespace app
