#pragma once

#include "document/PageOptions.h"
#include "document/UnitConversion.h"

namespace oracles {

// The sheet layout of a label file from elsewhere that does not fit its paper: Letter, three
// columns of 2.625 in with gaps of 0.125 in, left margin 8.3 in and right margin 0.1875 in, which
// leave the columns 0.0125 in. The layout is turned to inches first.
inline void MakeLetterLayoutWithoutRoom(document::TPageOptions& layout)
{
    layout.ChangeUnit(layout.UnitType(), document::Inch);
    layout.SetPaperName(QStringLiteral("Letter"));
    layout.SetPaperType(1);
    layout.SetPaperWidth(8.5);
    layout.SetPaperHeight(11);
    layout.SetCols(3);
    layout.SetLabelWidth(2.625);
    layout.SetHorizGap(0.125);
    layout.SetMarginLeft(8.3);
    layout.SetMarginRight(0.1875);
}

}  // namespace oracles
