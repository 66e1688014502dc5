#include "document/DataGraph.h"

namespace document {

TDataGraph::TDataGraph(platform::TComponent* owner) : TGraph(owner) {}

void TDataGraph::SetDataType(TGraphDataType value)
{
    FDataType = value;
}

void TDataGraph::SetDataExpression(const QString& value)
{
    FDataExpression = value;
}

void TDataGraph::SetDataValue(const QString& value)
{
    FDataValue = value;
}

QString TDataGraph::ValueProblem(const QString&) const
{
    return {};
}

}  // namespace document
