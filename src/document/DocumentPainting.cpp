#include "document/DocumentPainting.h"

#include "document/Document.h"
#include "document/PageOptions.h"
#include "document/RootGraph.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Pen.h"
#include "platform/gdiplus/Region.h"

#include <QPainter>

#include <memory>

namespace document {

using namespace platform::gdiplus;

double ScreenPixelsPerUnit(TUnitType unit, double dpi)
{
    switch (unit) {
    case Millimeter:
    case Centimeter:
        return dpi / 25.4;
    case Pt:
        return dpi / 72;
    case Pixel:
        return dpi / PixelsPerInch;
    case Inch:
    default:
        return dpi;
    }
}

void PaintDocumentToCanvas(TDocument& document, QPainter* canvas, double x, double y, float scale, float outlineWidth)
{
    TGPGraphics g(canvas);
    // A document painted for output on a picture is kept as painted.
    if (canvas->device()->devType() == QInternal::Image)
        g.SetDevicePixels(DevicePixelsFinal);
    g.SetPageUnit(UnitTypeToGPUnit(document.UnitType()));
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetPageScale(scale);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    g.TranslateTransform(static_cast<float>(x), static_cast<float>(y));
    const std::unique_ptr<TGPGraphicsPath> outline(document.PageOptions()->GetPaperPath(0, 0));
    const TGPRegion labelArea(outline.get());
    g.SetClip(&labelArea);
    if (document.PageOptions()->PrintLabelOutline()) {
        const TGPPen pen(MakeColor(0, 0, 0), outlineWidth);
        g.DrawPath(&pen, outline.get());
    }
    // Design marks are left out by drawing outside design mode; the root's own state comes back
    // afterwards, so a designer keeps its marks and a viewer stays without them.
    TRootGraph* root = document.GraphRoot();
    const bool inDesignMode = root->InDesignMode();
    root->SetDesignState(root->DesignState() & ~dsDesignMode);
    document.Draw(&g);
    if (inDesignMode)
        root->SetDesignState(root->DesignState() | dsDesignMode);
}

}  // namespace document
