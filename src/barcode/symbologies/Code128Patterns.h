#pragma once

#include <QList>
#include <QString>

#include <span>

namespace barcode {

class TAbstractBarcode;

// The symbol characters of Code 128 as ISO/IEC 15417 lists them: six module counts each
// (bar, space, bar, space, bar, space) for the values 0 to 105, of which 103 to 105 are the
// three start characters, and the stop character with its final bar (seven counts).
namespace Code128Patterns {

constexpr int ValueCount = 106;

// Module counts of a symbol value 0..105; an empty text for any other value.
QString Widths(int value);

// "2331112": the stop character and its termination bar.
QString StopWidths();

// The colours of a symbol character and of the stop, in the pattern language of the bars.
QString SymbolColours();
QString StopColours();

// Draws the symbol characters of the values (start, data, check) and the stop at the pen.
void Draw(TAbstractBarcode& barcode, std::span<const int> values);

}  // namespace Code128Patterns

}  // namespace barcode
