#include "platform/printing/device/CupsPrinterCatalogue.h"

#include "platform/printing/PaperSizes.h"
#include "platform/printing/device/QueueDriverOutput.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>

namespace platform::printing {

QStringList CupsPrinterCatalogue::Printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString CupsPrinterCatalogue::DefaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

QList<PrinterPaper> CupsPrinterCatalogue::Papers(const QString& printer) const
{
    QList<PrinterPaper> papers;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return papers;
    for (const QPageSize& size : info.supportedPageSizes())
        papers.append(PaperFromPageSize(size));
    return papers;
}

namespace {

// The resolution the printer prints at by default, as the print service reports it (a driver's
// default "Resolution" option or the printer's own default); 0 when it reports none.
int DefaultResolution(const QString& printer)
{
    const QByteArray name = printer.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (dest == nullptr)
        return 0;
    int dpi = 0;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            int vertical = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int horizontal = ippGetResolution(resolution, 0, &vertical, &units);
            dpi = units == IPP_RES_PER_CM ? int(std::lround(horizontal * 2.54)) : horizontal;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return dpi;
}

}  // namespace

PrinterPageMetrics CupsPrinterCatalogue::PageMetrics(const QString& printer) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return {};
    QPrinter device(info, QPrinter::HighResolution);
    const QRectF paint = device.pageLayout().paintRect(QPageLayout::Inch);
    // The painter's high resolution is not the printer's: the device prints at its own.
    const int dpi = DefaultResolution(printer);
    return {dpi > 0 ? dpi : device.resolution(), paint.topLeft()};
}

std::optional<QByteArray> CupsPrinterCatalogue::PrintFile(const QString& printer, const QString& pdfFile,
                                                          const PrintFileJob& job) const
{
    return QueueDriverOutput(printer, pdfFile, job);
}

}  // namespace platform::printing
