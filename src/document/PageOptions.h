#pragma once

#include "document/GraphDefines.h"
#include "platform/streaming/Persistent.h"

namespace document {

// The sheet layout of a document, stored with it under the path "PageOptions". This class holds
// the unit of the layout's lengths; the layout's own properties join it in stream order before
// UnitType.
class TPageOptions : public platform::TPersistent {
    Q_OBJECT
    Q_PROPERTY(document::TUnitType UnitType READ UnitType WRITE SetUnitType)

public:
    explicit TPageOptions(QObject* parent = nullptr);

    TUnitType UnitType() const { return FUnitType; }
    // Names the unit of the lengths as they are; converting is ChangeUnit.
    void SetUnitType(TUnitType value) { FUnitType = value; }
    // Converts the layout from its own unit to `dstUnit` (`srcUnit` is not used).
    void ChangeUnit(TUnitType srcUnit, TUnitType dstUnit);

    void Assign(const platform::TPersistent& source) override;

private:
    TUnitType FUnitType = Inch;
};

}  // namespace document
