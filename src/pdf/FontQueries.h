#pragma once

#include "pdf/FontStyle.h"

#include <QString>

#include <cstdint>

namespace pdf {

// Questions about the installed outline fonts (TrueType or CFF outlines), answered by the font
// catalogue.

// Whether a TrueType family of that name is installed. When it is, fontName becomes the name as
// the system writes it and fontStyle the nearest style that exists (bold and italic only); when it
// is not, both stay as they were.
bool FindTrueTypeStyle(QString& fontName, TFontStyles& fontStyle);

// The first installed TrueType family that claims the charset (1 standing for the system's
// default charset), or the empty string.
QString FindFontForCharset(std::uint8_t charset);

// The face a metafile's font is drawn with: its own when it is installed for the font's character
// set; for one not installed at all, the face fontconfig gives for its name when that has the
// character set; otherwise Courier and Times by their usual faces, or the first installed face of
// the character set, or Arial.
QString FaceForCharset(const QString& face, std::uint8_t charset);

// Whether the family is installed as an outline font that claims the charset (any charset for
// the default charset, 1); false for an empty name.
bool IsTrueTypeFont(const QString& name, std::uint8_t charset);

}  // namespace pdf
