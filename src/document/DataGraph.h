#pragma once

#include "document/Graph.h"

#include <QString>

namespace document {

// A label object whose content is one text, the data value: typed in (dtConstant), taken from a
// column of the data table for every label (dtDataTable, the expression names the column) or from
// the clock (dtScript, the expression names a TDateTimeFormat). The data binding and the property
// panel write the three through the virtual writers, so that each kind can react: a barcode
// re-encodes, a picture loads its file. The base of the text, barcode and picture objects; never
// made on its own and not known to the streams.
class TDataGraph : public TGraph {
    Q_OBJECT
    Q_PROPERTY(document::TGraphDataType DataType READ DataType WRITE SetDataType)
    Q_PROPERTY(QString DataValue READ GetDataValue WRITE SetDataValue)
    Q_PROPERTY(QString DataExpression READ DataExpression WRITE SetDataExpression)

public:
    Q_INVOKABLE explicit TDataGraph(platform::TComponent* owner = nullptr);

    TGraphDataType DataType() const { return FDataType; }
    virtual void SetDataType(TGraphDataType value);
    QString DataExpression() const { return FDataExpression; }
    virtual void SetDataExpression(const QString& value);
    virtual void SetDataValue(const QString& value);
    virtual QString GetDataValue() const { return FDataValue; }
    // Why the graph could not show the value if it were given it, found without taking it (nothing
    // is encoded, decoded or resized): an output run checks every row before it binds any. Empty
    // when it can as far as such a check tells.
    virtual QString ValueProblem(const QString& value) const;

protected:
    // The error sign alone in the box's corner, smaller in a box smaller than the sign: what a graph
    // shows for a value it cannot show.
    void DrawErrorSign(platform::gdiplus::TGPGraphics* g, const platform::gdiplus::TGPRectF& box) const;

    TGraphDataType FDataType = dtConstant;
    QString FDataExpression;
    QString FDataValue = QStringLiteral("TempValue");
};

}  // namespace document
