#include "barcode/UnitFunctions.h"
#include "barcode/component/BarcodePainter.h"
#include "barcode/component/BarcodePainterLayout.h"
#include "barcode/symbologies/Isbt128.h"

#include <numeric>

namespace barcode {

using namespace platform::gdiplus;

namespace {

double Inches(const TBarcodeFactory& factory, double length)
{
    return TUnitFunctions::ConvertToInch(factory.BarcodeUnit(), length);
}

StringAlignment HorizontalAlignment(TTextAlignment alignment)
{
    switch (alignment) {
    case taAboveCenter:
    case taBelowCenter:
        return StringAlignmentCenter;
    case taAboveRight:
    case taBelowRight:
        return StringAlignmentFar;
    default:
        return StringAlignmentNear;
    }
}

bool IsJustify(TTextAlignment alignment)
{
    return alignment == taAboveJustify || alignment == taBelowJustify;
}

// The two-character line break of justified texts: line feed, then carriage return.
const QString JustifiedLineBreak = QStringLiteral("\n\r");

// Texts are laid out over the bars, over the light-margin zones when these hold EAN/UPC digits or the
// user gives them the quiet zones, and over the overhang of a text wider than that, so that a centred
// text is centred on the bars whatever lies beside them.
TGPSizeF TextBox(const TBarcodePainter::Layout& layout)
{
    return TGPSizeF(float(layout.bars.Width + (layout.useZone ? 2 * layout.zone : 0) + 2 * layout.overhang), 0);
}

}  // namespace

std::unique_ptr<TGPStringFormat> TBarcodePainter::MakeStringFormat(TTextAlignment alignment)
{
    auto format = std::make_unique<TGPStringFormat>(TGPStringFormat::GenericTypographic());
    format->SetLineAlignment(StringAlignmentCenter);
    format->SetAlignment(HorizontalAlignment(alignment));
    format->SetFormatFlags(format->GetFormatFlags() | StringFormatFlagsNoWrap);
    // A human-readable text is never cut: a digit group wider than its box overhangs it instead
    // of losing digits.
    format->SetTrimming(StringTrimmingNone);
    return format;
}

void TBarcodePainter::Notify(const QString& text, const TGPGraphics& graphics, const TGPRectF& box) const
{
    if (TextObserver)
        TextObserver(text, graphics.WorldToDevice().mapRect(box.ToQt()));
}

void TBarcodePainter::DrawAlignedText(const QString& text, TGPGraphics& graphics, TTextAlignment alignment,
                                      bool antiAlias, TColor color, TGPSizeF layout, TGPPointF point,
                                      const TGPFont& font) const
{
    if (antiAlias)
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    if (IsJustify(alignment)) {
        DrawJustifiedText(text, graphics, color, layout, point, font);
        return;
    }
    if (layout.Height == 0)
        layout.Height = MeasureStringSize(text, &graphics, &font, {}).Height;
    const std::unique_ptr<TGPStringFormat> format = MakeStringFormat(alignment);
    const TGPSolidBrush brush(color);
    const TGPRectF box(point, layout);
    graphics.DrawString(text, &font, box, format.get(), &brush);
    Notify(text, graphics, box);
}

QList<TGPSizeF> TBarcodePainter::MeasureCharacters(const QString& line, const TGPGraphics& graphics,
                                                   const TGPFont& font)
{
    TGPStringFormat format(TGPStringFormat::GenericTypographic());
    format.SetFormatFlags(StringFormatFlagsNoClip | StringFormatFlagsMeasureTrailingSpaces
                          | StringFormatFlagsNoFitBlackBox);
    const TCharacterRange range{0, 1};
    format.SetMeasurableCharacterRanges(1, &range);
    QList<TGPSizeF> sizes;
    for (QChar c : line) {
        TGPRegion region;
        TGPRectF bounds;
        if (graphics.MeasureCharacterRanges(QString(c), &font, TGPRectF(), &format, 1, &region) == Ok)
            region.GetBounds(&bounds, &graphics);
        sizes.append(TGPSizeF(bounds.Width, bounds.Height));
    }
    return sizes;
}

void TBarcodePainter::DrawJustifiedText(const QString& text, TGPGraphics& graphics, TColor color, TGPSizeF layout,
                                        TGPPointF point, const TGPFont& font) const
{
    const std::unique_ptr<TGPStringFormat> format = MakeStringFormat(taAboveCenter);
    const TGPSolidBrush brush(color);
    const float lineStep = font.GetHeight(&graphics);
    float y = point.Y;
    for (const QString& line : SplitString(text, JustifiedLineBreak)) {
        const QList<TGPSizeF> sizes = MeasureCharacters(line, graphics, font);
        const float used = std::accumulate(sizes.begin(), sizes.end(), 0.0f,
                                           [](float sum, const TGPSizeF& s) { return sum + s.Width; });
        const qsizetype n = line.size();
        const float gap = n >= 2 ? (layout.Width - used) / float(n - 1) : (layout.Width - used) / 2;
        float x = point.X + (n == 1 ? gap : 0);
        for (qsizetype i = 0; i < n; ++i) {
            const float height = layout.Height > 0 ? layout.Height : sizes[i].Height;
            const TGPRectF box(x, y, sizes[i].Width, height);
            graphics.DrawString(QString(line[i]), &font, box, format.get(), &brush);
            Notify(QString(line[i]), graphics, box);
            x += sizes[i].Width + gap;
        }
        y += lineStep;
    }
}

void TBarcodePainter::DrawTextsAbove(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                                     const TGPFont& codeFont, const TGPFont& textFont) const
{
    const TGPSizeF box = TextBox(layout);
    const TGPPointF point(float((layout.useZone ? 0 : layout.zone) - layout.overhang), 0);
    if (!layout.text.Empty() && IsAbove(factory.TextAlignment()))
        DrawAlignedText(factory.Text(), graphics, factory.TextAlignment(), factory.AntiAlias(),
                        factory.TextForeColor(), box, point, textFont);
    if (layout.code.Empty() || !IsAbove(factory.CodeAlignment()))
        return;
    if (factory.BarcodeSymbology() == bsIsbt128)
        DrawIsbt128Text(factory, graphics, layout, point, codeFont);
    else if (factory.IsEanUpcSymbology)
        DrawEanUpcTextAbove(factory, graphics, layout, codeFont);
    else
        DrawAlignedText(layout.shown, graphics, factory.CodeAlignment(), factory.AntiAlias(), factory.ForeColor(), box,
                        point, codeFont);
}

void TBarcodePainter::DrawTextsBelow(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                                     const TGPFont& codeFont, const TGPFont& textFont) const
{
    const bool textBelow = !layout.text.Empty() && !IsAbove(factory.TextAlignment());
    const bool codeBelow = !layout.code.Empty() && !IsAbove(factory.CodeAlignment());
    TGPPointF point(float((layout.useZone ? -layout.zone : 0) - layout.overhang), layout.bars.Height);
    if (textBelow || codeBelow)
        point.Y += float(Inches(factory, factory.BottomMargin()));
    const TGPSizeF box = TextBox(layout);
    if (textBelow)
        DrawAlignedText(factory.Text(), graphics, factory.TextAlignment(), factory.AntiAlias(),
                        factory.TextForeColor(), box, point, textFont);
    if (!codeBelow)
        return;
    if (factory.BarcodeSymbology() == bsIsbt128)
        DrawIsbt128Text(factory, graphics, layout, point, codeFont);
    else if (factory.GuardBar() && factory.IsEanUpcSymbology && !HasNonBlank(factory.HumanReadableText()))
        DrawEanUpcGroupsBelow(factory, graphics, layout, codeFont);
    else
        DrawAlignedText(layout.shown, graphics, factory.CodeAlignment(), factory.AntiAlias(), factory.ForeColor(), box,
                        point, codeFont);
}

void TBarcodePainter::DrawBox(const QString& text, TGPGraphics& graphics, TTextAlignment alignment,
                              const TBarcodeFactory& factory, const TGPRectF& box, const TGPFont& font) const
{
    if (text.isEmpty())
        return;
    DrawAlignedText(text, graphics, alignment, factory.AntiAlias(), factory.ForeColor(), TGPSizeF(box.Width, box.Height),
                    TGPPointF(box.X, box.Y), font);
}

void TBarcodePainter::DrawEanUpcGroupsBelow(const TBarcodeFactory& factory, TGPGraphics& graphics,
                                            const Layout& layout, const TGPFont& codeFont) const
{
    const QString& digits = factory.DefaultHumanReadableText;
    const TBars& bars = factory.Bars;
    const float q = float(layout.zone);
    const float top = float(Inches(factory, factory.BarHeight()) + Inches(factory, factory.BottomMargin()));
    const float h = MeasureStringSize(QStringLiteral("0"), &graphics, &codeFont, {}).Height;
    const TTextAlignment align = factory.CodeAlignment();
    const bool marks = factory.DisplayLightMarginIndicator();
    const bool addOn = factory.EanUpcSupplement() != spNone;
    const auto span = [&](double from, double to) { return TGPRectF(float(from), top, float(to - from), h); };
    const TGPRectF leftZone(-q, top, q, h);
    const TGPRectF rightZone(float(bars.Part3StartPos), top, q, h);
    switch (factory.BarcodeSymbology()) {
    case bsUpcA:
        DrawBox(digits.mid(0, 1), graphics, taBelowLeft, factory, leftZone, codeFont);
        DrawBox(digits.mid(1, 5), graphics, align, factory, span(bars.Part1StartPos, bars.Part1StopPos), codeFont);
        DrawBox(digits.mid(6, 5), graphics, align, factory, span(bars.Part2StartPos, bars.Part2StopPos), codeFont);
        DrawBox(digits.mid(11, 1), graphics, taBelowRight, factory, rightZone, codeFont);
        break;
    case bsUpcE:
        DrawBox(digits.mid(0, 1), graphics, taBelowLeft, factory, leftZone, codeFont);
        DrawBox(digits.mid(1, 6), graphics, align, factory, span(bars.Part1StartPos, bars.Part2StopPos), codeFont);
        DrawBox(digits.mid(7, 1), graphics, taBelowRight, factory, rightZone, codeFont);
        break;
    case bsEan8:
        if (marks)
            DrawBox(QStringLiteral("<"), graphics, taBelowLeft, factory, leftZone, codeFont);
        DrawBox(digits.mid(0, 4), graphics, align, factory, span(bars.Part1StartPos, bars.Part1StopPos), codeFont);
        DrawBox(digits.mid(4, 4), graphics, align, factory, span(bars.Part2StartPos, bars.Part2StopPos), codeFont);
        if (marks && !addOn)
            DrawBox(QStringLiteral(">"), graphics, taBelowRight, factory, rightZone, codeFont);
        break;
    default:  // EAN-13 and ISBN
        DrawBox(digits.mid(0, 1), graphics, taBelowLeft, factory, leftZone, codeFont);
        DrawBox(digits.mid(1, 6), graphics, align, factory, span(bars.Part1StartPos, bars.Part1StopPos), codeFont);
        DrawBox(digits.mid(7, 6), graphics, align, factory, span(bars.Part2StartPos, bars.Part2StopPos), codeFont);
        if (marks && !addOn)
            DrawBox(QStringLiteral(">"), graphics, taBelowRight, factory, rightZone, codeFont);
        break;
    }
    if (!addOn)
        return;
    const TGPSizeF lm = marks ? MeasureStringSize(QStringLiteral(">"), &graphics, &codeFont, {}) : TGPSizeF();
    const float offset = float(Inches(factory, factory.EanUpcSupplementTopMargin()) - Inches(factory, factory.TopMargin()));
    if (marks)
        DrawBox(QStringLiteral(">"), graphics, taAboveLeft, factory,
                TGPRectF(layout.bars.Width - float(factory.GetQuietZones(1) + 1) * lm.Width, offset - lm.Height, lm.Width,
                         lm.Height),
                codeFont);
    const QString& supplement = factory.EanUpcSupplementCode();
    const TGPSizeF own = MeasureStringSize(supplement, &graphics, &codeFont, {});
    const float x = float(bars.Part3StartPos + Inches(factory, factory.EanUpcSupplementSeparation()));
    DrawBox(supplement, graphics, align, factory,
            TGPRectF(x, offset - own.Height, layout.bars.Width - x - 2 * lm.Width, own.Height), codeFont);
}

void TBarcodePainter::DrawEanUpcTextAbove(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                                          const TGPFont& codeFont) const
{
    const TBars& bars = factory.Bars;
    const float q = float(layout.zone);
    const float h = MeasureStringSize(QStringLiteral("0"), &graphics, &codeFont, {}).Height;
    const bool marks = factory.DisplayLightMarginIndicator();
    const bool addOn = factory.EanUpcSupplement() != spNone;
    DrawBox(factory.DefaultHumanReadableText, graphics, factory.CodeAlignment(), factory,
            TGPRectF(q, 0, float(bars.Part3StartPos), h), codeFont);
    if (factory.BarcodeSymbology() == bsEan8 && marks) {
        DrawBox(QStringLiteral("<"), graphics, taAboveLeft, factory, TGPRectF(0, 0, q, h), codeFont);
        if (!addOn)
            DrawBox(QStringLiteral(">"), graphics, taAboveRight, factory,
                    TGPRectF(float(bars.Part3StartPos) + q, 0, q, h), codeFont);
    }
    if (!addOn)
        return;
    const TGPSizeF lm = marks ? MeasureStringSize(QStringLiteral(">"), &graphics, &codeFont, {}) : TGPSizeF();
    const float offset = float(Inches(factory, factory.EanUpcSupplementTopMargin()) - Inches(factory, factory.TopMargin()));
    if (marks)
        DrawBox(QStringLiteral(">"), graphics, taAboveLeft, factory,
                TGPRectF(layout.bars.Width - float(factory.GetQuietZones(1)) * lm.Width, offset, lm.Width, lm.Height),
                codeFont);
    const QString& supplement = factory.EanUpcSupplementCode();
    const float x = float(bars.Part3StartPos + Inches(factory, factory.EanUpcSupplementSeparation()));
    DrawBox(supplement, graphics, factory.CodeAlignment(), factory,
            TGPRectF(x, offset, layout.bars.Width - x - lm.Width, MeasureStringSize(supplement, &graphics, &codeFont, {}).Height),
            codeFont);
}

void TBarcodePainter::DrawIsbt128Text(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                                      TGPPointF point, const TGPFont& codeFont) const
{
    const QString& text = factory.DefaultHumanReadableText;
    const TIsbt128DataStructure structure = factory.Isbt128DataStructure();
    const bool donationNumber = structure == DS001 && text.size() >= 19;
    TTextAlignment alignment = factory.CodeAlignment();
    if (donationNumber && IsJustify(alignment))
        alignment = IsAbove(alignment) ? taAboveCenter : taBelowCenter;
    if (!donationNumber)
        DrawAlignedText(text, graphics, alignment, factory.AntiAlias(), factory.ForeColor(), TextBox(layout), point,
                        codeFont);
    if (text.isEmpty() || !TIsbt128::HasCheckCharacter(structure))
        return;

    // The check character is boxed; where the box goes follows from the alignment.
    const bool above = IsAbove(alignment);
    const float q = float(layout.zone);
    const TGPSizeF full = MeasureStringSize(text, &graphics, &codeFont, {});
    const QString last = text.right(1);
    const TGPSizeF lastSize = MeasureStringSize(last, &graphics, &codeFont, {});
    float x = 0;
    switch (alignment) {
    case taAboveJustify:
    case taBelowJustify:
        x = full.Width - lastSize.Width + (above ? q : 0);
        break;
    case taAboveRight:
    case taBelowRight:
        x = layout.bars.Width - lastSize.Width + (layout.useZone ? q : 0) + (above ? q : 0);
        break;
    case taAboveLeft:
    case taBelowLeft:
        x = full.Width - lastSize.Width + (layout.useZone ? 0 : q) - (alignment == taBelowLeft ? q : 0);
        break;
    default:
        x = full.Width + (layout.bars.Width - full.Width) / 2 - lastSize.Width + (above ? q : 0);
        break;
    }
    const TGPRectF lastBox(x, point.Y, lastSize.Width, lastSize.Height);
    if (donationNumber)
        DrawDonationNumber(factory, graphics, alignment, point, lastBox, codeFont);
    const TGPPen pen(factory.ForeColor(), 0.0050416667f);
    graphics.DrawRectangle(&pen, lastBox);
}

// From right to left: the check character in its box, the two flag characters written upright,
// then the number in its groups.
void TBarcodePainter::DrawDonationNumber(const TBarcodeFactory& factory, TGPGraphics& graphics,
                                         TTextAlignment alignment, TGPPointF point, const TGPRectF& lastBox,
                                         const TGPFont& codeFont) const
{
    const QString& text = factory.DefaultHumanReadableText;
    const float zero = MeasureStringSize(QStringLiteral("0"), &graphics, &codeFont, {}).Width;
    const TGPSolidBrush brush(factory.ForeColor());
    const std::unique_ptr<TGPStringFormat> near = MakeStringFormat(taAboveLeft);
    const QString last = text.right(1);
    graphics.DrawString(last, &codeFont, lastBox, near.get(), &brush);
    Notify(last, graphics, lastBox);

    const QString flags = text.mid(16, 2);
    const TGPSizeF flagsSize = MeasureStringSize(flags, &graphics, &codeFont, {});
    TGPStringFormat vertical(MakeStringFormat(taAboveCenter).get());
    vertical.SetFormatFlags(vertical.GetFormatFlags() | StringFormatFlagsDirectionVertical);
    const TGPRectF flagsBox(lastBox.X - zero - flagsSize.Height, point.Y, flagsSize.Height, lastBox.Height);
    graphics.DrawString(flags, &codeFont, flagsBox, &vertical, &brush);
    Notify(flags, graphics, flagsBox);

    const QString head = text.left(16);
    const TGPSizeF headSize = MeasureStringSize(head, &graphics, &codeFont, {});
    const bool left = alignment == taAboveLeft || alignment == taBelowLeft;
    const float headX = left ? point.X : flagsBox.X - zero - headSize.Width;
    const TGPRectF headBox(headX, point.Y, headSize.Width, lastBox.Height);
    graphics.DrawString(head, &codeFont, headBox, near.get(), &brush);
    Notify(head, graphics, headBox);
}

}  // namespace barcode
