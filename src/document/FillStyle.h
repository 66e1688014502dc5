#pragma once

#include "document/Bitmap.h"
#include "document/GraphDefines.h"
#include "platform/gdiplus/Brush.h"
#include "platform/streaming/Color.h"
#include "platform/streaming/Persistent.h"

#include <cstdint>
#include <memory>

namespace document {

// The fill of a graph: a solid colour, one of the hatch patterns of the drawing surface, or a
// linear gradient at an angle. Stored with its graph under the path "Fill".
class TFillStyle : public platform::TPersistent {
    Q_OBJECT
    Q_PROPERTY(platform::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(quint8 Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(document::TFillStyleType Style READ Style WRITE SetStyle)
    Q_PROPERTY(document::TFillPatternType Pattern READ Pattern WRITE SetPattern)
    Q_PROPERTY(uint PatternColor READ PatternColor WRITE SetPatternColor)
    Q_PROPERTY(uint GradientColor READ GradientColor WRITE SetGradientColor)
    Q_PROPERTY(double GradientAngle READ GradientAngle WRITE SetGradientAngle)
    Q_PROPERTY(document::TBitmap* Texture READ Texture)

public:
    explicit TFillStyle(QObject* parent = nullptr);

    // Fill colour; background of a pattern; start colour of a gradient.
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor value) { FColor = value; }
    // Opacity of Color.
    quint8 Alpha() const { return FAlpha; }
    void SetAlpha(quint8 value) { FAlpha = value; }
    TFillStyleType Style() const { return FStyle; }
    void SetStyle(TFillStyleType value) { FStyle = value; }
    TFillPatternType Pattern() const { return FPattern; }
    void SetPattern(TFillPatternType value) { FPattern = value; }
    // Colour of the hatch lines, always opaque.
    uint PatternColor() const { return FPatternColor; }
    void SetPatternColor(uint value) { FPatternColor = value; }
    // End colour of a gradient, always opaque.
    uint GradientColor() const { return FGradientColor; }
    void SetGradientColor(uint value) { FGradientColor = value; }
    // Direction of a gradient in degrees.
    double GradientAngle() const { return FGradientAngle; }
    void SetGradientAngle(double value) { FGradientAngle = value; }
    // A stored picture that no brush uses.
    TBitmap* Texture() const { return FTexture; }
    // Takes the picture's size and pixels; null changes nothing.
    void SetTexture(const TBitmap* value);

    // A new brush for the fill laid over the box; null for a style outside the three.
    std::unique_ptr<platform::gdiplus::TGPBrush> GetBrush(double left, double top, double right, double bottom) const;

    void Assign(const platform::TPersistent& source) override;

private:
    platform::TColor FColor = platform::clWhite;
    quint8 FAlpha = 255;
    TFillStyleType FStyle = FillSolid;
    TFillPatternType FPattern = FillPatternHorizontal;
    uint FPatternColor = 0xFF000000;
    uint FGradientColor = 0;
    double FGradientAngle = 0;
    TBitmap* FTexture;  // owned (child object)
};

}  // namespace document
