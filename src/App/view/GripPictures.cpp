#include "App/view/GripPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace app {

namespace {

constexpr QRgb kTransparentKey = 0xFFFF00FF;

// Magenta pixels become transparent, every other pixel opaque.
QImage KeyedOut(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = line[x] == kTransparentKey ? 0 : (line[x] | 0xFF000000);
    }
    return image;
}

void DrawArrowHead(QPainter& p, QPointF tip, QPointF from)
{
    const QLineF back(tip, from);
    QLineF side1 = back;
    side1.setLength(3.5);
    side1.setAngle(back.angle() + 40);
    QLineF side2 = back;
    side2.setLength(3.5);
    side2.setAngle(back.angle() - 40);
    p.drawPolygon(QPolygonF{tip, side1.p2(), side2.p2()});
}

// A double arrow across the cell; `turn` in degrees, 0 meaning left–right.
QImage ResizeGrip(double turn, const QColor& colour)
{
    const int size = GripPictures::ResizeSize;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kTransparentKey);
    QPainter p(&image);
    p.setPen(QPen(colour, 1));
    p.setBrush(colour);
    const QPointF centre(size / 2.0, size / 2.0);
    QLineF arm(centre, centre + QPointF(size / 2.0 - 0.5, 0));
    arm.setAngle(turn);
    const QPointF a = arm.p2();
    const QPointF b = centre - (a - centre);
    p.drawLine(a, b);
    DrawArrowHead(p, a, centre);
    DrawArrowHead(p, b, centre);
    return KeyedOut(image);
}

// A quarter arc with an arrow at each end, bulging towards the corner it sits at.
QImage RotateGrip(bool right, bool bottom, const QColor& colour)
{
    const int size = GripPictures::RotateSize;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kTransparentKey);
    QPainter p(&image);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    const double r = size - 3.0;
    const QPointF centre(right ? 1.5 : size - 1.5, bottom ? 1.5 : size - 1.5);
    const double start = right ? (bottom ? 270 : 0) : (bottom ? 180 : 90);
    QPainterPath arc;
    arc.arcMoveTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), start);
    arc.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), start, 90);
    p.drawPath(arc);
    p.setBrush(colour);
    const QPointF first = arc.pointAtPercent(0);
    const QPointF last = arc.pointAtPercent(1);
    DrawArrowHead(p, first, arc.pointAtPercent(0.25));
    DrawArrowHead(p, last, arc.pointAtPercent(0.75));
    return KeyedOut(image);
}

}  // namespace

const GripPictures& GripPictures::Instance()
{
    static const GripPictures pictures = [] {
        GripPictures made;
        for (const QColor& colour : {QColor(Qt::black), QColor(Qt::red)}) {
            for (const double turn : {45.0, 0.0, -45.0, 90.0})
                made.Resize.emplace_back(ResizeGrip(turn, colour));
            for (const auto& [right, bottom] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}})
                made.Rotate.emplace_back(RotateGrip(right, bottom, colour));
        }
        return made;
    }();
    return pictures;
}

}  // namespace app
