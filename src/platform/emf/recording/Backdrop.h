#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <functional>
#include <vector>

class QPainter;

namespace platform::emf {

// What has been recorded so far, kept as painting steps in device coordinates, so that a
// translucent picture or fill can be composited over what lies under it before it is recorded
// as an opaque bitmap. Steps are only run when such a picture needs them, and only those whose
// bounds touch its area.
class Backdrop {
public:
    using Step = std::function<void(QPainter&)>;

    void Add(const QRectF& deviceBounds, Step step);
    // The drawing under `area` (device coordinates) as an opaque image of `pixels`, on white paper.
    QImage Render(const QRectF& area, const QSize& pixels) const;

private:
    struct Entry {
        QRectF bounds;
        Step step;
    };
    std::vector<Entry> m_entries;
};

}  // namespace platform::emf
