#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>

// Value types of the drawing surface: single-precision points, sizes and rectangles as the
// callers hold them, and 32-bit ARGB colours.
namespace platform::gdiplus {

using ARGB = std::uint32_t;

constexpr ARGB MakeColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}

constexpr ARGB MakeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return MakeColor(255, r, g, b); }

inline QColor ToQColor(ARGB color)
{
    return QColor(int((color >> 16) & 0xff), int((color >> 8) & 0xff), int(color & 0xff), int(color >> 24));
}

struct TGPPointF {
    float X = 0;
    float Y = 0;

    TGPPointF() = default;
    TGPPointF(float x, float y) : X(x), Y(y) {}
    explicit TGPPointF(const QPointF& p) : X(float(p.x())), Y(float(p.y())) {}

    QPointF ToQt() const { return QPointF(X, Y); }
    bool operator==(const TGPPointF&) const = default;
};

struct TGPSizeF {
    float Width = 0;
    float Height = 0;

    TGPSizeF() = default;
    TGPSizeF(float width, float height) : Width(width), Height(height) {}

    bool Empty() const { return Width == 0 && Height == 0; }
    bool operator==(const TGPSizeF&) const = default;
};

struct TGPRectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    TGPRectF() = default;
    TGPRectF(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
    TGPRectF(const TGPPointF& location, const TGPSizeF& size)
        : X(location.X), Y(location.Y), Width(size.Width), Height(size.Height) {}
    explicit TGPRectF(const QRectF& r)
        : X(float(r.x())), Y(float(r.y())), Width(float(r.width())), Height(float(r.height())) {}

    float GetLeft() const { return X; }
    float GetTop() const { return Y; }
    float GetRight() const { return X + Width; }
    float GetBottom() const { return Y + Height; }
    bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    bool Contains(float x, float y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }

    QRectF ToQt() const { return QRectF(X, Y, Width, Height); }
    bool operator==(const TGPRectF&) const = default;
};

}  // namespace platform::gdiplus
