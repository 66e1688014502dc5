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
};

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
