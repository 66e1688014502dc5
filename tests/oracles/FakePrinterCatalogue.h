#pragma once

#include "platform/printing/PrinterCatalogue.h"

#include <QMap>

namespace oracles {

// A printer catalogue with printers and papers a test chooses, for tests that must not depend on
// the machine's printers.
class FakePrinterCatalogue : public platform::printing::PrinterCatalogue {
public:
    QStringList Names;
    QString Default;
    QMap<QString, QList<platform::printing::PrinterPaper>> PaperLists;
    platform::printing::PrinterPageMetrics Metrics{600, {}};

    QStringList Printers() const override { return Names; }
    QString DefaultPrinter() const override { return Default; }
    QList<platform::printing::PrinterPaper> Papers(const QString& printer) const override
    {
        return PaperLists.value(printer);
    }
    platform::printing::PrinterPageMetrics PageMetrics(const QString&) const override { return Metrics; }
};

}  // namespace oracles
