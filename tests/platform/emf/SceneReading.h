#pragma once

#include <QImage>
#include <QStringList>

namespace labelscene {

// Each barcode of the label that zxing-cpp does not read back exactly from `image`, a picture of
// the whole label at `dpi` pixels per inch: "format: what went wrong".
QStringList unreadBarcodes(const QImage& image, int dpi);

}  // namespace labelscene
