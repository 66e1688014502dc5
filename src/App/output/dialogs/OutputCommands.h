#pragma once

#include "App/output/OutputChoice.h"
#include "App/output/SheetRun.h"
#include "document/AppDefines.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace app {

class DialogProvider;
class TAppState;
class TDataGrid;
class TDocumentViewer;
class TForm_ExportToFile;
class TForm_Output;
class TForm_Preview;

// What the output commands take from the main window.
struct OutputContext {
    TDocumentViewer* View = nullptr;  // the design view, which paints the label
    TDataGrid* Grid = nullptr;        // the data table and its quantity column
    TAppState* State = nullptr;
    DialogProvider* Dialogs = nullptr;
    // Binds the label's data objects to a data row; unset: the data binding of the table.
    std::function<void(int row)> BindRow;
    // What a row would give the label's data objects that they cannot show, without binding it;
    // unset: the data binding's check against the table.
    SheetRun::CheckRow CheckRow;
    // The data table's current data row (1 = first); 0 or less for none.
    std::function<int()> CurrentRow;
    // Whether the label holds objects bound to data-table columns; unset: asked of the label.
    std::function<bool()> HasDataFromGrid;
    std::function<void()> RunSetup;
    std::function<void()> RunHelp;
    // Opens a folder in the desktop's file manager; false when nothing could open it.
    std::function<bool(const QString& folder)> OpenFolder;
    // The user's documents folder, where exports go first.
    QString DocumentsFolder;
    // A message in the interface language; unset: English.
    std::function<QString(document::AppDefines::TDlgMessage)> MessageText;
};

// The Print, Preview and Export commands with their dialogs, made once and kept so that the
// dialogs remember their values. While a run goes on Busy() is true: the main window must not
// close, open or replace the document then.
class OutputCommands : public QObject {
    Q_OBJECT
public:
    OutputCommands(OutputContext context, QWidget* window);
    ~OutputCommands() override;

    void Print();
    void Preview();
    void Export();
    bool Busy() const { return m_busy; }

    TForm_Output& OutputDialog() const { return *m_output; }
    TForm_Preview& PreviewForm() const { return *m_preview; }
    TForm_ExportToFile& ExportDialog() const { return *m_export; }

Q_SIGNALS:
    void BusyChanged(bool busy);
    // A print or the preview's print made another printer the label's.
    void LabelPrinterChanged();

private:
    class BusyScope;

    void prepareOutputDialog(bool print);
    // Prepares and shows the output dialog and runs Label Setup or Help when they closed it;
    // returns how it closed.
    int showOutputDialog(bool print);
    // Makes the printer chosen in the output dialog the layout's; false when none is chosen.
    bool takeChosenPrinter();
    // The labels the output dialog's choice asks for.
    std::optional<OutputChoice> chosenLabels();
    // The label of the design view, its outline one pixel of the view wide.
    OutputLabel label() const;
    // A run of the labels bound to the table as the main window binds them.
    SheetRun makeRun(const OutputChoice& choice, const SheetRunSettings& settings) const;
    // The labels the output dialog asks for; nothing (after a message) when they cannot be had.
    std::optional<OutputChoice> outputChoice(bool copies, int quantity, bool range, int from, int to);
    // The check before a run: false when labels cannot show their data and the user stops.
    // Asks whether to go on when labels of the choice cannot show their data; a print (`bound`)
    // binds its rows for the check, since it cannot take back what it sent.
    bool checkLabels(const OutputChoice& choice, bool bound = false);
    // The output dialog's Setup button: the printer setup dialog on the chosen printer.
    void setupPrinter();
    // Prints on the printer chosen in the output dialog, or into its file.
    void printChosen(const OutputChoice& choice, bool toFile);
    void showFailure(const QString& what, const QString& why) const;
    // The folder of the files just written, in the file manager, or where they are when none opens it.
    void openFolder(const QString& folder) const;
    QString message(document::AppDefines::TDlgMessage message) const;

    OutputContext m_context;
    std::unique_ptr<TForm_Output> m_output;
    std::unique_ptr<TForm_Preview> m_preview;
    std::unique_ptr<TForm_ExportToFile> m_export;
    bool m_busy = false;
};

}  // namespace app
