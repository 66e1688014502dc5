#pragma once

#include <QStringView>

namespace barcode {

// The GS1 check digit (weights 3 and 1 from the rightmost digit) of a text the caller has found to
// hold ASCII digits only, worked out on the characters in place: the GS1 encoders need it once or
// twice per symbol.
int Gs1CheckDigit(QStringView digits);

// Whether the text is not empty and holds ASCII digits only.
bool IsDigitText(QStringView text);

}  // namespace barcode
