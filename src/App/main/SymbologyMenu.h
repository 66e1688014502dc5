#pragma once

#include "barcode/BarcodeTypes.h"

#include <span>

namespace app {

// The sub-menus of the Barcode split button in which a symbology is offered.
enum class SymbologyGroup { EanUpc, Common, Postal, Others, TwoD, DataBar };

struct SymbologyItem {
    SymbologyGroup Group;
    const char* ActionName;
    const char* Caption;
    barcode::TBarcodeSymbology Symbology;
};

// Every symbology the menu offers, in menu order. Symbologies without an item (ISBN, the PAS
// variants of HIBC, Danish and French postal 39, the add-ons, Semacode) are reached by changing a
// barcode's symbology after it was placed.
std::span<const SymbologyItem> SymbologyItems();

}  // namespace app
