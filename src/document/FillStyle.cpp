#include "document/FillStyle.h"

#include "document/FloatRect.h"
#include "document/GraphicsHelpers.h"

namespace document {

using namespace platform::gdiplus;

TFillStyle::TFillStyle(QObject* parent) : TPersistent(parent), FTexture(new TBitmap(this)) {}

void TFillStyle::SetTexture(const TBitmap* value)
{
    if (value)
        FTexture->Draw(*value);
}

std::unique_ptr<TGPBrush> TFillStyle::GetBrush(double left, double top, double right, double bottom) const
{
    const ARGB color = ColorToARGB(std::uint32_t(FColor), FAlpha);
    switch (FStyle) {
    case FillSolid:
        return std::make_unique<TGPSolidBrush>(color);
    case FillPattern:
        return std::make_unique<TGPHatchBrush>(HatchStyle(FPattern), ColorToARGB(FPatternColor), color);
    case FillGradient:
        return std::make_unique<TGPLinearGradientBrush>(
            TGPRectF(float(left), float(top), float(right - left), float(bottom - top)), color,
            ColorToARGB(FGradientColor), float(FGradientAngle), false);
    }
    return nullptr;
}

void TFillStyle::Assign(const platform::TPersistent& source)
{
    const auto* fill = qobject_cast<const TFillStyle*>(&source);
    if (!fill) {
        TPersistent::Assign(source);
        return;
    }
    FColor = fill->FColor;
    FAlpha = fill->FAlpha;
    FStyle = fill->FStyle;
    FPattern = fill->FPattern;
    FPatternColor = fill->FPatternColor;
    FGradientColor = fill->FGradientColor;
    FGradientAngle = fill->FGradientAngle;
    SetTexture(fill->FTexture);
}

}  // namespace document
