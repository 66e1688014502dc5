#pragma once

#include <QIODevice>

namespace platform {

// Words the libraries' reasons (platform::Reason) by the texts of one language: an INI text with a
// section per reason enumeration and a text per enumerator, "\n" in a text standing for a line
// break, read from the device at once. The wording holds for the whole process until another
// replaces it.
void WordReasonsBy(QIODevice& texts);

}  // namespace platform
