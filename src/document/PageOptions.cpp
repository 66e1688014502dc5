#include "document/PageOptions.h"

namespace document {

TPageOptions::TPageOptions(QObject* parent) : TPersistent(parent) {}

void TPageOptions::ChangeUnit(TUnitType, TUnitType dstUnit)
{
    FUnitType = dstUnit;
}

void TPageOptions::Assign(const platform::TPersistent& source)
{
    const auto* options = qobject_cast<const TPageOptions*>(&source);
    if (!options) {
        TPersistent::Assign(source);
        return;
    }
    FUnitType = options->FUnitType;
}

}  // namespace document
