// Grouping, ungrouping, flipping and the drawing order.
#include "document/BoxShapes.h"
#include "document/Line.h"
#include "document/VertexShapes.h"
#include "ViewValues.h"

#include "document/Document.h"
#include "platform/gdiplus/Graphics.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace document {
namespace {

using platform::gdiplus::TGPPointF;
using sample::ViewValues;

constexpr double Near = 1e-4;

class Arrange : public testing::Test {
protected:

    TGraph* AddBox(double left, double top, double width, double height, QRgb colour, quint16 angle = 0)
    {
        auto* box = new document::TRectangle();
        Root().AddGraph(box);
        box->SetGraphBounds(false, 0, 0, width, height, angle);  // turned about its middle first,
        box->SetGraphBounds(false, left, top, width, height, angle);  // then its origin placed
        box->Fill()->SetColor(platform::TColor(qRed(colour) | (qGreen(colour) << 8) | (qBlue(colour) << 16)));
        box->Fill()->SetAlpha(quint8(qAlpha(colour)));
        box->Border()->SetWidth(0.03);
        return box;
    }
    TRootGraph& Root() { return *m_document.GraphRoot(); }
    std::vector<TGraph*> Children() const { return m_document.GraphRoot()->Graphs(); }
    static void Select(std::initializer_list<TGraph*> graphs)
    {
        for (TGraph* graph : graphs)
            graph->SetDesignState(graph->DesignState() | dsSelected);
    }
    // The label drawn at 96 pixels per inch; kept under test-output/arrange for a person to look at.
    QImage Picture(const char* name)
    {
        QImage picture(6 * 96, 4 * 96, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            platform::gdiplus::TGPGraphics g(&picture);
            g.SetPageUnit(platform::gdiplus::UnitInch);
            g.SetSmoothingMode(platform::gdiplus::SmoothingModeAntiAlias);
            m_document.Draw(&g);
        }
        QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/arrange"));
        picture.save(QStringLiteral(TORVANE_TEST_OUTPUT "/arrange/%1.png").arg(QLatin1String(name)));
        return picture;
    }

    const ViewValues m_view{1.0 / 96, 0};
    TDocument m_document;
};

TEST_F(Arrange, GroupWithNothingSelectedDoesNothing)
{
    int snapshots = 0;
    Root().OnUndoSaveState = [&](TRootGraph*) { ++snapshots; };
    AddBox(1, 1, 1, 1, qRgb(255, 0, 0));
    EXPECT_EQ(m_document.GroupSelected(), nullptr);
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_EQ(snapshots, 0);
}

TEST_F(Arrange, GroupTakesTheUnionOfTheMembersTurnedBoundsAndTheirPlace)
{
    TGraph* below = AddBox(0, 0, 1, 1, qRgb(0, 0, 0));
    TGraph* a = AddBox(1, 1, 2, 1, qRgb(255, 0, 0), 90);  // turned about its origin: covers x 0..1, y 1..3
    TGraph* between = AddBox(3, 3, 1, 1, qRgb(0, 0, 0));
    TGraph* b = AddBox(2, 2, 1, 1, qRgb(0, 0, 255));
    TGraph* above = AddBox(5, 3, 1, 1, qRgb(0, 0, 0));
    Select({a});
    b->SetDesignState(b->DesignState() | dsFocused);
    TGraph* group = m_document.GroupSelected();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->Left(), 0, Near);
    EXPECT_NEAR(group->Top(), 1, Near);
    EXPECT_NEAR(group->Width(), 3, Near);
    EXPECT_NEAR(group->Height(), 2, Near);
    EXPECT_TRUE(group->IsFocused());
    // The group stands where its topmost member stood, the members keep their order.
    EXPECT_EQ(Children(), (std::vector<TGraph*>{below, between, group, above}));
    EXPECT_EQ(group->Graphs(), (std::vector<TGraph*>{a, b}));
    EXPECT_TRUE(a->Grouped() && b->Grouped());
    EXPECT_FALSE(a->IsSelected() || b->IsFocused());
    EXPECT_NEAR(b->Left(), 2, Near);
    EXPECT_NEAR(b->Top(), 1, Near);
}

TEST_F(Arrange, UngroupPutsTheMembersWhereTheGroupStoodInTheirOrder)
{
    TGraph* below = AddBox(0, 0, 1, 1, qRgb(0, 0, 0));
    TGraph* a = AddBox(1, 1, 1, 1, qRgb(255, 0, 0));
    TGraph* b = AddBox(1.5, 1.5, 1, 1, qRgb(0, 0, 255));
    TGraph* c = AddBox(2, 2, 1, 1, qRgb(0, 255, 0));
    TGraph* above = AddBox(5, 3, 1, 1, qRgb(0, 0, 0));
    Select({a, b, c});
    TGraph* group = m_document.GroupSelected();
    c->SetLocked(true);
    EXPECT_TRUE(group->CanUngroup());
    EXPECT_FALSE(group->Ungroup());  // the locked member stays in the group
    EXPECT_EQ(Children(), (std::vector<TGraph*>{below, group, a, b, above}));
    EXPECT_EQ(group->Graphs(), (std::vector<TGraph*>{c}));
    EXPECT_FALSE(group->CanUngroup());
    EXPECT_FALSE(group->Ungroup());
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
    EXPECT_FALSE(a->Grouped());
    EXPECT_NEAR(b->Left(), 1.5, Near);
    EXPECT_NEAR(b->Top(), 1.5, Near);
    EXPECT_NEAR(c->FromGraphCoord(0, 0).X, 2, Near);
}

TEST_F(Arrange, UngroupingATurnedGroupTurnsItsMembersAndKeepsThemWhereTheyAre)
{
    TGraph* a = AddBox(1, 1, 1, 0.5, qRgb(255, 0, 0));
    auto* line = new document::TLine();  // a member without a rotation-centre handle
    Root().AddGraph(line);
    line->SetGraphBounds(false, 1, 2, 2, 1, 0);
    Select({a, line});
    TGraph* group = m_document.GroupSelected();
    group->SetGraphBounds(false, group->Left(), group->Top(), group->Width(), group->Height(), 30);
    const TGPPointF cornerA = a->FromGraphCoord(1, 0.5);
    const TGPPointF endOfLine = line->FromGraphCoord(2, 0);
    const QImage turned = Picture("turned-group");
    EXPECT_TRUE(group->Ungroup());
    Root().RemoveGraph(group).reset();
    EXPECT_EQ(a->Angle(), 30);
    EXPECT_EQ(line->Angle(), 30);
    EXPECT_NEAR(a->FromGraphCoord(1, 0.5).X, cornerA.X, Near);
    EXPECT_NEAR(a->FromGraphCoord(1, 0.5).Y, cornerA.Y, Near);
    EXPECT_NEAR(line->FromGraphCoord(2, 0).X, endOfLine.X, Near);
    EXPECT_NEAR(line->FromGraphCoord(2, 0).Y, endOfLine.Y, Near);
    // The picture stays, up to the rounding of the turned edges.
    const QImage after = Picture("turned-group-ungrouped");
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            differing += qAbs(qGray(after.pixel(x, y)) - qGray(turned.pixel(x, y))) > 64;
    EXPECT_LT(differing, 20);
}

// Overlapping, half-transparent graphs under one that does not join: grouping and ungrouping
// never changes what is drawn.
TEST_F(Arrange, GroupUngroupGroupKeepsThePicture)
{
    TGraph* a = AddBox(0.5, 0.5, 2, 1.5, qRgba(255, 0, 0, 160));
    TGraph* b = AddBox(2, 0.75, 2, 1, qRgba(0, 0, 255, 160));
    TGraph* c = AddBox(2.5, 1.5, 1.5, 2, qRgba(255, 200, 0, 160), 20);
    AddBox(1.5, 1, 1.5, 1.5, qRgba(0, 160, 0, 160));
    const QImage before = Picture("1-separate");

    Select({a, b, c});
    TGraph* group = m_document.GroupSelected();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Picture("2-grouped"), before);

    ASSERT_TRUE(group->Ungroup());
    Root().RemoveGraph(group).reset();
    EXPECT_EQ(Picture("3-ungrouped"), before);

    ASSERT_NE(m_document.GroupSelected(), nullptr);  // the former members are still selected
    EXPECT_EQ(Picture("4-grouped-again"), before);
}

TEST_F(Arrange, FlipExchangesSidesOfHandlesAndChildren)
{
    const struct {
        bool horizontal;
        const char* name;
        THandleKind kind;
        double x, y;
    } cases[] = {
        {true, "righttop", pkRightTop, 2, 0},   {true, "lefttop", pkLeftTop, 0, 0},   {true, "left", pkLeft, 0, 0.5},
        {true, "rightbottom", pkRightBottom, 2, 1}, {true, "top", pkTop, 1, 0},
        {false, "leftbottom", pkLeftBottom, 0, 1}, {false, "lefttop", pkLeftTop, 0, 0}, {false, "bottom", pkBottom, 1, 1},
        {false, "righttop", pkRightTop, 2, 0},
    };
    for (const bool horizontal : {true, false}) {
        auto* group = new TGraph();
        Root().AddGraph(group);
        group->SetGraphBounds(false, 1, 1, 2, 1, 0);
        TGraph* child = new TGraph();
        group->AddGraph(child);
        child->SetGraphBounds(false, 0.25, 0.25, 0.5, 0.25, 0);
        TCtrlHandle* lefttop = group->CtrlHandleByName(QStringLiteral("lefttop"));
        horizontal ? group->FlipHorz() : group->FlipVert();
        // The handle that was "lefttop" at (0, 0) is now on the other side under the other name.
        for (const auto& c : cases) {
            if (c.horizontal != horizontal)
                continue;
            const TCtrlHandle* handle = group->CtrlHandleByName(QLatin1String(c.name));
            ASSERT_NE(handle, nullptr) << c.name;
            EXPECT_EQ(handle->Kind(), c.kind) << c.name;
            EXPECT_DOUBLE_EQ(handle->X(), c.x) << c.name;
            EXPECT_DOUBLE_EQ(handle->Y(), c.y) << c.name;
        }
        EXPECT_EQ(lefttop->Name(), horizontal ? QStringLiteral("righttop") : QStringLiteral("leftbottom"));
        EXPECT_DOUBLE_EQ(horizontal ? child->Left() : child->Top(), horizontal ? 1.25 : 0.5);
        EXPECT_EQ(group->Angle(), 0);
    }
}

TEST_F(Arrange, DrawingOrder)
{
    int snapshots = 0;
    Root().OnUndoSaveState = [&](TRootGraph*) { ++snapshots; };
    TGraph* a = AddBox(0, 0, 1, 1, qRgb(0, 0, 0));
    TGraph* b = AddBox(0, 0, 1, 1, qRgb(0, 0, 0));
    TGraph* c = AddBox(0, 0, 1, 1, qRgb(0, 0, 0));
    a->BringToFront();
    EXPECT_EQ(Children(), (std::vector<TGraph*>{b, c, a}));
    c->SendToBack();
    EXPECT_EQ(Children(), (std::vector<TGraph*>{c, b, a}));
    EXPECT_EQ(snapshots, 2);
    Root().MoveGraphTo(a, 1);
    EXPECT_EQ(Children(), (std::vector<TGraph*>{c, a, b}));
    Root().MoveGraphTo(c, 99);
    EXPECT_EQ(Children(), (std::vector<TGraph*>{a, b, c}));
    TGraph stranger;
    Root().MoveGraphTo(&stranger, 0);
    EXPECT_EQ(Children().size(), 3u);
}

}  // namespace
}  // namespace document
