#pragma once

#include "platform/printing/PrinterCatalogue.h"
#include "platform/text/Error.h"

#include <QFile>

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
    // These printers have no driver: a print file holds the PDF job as it is.
    std::optional<QByteArray> PrintFile(const QString&, const QString& pdfFile,
                                        const platform::printing::PrintFileJob&) const override
    {
        QFile file(pdfFile);
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(platform::ErrorKind::Write, file.errorString());
        return file.readAll();
    }
};

}  // namespace oracles
