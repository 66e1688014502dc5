#include "EditorFixture.h"
#include "oracles/Tool.h"

#include "document/RootGraph.h"
#include "platform/streaming/ComponentStreams.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using editortest::AddRect;
using editortest::Focus;
using editortest::MakeEditor;

namespace {

void PutOnClipboard(const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(app::TDocumentEditor::GraphMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

std::vector<document::TGraph*> Children(const app::TDocumentEditor& editor)
{
    return editor.Document()->GraphRoot()->Graphs();
}

}  // namespace

TEST(EditorClipboard, PasteIntoASecondEditorGivesTheSameGraphMovedEighteenPixels)
{
    const auto source = MakeEditor();
    document::TGraph* original = AddRect(*source, 0.5, 0.25, 1.25, 0.75);
    original->SetGraphName(QStringLiteral("box"));
    original->SetAngle(30);
    Focus(original);
    source->Copy();
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(app::TDocumentEditor::GraphMimeType));

    const auto target = MakeEditor();
    target->Paste();
    target->Paste();
    ASSERT_EQ(Children(*target).size(), 2u);
    const double offset = target->GetRealValue(18);
    ASSERT_GT(offset, 0);

    // The copies are the original moved by the offset.
    original->SetGraphBounds(false, original->Left() + offset, original->Top() + offset, original->Width(),
                             original->Height(), original->Angle());
    for (document::TGraph* pasted : Children(*target))
        EXPECT_EQ(platform::WriteComponentBinary(*pasted), platform::WriteComponentBinary(*original));
    EXPECT_TRUE(Children(*target)[1]->IsFocused());
    EXPECT_FALSE(Children(*target)[0]->IsFocused());
    EXPECT_EQ(target->FocusedGraph(), Children(*target)[1]);
}

TEST(EditorClipboard, AnXClipboardOffersOurFormat)
{
    const oracles::ToolResult probe = oracles::runTool(
        QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral(EDITOR_CLIPBOARD_PROBE), QStringLiteral("-platform"),
                                     QStringLiteral("xcb")});
    EXPECT_TRUE(probe.ok()) << probe.out.toStdString() << probe.err.toStdString();
    EXPECT_TRUE(probe.out.contains(app::TDocumentEditor::GraphMimeType.toUtf8())) << probe.out.toStdString();
    EXPECT_TRUE(probe.out.contains("graph bytes identical")) << probe.out.toStdString();
}

TEST(EditorClipboard, RefusesBytesThatAreNoGraph)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 1, 1);
    const QByteArray graph = platform::WriteComponentBinary(*Children(*editor)[0]);
    const QByteArray document = document::SaveDocumentBinary(*editor->Document());
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"signature only", QByteArray("TPF0")},
        {"cut short", graph.left(graph.size() / 2)},
        {"a count beyond the end", graph.left(6) + QByteArray(4, '\xFF')},
        {"noise", QByteArray(64, '\x7A')},
        {"a whole document", document},
        {"trailing bytes", graph + QByteArray("junk")},
    };
    for (const Case& c : cases) {
        PutOnClipboard(c.bytes);
        const std::size_t snapshots = editor->UndoList().size();
        EXPECT_THROW(editor->Paste(), app::EClipboardError) << c.what;
        EXPECT_EQ(Children(*editor).size(), 1u) << c.what;
        EXPECT_EQ(editor->UndoList().size(), snapshots) << c.what;
    }
}

TEST(EditorClipboard, LengthsBeyondReasonAreHeldToThePanelsRanges)
{
    const auto source = MakeEditor();
    document::TGraph* original = AddRect(*source, 0.5, 0.25, 1.25, 0.75);
    const double limits[] = {1e308, -1e308, std::numeric_limits<double>::quiet_NaN()};
    for (const double value : limits) {
        original->SetGraphBounds(false, value, value, value, value, 0);
        PutOnClipboard(platform::WriteComponentBinary(*original));
        const auto target = MakeEditor();
        target->Paste();
        ASSERT_EQ(Children(*target).size(), 1u) << value;
        const document::TGraph* pasted = Children(*target)[0];
        for (const double length : {pasted->Left(), pasted->Top(), pasted->Width(), pasted->Height()}) {
            EXPECT_TRUE(std::isfinite(length)) << value;
            EXPECT_LT(std::abs(length), 1e7) << value;
        }
    }
}

TEST(EditorClipboard, CutAndDeleteRemoveTheFocusedGraphAfterOneSnapshot)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 1, 1);
    document::TGraph* second = AddRect(*editor, 1, 1, 1, 1);
    editor->ClearUndo();
    int focusChanges = 0;
    editor->OnGraphChangeFocus = [&](app::TDocumentEditor*) { ++focusChanges; };
    Focus(second);
    editor->Cut();
    EXPECT_EQ(Children(*editor).size(), 1u);
    EXPECT_EQ(editor->FocusedGraph(), nullptr);
    EXPECT_EQ(focusChanges, 1) << "the window lets go of the graph that is gone";
    editor->Delete();
    EXPECT_EQ(Children(*editor).size(), 1u) << "nothing focused, nothing deleted";
    EXPECT_EQ(editor->UndoList().size(), 2u);
    editor->Paste();
    EXPECT_EQ(Children(*editor).size(), 2u);
}

TEST(EditorArrange, AlignMovesEverySelectedGraphOntoTheUnion)
{
    struct Case {
        document::TAlignDirection direction;
        double left1, top1, left2, top2;
    };
    // Graph 1 at (0.5, 0.25) 1 × 0.5, graph 2 at (2, 1) 0.5 × 0.25: union (0.5, 0.25)–(2.5, 1.25).
    const Case cases[] = {
        {document::adLeft, 0.5, 0.25, 0.5, 1},
        {document::adRight, 1.5, 0.25, 2, 1},
        {document::adTop, 0.5, 0.25, 2, 0.25},
        {document::adBottom, 0.5, 0.75, 2, 1},
        {document::adHCenter, 0.5, 0.5, 2, 0.625},
        {document::adVCenter, 1, 0.25, 1.25, 1},
    };
    for (const Case& c : cases) {
        const auto editor = MakeEditor();
        document::TGraph* one = AddRect(*editor, 0.5, 0.25, 1, 0.5);
        document::TGraph* two = AddRect(*editor, 2, 1, 0.5, 0.25);
        AddRect(*editor, 3, 0, 0.5, 0.5);
        Focus(one);
        two->SetDesignState(two->DesignState() | document::dsSelected);
        ASSERT_EQ(editor->SelectedCount(), 2);
        editor->ClearUndo();
        editor->AlignSelectGraphs(c.direction);
        EXPECT_DOUBLE_EQ(one->Left(), c.left1) << c.direction;
        EXPECT_DOUBLE_EQ(one->Top(), c.top1) << c.direction;
        EXPECT_DOUBLE_EQ(two->Left(), c.left2) << c.direction;
        EXPECT_DOUBLE_EQ(two->Top(), c.top2) << c.direction;
        EXPECT_DOUBLE_EQ(Children(*editor)[2]->Left(), 3) << "not selected";
        EXPECT_EQ(editor->UndoList().size(), 1u);
    }
}

TEST(EditorArrange, AlignNeedsTwoSelectedGraphs)
{
    const auto editor = MakeEditor();
    Focus(AddRect(*editor, 1, 1, 1, 1));
    AddRect(*editor, 0, 0, 1, 1);
    editor->ClearUndo();
    editor->AlignSelectGraphs(document::adLeft);
    EXPECT_DOUBLE_EQ(Children(*editor)[0]->Left(), 1);
    EXPECT_TRUE(editor->UndoList().empty());
}

TEST(EditorArrange, OrderMovesTheFocusedGraphAndTakesASnapshotOnlyWhenItMoves)
{
    struct Case {
        document::TArrangeOrder order;
        int focused;
        const char* result;
    };
    const Case cases[] = {
        {document::aoFront, 1, "acbd"}, {document::aoFront, 3, "abcd"}, {document::aoBack, 1, "bacd"},
        {document::aoBack, 0, "abcd"},  {document::aoTop, 0, "bcda"},   {document::aoTop, 3, "abcd"},
        {document::aoBottom, 2, "cabd"}, {document::aoBottom, 0, "abcd"},
    };
    for (const Case& c : cases) {
        const auto editor = MakeEditor();
        for (const char* name : {"a", "b", "c", "d"})
            AddRect(*editor, 0, 0, 1, 1)->SetGraphName(QString::fromLatin1(name));
        Focus(Children(*editor)[std::size_t(c.focused)]);
        editor->ClearUndo();
        editor->ArrangeGraphOrder(c.order);
        QString order;
        for (const document::TGraph* graph : Children(*editor))
            order += graph->GraphName();
        EXPECT_EQ(order, QString::fromLatin1(c.result)) << c.order << " " << c.focused;
        const std::size_t steps = order == QLatin1String("abcd") ? 0 : 1;
        EXPECT_EQ(editor->UndoList().size(), steps) << c.order << " " << c.focused;
    }
}

TEST(EditorArrange, UndoAfterAnOrderThatChangedNothingTakesBackTheChangeBefore)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 1, 1)->SetGraphName(QStringLiteral("a"));
    AddRect(*editor, 1, 1, 1, 1)->SetGraphName(QStringLiteral("b"));
    const auto order = [&] {
        QString names;
        for (const document::TGraph* graph : Children(*editor))
            names += graph->GraphName();
        return names;
    };
    editor->ClearUndo();
    Focus(Children(*editor)[0]);
    editor->ArrangeGraphOrder(document::aoTop);
    ASSERT_EQ(order(), QStringLiteral("ba"));
    editor->ArrangeGraphOrder(document::aoFront);
    editor->ArrangeGraphOrder(document::aoTop);
    editor->Undo();
    EXPECT_EQ(order(), QStringLiteral("ab")) << "one Undo takes back the order that moved the graph";
    EXPECT_FALSE(editor->CanUndo());
}

TEST(EditorArrange, AlignOfGraphsAlreadyInLineTakesNoSnapshot)
{
    const document::TAlignDirection directions[] = {document::adLeft, document::adTop, document::adRight,
                                                     document::adBottom};
    for (const document::TAlignDirection direction : directions) {
        const auto editor = MakeEditor();
        document::TGraph* one = AddRect(*editor, 0.5, 0.25, 1, 0.5);
        document::TGraph* two = AddRect(*editor, 0.5, 0.25, 1, 0.5);
        Focus(one);
        two->SetDesignState(two->DesignState() | document::dsSelected);
        editor->ClearUndo();
        editor->AlignSelectGraphs(direction);
        EXPECT_TRUE(editor->UndoList().empty()) << direction;
    }
}

TEST(EditorArrange, UnlockAllUnlocksTheLabelsGraphs)
{
    const auto editor = MakeEditor();
    EXPECT_FALSE(editor->CanUnLock());
    AddRect(*editor, 0, 0, 1, 1)->SetLocked(true);
    AddRect(*editor, 1, 0, 1, 1);
    ASSERT_TRUE(editor->CanUnLock());
    editor->ClearUndo();
    editor->UnlockAll();
    EXPECT_FALSE(editor->CanUnLock());
    EXPECT_EQ(editor->UndoList().size(), 1u);
    editor->Undo();
    EXPECT_TRUE(editor->CanUnLock());
}

TEST(EditorKeys, TabWalksTheUnlockedGraphsAndKeepsTheKeyboard)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit;
    layout->addWidget(other);
    const auto owned = MakeEditor();
    app::TDocumentEditor* editor = owned.get();
    layout->addWidget(editor);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const char* name : {"a", "b", "c", "d"})
        AddRect(*editor, 0, 0, 1, 1)->SetGraphName(QString::fromLatin1(name));
    Children(*editor)[2]->SetLocked(true);
    editor->setFocus();
    QString visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(editor, Qt::Key_Tab);
        visited += editor->FocusedGraph()->GraphName();
    }
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    visited += editor->FocusedGraph()->GraphName();
    EXPECT_EQ(visited, QStringLiteral("abdad"));
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->SelectedCount(), 1);
}

TEST(EditorKeys, TheWindowSeesEveryKeyFirstAndMayUseItUp)
{
    const auto editor = MakeEditor();
    AddRect(*editor, 0, 0, 1, 1);
    std::vector<int> seen;
    editor->OnCNKeyDown = [&](app::TDocumentEditor*, int& key, document::TShiftState) {
        seen.push_back(key);
        if (key == Qt::Key_Tab)
            key = 0;
    };
    std::vector<int> pressed;
    editor->OnDesignKeyDown = [&](app::TDocumentEditor*, int key, document::TShiftState) { pressed.push_back(key); };
    editor->setFocus();
    QTest::keyClick(editor.get(), Qt::Key_Tab);
    QTest::keyClick(editor.get(), Qt::Key_Left);
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_Tab, Qt::Key_Left}));
    EXPECT_EQ(pressed, (std::vector<int>{Qt::Key_Left}));
    EXPECT_EQ(editor->FocusedGraph(), nullptr) << "the used-up Tab did nothing";
}

TEST(EditorMouse, TheRulersCornerCyclesTheUnit)
{
    const auto editor = MakeEditor();
    document::TGraph* graph = AddRect(*editor, 0, 0, 1, 0.5);
    QStringList names;
    editor->OnChangeUnitType = [&](app::TDocumentViewer*, const QString& name) { names << name; };
    std::vector<double> widths;
    for (int i = 0; i < 3; ++i) {
        editortest::Click(*editor, QPoint(5, 5));
        widths.push_back(graph->Width());
    }
    EXPECT_EQ(names, (QStringList{"Millimeter", "Centimeter", "Inch"}));
    EXPECT_EQ(editor->UnitType(), document::Inch);
    EXPECT_NEAR(widths[0], 25.4, 1e-5);
    EXPECT_NEAR(widths[1], 25.4, 1e-5) << "a centimetre document keeps millimetres";
    EXPECT_NEAR(widths[2], 1, 1e-6);
    EXPECT_EQ(editor->Document()->GraphRoot()->GraphCount(), 1);
}

TEST(EditorMouse, EventsFramePressAndRelease)
{
    const auto editor = MakeEditor();
    QStringList order;
    editor->OnDesignMouseDown = [&](app::TDocumentEditor* e, document::TMouseButton, document::TShiftState, int, int) {
        order << (e->Document()->GraphRoot()->GraphCount() == 0 ? "down" : "down late");
    };
    editor->OnDesignMouseUp = [&](app::TDocumentEditor* e, document::TMouseButton, document::TShiftState, int, int) {
        order << (e->Document()->GraphRoot()->GraphCount() == 1 ? "up" : "up early");
    };
    std::vector<document::TGraph*> inserted;
    editor->OnGraphNewInsert = [&](app::TDocumentEditor*, document::TGraph* graph) { inserted.push_back(graph); };
    editor->SetGraphInsertType(document::gtInsertRect);
    const QPoint from = editortest::ScreenOf(*editor, 0.5, 0.5);
    const QPoint to = editortest::ScreenOf(*editor, 1.5, 1);
    QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, editor->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(editor->viewport(), &move);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(order, (QStringList{"down", "up"}));
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(editor->FocusedGraph(), inserted[0]);
}

TEST(EditorHandles, GripSizeStaysInItsRangeAndSetsTheHitArea)
{
    const auto editor = MakeEditor();
    editor->SetGripSize(0);
    EXPECT_EQ(editor->GripSize(), 1);
    editor->SetGripSize(20);
    EXPECT_EQ(editor->GripSize(), 10);
    document::TGraph* graph = AddRect(*editor, 1, 0.5, 1, 0.5);
    document::TCtrlHandle* handle = graph->CtrlHandleByKind(document::pkRightBottom);
    ASSERT_NE(handle, nullptr);
    document::TFloatRect r;
    editor->GetCtrlHandleRect(graph, handle, r);
    EXPECT_NEAR(r.Right - r.Left, 10 * document::PixelSize(), 1e-9);
    EXPECT_NEAR((r.Left + r.Right) / 2, handle->X(), 1e-9);
}

TEST(EditorHandles, FocusedHandlesAreLimeAndShowTheirCursorWhileHotTracking)
{
    const auto editor = MakeEditor();
    ASSERT_TRUE(editor->HotTrack());
    document::TGraph* graph = AddRect(*editor, 1, 0.5, 1, 0.5);
    Focus(graph);
    editor->RepaintScene();
    const QPoint corner = editortest::ScreenOf(*editor, 2, 1);
    const QImage& scene = editor->Scene();
    EXPECT_TRUE(scene.save(editortest::OutputPath(QStringLiteral("handles.png"))));
    EXPECT_EQ(scene.pixelColor(corner + QPoint(1, 1)), QColor(0, 255, 0));

    QMouseEvent move(QEvent::MouseMove, corner, editor->viewport()->mapToGlobal(corner), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(editor->viewport(), &move);
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::SizeAllCursor);
    QApplication::processEvents();
    EXPECT_EQ(editor->Scene().pixelColor(corner + QPoint(1, 1)), QColor(255, 0, 0)) << "hot";
}

TEST(EditorFocus, ListenersAreCalledInOrderAndRemovedOneAtATime)
{
    struct Listener : QObject {
        explicit Listener(QString n, QStringList& l) : name(std::move(n)), log(l) {}
        void Changed(document::TRootGraph*) { log << name; }
        QString name;
        QStringList& log;
    };
    const auto editor = MakeEditor();
    QStringList log;
    Listener first(QStringLiteral("first"), log);
    Listener second(QStringLiteral("second"), log);
    editor->AddChangeFocusGraphNotify(&first, &Listener::Changed);
    editor->AddChangeFocusGraphNotify(&second, &Listener::Changed);
    document::TGraph* graph = AddRect(*editor, 0, 0, 1, 1);
    graph->SendNotification(document::gnFocusChanged);
    editor->RemoveChangeFocusGraphNotify(&first, &Listener::Changed);
    graph->SendNotification(document::gnFocusChanged);
    EXPECT_EQ(log, (QStringList{"first", "second", "second"}));
}

TEST(EditorHandles, GripPicturesSitBesideTheirHandlesAndAreHitThere)
{
    const auto editor = MakeEditor();
    editor->SetHotArrow(true);
    document::TGraph* graph = AddRect(*editor, 1, 0.5, 1, 0.5);
    Focus(graph);
    document::TCtrlHandle* left = graph->CtrlHandleByKind(document::pkLeft);
    document::TFloatRect r;
    editor->GetCtrlHandleRect(graph, left, r);
    const double w = editor->GetRealValue(11);
    EXPECT_NEAR(r.Left, left->X() - w, 1e-9);
    EXPECT_NEAR(r.Right, left->X(), 1e-9);
    EXPECT_NEAR(r.Top, left->Y() - w / 2, 1e-9);
    EXPECT_NEAR(r.Bottom, left->Y() + w / 2, 1e-9);

    editor->RepaintScene();
    const QImage& scene = editor->Scene();
    EXPECT_TRUE(scene.save(editortest::OutputPath(QStringLiteral("grips.png"))));
    // The picture left of the left handle has dark pixels; the handle's own square is gone.
    const QPoint at = editortest::ScreenOf(*editor, 1, 0.75);
    int dark = 0;
    for (int x = at.x() - 11; x < at.x(); ++x)
        for (int y = at.y() - 5; y <= at.y() + 5; ++y)
            dark += qGray(scene.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 5);
    EXPECT_NE(scene.pixelColor(at + QPoint(2, 2)), QColor(0, 255, 0));
}
