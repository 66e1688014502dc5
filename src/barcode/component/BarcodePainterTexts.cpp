#include "barcode/UnitFunctions.h"
#include "barcode/component/BarcodePainter.h"
#include "barcode/component/BarcodePainterLayout.h"
#include "barcode/symbologies/Isbt128.h"

#include <algorithm>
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

// The pen of the box around an ISBT 128 check character, in inches.
constexpr float CheckBoxPen = 0.0050416667f;

}  // namespace

TGPSizeF TextBox(const TBarcodePainter::Layout& layout)
{
    return TGPSizeF(float(layout.bars.Width + (layout.useZone ? 2 * layout.zone : 0) + 2 * layout.overhang), 0);
}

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
    for (const QString& line : SplitString(text, JustifiedLineBreak())) {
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
    TGPPointF point(float((layout.useZone ? 0 : layout.zone) - layout.overhang), 0);
    if (!layout.text.Empty() && IsAbove(factory.TextAlignment())) {
        DrawAlignedText(factory.Text(), graphics, factory.TextAlignment(), factory.AntiAlias(),
                        factory.TextForeColor(), box, point, textFont);
        // The code text stands between the extra text and the bars, whatever their alignments.
        point.Y += layout.text.Height;
    }
    if (layout.code.Empty() || !IsAbove(factory.CodeAlignment()))
        return;
    if (factory.BarcodeSymbology() == bsIsbt128)
        DrawIsbt128Text(factory, graphics, layout, point, codeFont);
    else if (factory.IsEanUpcSymbology)
        DrawEanUpcTextAbove(factory, graphics, layout, point.Y, codeFont);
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
    if (textBelow) {
        // The code text stands next to the bars and the extra text under it, whatever their
        // alignments, as above the bars.
        const TGPPointF under(point.X, point.Y + (codeBelow ? layout.code.Height : 0));
        DrawAlignedText(factory.Text(), graphics, factory.TextAlignment(), factory.AntiAlias(),
                        factory.TextForeColor(), box, under, textFont);
    }
    if (!codeBelow)
        return;
    if (factory.BarcodeSymbology() == bsIsbt128)
        DrawIsbt128Text(factory, graphics, layout, point, codeFont);
    else if (DrawsDigitGroups(factory))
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

void TBarcodePainter::DrawBoxes(const std::vector<PlacedText>& boxes, TGPGraphics& graphics,
                                const TBarcodeFactory& factory, const TGPFont& codeFont) const
{
    // A face that stands in for the designed one may be wider: the digits are made smaller, all
    // alike, until each text fits its box, so that no two groups run into each other.
    float fit = 1;
    for (const PlacedText& box : boxes) {
        const float width = MeasureStringSize(box.text, &graphics, &codeFont, {}).Width;
        if (width > box.box.Width && width > 0)
            fit = std::min(fit, box.box.Width / width);
    }
    const TGPFont fitted(&codeFont.Family(), codeFont.GetSize() * fit, codeFont.GetStyle(), codeFont.GetUnit());
    for (const PlacedText& box : boxes)
        DrawBox(box.text, graphics, box.alignment, factory, box.box, fitted);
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
    std::vector<PlacedText> boxes;
    const auto add = [&boxes](const QString& text, TTextAlignment alignment, const TGPRectF& box) {
        if (!text.isEmpty())
            boxes.push_back({text, alignment, box});
    };
    switch (factory.BarcodeSymbology()) {
    case bsUpcA:
        add(digits.mid(0, 1), taBelowLeft, leftZone);
        add(digits.mid(1, 5), align, span(bars.Part1StartPos, bars.Part1StopPos));
        add(digits.mid(6, 5), align, span(bars.Part2StartPos, bars.Part2StopPos));
        add(digits.mid(11, 1), taBelowRight, rightZone);
        break;
    case bsUpcE:
        add(digits.mid(0, 1), taBelowLeft, leftZone);
        add(digits.mid(1, 6), align, span(bars.Part1StartPos, bars.Part2StopPos));
        add(digits.mid(7, 1), taBelowRight, rightZone);
        break;
    case bsEan8:
        if (marks)
            add(QStringLiteral("<"), taBelowLeft, leftZone);
        add(digits.mid(0, 4), align, span(bars.Part1StartPos, bars.Part1StopPos));
        add(digits.mid(4, 4), align, span(bars.Part2StartPos, bars.Part2StopPos));
        if (marks && !addOn)
            add(QStringLiteral(">"), taBelowRight, rightZone);
        break;
    default:  // EAN-13 and ISBN
        add(digits.mid(0, 1), taBelowLeft, leftZone);
        add(digits.mid(1, 6), align, span(bars.Part1StartPos, bars.Part1StopPos));
        add(digits.mid(7, 6), align, span(bars.Part2StartPos, bars.Part2StopPos));
        if (marks && !addOn)
            add(QStringLiteral(">"), taBelowRight, rightZone);
        break;
    }
    AddAddOnTexts(boxes, factory, graphics, layout, TGPPointF(0, 0), codeFont);
    DrawBoxes(boxes, graphics, factory, codeFont);
}

void TBarcodePainter::DrawEanUpcTextAbove(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                                          float top, const TGPFont& codeFont) const
{
    const TBars& bars = factory.Bars;
    const float q = float(layout.zone);
    const float h = MeasureStringSize(QStringLiteral("0"), &graphics, &codeFont, {}).Height;
    const bool marks = factory.DisplayLightMarginIndicator();
    const bool addOn = factory.EanUpcSupplement() != spNone;
    std::vector<PlacedText> boxes;
    const auto add = [&boxes](const QString& text, TTextAlignment alignment, const TGPRectF& box) {
        if (!text.isEmpty())
            boxes.push_back({text, alignment, box});
    };
    add(factory.DefaultHumanReadableText, factory.CodeAlignment(), TGPRectF(q, top, float(bars.Part3StartPos), h));
    if (factory.BarcodeSymbology() == bsEan8 && marks) {
        add(QStringLiteral("<"), taAboveLeft, TGPRectF(0, top, q, h));
        if (!addOn)
            add(QStringLiteral(">"), taAboveRight, TGPRectF(float(bars.Part3StartPos) + q, top, q, h));
    }
    AddAddOnTexts(boxes, factory, graphics, layout, TGPPointF(q, float(TopOffset(factory, layout))), codeFont);
    DrawBoxes(boxes, graphics, factory, codeFont);
}

void TBarcodePainter::AddAddOnTexts(std::vector<PlacedText>& boxes, const TBarcodeFactory& factory,
                                    const TGPGraphics& graphics, const Layout& layout, TGPPointF barsOrigin,
                                    const TGPFont& codeFont) const
{
    const QRectF addOn = AddOnBars(factory);
    const QString& digits = factory.EanUpcSupplementCode();
    if (addOn.isEmpty() || digits.isEmpty())
        return;
    // The digits stand over the add-on's bars, a top margin above them, as the code text stands over
    // the bars; the light-margin mark takes the zone right of the last bar, on the digits' line.
    const double bottom = barsOrigin.Y + addOn.top() - Inches(factory, factory.TopMargin());
    const float height = MeasureStringSize(digits, &graphics, &codeFont, {}).Height;
    boxes.push_back({digits, factory.CodeAlignment(),
                     TGPRectF(float(barsOrigin.X + addOn.left()), float(bottom - height), float(addOn.width()),
                              height)});
    if (factory.DisplayLightMarginIndicator()) {
        const float mark = MeasureStringSize(QStringLiteral(">"), &graphics, &codeFont, {}).Height;
        boxes.push_back({QStringLiteral(">"), taAboveLeft,
                         TGPRectF(float(barsOrigin.X + addOn.right()), float(bottom - mark), float(layout.zone), mark)});
    }
}

void TBarcodePainter::DrawIsbt128Text(const TBarcodeFactory& factory, TGPGraphics& graphics, const Layout& layout,
                                      TGPPointF point, const TGPFont& codeFont) const
{
    const QString& text = factory.DefaultHumanReadableText;
    const TIsbt128DataStructure structure = factory.Isbt128DataStructure();
    const bool donationNumber = IsDonationNumber(factory);
    TTextAlignment alignment = factory.CodeAlignment();
    // A donation number is not spread, and one wider than the bars takes the room the symbol
    // grew by on both sides: it is centred.
    if (donationNumber
        && (IsJustify(alignment) || DonationNumberWidth(text, graphics, codeFont) > layout.bars.Width))
        alignment = IsAbove(alignment) ? taAboveCenter : taBelowCenter;
    if (!donationNumber)
        DrawAlignedText(text, graphics, alignment, factory.AntiAlias(), factory.ForeColor(), TextBox(layout), point,
                        codeFont);
    if (text.isEmpty() || !TIsbt128::HasCheckCharacter(structure))
        return;

    // The check character is boxed; where the box goes follows from the alignment.
    const bool above = IsAbove(alignment);
    const float q = float(layout.zone);
    // A donation number's check-character box keeps the pen of its right side inside its room.
    const TGPSizeF full(donationNumber ? DonationNumberWidth(text, graphics, codeFont) - CheckBoxPen
                                       : MeasureStringSize(text, &graphics, &codeFont, {}).Width,
                        0);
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
    const TGPPen pen(factory.ForeColor(), CheckBoxPen);
    graphics.DrawRectangle(&pen, lastBox);
}

bool TBarcodePainter::IsDonationNumber(const TBarcodeFactory& factory)
{
    return factory.BarcodeSymbology() == bsIsbt128 && factory.Isbt128DataStructure() == DS001 &&
           factory.DefaultHumanReadableText.size() >= 19;
}

// The number in its groups, a gap of one digit, the upright flags, another gap and the check
// character with the pen of its box: the room the donation number takes as it is drawn.
float TBarcodePainter::DonationNumberWidth(const QString& text, const TGPGraphics& graphics, const TGPFont& codeFont)
{
    const float zero = MeasureStringSize(QStringLiteral("0"), &graphics, &codeFont, {}).Width;
    return MeasureStringSize(text.left(16), &graphics, &codeFont, {}).Width + zero +
           MeasureStringSize(text.mid(16, 2), &graphics, &codeFont, {}).Height + zero +
           MeasureStringSize(text.right(1), &graphics, &codeFont, {}).Width + CheckBoxPen;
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
