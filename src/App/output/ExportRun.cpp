#include "App/output/ExportRun.h"

#include "App/data/DataTable.h"
#include "App/output/ExportNames.h"
#include "App/output/PageSurfaces.h"
#include "document/Document.h"
#include "document/UnitConversion.h"
#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <new>
#include <optional>

namespace app {

namespace {

QSizeF inches(const document::TPageOptions& layout, double width, double height)
{
    return {document::ConvertUnitValue(layout.UnitType(), document::Inch, width),
            document::ConvertUnitValue(layout.UnitType(), document::Inch, height)};
}

PictureFormat pictureFormat(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Jpeg: return PictureFormat::Jpeg;
    case ExportFormat::Png: return PictureFormat::Png;
    case ExportFormat::Tiff: return PictureFormat::Tiff;
    case ExportFormat::Bmp: return PictureFormat::Bmp;
    default: return PictureFormat::Gif;
    }
}

QString NoMemory()
{
    return QCoreApplication::translate("app", "There is not enough memory to make it.");
}

QString failure(const QString& fileName, const QString& why)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), why);
}

// One page surface of a file of the export's format: a one-page PDF or a picture.
class PageFile {
public:
    PageFile(const ExportSettings& settings, QSizeF size, QString fileName, RunProblems& problems)
        : m_format(settings.Format), m_fileName(std::move(fileName))
    {
        if (m_format == ExportFormat::Pdf) {
            m_pdf.emplace(m_fileName, &problems);
            m_painter = &m_pdf->NewPage(size);
        } else {
            m_picture.emplace(size, settings.Dpi);
            m_painter = &m_picture->Painter();
        }
    }
    QPainter& Painter() { return *m_painter; }
    const QString& FileName() const { return m_fileName; }
    void Mark(const RunPlace& place)
    {
        if (m_pdf)
            m_pdf->Mark(place);
    }
    void Write()
    {
        if (m_pdf)
            m_pdf->Finish();
        else
            m_picture->Write(m_fileName, pictureFormat(m_format));
    }

private:
    ExportFormat m_format;
    QString m_fileName;
    std::optional<PdfPages> m_pdf;
    std::optional<PicturePage> m_picture;
    QPainter* m_painter = nullptr;
};

// Files that fail are reported and skipped; the run goes on.
class ReportingFiles {
protected:
    explicit ReportingFiles(ExportReport& report) : m_report(report) {}

    // Runs a step of one file; a failure drops the file and is reported.
    template <typename Step>
    void guarded(const QString& fileName, Step step)
    {
        try {
            step();
        } catch (const platform::Error& error) {
            m_current.reset();
            m_report.Failures << failure(fileName, error.Message());
        } catch (const std::bad_alloc&) {
            m_current.reset();
            m_report.Failures << failure(fileName, NoMemory());
        }
    }
    void write()
    {
        if (!m_current)
            return;
        const QString fileName = m_current->FileName();
        guarded(fileName, [&] {
            m_current->Write();
            m_report.Written << fileName;
        });
        m_current.reset();
    }
    // The surface of the current file; for a file that could not be started, one whose drawing
    // is dropped. That one surface serves every such file of the run, however many fail: its
    // painter starts afresh for each, and is never left drawing on a picture that goes away.
    QPainter& painter()
    {
        if (m_current)
            return m_current->Painter();
        if (m_scratchPainter.isActive())
            m_scratchPainter.end();
        m_scratchPainter.begin(&m_scratch);
        return m_scratchPainter;
    }

    ExportReport& m_report;
    std::optional<PageFile> m_current;

private:
    // Declared before its painter, which therefore ends before the picture goes.
    QImage m_scratch{1, 1, QImage::Format_RGB32};
    QPainter m_scratchPainter;
};

}  // namespace

class ExportRun::LabelFiles final : public LabelSink, ReportingFiles {
public:
    LabelFiles(const ExportRun& run, ExportReport& report) : ReportingFiles(report), m_run(run) {}

    QPainter& BeginLabel(std::int64_t number, int row) override
    {
        const document::TPageOptions& layout = *m_run.m_label.Document.PageOptions();
        const ExportSettings& settings = m_run.m_settings;
        QString name;
        const DataTable* table = m_run.m_table;
        if (row > 0 && table && settings.NameColumn >= 0 && settings.NameColumn < table->ColCount() &&
            row < table->RowCount())
            name = table->Cell(settings.NameColumn, row).trimmed();
        const QString fileName = LabelFileName(settings.Folder, number, name, ExportExtension(settings.Format));
        guarded(fileName, [&] {
            m_current.emplace(settings, inches(layout, layout.LabelWidth(), layout.LabelHeight()), fileName,
                              m_report.Problems);
            m_current->Mark(RunPlace{number, row, 0, {}});
        });
        return painter();
    }
    void EndLabel(std::int64_t) override { write(); }

private:
    const ExportRun& m_run;
};

class ExportRun::SheetFiles final : public SheetSink, ReportingFiles {
public:
    SheetFiles(const ExportRun& run, ExportReport& report) : ReportingFiles(report), m_run(run) {}

    QPainter& BeginSheet(std::int64_t number) override
    {
        const document::TPageOptions& layout = *m_run.m_label.Document.PageOptions();
        const ExportSettings& settings = m_run.m_settings;
        const QString fileName = PageFileName(settings.Folder, number, ExportExtension(settings.Format));
        guarded(fileName, [&] {
            m_current.emplace(settings, inches(layout, layout.PaperWidth(), layout.PaperHeight()), fileName,
                              m_report.Problems);
        });
        return painter();
    }
    void EndSheet(std::int64_t) override { write(); }
    void PlaceStarts(const RunPlace& place) override
    {
        if (m_current)
            m_current->Mark(place);
    }

private:
    const ExportRun& m_run;
};

// Every sheet in one PDF; a failure ends the run.
class ExportRun::OneFile final : public SheetSink {
public:
    OneFile(const ExportRun& run, RunProblems& problems) : m_run(run), m_pdf(run.m_settings.AllPagesFile(), &problems) {}

    QPainter& BeginSheet(std::int64_t) override
    {
        const document::TPageOptions& layout = *m_run.m_label.Document.PageOptions();
        return m_pdf.NewPage(inches(layout, layout.PaperWidth(), layout.PaperHeight()));
    }
    void EndSheet(std::int64_t) override {}
    void PlaceStarts(const RunPlace& place) override { m_pdf.Mark(place); }
    void Finish() { m_pdf.Finish(); }

private:
    const ExportRun& m_run;
    PdfPages m_pdf;
};

QString ExportSettings::AllPagesFile() const
{
    return OneFileName.isEmpty() ? AllPagesFileName(Folder) : OneFileName;
}

QString ExportExtension(ExportFormat format)
{
    return format == ExportFormat::Pdf ? QStringLiteral(".pdf") : PictureExtension(pictureFormat(format));
}

ExportRun::ExportRun(OutputLabel label, const OutputChoice& choice, ExportSettings settings, const DataTable* table)
    : m_label(label), m_choice(choice), m_settings(std::move(settings)), m_table(table)
{
}

int LargestPictureDpi(QSizeF inches, PictureFormat format)
{
    const auto fits = [&](int dpi) {
        return PictureFits(QSize(PixelsAt(inches.width(), dpi), PixelsAt(inches.height(), dpi)), format);
    };
    if (!fits(kMinExportDpi))
        return 0;
    // The pixels grow with the resolution: the last that fits lies between the bounds.
    int low = kMinExportDpi;
    int high = kMaxExportDpi + 1;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

QSizeF ExportRun::pictureInches() const
{
    const document::TPageOptions& layout = *m_label.Document.PageOptions();
    return m_settings.Mode == ExportMode::LabelPerFile ? inches(layout, layout.LabelWidth(), layout.LabelHeight())
                                                       : inches(layout, layout.PaperWidth(), layout.PaperHeight());
}

QString ExportRun::Problem() const
{
    const bool pictures = m_settings.Format != ExportFormat::Pdf;
    if (pictures && (m_settings.Dpi < kMinExportDpi || m_settings.Dpi > kMaxExportDpi))
        return QCoreApplication::translate("app", "The resolution must lie between %1 and %2 dpi.").arg(kMinExportDpi).arg(kMaxExportDpi);
    if (pictures && m_settings.Mode == ExportMode::AllPagesInOneFile)
        return QCoreApplication::translate("app", "Only a PDF file can hold all pages.");
    if (m_settings.Folder.trimmed().isEmpty() || !QFileInfo(m_settings.Folder).isDir())
        return QCoreApplication::translate("app", "The folder %1 does not exist.").arg(QDir::toNativeSeparators(m_settings.Folder));
    if (!pictures)
        return {};
    const QSizeF size = pictureInches();
    const QSize pixels(PixelsAt(size.width(), m_settings.Dpi), PixelsAt(size.height(), m_settings.Dpi));
    const PictureFormat format = pictureFormat(m_settings.Format);
    if (PictureFits(pixels, format))
        return {};
    if (const int largest = LargestPictureDpi(size, format); largest > 0)
        return QCoreApplication::translate("app", "A picture of %1 × %2 inches at %3 dpi would be %4 × %5 pixels, more than "
                                                  "an exported picture may hold. The largest resolution for it is %6 dpi.")
            .arg(size.width(), 0, 'f', 2)
            .arg(size.height(), 0, 'f', 2)
            .arg(m_settings.Dpi)
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(largest);
    return QCoreApplication::translate("app", "A picture of %1 × %2 inches is too large to be exported at any resolution from %3 dpi.")
        .arg(size.width(), 0, 'f', 2)
        .arg(size.height(), 0, 'f', 2)
        .arg(kMinExportDpi);
}

QString ExportRun::runFile() const
{
    return m_settings.Mode == ExportMode::AllPagesInOneFile ? m_settings.AllPagesFile() : m_settings.Folder;
}

SheetRun ExportRun::makeRun() const
{
    SheetRun run(m_label, m_choice, SheetRunSettings{});
    run.OnBindRow = OnBindRow;
    run.CurrentRow = CurrentRow;
    run.OnStep = OnStep;
    run.State = State;
    return run;
}

ExportReport ExportRun::Run()
{
    ExportReport report;
    if (const QString problem = Problem(); !problem.isEmpty()) {
        report.Refused = problem;
        return report;
    }
    SheetRun run = makeRun();
    run.Problems = &report.Problems;
    try {
        const auto take = [&report](const RunResult& result) {
            report.Stopped = result.Stopped;
        };
        switch (m_settings.Mode) {
        case ExportMode::LabelPerFile: {
            LabelFiles files(*this, report);
            take(run.RunLabels(files));
            break;
        }
        case ExportMode::PagePerFile: {
            SheetFiles files(*this, report);
            take(run.RunSheets(files));
            break;
        }
        case ExportMode::AllPagesInOneFile: {
            OneFile file(*this, report.Problems);
            take(run.RunSheets(file));
            file.Finish();
            report.Written << m_settings.AllPagesFile();
            break;
        }
        }
    } catch (const platform::Error& error) {
        report.Failures << failure(runFile(), error.Message());
    } catch (const std::bad_alloc&) {
        report.Failures << failure(runFile(), NoMemory());
    }
    return report;
}

}  // namespace app
