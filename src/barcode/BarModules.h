#pragma once

#include "barcode/BarcodeTypes.h"
#include "barcode/Bars.h"

#include <QStringList>

namespace barcode {

// How the rectangles of a symbol map onto rows of modules.
enum class TModuleLayout {
    Linear,  // one row: every dark rectangle projected onto X (guard bars and add-ons included)
    Levels,  // one row per bar level of height-modulated and four-state codes (from the top)
    Rows,    // one row per horizontal band: the rows of stacked and two-dimensional symbols
};

// The layout that matches how zint prints the symbology's modules.
TModuleLayout ModuleLayoutOf(TBarcodeSymbology symbology);

// The symbol as rows of modules, '1' dark and '0' light, each module moduleWidth inches wide; edges
// are rounded to whole modules. For Levels and Rows, the horizontal edges of the rectangles cut the
// symbol into bands; Levels merges neighbouring bands that are alike.
QStringList ModuleRowsOf(const TBars& bars, double moduleWidth, TModuleLayout layout);

// The rows as zint prints them with --dump: four modules to a hexadecimal digit (the last one padded
// with light modules), two digits to a group, groups separated by one space.
QString DumpText(const QStringList& rows);

}  // namespace barcode
