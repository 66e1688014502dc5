#pragma once

#include "platform/printing/PrinterPaper.h"

#include <QList>
#include <QPageSize>

namespace platform::printing {

// A page size of Qt's catalogue as a printer paper: its Windows paper code (the user-size code
// where Windows has none), its name and its exact portrait size.
PrinterPaper PaperFromPageSize(const QPageSize& size);

// The page size a paper code stands for; an invalid size for the user-size code and unknown codes.
QPageSize PageSizeFromCode(int code);

// Every named page size of Qt's catalogue as a paper, the ones with a Windows paper code first.
QList<PrinterPaper> StandardPapers();

}  // namespace platform::printing
