#pragma once

#include "document/Graph.h"

#include <QString>

#include <vector>

namespace document {

class TDataGraph;
class TDocument;

// A data graph that cannot show what its data asks for, and why.
struct TDataGraphProblem {
    TDataGraph* graph = nullptr;
    QString message;
    // The design's own problem, whatever row is bound (a barcode's box too small for its texts
    // and readable bars).
    bool design = false;
};

// The data graphs of the document's label (as the data binding sees them) that cannot show their
// data as it is bound now: barcodes that cannot be encoded (they show the error sign), bound
// barcodes whose symbol grew past the label's edge (it is cut off), barcodes whose box is too
// small for their texts and readable bars (they show the error sign), and pictures whose file is
// missing or cannot be used (they show the placeholder). An output run binds each row and asks,
// before anything is printed.
// Bars are judged readable or not on a surface of dotsPerInch (0 when not known, as
// TBarcodeGraph::BoxProblem).
std::vector<TDataGraphProblem> FindDataGraphProblems(const TDocument& document, double dotsPerInch = 0);

}  // namespace document
