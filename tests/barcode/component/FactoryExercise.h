#pragma once

#include <QByteArray>

namespace barcode::testing {

// Runs the component on bytes from outside: the first chooses the symbology, the next two the options
// the encoders read, the rest is the data text (UTF-8 or Latin-1, as one option bit says). Input check
// and encoding must take or refuse it without crashing; refusals are expected.
void ExerciseBarcodeComponent(const QByteArray& bytes);

}  // namespace barcode::testing
