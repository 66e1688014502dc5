#include "document/DataGraphProblems.h"

#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/TextGraph.h"

#include <QCoreApplication>

#include <algorithm>

namespace document {

namespace {

// A bound code longer than the one the box was made for widens the box (the symbol keeps its
// module width), centred or from the side the graph keeps; past the label's edge it is cut off.
QString OverhangProblem(const TBarcodeGraph& barcode, const TPageOptions& layout)
{
    if (barcode.DataType() == dtConstant)
        return {};
    // Lengths read from the stream carry single-precision noise.
    const double slack = 1e-4 * std::max(layout.LabelWidth(), layout.LabelHeight());
    const TFloatRect bounds = barcode.GetBoundsRect();
    // Only the width follows the code: a box the user placed across the top or bottom edge is the
    // design, not the data's doing.
    if (bounds.Left >= -slack && bounds.Right <= layout.LabelWidth() + slack)
        return {};
    return QCoreApplication::translate("app", "The barcode is wider than its box and runs past the label's edge, where it is cut off.");
}

}  // namespace

std::vector<TDataGraphProblem> FindDataGraphProblems(const TDocument& document, double dotsPerInch)
{
    TGraphList graphs;
    document.GraphRoot()->GetAllChildDataGraphs(graphs);
    std::vector<TDataGraphProblem> problems;
    for (TGraph* graph : graphs) {
        QString message;
        bool design = false;
        if (auto* barcode = qobject_cast<TBarcodeGraph*>(graph)) {
            message = barcode->EncodingError();
            if (message.isEmpty())
                message = OverhangProblem(*barcode, *document.PageOptions());
            if (message.isEmpty()) {
                message = barcode->BoxProblem(dotsPerInch);
                design = !message.isEmpty();
            }
        } else if (const auto* image = qobject_cast<TImageGraph*>(graph)) {
            message = image->PictureProblem();
        } else if (const auto* text = qobject_cast<TTextGraph*>(graph)) {
            message = text->ValueProblem(text->GetDataValue());
        }
        if (!message.isEmpty())
            problems.push_back({qobject_cast<TDataGraph*>(graph), message, design});
    }
    return problems;
}

}  // namespace document
