#pragma once

#include "oracles/QtPrinters.h"
#include "oracles/Raster.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace oracles {

struct Decoded {
    bool valid = false;
    QString format;       // zxing-cpp's name of the symbology, "Code128", "DataMatrix", …
    QString text;         // the content as zxing-cpp interprets it
    QByteArray bytes;     // the content without any character-set interpretation
    QString symbologyIdentifier;
    QString ecLevel;
    int sequenceIndex = -1;  // structured append: position from 0, and the number of symbols
    int sequenceSize = -1;
    QString sequenceId;      // what tells one set from another (QR Code: the parity of the message)
    QString error;        // why decoding failed, when it did
};

struct DecodeOptions {
    bool pure = false;    // the image holds exactly one unrotated symbol (needed for some stacked symbols)
    QString format;       // restrict to one zxing-cpp format name; empty = any
    bool code39FullAscii = false;  // read Code 39 in its Full ASCII form
    bool codabarStartStop = false; // keep the Codabar start and stop characters in the text
};

// Reads one symbol from the image with zxing-cpp, in-process.
Decoded decode(const GrayImage& image, const DecodeOptions& options = {});

// A picture's grey levels, for decode.
GrayImage grayOf(const QImage& image);

// Reads one symbol from each image and joins the symbols of each structured-append set as zxing-cpp
// joins them: by sequence id, when every position of the set is there. The text of every whole set.
QStringList joinedSequences(const std::vector<GrayImage>& images, const DecodeOptions& options = {});

// Rasterises the rectangles and decodes them in one step.
Decoded decodeRects(const std::vector<DarkRect>& rects, const RasterOptions& raster, const DecodeOptions& options = {});

}  // namespace oracles
