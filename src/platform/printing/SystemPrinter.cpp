#include "platform/printing/SystemPrinter.h"

#include "platform/text/Error.h"
#include "platform/printing/PrintFailure.h"

namespace platform::printing {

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
    if (Printers().isEmpty())
        return -1;
    const int index = IndexOf(m_catalogue->DefaultPrinter());
    return index >= 0 ? index : 0;
}

int SystemPrinter::IndexOf(const QString& name)
{
    const QStringList& printers = Printers();
    for (int i = 0; i < printers.size(); ++i)
        if (printers[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool SystemPrinter::HasDefaultPrinter()
{
    const QString name = m_catalogue->DefaultPrinter();
    return !name.isEmpty() && IndexOf(name) >= 0;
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
    const int found = IndexOf(name);
    if (found != m_index || m_index < 0)
        SetPrinterIndex(found);
    return m_index;
}

QString SystemPrinter::PrinterName()
{
    const int index = PrinterIndex();
    return index < 0 ? QString() : Printers().at(index);
}

namespace {

// The system as this library sees it on its own: no print service, no printers.
class NoPrinters : public PrinterCatalogue {
public:
    QStringList Printers() const override { return {}; }
    QString DefaultPrinter() const override { return {}; }
    QList<PrinterPaper> Papers(const QString&) const override { return {}; }
    PrinterPageMetrics PageMetrics(const QString&) const override { return {}; }
    std::optional<QByteArray> PrintFile(const QString& printer, const QString&, const PrintFileJob&) const override
    {
        throw Error(ErrorKind::Write, Reason(PrintFailure::NotInstalled, {printer}));
    }
};

std::shared_ptr<const PrinterCatalogue>& systemCatalogue()
{
    static std::shared_ptr<const PrinterCatalogue> catalogue = std::make_shared<NoPrinters>();
    return catalogue;
}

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
        printer = std::make_unique<SystemPrinter>(systemCatalogue());
    return *printer;
}

void SetPrinterCatalogue(std::shared_ptr<const PrinterCatalogue> catalogue)
{
    if (catalogue)
        instance() = std::make_unique<SystemPrinter>(std::move(catalogue));
    else
        instance().reset();
}

void SetSystemPrinterCatalogue(std::shared_ptr<const PrinterCatalogue> catalogue)
{
    systemCatalogue() = catalogue ? std::move(catalogue) : std::make_shared<NoPrinters>();
    instance().reset();
}

}  // namespace platform::printing
