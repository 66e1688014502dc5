#pragma once

#include "platform/gdiplus/Enums.h"
#include "platform/gdiplus/Types.h"

#include <QPainterPath>

namespace platform::gdiplus {

class TGPGraphics;
class TGPGraphicsPath;
class TGPMatrix;

// An area in world coordinates: infinite, empty, or the inside of rectangles and paths combined.
class TGPRegion {
public:
    TGPRegion();  // infinite
    explicit TGPRegion(const TGPRectF& rect);
    explicit TGPRegion(const TGPGraphicsPath* path);
    explicit TGPRegion(const QPainterPath& area);

    TGPRegion* Clone() const { return new TGPRegion(*this); }

    Status MakeInfinite();
    Status MakeEmpty();
    Status Intersect(const TGPRectF& rect) { return Combine(TGPRegion(rect), CombineModeIntersect); }
    Status Intersect(const TGPGraphicsPath* path) { return Combine(TGPRegion(path), CombineModeIntersect); }
    Status Intersect(const TGPRegion* region);
    Status Union(const TGPRectF& rect) { return Combine(TGPRegion(rect), CombineModeUnion); }
    Status Union(const TGPGraphicsPath* path) { return Combine(TGPRegion(path), CombineModeUnion); }
    Status Union(const TGPRegion* region);
    Status Xor(const TGPRectF& rect) { return Combine(TGPRegion(rect), CombineModeXor); }
    Status Xor(const TGPRegion* region);
    Status Exclude(const TGPRectF& rect) { return Combine(TGPRegion(rect), CombineModeExclude); }
    Status Exclude(const TGPGraphicsPath* path) { return Combine(TGPRegion(path), CombineModeExclude); }
    Status Exclude(const TGPRegion* region);
    Status Complement(const TGPRectF& rect) { return Combine(TGPRegion(rect), CombineModeComplement); }
    Status Complement(const TGPRegion* region);
    Status Translate(float dx, float dy);
    Status Transform(const TGPMatrix* matrix);

    // The graphics is not needed: regions are kept in world coordinates.
    Status GetBounds(TGPRectF* rect, const TGPGraphics* graphics = nullptr) const;
    bool IsEmpty(const TGPGraphics* graphics = nullptr) const;
    bool IsInfinite(const TGPGraphics* graphics = nullptr) const;
    bool IsVisible(float x, float y, const TGPGraphics* graphics = nullptr) const;
    bool Equals(const TGPRegion* region, const TGPGraphics* graphics = nullptr) const;

    Status Combine(const TGPRegion& other, CombineMode mode);
    const QPainterPath& Area() const { return m_area; }

private:
    QPainterPath m_area;
    bool m_infinite = false;
};

}  // namespace platform::gdiplus
