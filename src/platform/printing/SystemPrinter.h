#pragma once

#include "platform/printing/DeviceMode.h"
#include "platform/printing/PrinterCatalogue.h"

#include <memory>
#include <optional>

class QPrinter;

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
    QString PrinterName();

    DeviceMode& Settings() { return m_settings; }

    // Sets up a Qt printer for the selected printer with its settings.
    void Configure(QPrinter& printer);
    // The other way: what a printer setup dialog chose on a Qt printer (printer, paper,
    // orientation, copies, colour, two-sided printing) becomes the selected printer and its
    // settings, for the jobs that follow.
    void TakeSettings(const QPrinter& printer);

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

}  // namespace platform::printing
