#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <cstdint>
#include <initializer_list>

// Enhanced and Windows metafiles put together byte by byte from the record layout, as another program writes
// them, without the project's writer: what a user brings in from elsewhere.
namespace foreignemf {

// Little-endian 32-bit and 16-bit values, in order.
QByteArray Words(std::initializer_list<std::int64_t> values);
QByteArray Halves(std::initializer_list<std::int64_t> values);

// 200 × 100 pixels of a 96 dpi reference device (a frame of 52.92 × 26.46 mm): a red rectangle
// outlined in black, a blue ellipse, a green polyline 3 pixels wide, and the black text kText in
// Arial 20 pixels high, then the end of the file.
QByteArray ShapesAndText();
inline const QString kText = QStringLiteral("Metafile");
// Where the shapes lie, in reference-device pixels.
constexpr QRect kRectangle(10, 10, 50, 50);
constexpr QRect kEllipse(80, 10, 50, 50);
constexpr QRect kPolyline(140, 10, 50, 50);
constexpr QRect kTextArea(10, 68, 120, 26);

// The same metafile with the size of its rectangle record running past the end of the file.
QByteArray DamagedShapesAndText();

// The same picture as a placeable Windows metafile (a bounding box of 200 × 100 units at 96 an
// inch): the rectangle, the ellipse and the text, in 16-bit records.
QByteArray PlaceableShapesAndText();

}  // namespace foreignemf
