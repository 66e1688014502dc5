#include "AddressLabel.h"

#include "App/data/CsvReader.h"
#include "App/data/DataBinding.h"
#include "document/BarcodeGraph.h"
#include "document/LabelSetupRoutines.h"
#include "document/TextGraph.h"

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

const char* const Cities[] = {"Aachen", "Bordeaux", "Córdoba", "Dundee", "Esbjerg", "Faro", "Graz", "Haarlem"};

}  // namespace

AddressLabel::AddressLabel(int rows)
{
    auto document = std::make_unique<TDocument>();
    document->SetUnitType(Inch);
    ApplyTemplate(document->PageOptions(), QStringLiteral("Avery Standard - Letter Paper"),
                  QStringLiteral("5160 - Rounded Label"));

    auto* linear = place(*document, 0.1, 0.06, 1.6, 0.45, new TBarcodeGraph(nullptr, barcode::bsCode128));
    bindTo(linear, QStringLiteral("Code"), QStringLiteral("Linear"));
    auto* matrix = place(*document, 1.75, 0.1, 0.8, 0.8, new TBarcodeGraph(nullptr, barcode::bsQRCode));
    bindTo(matrix, QStringLiteral("Url"), QStringLiteral("Matrix"));
    auto* name = place(*document, 0.1, 0.58, 1.5, 0.17, new TTextGraph);
    bindTo(name, QStringLiteral("Name"), QStringLiteral("NameText"));
    auto* city = place(*document, 0.1, 0.79, 1.1, 0.14, new TTextGraph);
    bindTo(city, QStringLiteral("City"), QStringLiteral("CityText"));
    view.SetUnitType(Inch);
    view.SetDocument(std::move(document));
    // Ten-mil modules for the Code 128 symbol; the QR symbol's fill the box.
    linear->SetBarWidth(0.01);
    linear->SetBarHeight(0.3);
    matrix->SetBarWidth(0.02);
    linear->SetBarcodeAlign(TextAlignLeft);
    linear->SetGraphBounds(false, 0.1, 0.06, linear->Width(), linear->Height(), 0);

    // As an import makes it: the CSV lines right of a fixed column.
    table = app::ReadCsvText(Csv(rows));
    table.InsertColumns(0, 1);
    Bind(1);
}

QString AddressLabel::Code(int row)
{
    return QStringLiteral("TV7-%1").arg(row, 6, 10, QLatin1Char('0'));
}

QString AddressLabel::Url(int row)
{
    return QStringLiteral("https://example.com/p/") + Code(row);
}

app::OutputLabel AddressLabel::Output() const
{
    return {*view.Document(), view.GetRealValue(1)};
}

void AddressLabel::Bind(int row)
{
    app::UpdateDataGraphs(*view.Document(), table, row);
}

QString AddressLabel::Csv(int rows)
{
    QString csv = QStringLiteral("Code,Url,Name,City\n");
    for (int row = 1; row <= rows; ++row)
        csv += QStringLiteral("%1,%2,Customer %3,%4\n")
                   .arg(Code(row), Url(row))
                   .arg(row * 7919 % 100000)
                   .arg(QString::fromUtf8(Cities[row % 8]));
    return csv;
}

}  // namespace outputtest
