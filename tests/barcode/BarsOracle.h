#pragma once

// Bridges between our bar lists and the oracles: rectangles for rasterising and decoding with
// zxing-cpp or zbarimg, module rows for comparing with `zint --dump`.

#include "barcode/BarModules.h"
#include "barcode/Bars.h"
#include "oracles/Raster.h"

#include <QString>

#include <vector>

namespace barcode::testing {

// The dark rectangles of the list, in inches.
std::vector<oracles::DarkRect> DarkRectsOf(const TBars& bars);

// The module rows of the list ('1' dark), modules of moduleWidth inches, for oracles::sameModules.
oracles::ModuleRows ModuleRowsFor(const TBars& bars, double moduleWidth,
                                  TModuleLayout layout = TModuleLayout::Linear);

// Writes the rasterised symbol as a PNG (for zbarimg and other command-line readers) and returns its path.
QString WritePng(const TBars& bars, double moduleWidth, const QString& name);

}  // namespace barcode::testing
