#pragma once

#include "barcode/BarcodeFactory.h"
#include "platform/gdiplus/Graphics.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace barcode {


using platform::gdiplus::TGPFont;
using platform::gdiplus::TGPGraphics;
using platform::gdiplus::TGPPointF;
using platform::gdiplus::TGPRectF;
using platform::gdiplus::TGPSizeF;
using platform::gdiplus::TGPStringFormat;

// What an area leaves the bars once every text has its room, and whether the texts can be read
// there.
struct TBarsRoom {
    TGPSizeF bars;
    bool textsReadable = true;
};

// Draws the bars of a factory with their texts through the GDI+ surface, in inches. The painter
// reads everything from the factory and writes nothing back into it, so that painting never
// changes a stored setting and every paint of one symbol has the same size.
class TBarcodePainter {
public:
    // Told every text box as it is drawn, in device pixels (for checks of the layout).
    using TTextObserver = std::function<void(const QString& text, const QRectF& deviceBox)>;

    // Draws the symbol with its top-left corner at pos; size is the caller's area or (0, 0).
    void PaintBarcode(const TBarcodeFactory* factory, TGPGraphics* graphics, TGPPointF pos, TGPSizeF size) const;
    // The overall size of the symbol with margins and texts, multiplied by scale.
    TGPSizeF GetBarcodeSize(const TBarcodeFactory* factory, float scale, TGPSizeF size) const;

    // What an area (inches) leaves the bars once every text has its room: the texts on each side
    // stacked, the code text next to the bars. The bars' height is without the guard bars' reach
    // into the code text; it is below 0 when the texts alone take more than the area. A text wider
    // than the area is made smaller to fit; the texts are not readable when one would have to go
    // below the least size a text is drawn at (LeastTextPoints).
    TBarsRoom GetBarsRoom(const TBarcodeFactory* factory, TGPSizeF area) const;
    // The narrowest dark bar of a linear or stacked symbol, in inches; 0 for a symbol of square
    // modules or MaxiCode, whose module sizes are settings of their own.
    static double NarrowestBar(const TBarcodeFactory& factory);

    // Fonts of the factory's code and text fonts at their size times sizeScale (1 when 0).
    static std::unique_ptr<TGPFont> GetCodeFont(const TBarcodeFactory* factory, float sizeScale);
    static std::unique_ptr<TGPFont> GetTextFont(const TBarcodeFactory* factory, float sizeScale);
    // The size of a text laid out centred in a box of that size (0 = no limit); (0, 0) on failure.
    static TGPSizeF MeasureStringSize(const QString& text, const TGPGraphics* graphics, const TGPFont* font,
                                      TGPSizeF size);
    // The pieces between the separators; an empty last piece is dropped.
    static QStringList SplitString(const QString& text, const QString& separator);

    // How far the digits of an EAN/UPC add-on, of that height in inches, reach above the top of the
    // main bars when the code text is drawn below the bars: the digits stand over the add-on's own
    // bars, which begin lower. 0 when they fit below the top or are not drawn.
    static double AddOnTextRise(const TBarcodeFactory& factory, double digitsHeight);

    // The red sign of a symbol that is invalid or cannot be encoded, a square of ErrorSignSize
    // inches at the origin, or smaller to fit a room of that size.
    static constexpr float ErrorSignSize = 0.4f;
    static void DrawErrorSign(TGPGraphics& graphics, TGPSizeF room = TGPSizeF(ErrorSignSize, ErrorSignSize));
    // The side of the error sign in a room of that size: its full size, or the room's shorter side.
    static float ErrorSignSide(TGPSizeF room);
    // The least size, in points as printed, a text may be made to fit its width. Whether a text can
    // be read depends on its printed size, not on how much it was made smaller: at 3 points a
    // digit stands about 0.8 mm high, six dots of the coarsest common label printer (203 dpi);
    // smaller, the strokes of its letters run into one another. The samples new barcodes are
    // inserted with stay above it (a GS1 DataBar Stacked's element string in its narrow box takes
    // 3.4 points).
    static constexpr double LeastTextPoints = 3;

    TTextObserver TextObserver;

    // The layout one paint works out (BarcodePainterLayout.h).
    struct Layout;

private:

    Layout MakeLayout(const TBarcodeFactory& factory, const TGPGraphics& measure, const TGPFont& codeFont,
                      const TGPFont& textFont, TGPSizeF size) const;
    double TopOffset(const TBarcodeFactory& factory, const Layout& layout) const;
    static double BelowBars(const TBarcodeFactory& factory, const Layout& layout, double codeReach);
    static void FitTextsToWidth(const TBarcodeFactory& factory, const TGPGraphics& measure, const TGPFont& codeFont,
                                const TGPFont& textFont, double width, Layout& layout);
    static double WidestText(const TBarcodeFactory& factory, const TGPGraphics& measure, const TGPFont& codeFont,
                             const TGPFont& textFont, const Layout& layout);
    void Rotate(const TBarcodeFactory& factory, TGPGraphics& graphics, float scale, TGPSizeF size) const;
    void DrawTextsAbove(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                        const TGPFont& codeFont, const TGPFont& textFont) const;
    void DrawBars(const TBarcodeFactory& factory, TGPGraphics& graphics) const;
    void DrawTextsBelow(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                        const TGPFont& codeFont, const TGPFont& textFont) const;

    static std::unique_ptr<TGPStringFormat> MakeStringFormat(TTextAlignment alignment);
    void DrawAlignedText(const QString& text, TGPGraphics& graphics, TTextAlignment alignment, bool antiAlias,
                         TColor color, TGPSizeF layout, TGPPointF point, const TGPFont& font) const;
    void DrawJustifiedText(const QString& text, TGPGraphics& graphics, TColor color, TGPSizeF layout, TGPPointF point,
                           const TGPFont& font) const;
    static QList<TGPSizeF> MeasureCharacters(const QString& line, const TGPGraphics& graphics, const TGPFont& font);
    void DrawBox(const QString& text, TGPGraphics& graphics, TTextAlignment alignment, const TBarcodeFactory& factory,
                 const TGPRectF& box, const TGPFont& font) const;
    // A text in its box (EAN/UPC digit groups and marks), drawn with the others in one font.
    struct PlacedText {
        QString text;
        TTextAlignment alignment;
        TGPRectF box;
    };
    void DrawBoxes(const std::vector<PlacedText>& boxes, TGPGraphics& graphics, const TBarcodeFactory& factory,
                   const TGPFont& codeFont) const;
    void DrawEanUpcGroupsBelow(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                               const TGPFont& codeFont) const;
    void DrawEanUpcTextAbove(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                             float top, const TGPFont& codeFont) const;
    // The add-on's digits over its bars and the light-margin mark right of them, in the frame whose
    // point barsOrigin is the top-left corner of the bars.
    void AddAddOnTexts(std::vector<PlacedText>& boxes, const TBarcodeFactory& factory, const TGPGraphics& graphics,
                       const Layout& layout, TGPPointF barsOrigin, const TGPFont& codeFont) const;
    void DrawIsbt128Text(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                         TGPPointF point, const TGPFont& codeFont) const;
    // An ISBT 128 donation identification number, drawn in its groups with upright flags and a
    // boxed check character, and the width it takes so drawn.
    static bool IsDonationNumber(const TBarcodeFactory& factory);
    static float DonationNumberWidth(const QString& text, const TGPGraphics& graphics, const TGPFont& codeFont);
    void DrawDonationNumber(const TBarcodeFactory& factory, TGPGraphics& graphics, TTextAlignment alignment,
                            TGPPointF point, const TGPRectF& lastBox, const TGPFont& codeFont) const;
    void Notify(const QString& text, const TGPGraphics& graphics, const TGPRectF& box) const;

    static void DrawBearerBars(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout);
    static void DrawMaxiCodeModule(TGPGraphics& graphics, const platform::gdiplus::TGPBrush& brush, double x, double y);
    static void DrawMaxiCodeFinder(const TBarcodeFactory& factory, TGPGraphics& graphics);
};

}  // namespace barcode
