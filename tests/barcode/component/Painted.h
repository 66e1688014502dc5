#pragma once

#include "oracles/ZxingDecoder.h"

#include <QImage>
#include <QString>

namespace barcode::painted {

// A painted picture as the decoder's grey image.
oracles::GrayImage GrayOf(const QImage& image);

// Decodes a painted picture with zxing-cpp.
oracles::Decoded DecodePainted(const QImage& image, const QString& format = QString(), bool pure = false);

}  // namespace barcode::painted
