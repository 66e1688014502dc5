#include "platform/gdiplus/GlyphOutlines.h"

#include <QHash>

#include <mutex>
#include <utility>

namespace platform::gdiplus {

namespace {

struct GlyphShape {
    QPainterPath outline;
    QRectF controlBox;
};

GlyphShape Shape(const QRawFont& font, quint32 glyph)
{
    constexpr qsizetype kMaxKept = 4096;
    static std::mutex guard;
    static QHash<std::pair<QRawFont, quint32>, GlyphShape> kept;
    const std::pair<QRawFont, quint32> key(font, glyph);
    const std::lock_guard lock(guard);
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    if (kept.size() >= kMaxKept)
        kept.clear();
    const QPainterPath outline = font.pathForGlyph(glyph);
    return *kept.insert(key, GlyphShape{outline, outline.controlPointRect()});
}

}  // namespace

QPainterPath GlyphOutline(const QRawFont& font, quint32 glyph)
{
    return Shape(font, glyph).outline;
}

std::optional<QRectF> GlyphControlBox(const QRawFont& font, quint32 glyph)
{
    const GlyphShape shape = Shape(font, glyph);
    if (shape.outline.isEmpty())
        return std::nullopt;
    return shape.controlBox;
}

}  // namespace platform::gdiplus
