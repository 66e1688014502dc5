#include "SampleDocuments.h"
#include "ViewValues.h"

#include "document/DocumentError.h"
#include "document/GraphDefines.h"

#include "platform/gdiplus/Graphics.h"
#include "platform/text/ConvertError.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace document {
namespace {

using sample::AddGraph;
using sample::ViewValues;

TEST(Graph, NewGraphValues)
{
    TGraph graph;
    EXPECT_EQ(graph.GraphName(), QStringLiteral("TGraph"));
    EXPECT_EQ(graph.Align(), salScale);
    EXPECT_FALSE(graph.Grouped());
    EXPECT_FALSE(graph.Locked());
    EXPECT_EQ(graph.Fill()->Color(), platform::clWhite);
    EXPECT_EQ(graph.Fill()->Alpha(), 255);
    EXPECT_EQ(graph.Fill()->Style(), FillSolid);
    EXPECT_EQ(graph.Fill()->Pattern(), FillPatternHorizontal);
    EXPECT_EQ(graph.Fill()->PatternColor(), 0xFF000000u);
    EXPECT_EQ(graph.Fill()->GradientColor(), 0u);
    EXPECT_EQ(graph.Fill()->GradientAngle(), 0);
    EXPECT_EQ(graph.Fill()->Texture()->Width(), 1);
    EXPECT_EQ(graph.Fill()->Texture()->Height(), 1);
    EXPECT_EQ(graph.Border()->Cap(), CapFlat);
    EXPECT_EQ(graph.Border()->Color(), platform::clBlack);
    EXPECT_EQ(graph.Border()->Alpha(), 255);
    EXPECT_EQ(graph.Border()->Pattern(), platform::gdiplus::DashStyleSolid);
    EXPECT_EQ(graph.Border()->Width(), 0.01);
    EXPECT_EQ(TBorderStyle().Width(), 0.02);
    EXPECT_EQ(graph.Angle(), 0);
    EXPECT_EQ(graph.Bounds(), (TFloatRect{0, 0, 1, 1}));
    EXPECT_EQ(graph.Data(), 0u);
    EXPECT_EQ(graph.DesignState(), dsCanResize | dsCanRotate);
    EXPECT_EQ(graph.EditMode(), emResize);
    EXPECT_EQ(graph.RotateCenter(), platform::gdiplus::TGPPointF(0.5f, 0.5f));
    EXPECT_FALSE(graph.SnapToGrid());
    EXPECT_FALSE(graph.ShowSnapPoint());

    const struct {
        const char* name;  // nullptr: a default name
        THandleKind kind;
        double x, y;
        THandleAlgin align;
    } handles[] = {
        {"lefttop", pkLeftTop, 0, 0, paScale},        {"top", pkTop, 0.5, 0, paScale},
        {"righttop", pkRightTop, 1, 0, paScale},      {"right", pkRight, 1, 0.5, paScale},
        {"rightbottom", pkRightBottom, 1, 1, paScale}, {"bottom", pkBottom, 0.5, 1, paScale},
        {"leftbottom", pkLeftBottom, 0, 1, paScale},   {"left", pkLeft, 0, 0.5, paScale},
        {nullptr, pkRotateLeftTop, 0, 0, paScale},     {nullptr, pkRotateRightTop, 1, 0, paScale},
        {nullptr, pkRotateRightBottom, 1, 1, paScale}, {nullptr, pkRotateLeftBottom, 0, 1, paScale},
        {"rotate", pkRotate, 0.5, -0.2, paTop},       {"rotatecenter", pkRotateCenter, 0.5, 0.5, paScale},
    };
    ASSERT_EQ(graph.CtrlHandles()->Count(), 14);
    for (int i = 0; i < 14; ++i) {
        const TCtrlHandle* handle = graph.CtrlHandles()->Items(i);
        if (handles[i].name)
            EXPECT_EQ(handle->Name(), QLatin1String(handles[i].name)) << i;
        else
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^TCtrlHandle\\d+$")).match(handle->Name()).hasMatch())
                << handle->Name().toStdString();
        EXPECT_EQ(handle->Kind(), handles[i].kind) << i;
        EXPECT_EQ(handle->X(), handles[i].x) << i;
        EXPECT_EQ(handle->Y(), handles[i].y) << i;
        EXPECT_EQ(handle->Align(), handles[i].align) << i;
        EXPECT_TRUE(handle->Enabled());
        EXPECT_EQ(handle->Style(), THandleStyles());
        EXPECT_EQ(handle->MoveStyle(), msFree);
        EXPECT_EQ(handle->Owner(), &graph);
    }
    EXPECT_EQ(TRootGraph().CtrlHandles()->Count(), 0);
}

TEST(Graph, DefaultHandleNamesAreUniqueAmongLiveHandles)
{
    TGraph a;
    TGraph b;
    QSet<QString> names;
    for (const TGraph* graph : {&a, &b})
        for (int i = 8; i < 12; ++i)
            names.insert(graph->CtrlHandles()->Items(i)->Name());
    EXPECT_EQ(names.size(), 8);
}

TEST(Graph, TreeOwnershipAndQueries)
{
    TDocument document;
    TRootGraph& root = *document.GraphRoot();
    TGraph* group = AddGraph(root, 0, 0, 2, 2);
    TGraph* child = AddGraph(*group, 0, 0, 1, 1);
    TGraph* other = AddGraph(root, 3, 0, 1, 1);
    EXPECT_EQ(child->Parent(), group);
    EXPECT_EQ(child->GetRootGraph(), &root);
    EXPECT_EQ(child->GetDocument(), &document);
    EXPECT_TRUE(root.IsAncestorOf(*child));
    EXPECT_THROW(child->AddGraph(group), EDocumentError);
    child->AddGraph(nullptr);

    // Moving a graph takes it out of its old parent.
    other->AddGraph(child);
    EXPECT_EQ(group->GraphCount(), 0);
    EXPECT_EQ(other->Graph(0), child);

    // A removed graph belongs to the caller; freeing a graph frees its subtree and its parts.
    std::unique_ptr<TGraph> removed = root.RemoveGraph(other);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->Parent(), nullptr);
    EXPECT_EQ(root.GraphCount(), 1);
    EXPECT_EQ(root.RemoveGraph(child), nullptr);
    AddGraph(*removed, 0, 0, 1, 1);
    const QList<QPointer<QObject>> watched{child, removed->Graph(1), removed->Fill(), removed->Border(), removed->CtrlHandles(),
                                           child->Fill(), child->CtrlHandles()->Items(0)};
    removed.reset();
    for (const QPointer<QObject>& watch : watched)
        EXPECT_TRUE(watch.isNull());
    delete group;
    EXPECT_EQ(root.GraphCount(), 0);
}

TEST(Graph, FindByNameMatchesEitherNameInAnyCaseAndStopsAtTheFirst)
{
    TDocument document;
    TGraph* a = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    TGraph* b = AddGraph(*a, 0, 0, 1, 1);
    TGraph* c = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    b->SetGraphName(QStringLiteral("Price"));
    c->SetGraphName(QStringLiteral("PRICE"));
    a->SetName(QStringLiteral("Box1"));
    EXPECT_EQ(c->GraphByName(QStringLiteral("price")), b);
    EXPECT_EQ(c->GraphByName(QStringLiteral("box1")), a);
    EXPECT_EQ(c->GraphByName(QStringLiteral("nothing")), nullptr);
    TGraph detached;
    EXPECT_EQ(detached.GraphByName(QStringLiteral("TGraph")), nullptr);  // no root, no answer
}

// Notifications: the tree is visited depth-first in drawing order, the root first, and the first
// answer in that order is the result.
TEST(Graph, NotificationBroadcastOrderAndFirstAnswer)
{
    TDocument document;
    TRootGraph& root = *document.GraphRoot();
    TGraph* g1 = AddGraph(root, 0, 0, 1, 1);
    TGraph* g11 = AddGraph(*g1, 0, 0, 1, 1);
    TGraph* g12 = AddGraph(*g1, 0, 0, 1, 1);
    TGraph* g2 = AddGraph(root, 0, 0, 1, 1);
    TGraph* g21 = AddGraph(*g2, 0, 0, 1, 1);

    TGraphList order;
    for (TGraph* graph : {static_cast<TGraph*>(&root), g1, g11, g12, g2, g21})
        graph->SetDesignState(graph->DesignState() | dsSelected);
    g21->SendNotification(gnCollectSelected, {&order});
    EXPECT_EQ(order, (TGraphList{&root, g1, g11, g12, g2, g21}));

    struct Case {
        std::vector<TGraph*> focused;
        TGraph* answer;
    };
    const Case cases[] = {
        {{}, nullptr},
        {{g21}, g21},
        {{g2, g21}, g2},       // a parent answers before its children
        {{g12, g2}, g12},      // an earlier subtree before a later graph
        {{g11, g12, g21}, g11},
    };
    for (const Case& c : cases) {
        for (TGraph* graph : {g1, g11, g12, g2, g21})
            graph->SetDesignState(graph->DesignState() & ~TDesignStates(dsFocused | dsSelected));
        for (TGraph* graph : c.focused)
            graph->SetDesignState(graph->DesignState() | dsFocused);
        EXPECT_EQ(g21->Focused(), c.answer);
    }
    // Locked and grouped graphs do not answer.
    g11->SetLocked(true);
    g12->SetGrouped(true);
    EXPECT_EQ(g21->Focused(), g21);
}

TEST(Graph, RootEvents)
{
    TDocument document;
    TRootGraph& root = *document.GraphRoot();
    std::vector<QString> events;
    root.OnGraphAddedEvent = [&](TRootGraph*, TGraph* graph) { events.push_back(QStringLiteral("added ") + graph->GraphName()); };
    root.OnUndoSaveState = [&](TRootGraph*) { events.push_back(QStringLiteral("undo")); };
    root.OnRepaintRect = [&](TRootGraph*, double l, double t, double r, double b) {
        events.push_back(QStringLiteral("repaint %1 %2 %3 %4").arg(l).arg(t).arg(r).arg(b));
    };
    root.OnSetCursor = [&](TRootGraph*, int cursor) { events.push_back(QStringLiteral("cursor %1").arg(cursor)); };
    root.OnChangeFocus = [&](TRootGraph*, TGraph* focused) { events.push_back(QStringLiteral("focus ") + (focused ? focused->GraphName() : QString())); };
    auto* graph = new TGraph();
    graph->SetGraphName(QStringLiteral("A"));
    root.AddGraph(graph);
    graph->SetLocked(true);
    graph->RepaintArea({1, 2, 3, 4});
    graph->RequestCursor(-21);
    graph->SetDesignState(graph->DesignState() | dsFocused);
    graph->SendNotification(gnFocusChanged);
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("added A"), QStringLiteral("undo"),
                                            QStringLiteral("repaint 0.99 1.99 3.01 4.01"), QStringLiteral("cursor -21"),
                                            QStringLiteral("focus ")}));  // locked: not the focused graph
    // While loading nothing is sent.
    graph->BeginLoading();
    graph->RequestCursor(0);
    graph->AbortLoading();
    EXPECT_EQ(events.size(), 5u);
}

TEST(Graph, HitTestsOnRotatedGraphs)
{
    const ViewValues view(0.01, 0);
    TDocument document;
    TRootGraph& root = *document.GraphRoot();
    TGraph* turned = AddGraph(root, 2, 1, 2, 1, 90);  // 90° clockwise about (2, 1): covers x 1..2, y 1..3
    TGraph* group = AddGraph(root, 5, 5, 2, 2, 45);
    TGraph* member = AddGraph(*group, 0, 0, 1, 1);
    member->SetGrouped(true);
    TGraph* free = AddGraph(*group, 1, 1, 1, 1);
    TGraph* locked = AddGraph(root, 0, 5, 1, 1);
    locked->SetLocked(true);

    const struct {
        double x, y;
        TGraph* hit;
    } cases[] = {
        {1.5, 2, turned}, {1.1, 2.9, turned}, {2.5, 1.5, nullptr}, {1.5, 0.9, nullptr},
        {5, 5.5, group},             // a grouped member gives its group
        {5.0, 7.0, free},            // the free member answers for itself (local (1.41, 0))... see below
        {5.5, 4.0, nullptr},         // outside the turned group
        {0.5, 5.5, nullptr},         // locked
    };
    const platform::gdiplus::TGPPointF local = group->ToGraphCoord(5.0, 7.0);
    ASSERT_NEAR(local.X, std::sqrt(2.0), 1e-5);
    ASSERT_NEAR(local.Y, std::sqrt(2.0), 1e-5);
    for (const auto& c : cases)
        EXPECT_EQ(root.GraphByPoint(c.x, c.y), c.hit) << c.x << "," << c.y;

    // Bounds of a rotated graph hold its four corners.
    const TFloatRect bounds = turned->GetBoundsRect();
    EXPECT_NEAR(bounds.Left, 1, 1e-6);
    EXPECT_NEAR(bounds.Top, 1, 1e-6);
    EXPECT_NEAR(bounds.Right, 2, 1e-6);
    EXPECT_NEAR(bounds.Bottom, 3, 1e-6);
    // Repaint areas are at least 12 device pixels larger on every side (7 in the area, 12 when sent).
    double sent[4] = {};
    root.OnRepaintRect = [&](TRootGraph*, double l, double t, double r, double b) {
        sent[0] = l, sent[1] = t, sent[2] = r, sent[3] = b;
    };
    turned->RepaintArea(bounds);
    EXPECT_NEAR(sent[0], 1 - 0.12, 1e-9);
    EXPECT_NEAR(sent[3], 3 + 0.12, 1e-9);
    EXPECT_LE(turned->GetRepaintRect().Right, 2.07 + 1e-6 + 0.5);  // includes the rotate handle
}

TEST(Graph, HandleAtPoint)
{
    const ViewValues view(0.01, 0);
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    EXPECT_EQ(graph->CtrlHandleAtPoint(1.03, 0.5), graph->CtrlHandleByName(QStringLiteral("right")));
    EXPECT_EQ(graph->CtrlHandleAtPoint(1.06, 0.5), nullptr);  // strictly inside ±6 px only
    graph->CtrlHandles()->Add(QStringLiteral("snap"), pkSnapHandle, 1, 0.5);
    EXPECT_EQ(graph->CtrlHandleAtPoint(1, 0.5)->Name(), QStringLiteral("snap"));
    EXPECT_EQ(graph->EditHandleAtPoint(1, 0.5)->Name(), QStringLiteral("right"));
    EXPECT_EQ(graph->CtrlHandleByKind(pkRotateCenter)->Name(), QStringLiteral("rotatecenter"));
    EXPECT_EQ(graph->GetCtrlHandleY(QStringLiteral("ROTATE")), -0.2);
    EXPECT_EQ(graph->GetCtrlHandleX(QStringLiteral("none")), 0);
    // A selected graph is hit on its handles just outside its box.
    EXPECT_EQ(document.GraphRoot()->GraphByPoint(1.03, 0.5), nullptr);
    graph->SetDesignState(graph->DesignState() | dsSelected);
    EXPECT_EQ(document.GraphRoot()->GraphByPoint(1.03, 0.5), graph);
}

TEST(Graph, EditModesEnableHandlesByKind)
{
    const struct {
        TGraphEditMode mode;
        const char* enabled;  // one letter per handle of a new graph: + enabled, - disabled
    } cases[] = {
        {emResize, "++++++++------"},
        {emRotate, "-+-+-+-+++++-+"},
        {emResizeAndRotate, "++++++++----++"},
    };
    for (const auto& c : cases) {
        TGraph graph;
        graph.SetEditMode(c.mode);
        EXPECT_EQ(graph.EditMode(), c.mode);
        QString states;
        for (int i = 0; i < graph.CtrlHandles()->Count(); ++i)
            states += graph.CtrlHandles()->Items(i)->Enabled() ? QLatin1Char('+') : QLatin1Char('-');
        EXPECT_EQ(states, QLatin1String(c.enabled)) << c.mode;
    }
    // A mode the graph does not accept leaves it as it is, but the children still get it.
    TDocument document;
    TGraph* parent = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    TGraph* child = AddGraph(*parent, 0, 0, 1, 1);
    child->SetDesignState(child->DesignState() | dsCanEditSegment);
    child->CtrlHandles()->Add(QStringLiteral("vertex1"), pkFreeHandle, 0.5, 0.5)->SetEnabled(false);
    parent->SetEditMode(emSegment);
    EXPECT_EQ(parent->EditMode(), emResize);
    EXPECT_TRUE(parent->CtrlHandleByName(QStringLiteral("top"))->Enabled());
    EXPECT_EQ(child->EditMode(), emSegment);
    EXPECT_TRUE(child->CtrlHandleByName(QStringLiteral("vertex1"))->Enabled());
    EXPECT_FALSE(child->CtrlHandleByName(QStringLiteral("top"))->Enabled());
}

TEST(Graph, DesignModeReachesTheWholeSubtree)
{
    TDocument document;
    TGraph* parent = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    TGraph* child = AddGraph(*parent, 0, 0, 1, 1);
    document.GraphRoot()->SetDesignState(document.GraphRoot()->DesignState() | dsDesignMode);
    EXPECT_TRUE(child->InDesignMode());
    TGraph* late = AddGraph(*parent, 0, 0, 1, 1);
    EXPECT_TRUE(late->InDesignMode());
    document.GraphRoot()->SetDesignState(dsCanResize);
    EXPECT_FALSE(child->InDesignMode());
}

TEST(Graph, CopyFromTakesAppearanceGeometryChildrenAndHandles)
{
    TDocument document;
    TGraph* source = AddGraph(*document.GraphRoot(), 1, 2, 3, 4, 30);
    source->Fill()->SetStyle(FillGradient);
    source->Border()->SetWidth(0.3);
    source->SetGraphName(QStringLiteral("Source"));
    AddGraph(*source, 0.5, 0.5, 1, 1, 10);
    source->CtrlHandles()->Add(QStringLiteral("extra"), pkSnapHandle, 0.25, 0.75)
        ->SetCenterHandle(source->CtrlHandleByName(QStringLiteral("rotatecenter")));
    TGraph* copy = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->Bounds(), source->Bounds());
    EXPECT_EQ(copy->Angle(), 0);  // not copied
    EXPECT_EQ(copy->GraphName(), QStringLiteral("TGraph"));
    EXPECT_EQ(copy->Fill()->Style(), FillGradient);
    EXPECT_EQ(copy->Border()->Width(), 0.3);
    ASSERT_EQ(copy->GraphCount(), 1);
    EXPECT_TRUE(copy->Graph(0)->Grouped());
    EXPECT_EQ(copy->Graph(0)->Bounds(), source->Graph(0)->Bounds());
    ASSERT_EQ(copy->CtrlHandles()->Count(), 15);
    EXPECT_EQ(copy->CtrlHandles()->Items(14)->Name(), QStringLiteral("extra"));
    // The copied centre handle is the copy's own.
    EXPECT_EQ(copy->CtrlHandles()->Items(14)->CenterHandle(), copy->CtrlHandleByName(QStringLiteral("rotatecenter")));
    EXPECT_THROW(copy->Fill()->Assign(*copy->Border()), platform::EConvertError);
}

TEST(Graph, ChangeUnitConvertsEveryLength)
{
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 1, 2, 3, 4);
    graph->Border()->SetWidth(0.5);
    TGraph* child = AddGraph(*graph, 0.5, 0.5, 1, 1);
    graph->ChangeUnit(Inch, Millimeter);
    EXPECT_EQ(graph->Bounds(), FloatRectXYWH(float(25.4), float(50.8), float(76.2), float(101.6)));
    EXPECT_EQ(graph->Border()->Width(), double(float(12.7)));
    EXPECT_EQ(graph->RotateCenter().X, float(1.5 * 25.4));
    EXPECT_EQ(graph->CtrlHandleByName(QStringLiteral("rotate"))->Y(), double(float(-0.2 * 25.4)));
    EXPECT_EQ(child->Left(), double(float(12.7)));
}

TEST(Graph, SetGraphBounds)
{
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    graph->CtrlHandles()->Add(QStringLiteral("fixed"), pkFreeHandle, 0.3, 0.3, paNone);
    graph->SetGraphBounds(false, 0, 0, 2, 3, 0);
    EXPECT_EQ(graph->CtrlHandleByName(QStringLiteral("rightbottom"))->X(), 2);
    EXPECT_EQ(graph->CtrlHandleByName(QStringLiteral("rightbottom"))->Y(), 3);
    EXPECT_EQ(graph->CtrlHandleByName(QStringLiteral("rotate"))->X(), 1);
    EXPECT_EQ(graph->CtrlHandleByName(QStringLiteral("rotate"))->Y(), -0.2);
    EXPECT_EQ(graph->CtrlHandleByName(QStringLiteral("fixed"))->X(), 0.3);
    for (double bad : {0.0, -1.0, std::nan("")}) {
        graph->SetWidth(bad);
        EXPECT_EQ(graph->Width(), 2) << bad;
    }
    graph->SetGraphBounds(false, 0, 0, 2, 3, 370);
    EXPECT_EQ(graph->Angle(), 10);
    graph->SetGraphBounds(false, graph->Left(), graph->Top(), 2, 3, -10);
    EXPECT_EQ(graph->Angle(), 350);
    // Turning keeps the rotation centre where it was on the label.
    const platform::gdiplus::TGPPointF centre = graph->FromGraphCoord(graph->RotateCenter().X, graph->RotateCenter().Y);
    graph->SetAngle(95);
    const platform::gdiplus::TGPPointF after = graph->FromGraphCoord(graph->RotateCenter().X, graph->RotateCenter().Y);
    EXPECT_NEAR(after.X, centre.X, 1e-5);
    EXPECT_NEAR(after.Y, centre.Y, 1e-5);
}

// Draws a picture of the graphs and checks their colours where they lie and overlap.
TEST(Graph, DrawsChildrenInOrderWithPositionAndRotation)
{
    TDocument document;
    TGraph* group = AddGraph(*document.GraphRoot(), 1, 1, 2, 2, 90);
    TGraph* first = AddGraph(*group, 0, 0, 2, 2);
    TGraph* second = AddGraph(*group, 1, 0, 1, 2);
    struct Painted : TGraph {
        using TGraph::TGraph;
        QColor colour;
        void DrawGraph(platform::gdiplus::TGPGraphics* g) override
        {
            platform::gdiplus::TGPSolidBrush brush(colour.rgba());
            g->FillRectangle(&brush, 0, 0, float(Width()), float(Height()));
        }
    };
    auto* red = new Painted();
    red->colour = Qt::red;
    auto* blue = new Painted();
    blue->colour = Qt::blue;
    first->AddGraph(red);
    red->SetGraphBounds(false, 0, 0, 2, 2, 0);
    second->AddGraph(blue);
    blue->SetGraphBounds(false, 0, 0, 1, 2, 0);
    QImage picture(96 * 4, 96 * 4, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        platform::gdiplus::TGPGraphics g(&picture);
        g.SetPageUnit(platform::gdiplus::UnitInch);
        document.Draw(&g);
        EXPECT_EQ(document.CurGPGraphics, &g);
    }
    // Turned 90° about (1, 1): the group covers x -1..1, y 1..3; the second child (local x 1..2)
    // lands at y 2..3 and is drawn over the first.
    EXPECT_EQ(picture.pixelColor(48, 144), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(48, 240), QColor(Qt::blue));
    EXPECT_EQ(picture.pixelColor(150, 150), QColor(Qt::white));
}

}  // namespace
}  // namespace document

namespace document {
namespace {

TEST(GraphNotifications, SelectionCodes)
{
    TDocument document;
    TRootGraph& root = *document.GraphRoot();
    TGraph* a = AddGraph(root, 0, 0, 1, 1);
    TGraph* b = AddGraph(root, 1, 1, 1, 1);
    TGraph* c = AddGraph(root, 2.5, 2.5, 1, 1);  // partly outside
    TGraph* grouped = AddGraph(*a, 0, 0, 0.5, 0.5);
    grouped->SetGrouped(true);
    // A rubber band: the last graph wholly inside ends focused, the others inside selected.
    a->SendNotification(gnSelectInRect, {0.0, 0.0, 3.0, 3.0});
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsFocused());
    EXPECT_FALSE(c->IsSelected() || c->IsFocused());
    EXPECT_FALSE(grouped->IsSelected() || grouped->IsFocused());
    EXPECT_FALSE(root.IsSelected() || root.IsFocused());
    // The focused graph joins the selection; then everything but the sender lets go.
    a->SendNotification(gnFocusedToSelected);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(b->IsFocused());
    b->SendNotification(gnDeselectOthers);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
}

TEST(GraphNotifications, DesignFrameAsksTheEditorToDrawEveryEnabledHandleLastFirst)
{
    const ViewValues view(0.01, 0);
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 1, 1, 1, 1);
    std::vector<QString> drawn;
    document.GraphRoot()->OnDrawCtrlHandle = [&](TRootGraph*, platform::gdiplus::TGPGraphics*, TGraph* g, double,
                                                 double, TCtrlHandle* handle, bool redraw) {
        EXPECT_EQ(g, graph);
        EXPECT_FALSE(redraw);
        drawn.push_back(handle->Name());
    };
    QImage picture(200, 200, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    platform::gdiplus::TGPGraphics g(&picture);
    g.SetPageUnit(platform::gdiplus::UnitInch);
    graph->DrawDesignFrame(&g);
    EXPECT_TRUE(drawn.empty());  // not in design mode
    graph->SetDesignState(graph->DesignState() | dsDesignMode);
    graph->SetEditMode(emResizeAndRotate);
    graph->DrawDesignFrame(&g);
    EXPECT_EQ(drawn, (std::vector<QString>{"rotatecenter", "rotate", "left", "leftbottom", "bottom", "rightbottom",
                                           "right", "righttop", "top", "lefttop"}));
    // The dotted outline runs through the resize handles: a grey pixel on the top edge.
    int marked = 0;
    for (int x = 100; x < 190; ++x)
        marked += picture.pixelColor(x, 96) != QColor(Qt::white);
    EXPECT_GT(marked, 20);
}

}  // namespace
}  // namespace document
