#pragma once

#include "document/GraphDefines.h"

class QPainter;

namespace document {

class TDocument;

// Device pixels per document unit at scale 1 on a screen of the given resolution (dots per inch).
double ScreenPixelsPerUnit(TUnitType unit, double dpi);

// Draws the document without design marks on any painter, its origin at (x, y) in document units
// and at the given scale, clipped to the label's outline; when the layout prints label outlines,
// the outline is drawn `outlineWidth` wide (document units; the design view gives one of its
// pixels). Printing, preview and export all draw labels through here; the pixels of a picture or
// a printer page are final ones.
void PaintDocumentToCanvas(TDocument& document, QPainter* canvas, double x, double y, float scale, float outlineWidth);

}  // namespace document
