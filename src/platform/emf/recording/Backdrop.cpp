#include "platform/emf/recording/Backdrop.h"

#include <QPainter>

namespace platform::emf {

void Backdrop::Add(const QRectF& deviceBounds, Step step)
{
    if (!deviceBounds.isEmpty())
        m_entries.push_back({deviceBounds, std::move(step)});
}

QImage Backdrop::Render(const QRectF& area, const QSize& pixels) const
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (area.isEmpty() || pixels.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const QTransform toImage = QTransform::fromTranslate(-area.left(), -area.top()) *
                               QTransform::fromScale(pixels.width() / area.width(), pixels.height() / area.height());
    for (const Entry& entry : m_entries) {
        if (!entry.bounds.intersects(area))
            continue;
        painter.save();
        painter.setTransform(toImage);
        entry.step(painter);
        painter.restore();
    }
    return image;
}

}  // namespace platform::emf
