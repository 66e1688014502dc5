// The file commands of the main window: New, Open, Save, Save As, Close, the recent documents and
// the label setup, with the save-changes question they share.
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/import/OldLabelImport.h"
#include "App/main/BusyCursor.h"
#include "App/main/LabelFileAccess.h"
#include "App/main/MainWindow.h"
#include "App/main/Ribbon.h"
#include "App/setup/LabelSetupDialog.h"
#include "App/setup/LabelSetupWizard.h"
#include "App/ui/DialogProvider.h"
#include "App/ui/FileChooser.h"
#include "App/view/DocumentEditor.h"
#include "document/Document.h"
#include "platform/files/RegularFile.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/storage/StgStorage.h"
#include "platform/text/Error.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

using document::AppDefines::TDlgMessage;

namespace {

QString OpenFilter()
{
    return QCoreApplication::translate(
        "app", "Torvane 7 File (*.tvx7)|*.tvx7|Previous Version File (*.tvx, *.tvr)|*.tvx;*.tvr|All Files (*.*)|*.*");
}

QString SaveFilter()
{
    return QCoreApplication::translate("app", "Torvane File (*.tvx7)|*.tvx7|All Files (*.*)|*.*");
}

const QString kLabelSuffix = QStringLiteral("tvx7");

}  // namespace

QString TForm_Main::UntitledName()
{
    return QCoreApplication::translate("app", "Untitled");
}

void TForm_Main::SetDocumentTitle(const QString& fileName)
{
    MainRibbon->SetDocumentName(fileName.isEmpty() ? UntitledName() : fileName);
}

void TForm_Main::showWrongFileType(const QString& reason)
{
    const QString message = MessageText(document::AppDefines::pmErr_WrongFileType);
    showError(reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason);
}

void TForm_Main::showOpenFailure(const platform::Error& error)
{
    // A limit that protects memory (more objects than a label holds, a stream that inflates
    // beyond its bound) says what the file is; it is no sign of a file of another type.
    if (error.Kind() == platform::ErrorKind::Resource)
        showError(error.Message());
    else
        showWrongFileType(error.Message());
}

bool TForm_Main::SaveProjectToFile(const QString& fileName)
{
    if (!m_labelFiles)
        throw platform::Error(platform::ErrorKind::Internal, QCoreApplication::translate("app", "Label files cannot be written."));
    m_labelFiles->WriteLabelFile(fileName);
    markSaved();
    return true;
}

bool TForm_Main::OpenProjectFile(const QString& fileName)
{
    if (const QString refusal = platform::ReadRefusal(fileName); !refusal.isEmpty()) {
        showWrongFileType(refusal);
        return false;
    }
    if (!QFileInfo(fileName).isFile() || !platform::IsStorageFile(fileName) || !m_labelFiles) {
        showWrongFileType();
        return false;
    }
    const BusyCursor busy;
    try {
        m_labelFiles->ReadLabelFile(fileName);
    } catch (const platform::Error& error) {
        // The reader left the document and the table as they were.
        showOpenFailure(error);
        return false;
    }
    DocEditor_Design->ViewPageCenter();
    UpdateGraphProperties();
    UpdateEditActionsStates();
    return true;
}

bool TForm_Main::ImportOldLabelFile(const QString& fileName)
{
    if (const QString refusal = platform::ReadRefusal(fileName); !refusal.isEmpty()) {
        showWrongFileType(refusal);
        return false;
    }
    if (!QFileInfo(fileName).isFile()) {
        showWrongFileType();
        return false;
    }
    // The label is read into a document of its own, so that a damaged file leaves the open one.
    auto label = std::make_unique<document::TDocument>();
    TDataSetting setting = DataSources->DataSetting();
    platform::printing::SystemPrinter& printer = platform::printing::Printer();
    OldLabelContext context;
    context.Printers = &printer.Catalogue();
    context.Dialogs = &m_dialogs;
    QString labelPrinter;
    try {
        const BusyCursor busy;
        LoadOldLabelFile(*label, *DataGrid, setting, fileName, context, &labelPrinter);
    } catch (const platform::Error& error) {
        showOpenFailure(error);
        return false;
    }
    // The label's bar widths were taken from its printer's dots: it prints there.
    if (!labelPrinter.isEmpty())
        printer.SelectPrinter(labelPrinter);
    // The table now holds the imported label's data, so its source goes with it.
    DataSources->CloseDatabase();
    DataSources->SetDataSetting(setting);
    DocEditor_Design->ClearUndo();
    DocEditor_Design->SetDocument(std::move(label));
    DocEditor_Design->UpdateAll();
    DocEditor_Design->ViewPageCenter();
    SetScale(1.0F);
    UpdateGraphProperties();
    UpdateEditActionsStates();
    // An imported label is a new document: it is saved as a label file of this version.
    m_state.CurrentFileName.clear();
    markUnsaved();
    SetDocumentTitle({});
    return true;
}

bool TForm_Main::openLabel(const QString& name)
{
    if (IsOldLabelFile(name))
        return ImportOldLabelFile(name);
    // The label is known by its whole path: the recent files are offered from any folder.
    const QString fileName = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    if (!OpenProjectFile(fileName))
        return false;
    m_state.CurrentFileName = fileName;
    markSaved();
    SetDocumentTitle(fileName);
    return true;
}

void TForm_Main::markSaved()
{
    DocEditor_Design->MarkSaved();
    DataGrid->MarkSaved();
    m_state.ForgetOtherChanges();
}

void TForm_Main::markUnsaved()
{
    DocEditor_Design->ForgetSaved();
}

void TForm_Main::OpenCommandLineFile(const QString& fileName)
{
    openLabel(fileName);
}

bool TForm_Main::saveTo(const QString& name)
{
    const QString fileName = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    const BusyCursor busy;
    try {
        SaveProjectToFile(fileName);
    } catch (const platform::Error& error) {
        showError(error.Message());
        return false;
    }
    m_state.CurrentFileName = fileName;
    SetDocumentTitle(fileName);
    return true;
}

std::optional<QString> TForm_Main::chooseSaveName()
{
    return m_files.SaveFileName(SaveFilter(), kLabelSuffix);
}

bool TForm_Main::AskSaveChanges()
{
    if (outputBusy())
        return false;
    // The change just made may not be measured yet.
    DocEditor_Design->UpdateModified();
    if (!m_state.DocumentModified())
        return true;
    const MessageButton answer =
        m_dialogs.ShowMessage(MessageKind::Information, MessageText(document::AppDefines::pmInfo_SaveChanges),
                              MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    if (answer == MessageButton::Cancel)
        return false;
    if (answer == MessageButton::No)
        return true;
    // A save that was cancelled or failed stops the command: nothing is discarded unasked.
    Act_FileSaveExecute();
    return !m_state.DocumentModified();
}

void TForm_Main::Act_FileSaveExecute()
{
    if (!m_state.CurrentFileName.isEmpty() && QFileInfo(m_state.CurrentFileName).isFile()) {
        saveTo(m_state.CurrentFileName);
        return;
    }
    if (const std::optional<QString> fileName = chooseSaveName())
        saveTo(*fileName);
}

void TForm_Main::Act_FileSaveAsExecute()
{
    if (const std::optional<QString> fileName = chooseSaveName())
        saveTo(*fileName);
}

void TForm_Main::resetDocumentState()
{
    m_state.CurrentFileName.clear();
    markUnsaved();
    SetDocumentTitle({});
    DataSources->ResetForNewDocument();
}

void TForm_Main::Act_FileNewExecute()
{
    if (!AskSaveChanges())
        return;
    const QString unitLabel = PropertyCaption(document::proUnitName);
    const QString unitName = GetTranslatedUnitName();
    const document::TPageOptions& current = *DocEditor_Design->Document()->PageOptions();
    SheetSetupForm* form = nullptr;
    bool confirmed = false;
    if (m_state.NewDocMode == 1) {
        form = Form_LabelSetup;
        if (!form->windowTitle().contains(QLatin1Char('(')))
            Form_LabelSetup->SetUnitCaption(unitLabel, unitName);
        Form_LabelSetup->SetPageOptions(current, true);
        form->PageOptions()->SetModified(false);
        confirmed = m_dialogs.ShowModal(*form) == QDialog::Accepted;
    } else {
        form = Form_LabSetupWizard;
        if (!form->windowTitle().contains(QLatin1Char('(')))
            form->setWindowTitle(QStringLiteral("%1 (%2: %3)").arg(form->windowTitle(), unitLabel, unitName));
        confirmed = Form_LabSetupWizard->SetUpNewLayout(current);
    }
    if (confirmed) {
        DocEditor_Design->NewDocument(form->PageOptions());
        DocEditor_Design->UpdateAll();
        DocEditor_Design->ViewPageCenter();
        SetScale(1.0F);
        UpdateGraphProperties();
        UpdateEditActionsStates();
    }
    resetDocumentState();
}

void TForm_Main::Act_FileOpenExecute()
{
    if (!AskSaveChanges())
        return;
    const std::optional<QString> fileName = m_files.OpenFileName(OpenFilter(), kLabelSuffix);
    if (fileName)
        openLabel(*fileName);
}

void TForm_Main::Act_CloseExecute()
{
    if (!AskSaveChanges())
        return;
    DocEditor_Design->NewDocument();
    resetDocumentState();
    UpdateGraphProperties();
    UpdateEditActionsStates();
}

void TForm_Main::MainRibbonRecentItemClick(const QString& fileName, int)
{
    if (fileName == m_state.CurrentFileName)
        return;
    if (!AskSaveChanges())
        return;
    if (!QFileInfo::exists(fileName)) {
        showError(MessageText(document::AppDefines::pmErr_NoFile));
        return;
    }
    openLabel(fileName);
}

void TForm_Main::Act_SetupExecute()
{
    document::TDocument* document = DocEditor_Design->Document();
    if (!Form_LabelSetup->EditLayout(*document->PageOptions(), PropertyCaption(document::proUnitName),
                                     GetTranslatedUnitName()))
        return;
    DocEditor_Design->SaveUndo();
    document->PageOptions()->Assign(*Form_LabelSetup->PageOptions());
    DocEditor_Design->UpdateAll();
    DocEditor_Design->ViewPageCenter();
    UpdateGraphProperties();
}

}  // namespace app
