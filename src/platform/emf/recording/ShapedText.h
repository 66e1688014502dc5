#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <optional>

#include <vector>

namespace platform::emf {

// A run of text laid out alone in one font with design metrics: the advance of each UTF-16 unit
// (0 for the first of a surrogate pair) and the whole width.
struct ShapedText {
    std::vector<double> advances;
    double width = 0;
};

ShapedText ShapeText(const QString& text, const QFont& font, bool rightToLeft);

// The shaping of a left-to-right text that the drawing surface already laid out as one whole
// line in this font, when it equals what shapeText would find; nothing otherwise.
std::optional<ShapedText> ShapedByDrawnLine(const QString& text, const QFont& font, bool rightToLeft);

// The glyph outlines of the run laid out as shapeText lays it out, with the baseline's start at
// the origin.
QPainterPath TextOutline(const QString& text, const QFont& font, bool rightToLeft);

// The face's average character width ('OS/2' xAvgCharWidth) in ems, as a reader of the metafile
// finds it in the same face; 0 when the face does not say.
double AverageCharacterWidth(const QRawFont& face);

}  // namespace platform::emf
