#include "RenderedLabel.h"

#include "document/UnitConversion.h"
#include "oracles/Pictures.h"
#include "platform/gdiplus/Graphics.h"

#include <QDir>
#include <QFile>

namespace sample {

QImage RenderGraph(document::TGraph& graph, double widthInches, double heightInches, double dpi)
{
    QImage image(int(widthInches * dpi + 0.5), int(heightInches * dpi + 0.5), QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    platform::gdiplus::TGPGraphics g(&image);
    g.SetPageUnit(document::UnitTypeToGPUnit(graph.GetDocumentUnit()));
    graph.Draw(&g);
    return image;
}

QImage RenderWithMargin(document::TGraph& graph, double margin, double dpi)
{
    const document::TFloatRect bounds = graph.GetBoundsRect();
    graph.SetGraphBounds(false, graph.Left() - bounds.Left + margin, graph.Top() - bounds.Top + margin, graph.Width(),
                         graph.Height(), graph.Angle());
    return RenderGraph(graph, bounds.Width() + 2 * margin, bounds.Height() + 2 * margin, dpi);
}

namespace {

QString OutputPath(const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/document");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

}  // namespace

void WriteTestPicture(const QString& name, const QImage& image)
{
    image.save(OutputPath(name));
}

void WriteTestFile(const QString& name, const QByteArray& bytes)
{
    QFile file(OutputPath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

InkBox FindInk(const QImage& image)
{
    const QRect dark = oracles::DarkBox(image);
    if (dark.isEmpty())
        return {};
    return {dark.left(), dark.top(), dark.right(), dark.bottom()};
}

}  // namespace sample
