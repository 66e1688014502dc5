#pragma once

#include "barcode/BarcodeText.h"

#include <QChar>
#include <QList>

#include <span>
#include <vector>

namespace barcode {

// Symbol values of Code 128 (ISO/IEC 15417) shared by Code 128, GS1-128 and their variants: the
// function values, the character values of code sets A and B, and the modulo-103 check value.
namespace Code128Values {

constexpr int CodeC = 99;
constexpr int CodeB = 100;
constexpr int CodeA = 101;
constexpr int Fnc1 = 102;
constexpr int StartA = 103;
constexpr int StartB = 104;
constexpr int StartC = 105;

// The value of a character in code set A (codes 0 to 95) or B (codes 32 to 127); -1 when the set
// has no such character.
int InSetA(QChar ch);
int InSetB(QChar ch);

// The check value of a symbol whose values begin with the start value: the start value plus every
// following value times its position (counted from 1), modulo 103.
int CheckValue(std::span<const int> values);
int CheckValue(const QList<int>& values);

// The values of a symbol as the encoders build them: the start value first, then the data values.
using TValues = std::vector<int>;

// A value list holding the start value, with room for the values of a text of the given length
// (two per character at most, with a shift or FNC4) and the check value.
TValues StartedValues(int start, qsizetype characters);

// The values with their check value appended, as a list.
QList<int> WithCheckValue(TValues values);

}  // namespace Code128Values

}  // namespace barcode
