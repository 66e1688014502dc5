#pragma once

#include <QString>

namespace platform::printing {

// Windows paper codes for papers the driver defines itself or sizes the user types in.
inline constexpr int kUserPaperCode = 256;

// One paper as a printer driver reports it: the Windows paper code, the driver's name for it and
// its portrait size in tenths of a millimetre.
struct PrinterPaper {
    int Code = 0;
    QString Name;
    int WidthTenthsMM = 0;
    int HeightTenthsMM = 0;

    bool operator==(const PrinterPaper&) const = default;
};

}  // namespace platform::printing
