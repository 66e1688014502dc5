#include "platform/printing/SystemPrinter.h"

#include "platform/printing/CupsPrinterCatalogue.h"
#include "platform/printing/PaperSizes.h"
#include "platform/text/Error.h"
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

SystemPrinter::SystemPrinter(std::shared_ptr<const PrinterCatalogue> catalogue) : m_catalogue(std::move(catalogue)) {}

const QStringList& SystemPrinter::Printers()
{
    if (!m_printers)
        m_printers = m_catalogue->Printers();
    return *m_printers;
}

void SystemPrinter::Refresh()
{
    m_printers.reset();
    m_index = -1;
    m_settings = DeviceMode();
}

int SystemPrinter::defaultIndex()
{
    const QStringList printers = Printers();
    if (printers.isEmpty())
        return -1;
    const int index = printers.indexOf(m_catalogue->DefaultPrinter(), 0);
    return index >= 0 ? index : 0;
}

int SystemPrinter::PrinterIndex()
{
    if (m_index < 0 || m_index >= Printers().size())
        SetPrinterIndex(-1);
    return m_index;
}

void SystemPrinter::SetPrinterIndex(int index)
{
    const int count = int(Printers().size());
    if (index < -1 || index >= count)
        throw Error(ErrorKind::Input, QStringLiteral("Printer index out of range"));
    m_index = index < 0 ? defaultIndex() : index;
    m_settings = DeviceMode();
}

int SystemPrinter::SelectPrinter(const QString& name)
{
    const QStringList printers = Printers();
    int found = -1;
    for (int i = 0; i < printers.size() && found < 0; ++i)
        if (printers[i].compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    if (found != m_index || m_index < 0)
        SetPrinterIndex(found);
    return m_index;
}

QString SystemPrinter::PrinterName()
{
    const int index = PrinterIndex();
    return index < 0 ? QString() : Printers().at(index);
}

void SystemPrinter::Configure(QPrinter& printer)
{
    printer.setPrinterName(PrinterName());
    // Painted at the printer's own resolution, what is fitted to whole device pixels falls on its dots.
    const int dpi = m_catalogue->PageMetrics(PrinterName()).DotsPerInch;
    if (dpi > 0)
        printer.setResolution(dpi);
    QPageSize size;
    if (m_settings.Has(DeviceMode::PaperWidthField) && m_settings.Has(DeviceMode::PaperLengthField) &&
        m_settings.PaperWidth > 0 && m_settings.PaperLength > 0)
        size = QPageSize(QSizeF(m_settings.PaperWidth / 10.0, m_settings.PaperLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    else if (m_settings.Has(DeviceMode::PaperSizeField))
        size = PageSizeFromCode(m_settings.PaperSize);
    if (size.isValid())
        printer.setPageSize(size);
    if (size.isValid() && size.id() == QPageSize::Custom)
        passExactSizeToCups(printer, m_settings);
    if (m_settings.Has(DeviceMode::OrientationField))
        printer.setPageOrientation(m_settings.PaperOrientation == DeviceMode::Landscape ? QPageLayout::Landscape
                                                                                        : QPageLayout::Portrait);
    if (m_settings.Has(DeviceMode::CopiesField))
        printer.setCopyCount(std::max(1, m_settings.Copies));
    if (m_settings.Has(DeviceMode::ColorField))
        printer.setColorMode(m_settings.PrintColor == DeviceMode::Monochrome ? QPrinter::GrayScale : QPrinter::Color);
    if (m_settings.Has(DeviceMode::DuplexField))
        printer.setDuplex(m_settings.PrintDuplex == DeviceMode::LongEdge    ? QPrinter::DuplexLongSide
                          : m_settings.PrintDuplex == DeviceMode::ShortEdge ? QPrinter::DuplexShortSide
                                                                            : QPrinter::DuplexNone);
}

void SystemPrinter::TakeSettings(const QPrinter& printer)
{
    // A name the list does not hold chooses nothing: the selected printer and its settings stay.
    if (Printers().contains(printer.printerName(), Qt::CaseInsensitive))
        SelectPrinter(printer.printerName());
    const QPageLayout layout = printer.pageLayout();
    const PrinterPaper paper = PaperFromPageSize(layout.pageSize());
    if (paper.Code > 0 && paper.Code < kUserPaperCode) {
        m_settings.PaperSize = paper.Code;
        m_settings.Fields |= DeviceMode::PaperSizeField;
        m_settings.Fields &= ~unsigned(DeviceMode::PaperWidthField | DeviceMode::PaperLengthField);
    } else if (paper.WidthTenthsMM > 0 && paper.HeightTenthsMM > 0) {
        m_settings.PaperWidth = paper.WidthTenthsMM;
        m_settings.PaperLength = paper.HeightTenthsMM;
        m_settings.Fields |= DeviceMode::PaperWidthField | DeviceMode::PaperLengthField;
    }
    m_settings.PaperOrientation =
        layout.orientation() == QPageLayout::Landscape ? DeviceMode::Landscape : DeviceMode::Portrait;
    m_settings.Copies = std::max(1, printer.copyCount());
    m_settings.PrintColor = printer.colorMode() == QPrinter::GrayScale ? DeviceMode::Monochrome : DeviceMode::InColor;
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide: m_settings.PrintDuplex = DeviceMode::LongEdge; break;
    case QPrinter::DuplexShortSide: m_settings.PrintDuplex = DeviceMode::ShortEdge; break;
    default: m_settings.PrintDuplex = DeviceMode::Simplex; break;
    }
    m_settings.Fields |= DeviceMode::OrientationField | DeviceMode::CopiesField | DeviceMode::ColorField |
                         DeviceMode::DuplexField;
}

namespace {

std::unique_ptr<SystemPrinter>& instance()
{
    static std::unique_ptr<SystemPrinter> printer;
    return printer;
}

}  // namespace

SystemPrinter& Printer()
{
    auto& printer = instance();
    if (!printer)
        printer = std::make_unique<SystemPrinter>(std::make_shared<CupsPrinterCatalogue>());
    return *printer;
}

void SetPrinterCatalogue(std::shared_ptr<const PrinterCatalogue> catalogue)
{
    if (catalogue)
        instance() = std::make_unique<SystemPrinter>(std::move(catalogue));
    else
        instance().reset();
}

}  // namespace platform::printing
