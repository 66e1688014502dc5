#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QRectF>

#include <optional>

namespace platform::gdiplus {

// The outline of a glyph of a font, as QRawFont::pathForGlyph gives it. Label runs draw the same
// few glyphs of the same fonts on every label, and loading an outline runs the font's hinting
// program: outlines are kept for the program, the store emptied when it has grown large.
QPainterPath GlyphOutline(const QRawFont& font, quint32 glyph);

// The box of the control points of that outline (QPainterPath::controlPointRect), kept with it:
// what measuring a text by its outlines needs, without building the text's outline. Nothing for a
// glyph without an outline (a space).
std::optional<QRectF> GlyphControlBox(const QRawFont& font, quint32 glyph);

}  // namespace platform::gdiplus
