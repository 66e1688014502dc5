// Geometry and hit tests of the shape kinds against analytic values, and the table's dividers.
#include "SampleDocuments.h"

#include "document/AdvGrid.h"
#include "document/BoxShapes.h"
#include "document/Line.h"
#include "document/RegularPolygon.h"
#include "document/VertexShapes.h"
#include "platform/gdiplus/GraphicsPath.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace document {
namespace {

template <class T>
T* AddShape(TGraph& parent, double left, double top, double width, double height)
{
    auto* shape = new T;
    parent.AddGraph(shape);
    shape->SetGraphBounds(false, left, top, width, height, 0);
    return shape;
}

TEST(ShapeKinds, RoundRectRadiusIsMeasuredFromTheNearerSideAndLimited)
{
    TDocument document;
    auto* shape = AddShape<TRoundRect>(*document.GraphRoot(), 0, 0, 1, 1);
    EXPECT_DOUBLE_EQ(shape->CornerRadius(), 0.25);
    shape->CtrlHandleByName(QStringLiteral("radpoint"))->SetX(0.9);
    EXPECT_NEAR(shape->CornerRadius(), 0.1, 1e-12);
    shape->SetGraphBounds(false, 0, 0, 4, 1, 0);  // the handle scales to X 3.6: 0.4 from the right
    EXPECT_NEAR(shape->CornerRadius(), 0.4, 1e-6);
    shape->CtrlHandleByName(QStringLiteral("radpoint"))->SetX(1.5);
    EXPECT_DOUBLE_EQ(shape->CornerRadius(), 0.5);  // half the height

    // The corners are the Bézier arcs on the corner handles; the sides are straight.
    platform::gdiplus::TGPGraphicsPath path;
    shape->DrawGraphToPath(&path);
    EXPECT_TRUE(shape->PtOnGraph(2, 0.5));
    EXPECT_TRUE(shape->PtOnGraph(0.5, 0.02));
    EXPECT_FALSE(shape->PtOnGraph(0.02, 0.02));  // cut off by the corner arc
    EXPECT_FALSE(shape->PtOnGraph(3.98, 0.98));
}

TEST(ShapeKinds, EllipseIsHitInsideAndOnItsOutlineOnly)
{
    TDocument document;
    auto* ellipse = AddShape<TEllipse>(*document.GraphRoot(), 0, 0, 4, 2);
    ellipse->Border()->SetWidth(0.1f);
    // (x - 2)² / 4 + (y - 1)² = 1
    for (const double angle : {0.0, 0.7, 2.0, 4.1}) {
        const double x = 2 + 2 * std::cos(angle);
        const double y = 1 + std::sin(angle);
        EXPECT_TRUE(ellipse->PtOnGraph(x, y)) << angle;
        EXPECT_TRUE(ellipse->PtOnGraph(2 + 1.9 * std::cos(angle), 1 + 0.95 * std::sin(angle))) << angle;
        EXPECT_FALSE(ellipse->PtOnGraph(2 + 2.2 * std::cos(angle), 1 + 1.1 * std::sin(angle))) << angle;
    }
    EXPECT_FALSE(ellipse->PtOnGraph(0.1, 0.1));  // inside the box, outside the ellipse
}

TEST(ShapeKinds, RegularPolygonPoints)
{
    TDocument document;
    auto& star = *AddShape<TRegularPolygon>(*document.GraphRoot(), 0, 0, 2, 2);
    // Five outer corners on a circle, five inner ones at half of it; the top outer corner is
    // mid-width on the top edge.
    const auto corners = star.Corners();
    ASSERT_EQ(corners.size(), 10u);
    double topX = 0;
    double topY = 1e9;
    for (const auto& p : corners)
        if (p.Y < topY)
            topY = p.Y, topX = p.X;
    EXPECT_NEAR(topX, 1, 1e-5);
    EXPECT_NEAR(topY, 0, 1e-6);
    // Unit circle outer radius → box width 2 sin(72°), height 1 + cos(36°).
    const double sx = 2 / (2 * std::sin(2 * M_PI / 5));
    const double sy = 2 / (1 + std::cos(M_PI / 5));
    const double cx = 1;
    const double cy = 1 * sy;  // the centre lies one outer radius below the top point
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double dx = (corners[i].X - cx) / sx;
        const double dy = (corners[i].Y - cy) / sy;
        EXPECT_NEAR(std::hypot(dx, dy), i % 2 ? 1.0 : 0.5, 1e-5) << i;
    }

    star.SetVertices(3);
    for (const float radius : {0.0f, 0.5f, 1.0f}) {
        star.SetRadius(radius);
        const auto triangle = star.Corners();
        ASSERT_EQ(triangle.size(), 3u);
        // P1 and P5 at the bottom corners, P3 the apex at the middle of the top.
        EXPECT_NEAR(triangle[1].X, 1, 1e-5);
        EXPECT_NEAR(triangle[1].Y, 0, 1e-6);
        EXPECT_NEAR(triangle[0].Y, 2, 1e-5);
        EXPECT_NEAR(triangle[2].Y, 2, 1e-5);
        EXPECT_NEAR(std::abs(triangle[0].X - triangle[2].X), 2, 1e-5);
    }
    star.SetVertices(4);
    star.SetRadius(1);
    EXPECT_EQ(star.Corners().size(), 8u);  // all corners on one circle: an octagon

    star.SetVertices(2);
    star.SetRadius(1.5f);
    star.SetRadius(-0.1f);
    EXPECT_EQ(star.Vertices(), 4);
    EXPECT_EQ(star.Radius(), 1.0f);
}

TEST(ShapeKinds, RegularPolygonKeepsItsCornersThroughSaveAndReadsOldFilesWithDefaults)
{
    TDocument document;
    auto* star = AddShape<TRegularPolygon>(*document.GraphRoot(), 0, 0, 1, 1);
    star->SetVertices(7);
    star->SetRadius(0.3f);
    TDocument loaded;
    loaded.LoadFromText(SaveDocumentText(document));
    const auto* back = qobject_cast<TRegularPolygon*>(loaded.GraphRoot()->Graph(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Vertices(), 7);
    EXPECT_EQ(back->Radius(), 0.3f);

    QString old = QString::fromLatin1(SaveDocumentText(document));
    old.remove(QRegularExpression(QStringLiteral("\\s+(Vertices|Radius) = [^\\r]*(?=\\r\\n)")));
    ASSERT_FALSE(old.contains(QLatin1String(" Vertices")) || old.contains(QLatin1String(" Radius"))) << old.toStdString();
    TDocument older;
    older.LoadFromText(old.toLatin1());
    const auto* defaults = qobject_cast<TRegularPolygon*>(older.GraphRoot()->Graph(0));
    EXPECT_EQ(defaults->Vertices(), 5);
    EXPECT_EQ(defaults->Radius(), 0.5f);
}

TEST(ShapeKinds, LinesAndCurvesAreHitOnTheStrokeAndClosedFiguresInside)
{
    const double pixelSize = PixelSize();
    SetPixelSize(0.01);
    TDocument document;
    TGraph& root = *document.GraphRoot();
    auto* line = AddShape<TLine>(root, 0, 0, 4, 1);
    line->Border()->SetWidth(0.02f);
    EXPECT_TRUE(line->PtOnGraph(2, 0.05));   // within half of 0.02 + 10 pixels
    EXPECT_FALSE(line->PtOnGraph(2, 0.08));
    EXPECT_FALSE(line->PtOnGraph(4.1, 0));

    // A triangle given as vertices: the closed kinds are hit inside, the open ones only on the line.
    const auto triangle = [](TVertexGraph& shape) {
        shape.AddVertex(0, 0);
        shape.AddVertex(2, 0);
        shape.AddVertex(1, 2);
        shape.Border()->SetWidth(0.02f);
    };
    auto* polygon = AddShape<TPolygon>(root, 0, 0, 2, 2);
    auto* polyline = AddShape<TPolyline>(root, 0, 0, 2, 2);
    auto* spline = AddShape<TSpline>(root, 0, 0, 2, 2);
    auto* fillSpline = AddShape<TFillSpline>(root, 0, 0, 2, 2);
    for (TVertexGraph* shape : std::initializer_list<TVertexGraph*>{polygon, polyline, spline, fillSpline})
        triangle(*shape);
    // Each vertex is named after the number of handles it makes.
    const TCtrlHandles& handles = *polygon->CtrlHandles();
    EXPECT_EQ(handles.Items(handles.Count() - 1)->Name(), QStringLiteral("vertex%1").arg(handles.Count()));
    EXPECT_TRUE(polygon->PtOnGraph(1, 0.5));
    EXPECT_FALSE(polyline->PtOnGraph(1, 0.5));
    EXPECT_TRUE(polyline->PtOnGraph(1, 0.01));
    EXPECT_FALSE(polyline->PtOnGraph(0.5, 1));   // the closing side is not drawn
    EXPECT_TRUE(polygon->PtOnGraph(0.5, 1));
    // A cardinal spline passes through every vertex.
    for (TVertexGraph* curve : std::initializer_list<TVertexGraph*>{spline, fillSpline})
        for (const auto& p : curve->Vertices())
            EXPECT_TRUE(curve->PtOnGraph(p.X, p.Y)) << p.X << "," << p.Y;
    EXPECT_TRUE(fillSpline->PtOnGraph(1, 0.6));
    EXPECT_FALSE(spline->PtOnGraph(1, 0.6));

    // One cubic segment: the curve passes B(½) = (P0 + 3 P1 + 3 P2 + P3) / 8 and not its control points.
    auto* bezier = AddShape<TBezier>(root, 0, 0, 2, 2);
    auto* fillBezier = AddShape<TFillBezier>(root, 0, 0, 2, 2);
    for (TBezier* shape : std::initializer_list<TBezier*>{bezier, fillBezier}) {
        shape->AddVertex(0, 2);
        shape->AddVertex(0, 0);
        shape->AddVertex(2, 0);
        shape->AddVertex(2, 2);
        shape->Border()->SetWidth(0.02f);
        EXPECT_TRUE(shape->PtOnGraph(1, 0.5));
        EXPECT_TRUE(shape->PtOnGraph(0.3125, 0.875));  // B(¼)
    }
    EXPECT_FALSE(bezier->PtOnGraph(1, 1.2));
    EXPECT_TRUE(fillBezier->PtOnGraph(1, 1.2));
    EXPECT_FALSE(fillBezier->PtOnGraph(0.05, 0.05));
    SetPixelSize(pixelSize);
}

TEST(ShapeKinds, TableGrowsAndShrinksAtTheFarEdge)
{
    TDocument document;
    document.SetUnitType(Millimeter);
    auto* table = AddShape<TAdvGrid>(*document.GraphRoot(), 5, 5, 30, 20);
    EXPECT_NEAR(table->GetCtrlHandleX(QStringLiteral("ColWidth_1")), 30 * 0.33333, 1e-9);
    table->SetCols(5);
    EXPECT_EQ(table->Cols(), 5);
    EXPECT_NEAR(table->Width(), 50, 1e-9);
    EXPECT_NEAR(table->Left(), 5, 1e-9);
    EXPECT_NEAR(table->GetCtrlHandleX(QStringLiteral("ColWidth_3")), 30, 1e-9);
    EXPECT_NEAR(table->GetCtrlHandleX(QStringLiteral("ColWidth_4")), 40, 1e-9);
    EXPECT_NEAR(table->GetCtrlHandleX(QStringLiteral("bottom")), 25, 1e-9);

    table->SetCols(1);
    EXPECT_NEAR(table->Width(), 30 * 0.33333, 1e-9);
    EXPECT_FALSE(table->CtrlHandleByName(QStringLiteral("ColWidth_1")));
    table->SetRows(3);
    EXPECT_NEAR(table->Height(), 30, 1e-9);
    EXPECT_NEAR(table->GetCtrlHandleY(QStringLiteral("RowHeight_2")), 20, 1e-9);
    table->SetRows(0);
    EXPECT_EQ(table->Rows(), 3);

    // The drawn lines: four borders and the dividers, each a figure of its own.
    table->SetLeftBorder(false);
    platform::gdiplus::TGPGraphicsPath path;
    table->DrawGraphToPath(&path);
    EXPECT_EQ(path.GetPointCount(), 2 * (3 + 2));
}

}  // namespace
}  // namespace document
