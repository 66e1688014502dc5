#include "platform/gdiplus/GlyphOutlines.h"

#include <QHash>

#include <mutex>
#include <utility>

namespace platform::gdiplus {

QPainterPath GlyphOutline(const QRawFont& font, quint32 glyph)
{
    constexpr qsizetype kMaxKept = 4096;
    static std::mutex guard;
    static QHash<std::pair<QRawFont, quint32>, QPainterPath> kept;
    const std::pair<QRawFont, quint32> key(font, glyph);
    const std::lock_guard lock(guard);
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    if (kept.size() >= kMaxKept)
        kept.clear();
    return *kept.insert(key, font.pathForGlyph(glyph));
}

}  // namespace platform::gdiplus
