#pragma once

#include "platform/gdiplus/Graphics.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A label of 4 × 3 inches drawn through the drawing surface: text in three fonts upright and
// turned by 90° and 30°, a few barcodes painted by the barcode component, shapes filled solid,
// hatched and with gradients, dashed borders, and a clipped picture with transparency laid over
// a filled shape. Positions are in inches; the tests read the barcodes back where they are.
namespace labelscene {

constexpr double width = 4.0;
constexpr double height = 3.0;

struct BarcodeSpot {
    const char* format;  // zxing-cpp's name
    const char* text;    // what it reads
    double left, top, right, bottom;  // inches, quiet zones included
};

// The barcodes of the label, each in a spot where nothing else is drawn.
const BarcodeSpot* barcodes(int* count);

// Every text the label shows: one per font and turn, and the Code 128's human-readable line.
QStringList texts();

void draw(platform::gdiplus::TGPGraphics& graphics);

// The label's size in pixels of `dpi` per inch.
QSize pageSize(int dpi);
// The label drawn straight into a white picture of that resolution, its lengths kept exact as on
// the recording device.
QImage directRaster(int dpi);
// The label drawn onto the recording device of that resolution: the enhanced metafile.
QByteArray recordMetafile(int dpi);

}  // namespace labelscene
