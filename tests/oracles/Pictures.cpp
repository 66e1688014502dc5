#include "oracles/Pictures.h"

#include <QBuffer>

#include <algorithm>
#include <climits>

namespace oracles {

QRect InkBox(const QImage& picture, const std::function<bool(QRgb)>& isInk, const QRect& area)
{
    const QRect inside = area & picture.rect();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isInk(picture.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect DarkBox(const QImage& picture, const QRect& area)
{
    return InkBox(picture, [](QRgb pixel) { return qGray(pixel) < 128; }, area);
}

QRect DarkBox(const QImage& picture)
{
    return DarkBox(picture, picture.rect());
}

QByteArray PictureBytes(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

}  // namespace oracles
