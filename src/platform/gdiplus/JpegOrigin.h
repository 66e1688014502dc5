#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace platform::gdiplus {

// Pixels decoded from a JPEG file and not changed since: a surface that records what is drawn
// rather than setting pixels (a metafile) can keep the file in their place, which is smaller and
// shows the picture at its own resolution. Pixels are known by their cache key, which changes as
// soon as anything changes them; the last few remembered are kept.
struct TJpegFile {
    QByteArray bytes;
    QSize pixels;  // the file's own size, which the remembered pixels may show smaller
};
void RememberJpegOrigin(const QImage& pixels, const TJpegFile& file);
// The JPEG file the pixels show, when they are unchanged pixels decoded from one.
std::optional<TJpegFile> JpegOrigin(const QImage& pixels);

}  // namespace platform::gdiplus
