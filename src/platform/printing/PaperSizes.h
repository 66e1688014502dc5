#pragma once

#include "platform/printing/PrinterPaper.h"

#include <QPageSize>

namespace platform::printing {

// A page size of Qt's catalogue as a printer paper: its Windows paper code (the user-size code
// where Windows has none), its name and its exact portrait size.
PrinterPaper PaperFromPageSize(const QPageSize& size);

// The page size a paper code stands for; an invalid size for the user-size code and unknown codes.
QPageSize PageSizeFromCode(int code);

}  // namespace platform::printing
