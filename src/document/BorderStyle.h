#pragma once

#include "document/GraphDefines.h"
#include "platform/gdiplus/Enums.h"
#include "platform/gdiplus/Pen.h"
#include "platform/streaming/Color.h"
#include "platform/streaming/Persistent.h"

#include <memory>

namespace document {

// The outline of a graph: caps, colour with opacity, dash style and width in document units.
// Stored with its graph under the path "Border".
class TBorderStyle : public platform::TPersistent {
    Q_OBJECT
    Q_PROPERTY(document::TLineCapType Cap READ Cap WRITE SetCap)
    Q_PROPERTY(platform::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(quint8 Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(platform::gdiplus::DashStyle Pattern READ Pattern WRITE SetPattern)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)

public:
    // The width of a border made on its own; a graph gives its border 0.01.
    static constexpr double DefaultWidth = 0.02;

    explicit TBorderStyle(QObject* parent = nullptr);

    TLineCapType Cap() const { return FCap; }
    void SetCap(TLineCapType value) { FCap = value; }
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor value) { FColor = value; }
    quint8 Alpha() const { return FAlpha; }
    void SetAlpha(quint8 value) { FAlpha = value; }
    platform::gdiplus::DashStyle Pattern() const { return FPattern; }
    void SetPattern(platform::gdiplus::DashStyle value) { FPattern = value; }
    double Width() const { return FWidth; }
    void SetWidth(double value) { FWidth = value; }

    // A new pen: the colour with its opacity, the width in single precision, mitred joins
    // clipped at the miter limit, the dash style and the caps of Cap.
    std::unique_ptr<platform::gdiplus::TGPPen> GetPen() const;

    void Assign(const platform::TPersistent& source) override;

private:
    TLineCapType FCap = CapFlat;
    platform::TColor FColor = platform::clBlack;
    quint8 FAlpha = 255;
    platform::gdiplus::DashStyle FPattern = platform::gdiplus::DashStyleSolid;
    double FWidth = DefaultWidth;
};

}  // namespace document
