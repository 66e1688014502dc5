#pragma once

#include "platform/printing/PrinterCatalogue.h"

namespace platform::printing {

// The printers of the system's print service (CUPS), through Qt's printing support; a program that
// prints gives it to SetSystemPrinterCatalogue at its start.
class CupsPrinterCatalogue : public PrinterCatalogue {
public:
    QStringList Printers() const override;
    QString DefaultPrinter() const override;
    QList<PrinterPaper> Papers(const QString& printer) const override;
    PrinterPageMetrics PageMetrics(const QString& printer) const override;
    // The job run through the queue's driver (QueueDriverOutput).
    std::optional<QByteArray> PrintFile(const QString& printer, const QString& pdfFile,
                                        const PrintFileJob& job) const override;
};

}  // namespace platform::printing
