#include "document/BorderStyle.h"

#include "document/GraphicsHelpers.h"

namespace document {

using namespace platform::gdiplus;

TBorderStyle::TBorderStyle(QObject* parent) : TPersistent(parent) {}

std::unique_ptr<TGPPen> TBorderStyle::GetPen() const
{
    auto pen = std::make_unique<TGPPen>(ColorToARGB(std::uint32_t(FColor), FAlpha), float(FWidth));
    pen->SetLineJoin(LineJoinMiterClipped);
    pen->SetDashStyle(FPattern);
    switch (FCap) {
    case CapFlat:
        pen->SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
        break;
    case CapRound:
        pen->SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        break;
    case CapSquare:
        pen->SetLineCap(LineCapSquare, LineCapSquare, DashCapFlat);
        break;
    case CapTriangle:
        pen->SetLineCap(LineCapTriangle, LineCapTriangle, DashCapTriangle);
        break;
    }
    return pen;
}

void TBorderStyle::Assign(const platform::TPersistent& source)
{
    const auto* border = qobject_cast<const TBorderStyle*>(&source);
    if (!border) {
        TPersistent::Assign(source);
        return;
    }
    FCap = border->FCap;
    FColor = border->FColor;
    FAlpha = border->FAlpha;
    FPattern = border->FPattern;
    FWidth = border->FWidth;
}

}  // namespace document
