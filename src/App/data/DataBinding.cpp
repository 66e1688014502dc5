#include "App/data/DataBinding.h"

#include "barcode/component/BarcodeX.h"
#include "document/AppDefines.h"
#include "document/BarcodeGraph.h"
#include "document/DataGraph.h"
#include "document/Document.h"
#include "document/ImageGraph.h"

#include <QCoreApplication>
#include <QMetaEnum>

#include <optional>

namespace app {

namespace {

using document::TDataGraph;

std::vector<TDataGraph*> DataGraphsOf(const document::TDocument& document)
{
    document::TGraphList graphs;
    document.GraphRoot()->GetAllChildDataGraphs(graphs);
    std::vector<TDataGraph*> dataGraphs;
    dataGraphs.reserve(graphs.size());
    for (document::TGraph* graph : graphs)
        if (auto* dataGraph = qobject_cast<TDataGraph*>(graph))
            dataGraphs.push_back(dataGraph);
    return dataGraphs;
}

// The first column whose header is the expression, case included; column 0 never counts (its
// header is empty and would match every empty expression).
int BoundColumn(const DataTable& table, const QString& expression)
{
    if (table.RowCount() == 0)
        return -1;
    for (int col = 0; col < table.ColCount(); ++col)
        if (table.Cell(col, 0) == expression)
            return col > 0 ? col : -1;
    return -1;
}

// Rows outside the table read as empty cells, as the grid's own cells beyond its rows do.
QString CellOf(const DataTable& table, int col, int row)
{
    return row > 0 && row < table.RowCount() ? table.Cell(col, row) : QString();
}

// The graph, or its add-on code, as a problem line names it.
QString Subject(const TDataGraph& graph, bool addOn)
{
    const QString title = DataGraphTitle(graph);
    return addOn ? QCoreApplication::translate("app", "%1 (add-on)").arg(title) : title;
}

BindingProblem MissingColumn(TDataGraph& graph, const QString& column, bool addOn)
{
    if (column.isEmpty())
        return {&graph, QCoreApplication::translate("app", "%1 is bound to the data table but names no column.")
                            .arg(Subject(graph, addOn))};
    return {&graph, QCoreApplication::translate("app", "%1 is bound to the column \"%2\", which the data table does not have.")
                        .arg(Subject(graph, addOn), column)};
}

// Only the EAN/UPC family carries an add-on, and only while it is switched on.
document::TBarcodeGraph* BoundAddOn(TDataGraph* graph)
{
    auto* barcodeGraph = qobject_cast<document::TBarcodeGraph*>(graph);
    return barcodeGraph != nullptr && barcodeGraph->BindsAddOn() ? barcodeGraph : nullptr;
}

QString ClockText(const QString& expression, const QDateTime& now)
{
    bool known = false;
    const int value = QMetaEnum::fromType<document::AppDefines::TDateTimeFormat>().keyToValue(
        expression.toLatin1().constData(), &known);
    if (!known)
        return {};
    return document::AppDefines::GetDateTimeText(static_cast<document::AppDefines::TDateTimeFormat>(value), now,
                                                 document::AppDefines::LocaleTimeSeparator());
}

void BindValue(TDataGraph& graph, const DataTable& table, int row, const QDateTime& now,
               std::vector<BindingProblem>& problems)
{
    switch (graph.DataType()) {
    case document::dtDataTable:
        if (const int col = BoundColumn(table, graph.DataExpression()); col > 0)
            graph.SetDataValue(CellOf(table, col, row));
        else
            problems.push_back(MissingColumn(graph, graph.DataExpression(), false));
        break;
    case document::dtScript:
        if (!graph.DataExpression().trimmed().isEmpty())
            graph.SetDataValue(ClockText(graph.DataExpression(), now));
        break;
    case document::dtConstant:
        break;
    }
}

// The add-on is the row's even when the symbol cannot carry it: the label then shows the error sign.
void BindAddOn(TDataGraph& graph, const DataTable& table, int row, std::vector<BindingProblem>& problems)
{
    document::TBarcodeGraph* barcodeGraph = BoundAddOn(&graph);
    if (barcodeGraph == nullptr)
        return;
    const int col = BoundColumn(table, barcodeGraph->SuppDataExpression());
    if (col <= 0) {
        problems.push_back(MissingColumn(graph, barcodeGraph->SuppDataExpression(), true));
        return;
    }
    const QString addOn = CellOf(table, col, row);
    barcodeGraph->SetBoundSuppDataValue(addOn);
    if (!barcodeGraph->SuppValueProblem(addOn).isEmpty())
        problems.push_back({&graph, QCoreApplication::translate("app", "%1 cannot take the add-on \"%2\" of row %3: %4")
                                        .arg(DataGraphTitle(graph), addOn)
                                        .arg(row)
                                        .arg(barcode::TBarcodeX::SupplementCodeRule())});
}

}  // namespace

std::vector<BindingProblem> UpdateDataGraphs(document::TDocument& document, const DataTable& table, int row,
                                             const QDateTime& now)
{
    std::vector<BindingProblem> problems;
    for (TDataGraph* graph : DataGraphsOf(document)) {
        BindValue(*graph, table, row, now, problems);
        BindAddOn(*graph, table, row, problems);
    }
    return problems;
}

std::vector<BindingProblem> CheckRowValues(const document::TDocument& document, const DataTable& table, int row)
{
    std::vector<BindingProblem> problems;
    for (TDataGraph* graph : DataGraphsOf(document)) {
        const int codeCol = graph->DataType() == document::dtDataTable ? BoundColumn(table, graph->DataExpression()) : -1;
        // A label carries the add-on of its row: the code is judged with it.
        const document::TBarcodeGraph* barcodeGraph = BoundAddOn(graph);
        std::optional<QString> addOn;
        if (const int col = barcodeGraph != nullptr ? BoundColumn(table, barcodeGraph->SuppDataExpression()) : -1;
            col > 0) {
            // A refused add-on is named; the code is then judged on its own.
            addOn = CellOf(table, col, row);
            if (QString why = barcodeGraph->SuppValueProblem(*addOn); !why.isEmpty()) {
                problems.push_back({graph, std::move(why)});
                addOn->clear();
            }
        }
        if (codeCol <= 0 && !addOn)
            continue;
        const QString code = codeCol > 0 ? CellOf(table, codeCol, row) : graph->GetDataValue();
        if (QString why = addOn ? barcodeGraph->ValueProblemWithAddOn(code, *addOn) : graph->ValueProblem(code);
            !why.isEmpty())
            problems.push_back({graph, std::move(why)});
    }
    return problems;
}

bool IsBoundToTable(const TDataGraph& graph)
{
    const auto* barcodeGraph = qobject_cast<const document::TBarcodeGraph*>(&graph);
    return graph.DataType() == document::dtDataTable || (barcodeGraph != nullptr && barcodeGraph->BindsAddOn());
}

bool HasDataFromGrid(const document::TDocument& document)
{
    for (const TDataGraph* graph : DataGraphsOf(document))
        if (graph->DataType() == document::dtDataTable)
            return true;
    return false;
}

std::vector<BindingProblem> FindUnboundColumns(const document::TDocument& document, const DataTable& table)
{
    std::vector<BindingProblem> problems;
    for (TDataGraph* graph : DataGraphsOf(document)) {
        if (graph->DataType() == document::dtDataTable && BoundColumn(table, graph->DataExpression()) <= 0)
            problems.push_back(MissingColumn(*graph, graph->DataExpression(), false));
        if (const auto* barcodeGraph = BoundAddOn(graph);
            barcodeGraph != nullptr && BoundColumn(table, barcodeGraph->SuppDataExpression()) <= 0)
            problems.push_back(MissingColumn(*graph, barcodeGraph->SuppDataExpression(), true));
    }
    return problems;
}

QString DataGraphTitle(const TDataGraph& graph)
{
    if (!graph.Name().isEmpty())
        return graph.Name();
    if (qobject_cast<const document::TBarcodeGraph*>(&graph))
        return QCoreApplication::translate("app", "Barcode");
    if (qobject_cast<const document::TImageGraph*>(&graph))
        return QCoreApplication::translate("app", "Picture");
    return QCoreApplication::translate("app", "Text");
}

QString GraphProblemLine(const TDataGraph& graph, const QString& message)
{
    return QStringLiteral("%1: %2").arg(DataGraphTitle(graph), message);
}

QString BindingProblemsText(const std::vector<BindingProblem>& problems)
{
    QStringList lines;
    for (const BindingProblem& problem : problems)
        lines << problem.Message;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace app
