#pragma once

#include "App/data/DataTable.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace document {
class TDataGraph;
class TDocument;
}  // namespace document

namespace app {

// A data graph that could not take its value from the row: the column it names is not in the
// table (it keeps the value it showed), or the barcode cannot carry the add-on code of the row
// (it takes it all the same and shows the error sign).
struct BindingProblem {
    document::TDataGraph* Graph = nullptr;
    QString Message;
};

// Binds every data graph of the document (groups included) to data row `row` of the table
// (row 1 is the first data row): a graph bound to a column takes the row's cell of the first
// column whose header equals its expression exactly; a graph bound to the clock takes the date
// or time text of `now`; an EAN/UPC barcode with its add-on switched on and bound to a column
// takes the add-on code likewise. Column 0 is never bound. What could not be bound is returned,
// one problem per graph and part; nothing is silently skipped. The caller repaints.
std::vector<BindingProblem> UpdateDataGraphs(document::TDocument& document, const DataTable& table, int row,
                                             const QDateTime& now = QDateTime::currentDateTime());

// What binding row `row` would give the data graphs that they could not show, found without
// binding it (nothing is encoded, decoded or resized, the graphs keep their values): each graph
// bound to a column is asked about its cell, a barcode's add-on about its add-on cell. Columns the
// table lacks are FindUnboundColumns' to name.
std::vector<BindingProblem> CheckRowValues(const document::TDocument& document, const DataTable& table, int row);

// Whether the binding gives the graph a value of each row: its value, or a barcode's add-on.
bool IsBoundToTable(const document::TDataGraph& graph);

// Whether some data graph of the document, at any depth, is bound to a column of the table.
bool HasDataFromGrid(const document::TDocument& document);

// The graphs bound to a column (or an add-on column) that the table's header row lacks, without
// changing anything: an output run asks once before it starts.
std::vector<BindingProblem> FindUnboundColumns(const document::TDocument& document, const DataTable& table);

// How a problem names a data graph: by its name, or by its kind ("Barcode", "Picture", "Text") in
// the interface language when it has none.
QString DataGraphTitle(const document::TDataGraph& graph);
// "<graph>: <message>", the one form of a problem line about a graph.
QString GraphProblemLine(const document::TDataGraph& graph, const QString& message);

// The problems as one text, one line each.
QString BindingProblemsText(const std::vector<BindingProblem>& problems);

}  // namespace app
