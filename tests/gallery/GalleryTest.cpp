// The predefined shapes: every class is known by its name, streams back byte for byte, draws its
// outline through the points of its table with holes left open by the even-odd rule, and carries
// its connection points. A contact sheet of all of them is left for a person to look at.
#include "gallery/GalleryRegistration.h"
#include "gallery/HandleShapes.h"
#include "gallery/ProceduredGraph.h"

#include "document/Document.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentStreams.h"

#include "FpcConverter.h"
#include "oracles/Tool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace gallery {
namespace {

using document::TDocument;
using document::TGraph;
using platform::gdiplus::TGPGraphics;
using platform::gdiplus::TGPGraphicsPath;
using platform::gdiplus::TGPPointF;

struct Probe {
    double x;
    double y;
};

// A shape, the point count of each of its figures in path order, a point well inside its fill and,
// where it has one, a point well inside a hole.
struct ShapeCase {
    const char* name;
    std::vector<int> figures;
    Probe filled;
    std::optional<Probe> hole;
};

// In registration order, group by group.
const std::vector<ShapeCase>& Shapes()
{
    static const std::vector<ShapeCase> shapes = {
        {"ArrowHead", {4}, {0.5, 0.47}, {}},
        {"Arrow2", {14}, {0.5, 0.15}, {}},
        {"ThinArrow", {7}, {0.5, 0.31}, {}},
        {"BigArrow", {7}, {0.5, 0.39}, {}},
        {"Arrow5", {9}, {0.21, 0.5}, {}},
        {"CarriageReturn", {29}, {0.27, 0.57}, {}},
        {"Triangle", {3}, {0.5, 0.6}, {}},
        {"RightTriangle", {3}, {0.3, 0.7}, {}},
        {"Diamond", {4}, {0.5, 0.5}, {}},
        {"HalfCircle", {25}, {0.56, 0.5}, {}},
        {"Pentagon", {5}, {0.5, 0.55}, {}},
        {"Hexagon", {6}, {0.5, 0.5}, {}},
        {"Heptagon", {8}, {0.5, 0.5}, {}},
        {"Cross", {12}, {0.5, 0.5}, {}},
        {"LineStar", {15}, {0.5, 0.51}, {}},
        {"ThreeStar", {6}, {0.5, 0.67}, {}},
        {"FourStar", {8}, {0.5, 0.5}, {}},
        {"FiveStar", {10}, {0.5, 0.55}, {}},
        {"EightStar", {16}, {0.5, 0.5}, {}},
        {"BigStar", {24}, {0.5, 0.5}, {}},
        {"RoundStar", {68}, {0.5, 0.5}, {}},
        {"Pyramid", {38, 3}, {0.69, 0.65}, Probe{0.3, 0.65}},
        {"Ladder", {66, 4, 4, 13}, {0.59, 0.33}, Probe{0.15, 0.73}},
        {"Hex3D", {47, 4, 4, 8}, {0.76, 0.26}, Probe{0.38, 0.53}},
        {"Mailbox", {36, 22}, {0.22, 0.68}, Probe{0.66, 0.4}},
        {"Triangle3D", {67, 4}, {0.34, 0.64}, Probe{0.66, 0.51}},
        {"Sector3D", {41, 14, 4}, {0.21, 0.72}, Probe{0.34, 0.36}},
        {"Cube", {18, 4, 4}, {0.75, 0.61}, Probe{0.26, 0.61}},
        {"Torus", {44, 38}, {0.5, 0.65}, Probe{0.5, 0.19}},
        {"Cylinder", {50, 32, 32, 24}, {0.5, 0.22}, Probe{0.5, 0.7}},
        {"Brush", {52, 31, 6}, {0.18, 0.8}, Probe{0.51, 0.5}},
        {"Pen", {15, 10, 20, 10}, {0.19, 0.82}, Probe{0.49, 0.53}},
        {"Shears", {88, 39, 46, 8, 29, 24, 21, 18, 16}, {0.91, 0.07}, Probe{0.16, 0.21}},
        {"Phone", {68, 24, 42, 22, 20, 28, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {0.39, 0.47}, Probe{0.71, 0.81}},
        {"Paper", {3, 5, 6}, {0.95, 0.39}, Probe{0.37, 0.64}},
        {"Recycled", {42, 28, 30, 42}, {0.1, 0.23}, Probe{0.5, 0.33}},
        {"Mouse", {111, 36, 4}, {0.71, 0.42}, Probe{0.64, 0.78}},
        {"Printer", {40, 4, 30, 4, 4, 4, 20}, {0.23, 0.76}, Probe{0.87, 0.87}},
        {"Hand", {85, 76}, {0.04, 0.51}, Probe{0.53, 0.67}},
        {"Keyboard", {88, 36, 52, 4, 4, 4, 4, 4}, {0.31, 0.82}, Probe{0.15, 0.84}},
        {"Computer", {4, 14, 4, 10, 28, 44, 4, 4, 4, 36}, {0.82, 0.12}, Probe{0.4, 0.33}},
        {"ChartDocument", {19}, {0.42, 0.42}, {}},
        {"ChartData", {4}, {0.5, 0.5}, {}},
        {"ChartDirectData", {22}, {0.5, 0.5}, {}},
        {"ChartSequentialData", {33}, {0.5, 0.5}, {}},
        {"ChartManualInput", {4}, {0.55, 0.58}, {}},
        {"ChartManualOperation", {4}, {0.5, 0.4}, {}},
        {"ChartOffPageRef", {5}, {0.5, 0.44}, {}},
        {"ChartDisplay", {26}, {0.5, 0.5}, {}},
        {"ChartStoredData", {30}, {0.42, 0.5}, {}},
        {"ChartPaperTape", {28}, {0.38, 0.56}, {}},
        {"ChartPreparation", {6}, {0.5, 0.5}, {}},
        {"ChartCard", {5}, {0.5, 0.5}, {}},
        {"ChartTerminator", {26}, {0.5, 0.5}, {}},
    };
    return shapes;
}

class Gallery : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGalleryClasses(); }
    static void TearDownTestSuite() { UnRegisterGalleryClasses(); }
};

// A new shape of the named class placed on the document's root.
TGraph* AddShape(TDocument& document, const QString& className, double left, double top, double width,
                 double height, quint16 angle = 0)
{
    auto* shape = qobject_cast<TGraph*>(platform::CreateComponent(className, nullptr));
    document.GraphRoot()->AddGraph(shape);
    // Turned first, then placed: a turn keeps the rotation centre where it is.
    shape->SetGraphBounds(false, 0, 0, width, height, angle);
    shape->SetGraphBounds(false, left, top, width, height, angle);
    return shape;
}

// The figures of a path, each without the closing point that repeats its first.
std::vector<std::vector<TGPPointF>> Figures(const TGPGraphicsPath& path)
{
    std::vector<std::vector<TGPPointF>> figures;
    const std::vector<TGPPointF> points = path.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if ((path.Types()[i] & platform::gdiplus::PathPointTypePathTypeMask) == platform::gdiplus::PathPointTypeStart)
            figures.emplace_back();
        figures.back().push_back(points[i]);
    }
    for (auto& figure : figures)
        if (figure.size() > 1 && figure.back().X == figure.front().X && figure.back().Y == figure.front().Y)
            figure.pop_back();
    return figures;
}

// The path a shape draws.
TGPGraphicsPath OutlineOf(const TGraph& shape)
{
    TGPGraphicsPath path;
    if (const auto* procedured = qobject_cast<const TProceduredGraph*>(&shape))
        procedured->BuildOutline(path);
    else if (const auto* triangle = qobject_cast<const Triangle*>(&shape))
        triangle->BuildOutline(path);
    else if (const auto* right = qobject_cast<const RightTriangle*>(&shape))
        right->BuildOutline(path);
    else if (const auto* diamond = qobject_cast<const Diamond*>(&shape))
        diamond->BuildOutline(path);
    return path;
}

// A picture of the document on white, at 96 pixels to the inch unless told otherwise.
QImage Paint(TDocument& document, int width, int height, int dpi = 96)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    picture.fill(Qt::white);
    TGPGraphics g(&picture);
    g.SetPageUnit(platform::gdiplus::UnitInch);
    document.Draw(&g);
    return picture;
}

void WriteOutput(const QImage& picture, const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/gallery");
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name);
}

TEST_F(Gallery, EveryShapeIsKnownByItsNameAndCarriesTheWholeShapeConnectionPoint)
{
    EXPECT_TRUE(platform::IsClassRegistered(QStringLiteral("TProceduredGraph")));
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        std::unique_ptr<platform::TComponent> made(platform::CreateComponent(QString::fromLatin1(shape.name), nullptr));
        ASSERT_EQ(made->ClassName(), QString::fromLatin1(shape.name));
        auto* graph = qobject_cast<TGraph*>(made.get());
        ASSERT_NE(graph, nullptr);
        const document::TCtrlHandle* last = graph->CtrlHandles()->Items(graph->CtrlHandles()->Count() - 1);
        EXPECT_EQ(last->Kind(), document::pkGraphSnapHandle);
        EXPECT_EQ(last->X(), 0.5);
        EXPECT_EQ(last->Y(), 0.5);
    }
    UnRegisterGalleryClasses();
    EXPECT_FALSE(platform::IsClassRegistered(QStringLiteral("Cube")));
    RegisterGalleryClasses();
}

TEST_F(Gallery, TheThreeHandleShapesConnectAtTheirCorners)
{
    struct Case {
        const char* name;
        std::vector<Probe> corners;
    };
    const Case cases[] = {{"Triangle", {{0, 1}, {0.5, 0}, {1, 1}}},
                          {"RightTriangle", {{0, 0}, {1, 1}, {0, 1}}},
                          {"Diamond", {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}}};
    const int plainHandles = TGraph().CtrlHandles()->Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<platform::TComponent> made(platform::CreateComponent(QString::fromLatin1(c.name), nullptr));
        const document::TCtrlHandles& handles = *qobject_cast<TGraph*>(made.get())->CtrlHandles();
        ASSERT_EQ(handles.Count(), plainHandles + int(c.corners.size()) + 1);
        for (std::size_t i = 0; i < c.corners.size(); ++i) {
            const document::TCtrlHandle* handle = handles.Items(plainHandles + int(i));
            EXPECT_EQ(handle->Kind(), document::pkSnapHandle);
            EXPECT_EQ(handle->X(), c.corners[i].x);
            EXPECT_EQ(handle->Y(), c.corners[i].y);
        }
    }
}

// Scaled to a box 2 wide and 3 high, every figure has its listed number of points and the shape
// fills the box exactly; the listed points of two tables are checked in full.
TEST_F(Gallery, OutlinesHaveTheirFiguresAndFillTheirBox)
{
    TDocument document;
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        TGraph* graph = AddShape(document, QString::fromLatin1(shape.name), 0, 0, 2, 3);
        const TGPGraphicsPath path = OutlineOf(*graph);
        std::vector<int> counts;
        for (const auto& figure : Figures(path))
            counts.push_back(int(figure.size()));
        EXPECT_EQ(counts, shape.figures);
        platform::gdiplus::TGPRectF bounds;
        path.GetBounds(&bounds);
        EXPECT_EQ(bounds.X, 0);
        EXPECT_EQ(bounds.Y, 0);
        EXPECT_EQ(bounds.Width, 2);
        EXPECT_EQ(bounds.Height, 3);
    }
    const auto pointsOf = [&document](const char* name, double width, double height) {
        TGraph* graph = AddShape(document, QString::fromLatin1(name), 0, 0, width, height);
        std::vector<std::pair<float, float>> points;
        const auto figures = Figures(OutlineOf(*graph));
        for (const TGPPointF& point : figures.front())
            points.emplace_back(point.X, point.Y);
        return points;
    };
    using Points = std::vector<std::pair<float, float>>;
    EXPECT_EQ(pointsOf("ArrowHead", 2, 3), (Points{{0, 3}, {1, 0}, {2, 3}, {1, float(0.677L * 3)}}));
    EXPECT_EQ(pointsOf("ChartOffPageRef", 4, 2),
              (Points{{0, 0}, {4, 0}, {4, float(0.606L * 2)}, {2, 2}, {0, float(0.606L * 2)}}));
    // Width alone changes x alone.
    const Points narrow = pointsOf("Pentagon", 1, 1);
    const Points wide = pointsOf("Pentagon", 2, 1);
    for (std::size_t i = 0; i < narrow.size(); ++i)
        EXPECT_EQ(wide[i], std::make_pair(narrow[i].first * 2, narrow[i].second));
}

// Each shape alone in a 2-inch box: its fill shows at its fill probe, the background at its hole.
TEST_F(Gallery, FillAndHolesFollowTheEvenOddRule)
{
    constexpr int box = 192;
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        TDocument document;
        TGraph* graph = AddShape(document, QString::fromLatin1(shape.name), 0, 0, 2, 2);
        graph->Fill()->SetColor(platform::clRed);
        const QImage picture = Paint(document, box, box);
        const auto at = [&](Probe p) { return picture.pixelColor(int(p.x * box), int(p.y * box)); };
        EXPECT_EQ(at(shape.filled), QColor(Qt::red));
        if (shape.hole) {
            EXPECT_EQ(at(*shape.hole), QColor(Qt::white));
        }
    }
}

TEST_F(Gallery, EveryShapeStreamsBackByteForByteInBothFormsAndFreePascalAgrees)
{
    TDocument original;
    double left = 0;
    quint16 angle = 0;
    for (const ShapeCase& shape : Shapes()) {
        TGraph* graph = AddShape(original, QString::fromLatin1(shape.name), left, left / 2, 1.5, 0.75, angle);
        graph->Fill()->SetStyle(angle % 2 ? document::FillGradient : document::FillSolid);
        left += 0.25;
        angle = quint16((angle + 7) % 360);
    }
    AddShape(original, QStringLiteral("TProceduredGraph"), 1, 1, 1, 1);
    const QByteArray binary = document::SaveDocumentBinary(original);
    TDocument fromBinary;
    fromBinary.LoadFromBinary(binary);
    const QByteArray text = document::SaveDocumentText(fromBinary);
    TDocument fromText;
    fromText.LoadFromText(text);
    EXPECT_EQ(document::SaveDocumentBinary(fromText), binary);
    EXPECT_EQ(document::SaveDocumentText(fromText), text);
    // Free Pascal's own streaming turns our binary into its text and back into the same bytes.
    EXPECT_EQ(fpc::RunFpc("--to-binary", fpc::RunFpc("--to-text", binary)), binary);
    ASSERT_EQ(fromText.GraphRoot()->Graphs().size(), Shapes().size() + 1);
    for (std::size_t i = 0; i < Shapes().size(); ++i)
        EXPECT_EQ(fromText.GraphRoot()->Graphs()[i]->ClassName(), QString::fromLatin1(Shapes()[i].name));
    // The stream tool reads every shape into its class and writes it back as it was.
    QTemporaryDir dir;
    for (const QByteArray& stream : {binary, text}) {
        QFile in(dir.filePath(QStringLiteral("in")));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(in.write(stream), stream.size());
        in.close();
        const oracles::ToolResult converted = oracles::runTool(
            QStringLiteral(STREAM_CONVERT_PATH), {QStringLiteral("--objects"), in.fileName(), dir.filePath(QStringLiteral("out"))});
        ASSERT_TRUE(converted.ok()) << converted.err.toStdString();
        QFile out(dir.filePath(QStringLiteral("out")));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll(), stream);
    }
    // The clipboard's form: one shape alone, read without a parent.
    TGraph* cube = original.GraphRoot()->Graphs()[27];
    const QByteArray copied = platform::WriteComponentBinary(*cube);
    std::unique_ptr<platform::TComponent> pasted(platform::ReadComponentBinary(copied, nullptr));
    EXPECT_EQ(pasted->ClassName(), QStringLiteral("Cube"));
    EXPECT_EQ(platform::WriteComponentBinary(*pasted), copied);
}

TEST_F(Gallery, TheCommonAncestorDrawsNothingAndAHoleStillHitsItsShape)
{
    TDocument document;
    AddShape(document, QStringLiteral("TProceduredGraph"), 0, 0, 2, 2)->Fill()->SetColor(platform::clRed);
    const QImage picture = Paint(document, 192, 192);
    EXPECT_EQ(picture.pixelColor(96, 96), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));

    TDocument cubes;
    TGraph* cube = AddShape(cubes, QStringLiteral("Cube"), 0, 0, 2, 2);
    EXPECT_EQ(cubes.GraphRoot()->GraphByPoint(0.26 * 2, 0.61 * 2), cube);  // inside the left face
    EXPECT_EQ(cubes.GraphRoot()->GraphByPoint(0.02, 0.02), cube);           // the box's corner
}

// The handle shapes follow their handles, found whatever the case of their stored names; a handle
// a file left out stands where a new graph has it.
TEST_F(Gallery, HandleShapesFollowTheirHandles)
{
    TDocument document;
    TGraph* triangle = AddShape(document, QStringLiteral("Triangle"), 0, 0, 2, 2);
    triangle->Fill()->SetColor(platform::clRed);
    document::TCtrlHandle* top = triangle->CtrlHandleByName(QStringLiteral("top"));
    top->SetName(QStringLiteral("TOP"));
    top->SetX(0);
    QImage picture = Paint(document, 192, 192);
    EXPECT_EQ(picture.pixelColor(15, 100), QColor(Qt::red));  // the apex moved over the left edge
    EXPECT_EQ(picture.pixelColor(170, 60), QColor(Qt::white));

    triangle->CtrlHandles()->Delete(top->Index());
    picture = Paint(document, 192, 192);
    EXPECT_EQ(picture.pixelColor(96, 96), QColor(Qt::red));  // the apex is back at the top middle
    EXPECT_EQ(picture.pixelColor(15, 60), QColor(Qt::white));
}

// Every shape filled, outlined, and turned 30° with a gradient laid across it, one row of each per
// group; the connection points are marked in blue.
TEST_F(Gallery, ContactSheet)
{
    constexpr int perRow = 9;
    constexpr double cell = 1.2;
    constexpr double size = 0.9;
    constexpr int dpi = 192;
    TDocument document;
    std::vector<TGraph*> marked;
    for (std::size_t i = 0; i < Shapes().size(); ++i) {
        const double left = 0.3 + double(i % perRow) * cell;
        const double top = 0.15 + double(i / perRow) * 3 * cell;
        const QString name = QString::fromLatin1(Shapes()[i].name);
        TGraph* filled = AddShape(document, name, left, top, size, size);
        filled->Fill()->SetColor(platform::TColor(0xE0A040));
        marked.push_back(filled);
        AddShape(document, name, left, top + cell, size, size)->Fill()->SetAlpha(0);
        TGraph* turned = AddShape(document, name, left, top + 2 * cell, size, size * 0.7, 30);
        turned->Fill()->SetStyle(document::FillGradient);
        turned->Fill()->SetColor(platform::clYellow);
        turned->Fill()->SetGradientColor(platform::clRed);
        turned->Border()->SetWidth(0.01);
    }
    const int width = int((perRow * cell + 0.15) * dpi);
    const int height = int(((Shapes().size() + perRow - 1) / perRow) * 3 * cell * dpi);
    QImage picture = Paint(document, width, height, dpi);
    QPainter painter(&picture);
    painter.setPen(Qt::blue);
    painter.setBrush(Qt::blue);
    for (TGraph* shape : marked)
        for (int i = 0; i < shape->CtrlHandles()->Count(); ++i) {
            const document::TCtrlHandle* handle = shape->CtrlHandles()->Items(i);
            if (handle->Kind() != document::pkSnapHandle && handle->Kind() != document::pkGraphSnapHandle)
                continue;
            const TGPPointF at = shape->FromGraphCoord(handle->X(), handle->Y());
            painter.drawEllipse(QPointF(at.X * dpi, at.Y * dpi), 5, 5);
        }
    painter.end();
    WriteOutput(picture, QStringLiteral("contact-sheet.png"));
    EXPECT_NE(picture.pixelColor(int(0.75 * dpi), int(0.6 * dpi)), QColor(Qt::white));
}

}  // namespace
}  // namespace gallery
