#pragma once

#include <QString>

namespace platform::printing {

// The settings a print job takes from its printer: which fields are set, the paper by code or by
// size, orientation and copies, as a printer's device settings hold them.
struct DeviceMode {
    enum Field : unsigned {
        OrientationField = 0x1,
        PaperSizeField = 0x2,
        PaperLengthField = 0x4,
        PaperWidthField = 0x8,
        CopiesField = 0x100,
    };
    enum Orientation : int { Portrait = 1, Landscape = 2 };

    unsigned Fields = 0;
    int PaperSize = 0;       // Windows paper code
    int PaperWidth = 0;      // tenths of a millimetre
    int PaperLength = 0;     // tenths of a millimetre
    int PaperOrientation = Portrait;
    int Copies = 1;

    bool Has(Field field) const { return (Fields & field) != 0; }
    bool operator==(const DeviceMode&) const = default;
};

}  // namespace platform::printing
