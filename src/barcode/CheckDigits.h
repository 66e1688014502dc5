#pragma once

#include <QStringView>

namespace barcode {

// Check digits over a text of decimal digits (without the check digit). An empty text raises
// EBarcodeError "Empty string!", a character that is not a digit platform::EConvertError.

// Weights 3 and 1 alternating from the rightmost digit (weight 3): the EAN/UPC rule.
int CheckDigitMod10(QStringView digits);
// Weights 1 and 3 alternating from the leftmost digit (weight 1).
int CheckDigitMod10W13(QStringView digits);
// Weights 4 and 9 alternating from the leftmost digit (weight 4).
int CheckDigitMod10W49(QStringView digits);
// Luhn: every second digit doubled, starting with the rightmost one, whatever the length.
int CheckDigitLuhn(QStringView digits);
// Italian Post 2 of 5: the digit sum of (odd-position sum + 11 * even-position sum), mod 10.
int CheckDigitItalianPost(QStringView digits);

}  // namespace barcode
