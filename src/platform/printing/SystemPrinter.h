#pragma once

#include "platform/printing/DeviceMode.h"
#include "platform/printing/PrinterCatalogue.h"

#include <memory>
#include <optional>

namespace platform::printing {

// The program's view of the system printers: the printer list, the selected printer and its
// device settings. Selecting another printer starts again from that printer's defaults.
class SystemPrinter {
public:
    explicit SystemPrinter(std::shared_ptr<const PrinterCatalogue> catalogue);

    const PrinterCatalogue& Catalogue() const { return *m_catalogue; }
    // The printer list, asked of the system once and kept until Refresh.
    const QStringList& Printers();
    void Refresh();

    // The selected printer's index; selects the default printer first when none is selected.
    // -1 when no printer is installed.
    int PrinterIndex();
    // Selects a printer by index (-1 selects the default printer); out of range raises.
    void SetPrinterIndex(int index);
    // Selects a printer by name, compared without regard to case; the default printer when the
    // name is not in the list. Returns the selected index.
    int SelectPrinter(const QString& name);
    // The index of a printer in the list, compared without regard to case; -1 when it is not there.
    int IndexOf(const QString& name);
    // Whether the system names a default printer that the list holds; without one, a printer that
    // is not installed has none to stand in for it.
    bool HasDefaultPrinter();
    QString PrinterName();

    // The selected printer's settings; a Qt printer takes them and gives them back through
    // device/PrinterSetup.h.
    DeviceMode& Settings() { return m_settings; }

private:
    int defaultIndex();

    std::shared_ptr<const PrinterCatalogue> m_catalogue;
    std::optional<QStringList> m_printers;
    int m_index = -1;
    DeviceMode m_settings;
};

// The program-wide printer over the system's print service, or over the catalogue a test gives
// (none: the system's again).
SystemPrinter& Printer();
void SetPrinterCatalogue(std::shared_ptr<const PrinterCatalogue> catalogue);
// The catalogue that stands for the system's print service, for a program that prints to give at
// its start (device/CupsPrinterCatalogue.h); reaching the service takes Qt's printing support, which
// this library keeps out. Until one is given (or after none is) the system has no printers. The
// program-wide printer starts again over it.
void SetSystemPrinterCatalogue(std::shared_ptr<const PrinterCatalogue> catalogue);

}  // namespace platform::printing
