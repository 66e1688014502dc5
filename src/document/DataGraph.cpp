#include "document/DataGraph.h"

#include "barcode/component/BarcodePainter.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"

namespace document {

using namespace platform::gdiplus;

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

void TDataGraph::DrawErrorSign(TGPGraphics* g, const TGPRectF& box) const
{
    const auto inches = [this](double length) { return float(ConvertUnitValue(GetDocumentUnit(), Inch, length)); };
    const float pageScale = g->GetPageScale();
    const GraphicsContainer container = g->BeginContainer();
    g->SetPageScale(pageScale);
    g->SetPageUnit(UnitInch);
    g->TranslateTransform(inches(box.X), inches(box.Y));
    barcode::TBarcodePainter::DrawErrorSign(*g, TGPSizeF(inches(box.Width), inches(box.Height)));
    g->EndContainer(container);
}

}  // namespace document
