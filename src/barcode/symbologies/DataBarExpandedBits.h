#pragma once

#include <QString>

#include <array>
#include <string>

namespace barcode {

// The data bits of a GS1 DataBar Expanded symbol, as "0" and "1" characters: linkage flag, method
// header, compressed fields and the general-purpose field of an element string (AI digits and data,
// "[" for FNC1 where a variable-length field ends), padded to whole symbol characters. Raises
// EBarcodeError "Invalid code" for a character the symbology cannot carry, a compressed field that
// is not digits, a wrong GTIN check digit or more data than 252 bits hold.
// With charactersPerRow (Expanded Stacked), padding keeps the last row from holding a single
// symbol character.
std::string ExpandedBits(const QString& elementString, int charactersPerRow = 0);
// The same as text.
QString ExpandedBitString(const QString& elementString, int charactersPerRow = 0);

// The bits read as 12-bit symbol character values, first first.
struct TExpandedValues {
    std::array<int, 21> Values{};
    int Count = 0;
};
TExpandedValues ExpandedValues(const QString& elementString, int charactersPerRow = 0);

}  // namespace barcode
