// label-output IN.tvx7 [--csv TABLE.csv] [--copies N] [--allow-outside-data] [--run-query] OUTPUT
// Outputs the labels of a label file the way the program does: one label per data row (with the
// quantity column) when the label is bound to the table, else N identical copies (1 unless told).
// The file is opened as the program opens it: pictures and a linked data file named by a relative
// path are taken from the label's folder; a linked file outside that folder is read only with
// --allow-outside-data (the program asks), and refused with a message otherwise. A stored
// database query is run only with --run-query (the program asks), without a password.
// OUTPUT is one of
//   --pdf OUT.pdf [--mode label|page|all]   all sheets in OUT.pdf (all, the default), or one PDF
//                                            per label or sheet beside it (Label<n>.pdf, Page<k>.pdf)
//   --images DIR --format png|jpg|bmp|tif|gif --dpi N [--mode label|page]
//   --print QUEUE [--to-file OUT.prn] [--driver-time-limit SECONDS]
//                                            to a print queue, or the job it would get into a file,
//                                            the queue's driver ended after SECONDS (the program's
//                                            limit unless told)
// A CSV table replaces the table of the label file; its first line names the columns. --help
// prints the usage.
// Labels whose data cannot be shown as designed are named on stderr as the run draws them, and
// so is what a written file does not show (text no installed font draws). Exit code 0 when
// everything was output as designed, 1 with what failed on stderr (in the program's English
// words), 2 on wrong usage.
#include "ToolWording.h"

#include "App/data/CsvReader.h"
#include "App/data/DataBinding.h"
#include "App/data/DataDialogs.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/LabelFile.h"
#include "App/data/LabelList.h"
#include "App/output/ExportRun.h"
#include "App/output/printing/PrintRun.h"
#include "document/Document.h"
#include "document/DocumentPainting.h"
#include "gallery/GalleryRegistration.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/files/RegularFile.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"
#include "platform/text/Error.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>

namespace {

constexpr qint64 kMaxInputBytes = qint64(1) << 30;

class EUsage : public platform::Error {
public:
    explicit EUsage(const QString& message) : Error(platform::ErrorKind::Input, message) {}
};

QByteArray readFile(const QString& fileName)
{
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::ErrorKind::Read, QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString()));
    if (file.size() > kMaxInputBytes)
        throw platform::Error(platform::ErrorKind::Resource,
                              QStringLiteral("%1 is larger than %2 MiB").arg(fileName).arg(kMaxInputBytes >> 20));
    return file.readAll();
}

// The questions of opening a label, answered as the command line tells: a text file's first line
// names the columns, a stored sheet or table (else the first) is read, a stored query is run and
// a linked file outside the label's folder is read only when allowed. What the program would
// show in a message box is kept as a failure.
class ToolDataDialogs : public app::TDataDialogs {
public:
    ToolDataDialogs(bool readOutside, bool runQuery) : m_readOutside(readOutside), m_runQuery(runQuery) {}

    const QStringList& Failures() const { return m_failures; }

    std::optional<QString> ChooseSheetOrTable(const QStringList& names) override { return names.first(); }
    bool AskKeepColumnHeaders() override { return false; }
    std::optional<app::TSequenceSettings> AskSequence() override { return std::nullopt; }
    std::optional<QString> AskPassword(const QString&) override { return std::nullopt; }
    bool AskRunStoredQuery(const QString&, const QString&) override { return m_runQuery; }
    bool AskReadOutsideFile(const QString& fileName) override
    {
        if (!m_readOutside)
            m_failures << QStringLiteral("the linked data file %1 lies outside the label's folder; "
                                         "--allow-outside-data reads it")
                              .arg(QDir::toNativeSeparators(fileName));
        return m_readOutside;
    }
    app::ImportStep ImportProgress(const QString&) override { return {}; }
    void ShowError(const QString& message) override { m_failures << message; }

private:
    bool m_readOutside;
    bool m_runQuery;
    QStringList m_failures;
};

// The label and its table as the program holds them after opening the file.
struct Label {
    std::unique_ptr<document::TDocument> document;
    app::DataTable table;
    int quantityCol = -1;
};

void load(Label& label, const QString& labelFile, const QString& csvFile, bool readOutside, bool runQuery)
{
    app::TDataGrid grid;
    ToolDataDialogs dialogs(readOutside, runQuery);
    app::TDataSources sources(grid, dialogs);
    label.document = app::OpenProjectFile(labelFile, grid, sources, dialogs);
    if (!dialogs.Failures().isEmpty())
        throw platform::Error(platform::ErrorKind::Read,
                              QStringLiteral("%1: %2").arg(labelFile, dialogs.Failures().join(QStringLiteral("; "))));
    label.table = grid.Table();
    label.quantityCol = grid.QuantityColumn();
    if (!csvFile.isEmpty()) {
        // As an import makes it: the CSV lines right of a fixed column.
        grid.ReplaceTable(app::ReadCsv(readFile(csvFile)));
        grid.AddFixedCol();
        label.table = grid.Table();
        label.quantityCol = -1;
    }
}

// The label as the program outputs it: its outline one pixel wide of a design view at scale 1 on
// the primary screen, the view that shows an opened file.
app::OutputLabel outputLabel(document::TDocument& document)
{
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    return {document, static_cast<float>(1 / document::ScreenPixelsPerUnit(document.UnitType(), dpi))};
}

app::ExportFormat pictureFormat(const QString& name)
{
    const QStringList names{QString(), QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("tif"),
                            QStringLiteral("bmp"), QStringLiteral("gif")};
    const qsizetype index = names.indexOf(name.toLower());
    if (index <= 0)
        throw EUsage(QStringLiteral("unknown picture format %1").arg(name));
    return app::ExportFormat(index);
}

app::ExportMode exportMode(const QString& name, app::ExportMode fallback)
{
    if (name.isEmpty())
        return fallback;
    if (name == QLatin1String("label"))
        return app::ExportMode::LabelPerFile;
    if (name == QLatin1String("page"))
        return app::ExportMode::PagePerFile;
    if (name == QLatin1String("all"))
        return app::ExportMode::AllPagesInOneFile;
    throw EUsage(QStringLiteral("unknown mode %1").arg(name));
}

QString valueOr(const QCommandLineParser& options, const QString& name, const QString& fallback)
{
    return options.isSet(name) ? options.value(name) : fallback;
}

int run(const QCommandLineParser& options)
{
    const QStringList inputs = options.positionalArguments();
    const int outputs = int(options.isSet(QStringLiteral("pdf"))) + int(options.isSet(QStringLiteral("images"))) +
                        int(options.isSet(QStringLiteral("print")));
    if (inputs.size() != 1 || outputs != 1)
        throw EUsage(QStringLiteral("give one label file and one of --pdf, --images, --print"));
    Label label;
    load(label, inputs[0], options.value(QStringLiteral("csv")), options.isSet(QStringLiteral("allow-outside-data")),
         options.isSet(QStringLiteral("run-query")));
    document::TDocument& document = *label.document;

    const bool rows = app::HasDataFromGrid(document) && label.table.RowCount() > 1;
    bool copiesOk = false;
    const int copies = valueOr(options, QStringLiteral("copies"), QStringLiteral("1")).toInt(&copiesOk);
    if (!copiesOk || copies < 1)
        throw EUsage(QStringLiteral("--copies takes a whole number from 1"));
    const app::OutputChoice choice = rows ? app::OutputChoice::Rows(app::GetQtyCtrlRows(label.table, label.quantityCol, -1, -1))
                                          : app::OutputChoice::Copies(copies);
    const auto bind = [&](int row) { app::UpdateDataGraphs(document, label.table, row); };
    const int currentRow = label.table.RowCount() > 1 ? 1 : 0;

    QStringList failures;
    if (rows)
        for (const app::BindingProblem& problem : app::FindUnboundColumns(document, label.table))
            failures << problem.Message;
    if (options.isSet(QStringLiteral("print"))) {
        // A print run cannot take back what it sent: the labels are checked before it. An export
        // names them in its report.
        app::SheetRun check(outputLabel(document), choice, {});
        check.OnBindRow = bind;
        check.CurrentRow = currentRow;
        for (const app::LabelProblem& problem : check.CheckBoundLabels())
            failures << QStringLiteral("row %1: %2").arg(problem.Row).arg(problem.Messages.join(QStringLiteral("; ")));
        document.PageOptions()->SetCurPrinterName(options.value(QStringLiteral("print")));
        app::PrintSettings settings;
        settings.ToFile = options.value(QStringLiteral("to-file"));
        settings.JobTitle = QFileInfo(inputs[0]).completeBaseName();
        if (options.isSet(QStringLiteral("driver-time-limit"))) {
            bool limitOk = false;
            const int seconds = options.value(QStringLiteral("driver-time-limit")).toInt(&limitOk);
            if (!limitOk || seconds < 1)
                throw EUsage(QStringLiteral("--driver-time-limit takes a whole number of seconds from 1"));
            settings.DriverTimeLimit = std::chrono::seconds(seconds);
        }
        app::PrintRun printing(outputLabel(document), choice, settings);
        printing.OnBindRow = bind;
        printing.CurrentRow = currentRow;
        printing.Run();
    } else {
        app::ExportSettings settings;
        if (options.isSet(QStringLiteral("pdf"))) {
            const QFileInfo pdf(options.value(QStringLiteral("pdf")));
            settings.Mode = exportMode(options.value(QStringLiteral("mode")), app::ExportMode::AllPagesInOneFile);
            settings.Folder = pdf.absolutePath();
            settings.OneFileName = pdf.absoluteFilePath();
        } else {
            settings.Format = pictureFormat(valueOr(options, QStringLiteral("format"), QStringLiteral("png")));
            settings.Mode = exportMode(options.value(QStringLiteral("mode")), app::ExportMode::PagePerFile);
            settings.Folder = options.value(QStringLiteral("images"));
            bool dpiOk = false;
            settings.Dpi = valueOr(options, QStringLiteral("dpi"), QStringLiteral("300")).toInt(&dpiOk);
            if (!dpiOk)
                throw EUsage(QStringLiteral("--dpi takes a whole number"));
            QDir().mkpath(settings.Folder);
        }
        app::ExportRun exporting(outputLabel(document), choice, settings, &label.table);
        exporting.OnBindRow = bind;
        exporting.CurrentRow = currentRow;
        const app::ExportReport report = exporting.Run();
        failures << report.FailureLines();
        for (const QString& file : report.Written)
            std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
    }
    for (const QString& failure : failures)
        std::fprintf(stderr, "label-output: %s\n", qPrintable(failure));
    return failures.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    tools::WordReasonsInEnglish();
    // A label names its printer, and --print prints there: the system's printers, as in the program.
    platform::printing::SetSystemPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Outputs the labels of a label file as the program does: PDF, pictures or a print job."));
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("label"), QStringLiteral("the label file (.tvx7)"));
    const struct {
        const char* name;
        const char* value;
        const char* description;
    } known[] = {
        {"csv", "TABLE.csv", "a table that replaces the label's; its first line names the columns"},
        {"copies", "N", "copies of a label that is not bound to a table (1)"},
        {"allow-outside-data", nullptr, "read a linked data file that lies outside the label's folder"},
        {"run-query", nullptr, "run the label's stored database query"},
        {"pdf", "OUT.pdf", "write PDF"},
        {"mode", "label|page|all", "one file per label, per sheet, or all sheets in one (PDF: all, pictures: page)"},
        {"images", "DIR", "write pictures into DIR"},
        {"format", "png|jpg|bmp|tif|gif", "the pictures' format (png)"},
        {"dpi", "N", "the pictures' resolution (300)"},
        {"print", "QUEUE", "print to the queue"},
        {"to-file", "OUT.prn", "keep the print job in a file instead of printing it"},
        {"driver-time-limit", "SECONDS", "end the queue's driver when it has not made the print file by then"},
    };
    for (const auto& option : known)
        options.addOption(option.value ? QCommandLineOption(QString::fromLatin1(option.name),
                                                            QString::fromLatin1(option.description),
                                                            QString::fromLatin1(option.value))
                                       : QCommandLineOption(QString::fromLatin1(option.name),
                                                            QString::fromLatin1(option.description)));
    options.process(application);
    try {
        document::RegisterDocumentClasses();
        gallery::RegisterGalleryClasses();
        return run(options);
    } catch (const EUsage& error) {
        std::fprintf(stderr, "label-output: %s\n%s", qPrintable(error.Message()), qPrintable(options.helpText()));
        return 2;
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "label-output: %s\n", qPrintable(error.Message()));
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "label-output: there is not enough memory\n");
        return 1;
    }
}
