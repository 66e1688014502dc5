#include "platform/printing/device/PrinterSetup.h"

#include "platform/printing/PaperSizes.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/text/NumberText.h"

#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>

namespace platform::printing {

namespace {

// Qt hands a user-sized page to the print service in whole points, which moves a 100 x 150 mm
// label sheet by a fraction of a millimetre; the service takes millimetres directly through the
// job options that Qt's CUPS engine forwards (its engine property for CUPS options).
void passExactSizeToCups(QPrinter& printer, const DeviceMode& settings)
{
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QString media = QStringLiteral("Custom.%1x%2mm")
                              .arg(FormatFloat(settings.PaperWidth / 10.0), FormatFloat(settings.PaperLength / 10.0));
    printer.printEngine()->setProperty(kCupsOptions,
                                       QStringList{QStringLiteral("PageSize"), media, QStringLiteral("media"), media});
}

}  // namespace

void ConfigurePrinter(SystemPrinter& system, QPrinter& printer)
{
    const DeviceMode& settings = system.Settings();
    printer.setPrinterName(system.PrinterName());
    // Painted at the printer's own resolution, what is fitted to whole device pixels falls on its dots.
    const int dpi = system.Catalogue().PageMetrics(system.PrinterName()).DotsPerInch;
    if (dpi > 0)
        printer.setResolution(dpi);
    QPageSize size;
    if (settings.Has(DeviceMode::PaperWidthField) && settings.Has(DeviceMode::PaperLengthField) &&
        settings.PaperWidth > 0 && settings.PaperLength > 0)
        size = QPageSize(QSizeF(settings.PaperWidth / 10.0, settings.PaperLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    else if (settings.Has(DeviceMode::PaperSizeField))
        size = PageSizeFromCode(settings.PaperSize);
    if (size.isValid())
        printer.setPageSize(size);
    if (size.isValid() && size.id() == QPageSize::Custom)
        passExactSizeToCups(printer, settings);
    if (settings.Has(DeviceMode::OrientationField))
        printer.setPageOrientation(settings.PaperOrientation == DeviceMode::Landscape ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait);
    if (settings.Has(DeviceMode::CopiesField))
        printer.setCopyCount(std::max(1, settings.Copies));
    if (settings.Has(DeviceMode::ColorField))
        printer.setColorMode(settings.PrintColor == DeviceMode::Monochrome ? QPrinter::GrayScale : QPrinter::Color);
    if (settings.Has(DeviceMode::DuplexField))
        printer.setDuplex(settings.PrintDuplex == DeviceMode::LongEdge    ? QPrinter::DuplexLongSide
                          : settings.PrintDuplex == DeviceMode::ShortEdge ? QPrinter::DuplexShortSide
                                                                          : QPrinter::DuplexNone);
}

void TakePrinterSettings(SystemPrinter& system, const QPrinter& printer)
{
    // A name the list does not hold chooses nothing: the selected printer and its settings stay.
    if (system.Printers().contains(printer.printerName(), Qt::CaseInsensitive))
        system.SelectPrinter(printer.printerName());
    DeviceMode& settings = system.Settings();
    const QPageLayout layout = printer.pageLayout();
    const PrinterPaper paper = PaperFromPageSize(layout.pageSize());
    if (paper.Code > 0 && paper.Code < kUserPaperCode) {
        settings.PaperSize = paper.Code;
        settings.Fields |= DeviceMode::PaperSizeField;
        settings.Fields &= ~unsigned(DeviceMode::PaperWidthField | DeviceMode::PaperLengthField);
    } else if (paper.WidthTenthsMM > 0 && paper.HeightTenthsMM > 0) {
        settings.PaperWidth = paper.WidthTenthsMM;
        settings.PaperLength = paper.HeightTenthsMM;
        settings.Fields |= DeviceMode::PaperWidthField | DeviceMode::PaperLengthField;
    }
    settings.PaperOrientation =
        layout.orientation() == QPageLayout::Landscape ? DeviceMode::Landscape : DeviceMode::Portrait;
    settings.Copies = std::max(1, printer.copyCount());
    settings.PrintColor = printer.colorMode() == QPrinter::GrayScale ? DeviceMode::Monochrome : DeviceMode::InColor;
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide: settings.PrintDuplex = DeviceMode::LongEdge; break;
    case QPrinter::DuplexShortSide: settings.PrintDuplex = DeviceMode::ShortEdge; break;
    default: settings.PrintDuplex = DeviceMode::Simplex; break;
    }
    settings.Fields |=
        DeviceMode::OrientationField | DeviceMode::CopiesField | DeviceMode::ColorField | DeviceMode::DuplexField;
}

}  // namespace platform::printing
