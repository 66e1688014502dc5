#pragma once

#include <QByteArray>

namespace fonttest {

// Reads every face of the bytes as an OpenType font and asks it everything a PDF writer asks:
// metrics, the character map, widths and outlines of every mapped glyph and their composite
// closure, and for CFF outlines the subroutines their charstrings call. Damaged data must end in
// EFontError, never in a crash, a hang or unbounded memory.
void ExerciseFont(const QByteArray& data);

}  // namespace fonttest
