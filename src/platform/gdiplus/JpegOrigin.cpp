#include "platform/gdiplus/JpegOrigin.h"

#include <deque>
#include <mutex>
#include <utility>

namespace platform::gdiplus {

namespace {

// A label run draws a handful of pictures; older entries belong to pictures long replaced.
constexpr std::size_t kKept = 16;

struct Origins {
    std::mutex guard;
    std::deque<std::pair<qint64, TJpegFile>> entries;
};

Origins& TheOrigins()
{
    static Origins origins;
    return origins;
}

}  // namespace

void RememberJpegOrigin(const QImage& pixels, const TJpegFile& file)
{
    if (pixels.isNull() || file.bytes.isEmpty())
        return;
    Origins& origins = TheOrigins();
    const std::lock_guard lock(origins.guard);
    for (auto& entry : origins.entries)
        if (entry.first == pixels.cacheKey()) {
            entry.second = file;
            return;
        }
    if (origins.entries.size() >= kKept)
        origins.entries.pop_front();
    origins.entries.emplace_back(pixels.cacheKey(), file);
}

std::optional<TJpegFile> JpegOrigin(const QImage& pixels)
{
    if (pixels.isNull())
        return std::nullopt;
    Origins& origins = TheOrigins();
    const std::lock_guard lock(origins.guard);
    for (const auto& [key, file] : origins.entries)
        if (key == pixels.cacheKey())
            return file;
    return std::nullopt;
}

}  // namespace platform::gdiplus
