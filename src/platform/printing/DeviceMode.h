#pragma once

#include <QString>

namespace platform::printing {

// The settings a print job takes from its printer: which fields are set, the paper by code or by
// size, orientation, copies, colour and two-sided printing, as a printer's device settings hold them.
struct DeviceMode {
    enum Field : unsigned {
        OrientationField = 0x1,
        PaperSizeField = 0x2,
        PaperLengthField = 0x4,
        PaperWidthField = 0x8,
        CopiesField = 0x100,
        ColorField = 0x800,
        DuplexField = 0x1000,
    };
    enum Orientation : int { Portrait = 1, Landscape = 2 };
    enum Color : int { Monochrome = 1, InColor = 2 };
    enum Duplex : int { Simplex = 1, LongEdge = 2, ShortEdge = 3 };

    unsigned Fields = 0;
    int PaperSize = 0;       // Windows paper code
    int PaperWidth = 0;      // tenths of a millimetre
    int PaperLength = 0;     // tenths of a millimetre
    int PaperOrientation = Portrait;
    int Copies = 1;
    int PrintColor = InColor;
    int PrintDuplex = Simplex;

    bool Has(Field field) const { return (Fields & field) != 0; }
    bool operator==(const DeviceMode&) const = default;
};

}  // namespace platform::printing
