#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <functional>

namespace oracles {

// The smallest rectangle holding every pixel inside `area` that `isInk` takes for ink; empty when
// there is none.
QRect InkBox(const QImage& picture, const std::function<bool(QRgb)>& isInk, const QRect& area);

// The same for dark pixels (darker than mid-grey), in a part of the picture or in all of it.
QRect DarkBox(const QImage& picture, const QRect& area);
QRect DarkBox(const QImage& picture);

// The picture written in a file format Qt knows ("PNG", "BMP", …), as a file would hold it.
QByteArray PictureBytes(const QImage& picture, const char* format);

}  // namespace oracles
