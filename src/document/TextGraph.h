#pragma once

#include "document/DataGraph.h"
#include "platform/gdiplus/Types.h"
#include "platform/streaming/Font.h"

#include <QChar>

namespace document {

// A text object: draws its data value either stretched over its whole box (the glyph outlines
// scaled to fill it, proportions given up) or as a paragraph in its font at the font's size,
// aligned in the box and wrapped at its width when asked. The text is filled with the fill's
// brush; a stretched text is also outlined with the border's pen. The three PL_ values are
// stored settings for a printer-resident font that nothing here draws with.
class TTextGraph : public TDataGraph {
    Q_OBJECT
    Q_PROPERTY(document::TTextType DrawStyle READ DrawStyle WRITE SetDrawStyle)
    Q_PROPERTY(platform::TFont* Font READ Font)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(document::TTextAlignH TextAlignH READ TextAlignH WRITE SetTextAlignH)
    Q_PROPERTY(document::TTextAlignV TextAlignV READ TextAlignV WRITE SetTextAlignV)
    Q_PROPERTY(QChar PL_FontIndex READ PL_FontIndex WRITE SetPL_FontIndex)
    Q_PROPERTY(int PL_FontScale READ PL_FontScale WRITE SetPL_FontScale)
    Q_PROPERTY(bool PL_FontReverse READ PL_FontReverse WRITE SetPL_FontReverse)

public:
    Q_INVOKABLE explicit TTextGraph(platform::TComponent* owner = nullptr);

    // The most characters a text object shows. Laying a text out costs in proportion to its
    // length, and a stretched text shows all of it however long: a longer value (a megabyte cell,
    // a pasted book) is refused, and the object shows the error sign, as a barcode does.
    static constexpr qsizetype kMaxLength = 10'000;

    TTextType DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TTextType value) { FDrawStyle = value; }
    platform::TFont* Font() const { return FFont; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }
    TTextAlignH TextAlignH() const { return FTextAlignH; }
    void SetTextAlignH(TTextAlignH value) { FTextAlignH = value; }
    TTextAlignV TextAlignV() const { return FTextAlignV; }
    void SetTextAlignV(TTextAlignV value) { FTextAlignV = value; }
    QChar PL_FontIndex() const { return FPL_FontIndex; }
    void SetPL_FontIndex(QChar value) { FPL_FontIndex = value; }
    int PL_FontScale() const { return FPL_FontScale; }
    // Takes 1 to 6 only; any other value is ignored.
    void SetPL_FontScale(int value);
    bool PL_FontReverse() const { return FPL_FontReverse; }
    void SetPL_FontReverse(bool value) { FPL_FontReverse = value; }

    // The bounds of the text as the last stretched drawing laid it out, in the graph's frame;
    // empty for an empty data value.
    virtual TFloatRect GetTextBounds() const;

    // Why the value cannot be shown: it is longer than kMaxLength.
    QString ValueProblem(const QString& value) const override;
    TFloatRect GetRepaintRect() override;
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    void CopyFrom(const TGraph& source) override;
    bool AcceptsChildren() const override { return false; }

private:
    void DrawStretched(platform::gdiplus::TGPGraphics* g, const QString& text);
    void DrawParagraph(platform::gdiplus::TGPGraphics* g, const QString& text);

    // The bounds of the last stretched drawing, in the graph's frame.
    platform::gdiplus::TGPRectF FTextBounds;
    TTextType FDrawStyle = ttStretch;
    platform::TFont* FFont;  // owned (child object)
    bool FWordWrap = true;
    TTextAlignH FTextAlignH = TextAlignLeft;
    TTextAlignV FTextAlignV = TextAlignTop;
    QChar FPL_FontIndex = QLatin1Char('1');
    int FPL_FontScale = 1;
    bool FPL_FontReverse = false;
};

}  // namespace document
