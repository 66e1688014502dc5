#include "OutputFixture.h"

#include "document/BarcodeGraph.h"
#include "document/DataGraph.h"
#include "document/TextGraph.h"

#include <QDir>
#include <QPainter>

namespace outputtest {

using namespace document;

namespace {

template <class T>
T* place(TDocument& document, double left, double top, double width, double height, T* graph)
{
    document.GraphRoot()->AddGraph(graph);
    graph->SetGraphBounds(false, left, top, width, height, 0);
    return graph;
}

void bindTo(TDataGraph* graph, const QString& column, const QString& name)
{
    graph->SetName(name);
    graph->SetDataType(dtDataTable);
    graph->SetDataExpression(column);
}

}  // namespace

ShippingLabel::ShippingLabel(int rows)
{
    auto document = std::make_unique<TDocument>();
    document->SetUnitType(Millimeter);
    TPageOptions& layout = *document->PageOptions();
    layout.SetLabelShape(TPageOptions::lsRectangle);
    layout.SetCols(2);
    layout.SetRows(5);
    for (auto set : {&TPageOptions::SetMarginLeft, &TPageOptions::SetMarginTop, &TPageOptions::SetMarginRight,
                     &TPageOptions::SetMarginBottom})
        (layout.*set)(kMargin);
    layout.SetHorizGap(0);
    layout.SetVertGap(0);
    layout.SetLabelWidth(kLabelWidth);
    layout.SetLabelHeight(kLabelHeight);

    auto* linear = place(*document, 5, 5, 50, 15, new TBarcodeGraph(nullptr, barcode::bsCode128));
    bindTo(linear, QStringLiteral("Code"), QStringLiteral("Linear"));
    auto* matrix = place(*document, 62, 5, 28, 28, new TBarcodeGraph(nullptr, barcode::bsQRCode));
    bindTo(matrix, QStringLiteral("Code"), QStringLiteral("Matrix"));
    auto* name = place(*document, 5, 30, 50, 8, new TTextGraph);
    bindTo(name, QStringLiteral("Name"), QStringLiteral("NameText"));
    auto* city = place(*document, 5, 40, 50, 8, new TTextGraph);
    bindTo(city, QStringLiteral("City"), QStringLiteral("CityText"));
    view.SetDocument(std::move(document));

    QList<QStringList> cells{{QString(), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("City")}};
    for (int row = 1; row <= rows; ++row)
        cells << QStringList{QString::number(row), Code(row), QStringLiteral("Name %1").arg(row),
                             QStringLiteral("City %1").arg(row)};
    table = app::DataTable::FromRows(cells);
    Bind(1);
}

QString ShippingLabel::Code(int row)
{
    return QStringLiteral("TV7-%1").arg(row, 4, 10, QLatin1Char('0'));
}

void ShippingLabel::Bind(int row)
{
    TGraphList graphs;
    view.Document()->GraphRoot()->GetAllChildDataGraphs(graphs);
    for (TGraph* graph : graphs) {
        auto* data = qobject_cast<TDataGraph*>(graph);
        if (data == nullptr || data->DataType() != dtDataTable)
            continue;
        for (int col = 0; col < table.ColCount(); ++col)
            if (table.Cell(col, 0) == data->DataExpression())
                data->SetDataValue(table.Cell(col, row));
    }
}

QString OutputPath(const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/output");
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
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

QRect DarkBox(const QImage& picture, const QRect& area)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QRect inside = area & grey.rect();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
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
