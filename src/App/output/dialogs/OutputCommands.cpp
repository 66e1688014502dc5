#include "App/output/dialogs/OutputCommands.h"

#include "App/data/AppState.h"
#include "App/data/DataBinding.h"
#include "App/data/DataGrid.h"
#include "App/output/dialogs/ExportDialog.h"
#include "App/output/dialogs/OutputDialog.h"
#include "App/output/dialogs/PreviewWindow.h"
#include "App/output/printing/PrintRun.h"
#include "App/ui/DialogProvider.h"
#include "App/ui/RunProgress.h"
#include "App/view/DocumentViewer.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/PrinterSetup.h"
#include "platform/text/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace app {

namespace {

// How many rows a message names before it only counts the rest.
constexpr int kListedRows = 10;

// The data binding of the table for what the main window leaves unset.
OutputContext withDataBinding(OutputContext context)
{
    TDocumentViewer* view = context.View;
    TDataGrid* grid = context.Grid;
    if (!context.BindRow)
        context.BindRow = [view, grid](int row) {
            if (view->Document() != nullptr)
                UpdateDataGraphs(*view->Document(), grid->Table(), row);
        };
    if (!context.CheckRow)
        context.CheckRow = [view, grid](int row) {
            return view->Document() != nullptr ? CheckRowValues(*view->Document(), grid->Table(), row)
                                               : std::vector<BindingProblem>();
        };
    if (!context.HasDataFromGrid)
        context.HasDataFromGrid = [view] { return view->Document() != nullptr && HasDataFromGrid(*view->Document()); };
    return context;
}

}  // namespace

class OutputCommands::BusyScope {
public:
    explicit BusyScope(OutputCommands& commands) : m_commands(commands)
    {
        m_commands.m_busy = true;
        Q_EMIT m_commands.BusyChanged(true);
    }
    ~BusyScope()
    {
        m_commands.m_busy = false;
        Q_EMIT m_commands.BusyChanged(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    OutputCommands& m_commands;
};

OutputCommands::OutputCommands(OutputContext context, QWidget* window)
    : QObject(window), m_context(withDataBinding(std::move(context))),
      m_output(std::make_unique<TForm_Output>(*m_context.Dialogs, window)),
      m_preview(std::make_unique<TForm_Preview>(window)),
      m_export(std::make_unique<TForm_ExportToFile>(*m_context.Dialogs, window))
{
    m_output->OnPrinterSetup = [this] { setupPrinter(); };
    m_export->MessageText = [this](document::AppDefines::TDlgMessage text) { return message(text); };
    m_export->OnOpenFolder = [this](const QString& folder) { openFolder(folder); };
    m_export->OnExport = [this](const ExportSettings& settings, const SheetRun::Step& step) {
        const BusyScope busy(*this);
        ExportReport report;
        const std::optional<OutputChoice> choice =
            outputChoice(m_export->RBtn_DupeCopies->isChecked(), m_export->SEdit_Quantity->value(),
                         m_export->RBtn_RowRange->isChecked(), m_export->SEdit_From->value(), m_export->SEdit_To->value());
        if (!choice) {
            report.Stopped = true;
            return report;
        }
        ExportRun run(label(), *choice, settings, &m_context.Grid->Table());
        // Settings that cannot give a file are refused before the labels are checked.
        if (const QString problem = run.Problem(); !problem.isEmpty()) {
            report.Refused = problem;
            return report;
        }
        if (!checkLabels(*choice)) {
            report.Stopped = true;
            return report;
        }
        m_export->SetLabelCount(choice->Count());
        run.OnBindRow = m_context.BindRow;
        run.CurrentRow = m_context.CurrentRow ? m_context.CurrentRow() : 0;
        run.OnStep = step;
        run.State = m_context.State;
        return run.Run();
    };
}

OutputCommands::~OutputCommands() = default;

// The setup dialog works on the program's printer: what it chose stays in that printer's settings
// for the next job, and the output dialog shows the printer and copy count it chose, which the
// print takes from there. Paper and orientation come from the label's layout when the job starts.
void OutputCommands::setupPrinter()
{
    platform::printing::SystemPrinter& printer = platform::printing::Printer();
    printer.SetPrinterIndex(m_output->CBox_Printers->currentIndex());
    QPrinter setup;
    platform::printing::ConfigurePrinter(printer, setup);
    setup.setCopyCount(m_output->SEdit_Copies->value());
    if (!m_context.Dialogs->SetupPrinter(setup))
        return;
    platform::printing::TakePrinterSettings(printer, setup);
    m_output->CBox_Printers->setCurrentIndex(printer.PrinterIndex());
    m_output->SEdit_Copies->setValue(printer.Settings().Copies);
}

void OutputCommands::showFailure(const QString& what, const QString& why) const
{
    m_context.Dialogs->ShowMessage(MessageKind::Error, QStringLiteral("%1\n%2").arg(what, why));
}

void OutputCommands::openFolder(const QString& folder) const
{
    if (m_context.OpenFolder && !m_context.OpenFolder(folder))
        m_context.Dialogs->ShowMessage(
            MessageKind::Warning,
            QCoreApplication::translate("app", "No file manager is set up on this computer to open the folder. The files are in:\n%1")
                .arg(QDir::toNativeSeparators(folder)));
}

void OutputCommands::prepareOutputDialog(bool print)
{
    const document::TPageOptions& layout = *m_context.View->Document()->PageOptions();
    const bool hasData = m_context.HasDataFromGrid && m_context.HasDataFromGrid();
    m_output->Prepare(print, hasData, m_context.Grid->RowCount() - 1, layout.Rows() * layout.Cols(),
                      platform::printing::Printer().Printers(), layout.CurPrinterName());
}

int OutputCommands::showOutputDialog(bool print)
{
    prepareOutputDialog(print);
    const int result = m_context.Dialogs->ShowModal(*m_output);
    if (result == TForm_Output::SetupChosen && m_context.RunSetup)
        m_context.RunSetup();
    else if (result == TForm_Output::HelpChosen && m_context.RunHelp)
        m_context.RunHelp();
    return result;
}

bool OutputCommands::takeChosenPrinter()
{
    const QString printer = m_output->CBox_Printers->currentText().trimmed();
    if (m_output->CBox_Printers->currentIndex() < 0 || printer.isEmpty())
        return false;
    document::TPageOptions& layout = *m_context.View->Document()->PageOptions();
    if (layout.CurPrinterName() != printer) {
        layout.SetCurPrinterName(printer);
        if (m_context.State)
            m_context.State->MarkModified();
        Q_EMIT LabelPrinterChanged();
    }
    return true;
}

std::optional<OutputChoice> OutputCommands::chosenLabels()
{
    return outputChoice(m_output->RBtn_DupeCopies->isChecked(), m_output->SEdit_Quantity->value(),
                        m_output->RBtn_RowRange->isChecked(), m_output->SEdit_From->value(), m_output->SEdit_To->value());
}

OutputLabel OutputCommands::label() const
{
    return {*m_context.View->Document(), m_context.View->GetRealValue(1)};
}

SheetRun OutputCommands::makeRun(const OutputChoice& choice, const SheetRunSettings& settings) const
{
    SheetRun run(label(), choice, settings);
    run.OnBindRow = m_context.BindRow;
    run.OnCheckRow = m_context.CheckRow;
    run.CurrentRow = m_context.CurrentRow ? m_context.CurrentRow() : 0;
    run.State = m_context.State;
    return run;
}

std::optional<OutputChoice> OutputCommands::outputChoice(bool copies, int quantity, bool range, int from, int to)
{
    if (copies)
        return OutputChoice::Copies(quantity);
    const DataTable& table = m_context.Grid->Table();
    if (range) {
        if (const QString problem = RowRangeProblem(from, to, table.RowCount() - 1); !problem.isEmpty()) {
            m_context.Dialogs->ShowMessage(MessageKind::Error, problem);
            return std::nullopt;
        }
    } else {
        from = to = -1;
    }
    try {
        return OutputChoice::Rows(GetQtyCtrlRows(table, m_context.Grid->QuantityColumn(), from, to));
    } catch (const platform::Error& error) {
        m_context.Dialogs->ShowMessage(MessageKind::Error, error.Message());
        return std::nullopt;
    }
}

bool OutputCommands::checkLabels(const OutputChoice& choice, bool bound)
{
    SheetRun run = makeRun(choice, {});
    const QList<LabelProblem> problems = bound ? run.CheckBoundLabels() : run.CheckLabels();
    const std::vector<BindingProblem> unbound = FindUnboundColumns(*m_context.View->Document(), m_context.Grid->Table());
    if (problems.isEmpty() && (choice.IsCopies() || unbound.empty()))
        return true;
    QStringList lines;
    if (!choice.IsCopies() && !unbound.empty())
        lines << BindingProblemsText(unbound);
    for (int i = 0; i < problems.size() && i < kListedRows; ++i)
        lines << QCoreApplication::translate("app", "Row %1: %2").arg(problems[i].Row).arg(problems[i].Messages.join(QStringLiteral("; ")));
    if (problems.size() > kListedRows)
        lines << QCoreApplication::translate("app", "... and %1 more rows.").arg(problems.size() - kListedRows);
    const QString text =
        problems.isEmpty()
            ? QCoreApplication::translate("app", "Some labels cannot show their data as designed:\n%1\n\n"
                                                 "Cancel to correct the data, or OK to output them as they are.")
                  .arg(lines.join(u'\n'))
            : QCoreApplication::translate("app", "%1 of the labels cannot show their data as designed:\n%2\n\n"
                                                 "Cancel to correct the data, or OK to output them as they are.")
                  .arg(problems.size())
                  .arg(lines.join(u'\n'));
    return m_context.Dialogs->AskToGoOn(text) == MessageButton::Ok;
}

void OutputCommands::printChosen(const OutputChoice& choice, bool toFile)
{
    PrintSettings settings;
    settings.Start = m_output->SEdit_Start->value() - 1;
    settings.Copies = m_output->SEdit_Copies->value();
    settings.AdjustX = m_context.State ? m_context.State->AdjustPrinterX : 0;
    settings.AdjustY = m_context.State ? m_context.State->AdjustPrinterY : 0;
    if (toFile)
        settings.ToFile = m_output->Edt_Filename->text().trimmed();
    if (m_context.State && m_context.State->PrintFileTimeLimit)
        settings.DriverTimeLimit = std::chrono::seconds(*m_context.State->PrintFileTimeLimit);
    PrintRun run(label(), choice, settings);
    run.OnBindRow = m_context.BindRow;
    run.CurrentRow = m_context.CurrentRow ? m_context.CurrentRow() : 0;
    run.State = m_context.State;
    std::optional<QString> failure;
    bool stopped = false;
    {
        // The progress window closes before anything is asked: a question never waits behind it.
        // The run stops with the output dialog's own Cancel caption, in the interface language.
        RunProgress progress(m_context.View->window(), m_output->Btn_Print->text().remove(u'&') + QStringLiteral("..."),
                             m_output->Btn_Cancel->text().remove(u'&'), choice.Count());
        run.OnStep = [&progress](std::int64_t label) { return progress.Step(label); };
        // While the printer's driver makes the print file, the bar only shows that work goes on.
        run.OnWait = [&progress] {
            progress.SetCount(0);
            return progress.Step(0);
        };
        try {
            stopped = run.Run().Stopped;
        } catch (const platform::Error& error) {
            failure = error.Message();
        }
    }
    if (stopped) {
        if (toFile)
            m_context.Dialogs->ShowMessage(
                MessageKind::Information,
                QCoreApplication::translate("app", "The print was stopped; the print file %1 was not written.").arg(settings.ToFile));
        return;
    }
    if (failure) {
        showFailure(toFile ? QCoreApplication::translate("app", "The print file %1 could not be written.").arg(settings.ToFile)
                           : QCoreApplication::translate("app", "The labels could not be printed."),
                    *failure);
        return;
    }
    if (toFile &&
        m_context.Dialogs->ShowMessage(MessageKind::Information, message(document::AppDefines::pmInfo_OpenExportFolder),
                                       MessageButton::Yes | MessageButton::No) == MessageButton::Yes)
        openFolder(QFileInfo(settings.ToFile).absolutePath());
}

QString OutputCommands::message(document::AppDefines::TDlgMessage text) const
{
    return m_context.MessageText ? m_context.MessageText(text) : document::AppDefines::EnglishMessageText(text);
}

void OutputCommands::Print()
{
    if (m_busy)
        return;
    const BusyScope busy(*this);
    if (platform::printing::Printer().Printers().isEmpty()) {
        m_context.Dialogs->ShowMessage(MessageKind::Information, message(document::AppDefines::pmInfo_NoPrinter));
        return;
    }
    if (showOutputDialog(true) != TForm_Output::PrintChosen || !takeChosenPrinter())
        return;
    const std::optional<OutputChoice> choice = chosenLabels();
    if (!choice || !checkLabels(*choice, true))
        return;
    printChosen(*choice, m_output->CKBox_PrintToFile->isChecked());
}

void OutputCommands::Preview()
{
    if (m_busy)
        return;
    const BusyScope busy(*this);
    if (showOutputDialog(false) != TForm_Output::PreviewChosen)
        return;
    const std::optional<OutputChoice> choice = chosenLabels();
    if (!choice || !checkLabels(*choice))
        return;

    const document::TPageOptions& layout = *m_context.View->Document()->PageOptions();
    SheetRunSettings settings;
    settings.Start = m_output->SEdit_Start->value() - 1;
    settings.CropMarks = true;
    if (m_context.State)
        settings.LabelOffset =
            AdjustmentOffset(layout.UnitType(), m_context.State->AdjustPrinterX, m_context.State->AdjustPrinterY);
    m_preview->Start(
        [this, labels = *choice, settings](std::int64_t number, QPicture& sheet) {
            SheetRun run = makeRun(labels, settings);
            try {
                return RecordPreviewSheet(run, number, sheet);
            } catch (const platform::Error& error) {
                showFailure(QCoreApplication::translate("app", "The sheet %1 could not be shown.").arg(number), error.Message());
                return run.Plan().Sheets();
            }
        },
        TForm_Preview::PaperPixels(layout));
    if (m_context.Dialogs->ShowModal(*m_preview) != QDialog::Accepted)
        return;
    if (platform::printing::Printer().Printers().isEmpty() || !takeChosenPrinter())
        return;
    printChosen(*choice, false);
}

void OutputCommands::Export()
{
    if (m_busy)
        return;
    const DataTable& table = m_context.Grid->Table();
    m_export->Prepare(table.RowCount() > 0 ? table.Row(0) : QStringList(), table.RowCount() - 1,
                      m_context.HasDataFromGrid && m_context.HasDataFromGrid(), m_context.DocumentsFolder);
    m_context.Dialogs->ShowModal(*m_export);
}

}  // namespace app
