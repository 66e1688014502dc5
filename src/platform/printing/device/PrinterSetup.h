#pragma once

class QPrinter;

namespace platform::printing {

class SystemPrinter;

// Sets up a Qt printer for the system printer's selected printer with its settings.
void ConfigurePrinter(SystemPrinter& system, QPrinter& printer);
// The other way: what a printer setup dialog chose on a Qt printer (printer, paper, orientation,
// copies, colour, two-sided printing) becomes the selected printer and its settings, for the jobs
// that follow.
void TakePrinterSettings(SystemPrinter& system, const QPrinter& printer);

}  // namespace platform::printing
