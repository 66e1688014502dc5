#include "document/DataGraphProblems.h"

#include "document/BarcodeGraph.h"
#include "document/ImageGraph.h"

namespace document {

std::vector<TDataGraphProblem> FindDataGraphProblems(const TGraph& top)
{
    TGraphList graphs;
    top.GetAllChildDataGraphs(graphs);
    std::vector<TDataGraphProblem> problems;
    for (TGraph* graph : graphs) {
        QString message;
        if (auto* barcode = qobject_cast<TBarcodeGraph*>(graph))
            message = barcode->EncodingError();
        else if (const auto* image = qobject_cast<TImageGraph*>(graph))
            message = image->PictureProblem();
        if (!message.isEmpty())
            problems.push_back({qobject_cast<TDataGraph*>(graph), message});
    }
    return problems;
}

}  // namespace document
