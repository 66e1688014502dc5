#include "document/GraphicsHelpers.h"

#include "platform/gdiplus/GraphicsPath.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

namespace document {

using namespace platform::gdiplus;

ARGB ColorToARGB(std::uint32_t color)
{
    return ColorToARGB(color, 255);
}

ARGB ColorToARGB(std::uint32_t color, std::uint8_t alpha)
{
    return MakeColor(alpha, std::uint8_t(color), std::uint8_t(color >> 8), std::uint8_t(color >> 16));
}

int FontStylesToGPStyle(platform::TFont::TFontStyles styles)
{
    int style = FontStyleRegular;
    if (styles & platform::TFont::fsBold)
        style |= FontStyleBold;
    if (styles & platform::TFont::fsItalic)
        style |= FontStyleItalic;
    if (styles & platform::TFont::fsUnderline)
        style |= FontStyleUnderline;
    if (styles & platform::TFont::fsStrikeOut)
        style |= FontStyleStrikeout;
    return style;
}

void MakeRoundRectPath(TGPGraphicsPath* path, double x, double y, double width, double height, float ratio)
{
    if (!path)
        return;
    path->Reset();
    path->StartFigure();
    if (ratio == 0) {
        path->AddRectangle(TGPRectF(float(x), float(y), float(width), float(height)));
        return;
    }
    const float left = float(x);
    const float top = float(y);
    const float right = float(x + width);
    const float bottom = float(y + height);
    const float d = std::min(float(width), float(height)) * ratio;
    path->AddLine(left + d / 2, top, right - d, top);
    path->AddArc(right - d, top, d, d, 270, 90);
    path->AddLine(right, top + d, right, bottom - d);
    path->AddArc(right - d, bottom - d, d, d, 0, 90);
    path->AddLine(right - d, bottom, left + d, bottom);
    path->AddArc(left, bottom - d, d, d, 90, 90);
    path->AddLine(left, bottom - d, left, top + d);
    path->AddArc(left, top, d, d, 180, 90);
    path->CloseFigure();
}

int GetFontKind(const QString& fontName)
{
    const QFontInfo resolved{QFont(fontName)};
    const int outline = QFontDatabase::isScalable(resolved.family()) ? fkVector : fkRaster;
    return outline | (resolved.fixedPitch() ? fkFixedPitch : fkVariablePitch);
}

}  // namespace document
