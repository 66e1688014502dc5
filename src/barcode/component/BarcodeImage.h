#pragma once

#include <QImage>

namespace barcode {

class TBarcodeX;

// The barcode with its texts drawn on a white picture of its box at a resolution, as a picture to
// keep: its pixels are final.
QImage RenderBarcode(TBarcodeX& barcode, double dpi);

}  // namespace barcode
