#include "platform/printing/CupsPrinterCatalogue.h"

#include "platform/printing/PaperSizes.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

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

PrinterPageMetrics CupsPrinterCatalogue::PageMetrics(const QString& printer) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return {};
    QPrinter device(info, QPrinter::HighResolution);
    const int dpi = device.resolution();
    const QRect paint = device.pageLayout().paintRectPixels(dpi);
    return {dpi, QPointF(double(paint.x()) / dpi, double(paint.y()) / dpi)};
}

}  // namespace platform::printing
