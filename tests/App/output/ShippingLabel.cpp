#include "ShippingLabel.h"

#include "App/data/CsvReader.h"
#include "App/data/DataBinding.h"
#include "document/BarcodeGraph.h"
#include "document/DataGraph.h"
#include "document/TextGraph.h"
#include "document/UnitConversion.h"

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
    view.SetUnitType(Millimeter);
    view.SetDocument(std::move(document));
    // Module sizes: the barcode component takes them in inches.
    linear->SetBarWidth(ConvertUnitValue(Millimeter, Inch, 0.4));
    linear->SetBarHeight(ConvertUnitValue(Millimeter, Inch, 15));
    matrix->SetBarWidth(ConvertUnitValue(Millimeter, Inch, 1));
    linear->SetBarcodeAlign(TextAlignLeft);
    linear->SetGraphBounds(false, 5, 5, linear->Width(), linear->Height(), 0);

    table = app::ReadCsvText(Csv(rows));
    Bind(1);
}

QString ShippingLabel::Code(int row)
{
    return QStringLiteral("TV7-%1").arg(row, 4, 10, QLatin1Char('0'));
}

document::TBarcodeGraph* ShippingLabel::AztecMatrix(double module)
{
    auto* matrix = dynamic_cast<document::TBarcodeGraph*>(
        view.Document()->GraphRoot()->FindGraphByName(QStringLiteral("Matrix")));
    if (!matrix)
        return nullptr;
    matrix->BarCode()->SetSymbology(barcode::bsAztec);
    matrix->BarCode()->SetDisplayCode(false);
    // The barcode component takes module sizes in inches.
    matrix->SetBarWidth(module);
    return matrix;
}

app::OutputLabel ShippingLabel::Output() const
{
    return {*view.Document(), view.GetRealValue(1)};
}

void ShippingLabel::Bind(int row)
{
    app::UpdateDataGraphs(*view.Document(), table, row);
}

QString ShippingLabel::Csv(int rows)
{
    QString csv = QStringLiteral("No,Code,Name,City\n");
    for (int row = 1; row <= rows; ++row)
        csv += QStringLiteral("%1,%2,Name %1,City %1\n").arg(row).arg(Code(row));
    return csv;
}

}  // namespace outputtest
