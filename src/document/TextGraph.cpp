#include "document/TextGraph.h"

#include "document/GraphicsHelpers.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/GraphicsPath.h"

#include <QCoreApplication>

#include <cstdlib>

namespace document {

using namespace platform::gdiplus;

namespace {

// Layout boxes far larger than any label, so that an unwrapped line is never cut and lies against
// the side the alignment names.
constexpr float Unbounded = 20000;
// The em, in graph units, a stretched text is laid out at before it is fitted to its box.
constexpr float kStretchedEm = 0.1f;

}  // namespace

TTextGraph::TTextGraph(platform::TComponent* owner) : TDataGraph(owner), FFont(new platform::TFont(this))
{
    FFont->SetName(QStringLiteral("Verdana"));
    FFont->SetSize(10);
    FDataValue = QStringLiteral("Sample Text");
    Fill()->SetColor(platform::clBlack);
    Border()->SetColor(platform::clBlack);
    Border()->SetAlpha(0);
}

void TTextGraph::SetPL_FontScale(int value)
{
    if (value >= 1 && value <= 6)
        FPL_FontScale = value;
}

TFloatRect TTextGraph::GetTextBounds() const
{
    if (GetDataValue().isEmpty())
        return {};
    return FloatRectXYWH(FTextBounds.X, FTextBounds.Y, FTextBounds.Width, FTextBounds.Height);
}

TFloatRect TTextGraph::GetRepaintRect()
{
    TFloatRect r = TDataGraph::GetRepaintRect();
    if (GetDataValue().isEmpty())
        return r;
    const TFloatRect text = GetTextBounds();
    for (const auto& [x, y] : {std::pair{text.Left, text.Top}, {text.Right, text.Top}, {text.Left, text.Bottom},
                               {text.Right, text.Bottom}}) {
        const TGPPointF p = FromGraphCoord(x, y);
        r = UnionFloatRect(r, TFloatRect{p.X, p.Y, p.X, p.Y});
    }
    return r;
}

QString TTextGraph::ValueProblem(const QString& value) const
{
    if (value.size() <= kMaxLength)
        return {};
    return QCoreApplication::translate("app", "The text has %1 characters; a text object shows at most %2.")
        .arg(value.size())
        .arg(kMaxLength);
}

void TTextGraph::DrawGraph(TGPGraphics* g)
{
    const QString text = GetDataValue();
    if (text.isEmpty())
        return;
    if (text.size() > kMaxLength) {
        FTextBounds = TGPRectF();
        DrawErrorSign(g, TGPRectF(0, 0, float(Width()), float(Height())));
        return;
    }
    if (FDrawStyle == ttStretch)
        DrawStretched(g, text);
    else
        DrawParagraph(g, text);
}

void TTextGraph::DrawStretched(TGPGraphics* g, const QString& text)
{
    // Measured from the glyphs' kept boxes; the outline itself is made only when it is drawn.
    const TGPFontFamily family(FFont->Name());
    const int style = FontStylesToGPStyle(FFont->Style());
    const TGPStringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    const TGPRectF layout(0, 0, 0, 0);
    const TGPRectF bounds = TGPGraphicsPath::StringBounds(text, &family, style, kStretchedEm, layout, &format);
    TGPMatrix fit;
    FTextBounds = bounds;
    if (bounds.Width * bounds.Height != 0) {
        fit.Translate(-bounds.X, -bounds.Y);
        fit.Scale(float(Width() / bounds.Width), float(Height() / bounds.Height), MatrixOrderAppend);
        FTextBounds = TGPRectF(fit.ToQt().mapRect(bounds.ToQt()));
    }
    const auto outline = [&] {
        TGPGraphicsPath path;
        path.StartFigure();
        path.AddString(text, &family, style, kStretchedEm, layout, &format);
        path.Transform(&fit);
        path.CloseFigure();
        return path;
    };
    const auto brush = Fill()->GetBrush(0, 0, Width(), Height());
    if (brush && brush->GetType() == BrushTypeSolidColor && g->KeepsTextAsText()) {
        // The same layout drawn as text through the fitting transform: its glyphs land where the
        // outline's would, and the recording keeps the text.
        const GraphicsState state = g->Save();
        g->MultiplyTransform(&fit);
        const TGPFont font(&family, kStretchedEm, style, UnitWorld);
        g->DrawString(text, &font, layout, &format, brush.get());
        g->Restore(state);
    } else if (brush) {
        const TGPGraphicsPath path = outline();
        g->FillPath(brush.get(), &path);
    }
    // A wholly transparent border draws nothing.
    if (Border()->Alpha() == 0)
        return;
    const auto pen = Border()->GetPen();
    const TGPGraphicsPath path = outline();
    g->DrawPath(pen.get(), &path);
}

void TTextGraph::DrawParagraph(TGPGraphics* g, const QString& text)
{
    if (GetFontKind(FFont->Name()) & fkVectorDevice)
        return;
    const float width = float(Width());
    const float height = float(Height());
    TGPRectF layout(0, 0, width, height);
    TGPStringFormat format(FWordWrap ? StringFormatFlagsNoClip : StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    switch (FTextAlignH) {
    case TextAlignLeft:
        format.SetAlignment(StringAlignmentNear);
        if (!FWordWrap)
            layout.Width = Unbounded;
        break;
    case TextAlignHCenter:
        format.SetAlignment(StringAlignmentCenter);
        if (!FWordWrap) {
            layout.X = width / 2 - Unbounded / 2;
            layout.Width = Unbounded;
        }
        break;
    case TextAlignRight:
        format.SetAlignment(StringAlignmentFar);
        if (!FWordWrap) {
            layout.X = -Unbounded;
            layout.Width = width + Unbounded;
        }
        break;
    }
    switch (FTextAlignV) {
    case TextAlignTop:
        format.SetLineAlignment(StringAlignmentNear);
        layout.Height = Unbounded;
        break;
    case TextAlignVCenter:
        format.SetLineAlignment(StringAlignmentCenter);
        layout.Y = height / 2 - Unbounded / 2;
        layout.Height = Unbounded;
        break;
    case TextAlignBottom:
        format.SetLineAlignment(StringAlignmentFar);
        layout.Y = -Unbounded;
        layout.Height = height + Unbounded;
        break;
    }
    // The font's size in points, as the user chose it (heights are stored at 96 pixels per inch);
    // the page scale makes it follow the zoom like everything else.
    const TGPFontFamily family(FFont->Name());
    const TGPFont font(&family, float(std::abs(FFont->Size())) * g->GetPageScale(),
                       FontStylesToGPStyle(FFont->Style()), UnitPoint);
    const auto brush = Fill()->GetBrush(0, 0, Width(), Height());
    if (brush)
        g->DrawString(text, &font, layout, &format, brush.get());
}

void TTextGraph::CopyFrom(const TGraph& source)
{
    TDataGraph::CopyFrom(source);
    const auto* text = qobject_cast<const TTextGraph*>(&source);
    if (!text)
        return;
    SetDataValue(text->GetDataValue());
    SetDataType(text->DataType());
    SetDataExpression(text->DataExpression());
    FFont->Assign(*text->FFont);
    FTextAlignH = text->FTextAlignH;
    FTextAlignV = text->FTextAlignV;
}

}  // namespace document
