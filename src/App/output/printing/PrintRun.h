#pragma once

#include "App/output/SheetRun.h"
#include "platform/printing/PrinterCatalogue.h"

#include <QString>

#include <chrono>
#include <functional>

namespace app {

struct PrintSettings {
    int Start = 0;  // sheet position of the first label (0-based)
    int Copies = 1;
    // The print adjustment in millimetres, to the right and downwards.
    float AdjustX = 0;
    float AdjustY = 0;
    // Empty: the job goes to the printer; otherwise the data the printer would receive is
    // written to this file: the job run through the printer's driver (PrinterCatalogue::PrintFile).
    QString ToFile;
    QString JobTitle = QStringLiteral("Torvane 7");
    // How long the printer's driver may work on the print file before it is ended.
    std::chrono::seconds DriverTimeLimit = platform::printing::kDefaultDriverTimeLimit;
};

// Prints the labels of an output choice on the layout's printer (CurPrinterName, or the default
// printer when it is not installed) with the layout's paper and orientation, or into a print file.
// A failure aborts the job, so that nothing half printed reaches the queue or the file, and raises
// platform::Error; so does a printer that is not installed when the system names no default one.
// A run stopped by OnStep or OnWait sends nothing and writes no file.
class PrintRun {
public:
    PrintRun(OutputLabel label, const OutputChoice& choice, PrintSettings settings);

    SheetRun::BindRow OnBindRow;
    int CurrentRow = 0;
    SheetRun::Step OnStep;
    // Called again and again while the printer's driver makes the print file; false ends it.
    std::function<bool()> OnWait;
    TAppState* State = nullptr;

    RunResult Run();

private:
    OutputLabel m_label;
    const OutputChoice& m_choice;
    PrintSettings m_settings;
};

}  // namespace app
