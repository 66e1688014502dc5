#include "OutputFixture.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "oracles/Tool.h"

namespace outputtest {

QString OutputPath(const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/output");
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

QImage RenderSharp(const QString& pdf, int page, int dpi)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("page.png"));
    const oracles::ToolResult result = oracles::runTool(
        QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                               QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pnggray"),
                               QStringLiteral("-r%1").arg(dpi), QStringLiteral("-dFirstPage=%1").arg(page),
                               QStringLiteral("-dLastPage=%1").arg(page), QStringLiteral("-sOutputFile=") + png, pdf});
    if (!result.ok())
        return {};
    return QImage(png);
}

oracles::Decoded DecodeIn(const QImage& picture, const QRect& area, const QString& format)
{
    const QImage part = picture.copy(area).convertToFormat(QImage::Format_Grayscale8);
    oracles::GrayImage grey;
    grey.width = part.width();
    grey.height = part.height();
    grey.pixels.reserve(std::size_t(grey.width) * grey.height);
    for (int y = 0; y < part.height(); ++y) {
        const uchar* line = part.constScanLine(y);
        grey.pixels.insert(grey.pixels.end(), line, line + part.width());
    }
    oracles::DecodeOptions options;
    options.format = format;
    return oracles::decode(grey, options);
}

QImage RenderLabel(const ShippingLabel& label, int dpi)
{
    const double inches = dpi / 25.4;
    QImage picture(int(std::lround(kLabelWidth * inches)), int(std::lround(kLabelHeight * inches)),
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    picture.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    QPainter painter(&picture);
    label.view.PaintDocumentToCanvas(&painter, 0, 0, 1);
    return picture;
}

}  // namespace outputtest
