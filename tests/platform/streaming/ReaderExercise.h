#pragma once

#include <QByteArray>

namespace sample {

// Feeds bytes to every reader of both forms (conversion either way, reading a component from
// the binary and from the text form) and writes back and reads again whatever was read. The
// readers' own exceptions (EFilerError) are expected and swallowed; anything else escapes: a
// crash, a sanitizer report or another exception is a fault.
void ExerciseReaders(const QByteArray& data);

}  // namespace sample
