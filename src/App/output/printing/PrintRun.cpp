#include "App/output/printing/PrintRun.h"

#include "document/Document.h"
#include "document/UnitConversion.h"
#include "platform/files/AtomicFile.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/PrinterSetup.h"
#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>

namespace app {

namespace {

using platform::Error;
using platform::ErrorKind;

class PrinterPages final : public SheetSink {
public:
    PrinterPages(QPrinter& job, const QString& printer) : m_job(job)
    {
        if (!m_painter.begin(&job))
            throw Error(ErrorKind::Write, QCoreApplication::translate("app", "The printer %1 could not start the job.").arg(printer));
    }
    QPainter& BeginSheet(std::int64_t number) override
    {
        if (number > 1 && !m_job.newPage())
            throw Error(ErrorKind::Write, QCoreApplication::translate("app", "The printer refused page %1.").arg(number));
        return m_painter;
    }
    void EndSheet(std::int64_t) override {}
    // Ends the job; false when the printer did not take it.
    bool Finish() { return m_painter.end(); }
    void Abort()
    {
        m_job.abort();
        m_painter.end();
    }

private:
    QPrinter& m_job;
    QPainter m_painter;
};

// A printer that is not installed prints on the default printer; without one, the user learns
// which printer is missing instead of the job going to whichever printer comes first.
void RequirePrinter(platform::printing::SystemPrinter& printer, const QString& name)
{
    if (printer.IndexOf(name) >= 0 || printer.HasDefaultPrinter())
        return;
    throw Error(ErrorKind::Input,
                name.isEmpty() ? QCoreApplication::translate("app", "There is no default printer currently selected")
                               : QCoreApplication::translate("app", "The printer %1 is not installed, and there is no default printer currently selected.")
                                     .arg(name));
}

// The print file's job as the printer would get it: paper, copies and the settings of the
// printer's setup.
platform::printing::PrintFileJob FileJob(platform::printing::SystemPrinter& printer, const QPrinter& job,
                                         const PrintSettings& settings)
{
    using platform::printing::DeviceMode;
    const DeviceMode& mode = printer.Settings();
    platform::printing::PrintFileJob file;
    file.Title = settings.JobTitle;
    file.Paper = job.pageLayout().pageSize().key();
    file.Copies = mode.Has(DeviceMode::CopiesField) ? std::max(1, mode.Copies) : 1;
    if (mode.Has(DeviceMode::DuplexField))
        file.Duplex = DeviceMode::Duplex(mode.PrintDuplex);
    if (mode.Has(DeviceMode::ColorField))
        file.Color = DeviceMode::Color(mode.PrintColor);
    file.TimeLimit = settings.DriverTimeLimit;
    return file;
}

}  // namespace

PrintRun::PrintRun(OutputLabel label, const OutputChoice& choice, PrintSettings settings)
    : m_label(label), m_choice(choice), m_settings(std::move(settings))
{
}

RunResult PrintRun::Run()
{
    platform::printing::SystemPrinter& printer = platform::printing::Printer();
    if (printer.Printers().isEmpty())
        throw Error(ErrorKind::Input, QCoreApplication::translate("app", "No printers are installed!"));
    const document::TPageOptions& layout = *m_label.Document.PageOptions();
    RequirePrinter(printer, layout.CurPrinterName().trimmed());
    layout.SaveOptionsToPrinter();
    if (m_settings.Copies > 0) {
        printer.Settings().Copies = m_settings.Copies;
        printer.Settings().Fields |= platform::printing::DeviceMode::CopiesField;
    }

    QPrinter job(QPrinter::HighResolution);
    platform::printing::ConfigurePrinter(printer, job);
    job.setFullPage(true);
    job.setDocName(m_settings.JobTitle);
    QTemporaryDir spool;
    const QString spoolFile = spool.filePath(QStringLiteral("job.pdf"));
    if (!m_settings.ToFile.isEmpty()) {
        if (!spool.isValid())
            throw Error(ErrorKind::Write, QCoreApplication::translate("app", "No temporary folder for the print file."));
        job.setOutputFileName(spoolFile);
    }

    // Where the printer's drawing origin lies from the paper's corner; labels, crop marks, header
    // and footer move back by it so that they sit where the layout puts them on the paper.
    const QPointF physicalInches = job.pageRect(QPrinter::Inch).topLeft() - job.paperRect(QPrinter::Inch).topLeft();
    const document::TUnitType unit = layout.UnitType();
    const auto physical = platform::gdiplus::TGPPointF(float(document::ConvertUnitValue(document::Inch, unit, physicalInches.x())),
                                                       float(document::ConvertUnitValue(document::Inch, unit, physicalInches.y())));
    SheetRunSettings sheets;
    sheets.Start = m_settings.Start;
    sheets.CropMarks = true;
    sheets.DotsPerInch = job.resolution();
    const platform::gdiplus::TGPPointF adjustment = AdjustmentOffset(unit, m_settings.AdjustX, m_settings.AdjustY);
    sheets.LabelOffset = platform::gdiplus::TGPPointF(adjustment.X - physical.X, adjustment.Y - physical.Y);
    sheets.PageTextOffset = platform::gdiplus::TGPPointF(-physical.X, -physical.Y);

    SheetRun run(m_label, m_choice, sheets);
    run.OnBindRow = OnBindRow;
    run.CurrentRow = CurrentRow;
    run.OnStep = OnStep;
    run.State = State;

    PrinterPages pages(job, printer.PrinterName());
    RunResult result;
    try {
        result = run.RunSheets(pages);
    } catch (...) {
        pages.Abort();
        throw;
    }
    if (result.Stopped) {
        pages.Abort();
        return result;
    }
    if (!pages.Finish())
        throw Error(ErrorKind::Write, QCoreApplication::translate("app", "The printer %1 did not take the job.").arg(printer.PrinterName()));
    if (!m_settings.ToFile.isEmpty()) {
        if (!QFile::exists(spoolFile))
            throw Error(ErrorKind::Write, QCoreApplication::translate("app", "The printer wrote no print file."));
        platform::printing::PrintFileJob fileJob = FileJob(printer, job, m_settings);
        fileJob.KeepGoing = OnWait;
        const std::optional<QByteArray> printed = printer.Catalogue().PrintFile(printer.PrinterName(), spoolFile, fileJob);
        if (!printed) {
            result.Stopped = true;
            return result;
        }
        platform::WriteFileAtomically(m_settings.ToFile, *printed);
    }
    return result;
}

}  // namespace app
