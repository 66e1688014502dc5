#pragma once

#include "barcode/component/BarcodePainter.h"

namespace barcode {

// What one paint or size query works out before drawing: the light-margin text zone, the area of
// the bars, the width that texts are laid out in and the sizes of the two texts.
struct TBarcodePainter::Layout {
    double zone = 0;      // width of one light-margin zone left and right of the bars
    bool useZone = false;  // texts are laid out across the zones (EAN/UPC digits, UseQuietZoneForText)
    TGPSizeF bars;
    double width = 0;
    TGPSizeF text;
    TGPSizeF code;
    QString shown;  // the code text that is shown
    // How far the widest text reaches beyond its box on each side: the symbol grows by it, so that a
    // text wider than the bars (DataBar Expanded's element strings) is never cut.
    double overhang = 0;
    // How far the digits over an EAN/UPC add-on reach above the main bars (AddOnTextRise).
    double rise = 0;
    // How far the texts below the bars reach below them, the bottom margin included.
    double below = 0;
    // The share of its set size each text is drawn at: a text wider than a fixed area is made
    // smaller until it fits the area's width, the heights above and below the bars following it.
    float textFit = 1;
    float codeFit = 1;
    // Whether every text fits the area's width at a size that can still be read.
    bool textsReadable = true;
};

// Texts are laid out over the bars, over the light-margin zones when these hold EAN/UPC digits or the
// user gives them the quiet zones, and over the overhang of a text wider than that, so that a centred
// text is centred on the bars whatever lies beside them.
TGPSizeF TextBox(const TBarcodePainter::Layout& layout);

// The symbol holds a zone on each side of its bars, also where only one of them holds a digit or a
// mark: its size and a fixed area's bars both leave them.
double ZonesWidth(const TBarcodePainter::Layout& layout);

bool HasNonBlank(const QString& text);

bool IsJustify(TTextAlignment alignment);

// Whether the code text is drawn as EAN/UPC digit groups between the guard bars (when below them).
bool DrawsDigitGroups(const TBarcodeFactory& factory);

// The line break of justified texts: line feed, then carriage return.
const QString& JustifiedLineBreak();

// The text as it is laid out for measuring: a justified text in the lines it is drawn in, one line
// break between two of them.
QString LaidOutText(const QString& text, TTextAlignment alignment);

// What the bars of an EAN/UPC add-on cover, in inches from the top-left corner of the bars; empty
// when the symbol has no add-on (or its digit groups were not placed).
QRectF AddOnBars(const TBarcodeFactory& factory);

}  // namespace barcode
