#pragma once

#include "App/output/ExportRun.h"
#include "document/AppDefines.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace app {

class DialogProvider;

// The export dialog: format, resolution, one file per label or per sheet or all sheets in one
// PDF, the folder, the name column, and what to export. The run happens in the dialog with a
// progress bar; its button turns into Stop, and the window stays responsive.
class TForm_ExportToFile : public QDialog {
    Q_OBJECT
public:
    TForm_ExportToFile(DialogProvider& dialogs, QWidget* parent = nullptr);

    // Prepares the dialog for an opening: the folder (the documents folder when empty), the name
    // column's items (the header row), the bounds of the row range.
    void Prepare(const QStringList& headerRow, int lastDataRow, bool hasDataFromGrid, const QString& documentsFolder);
    void UpdateComponents();

    ExportSettings Settings() const;
    // The progress bar runs over this many labels.
    void SetLabelCount(std::int64_t count);
    bool Running() const { return m_running; }

    // Runs an export of the settings; the owner makes the label list and binds the rows. Returns
    // what was written and what failed.
    std::function<ExportReport(const ExportSettings& settings, const SheetRun::Step& step)> OnExport;
    // Opens the folder in the desktop's file manager.
    std::function<void(const QString& folder)> OnOpenFolder;
    // A message in the interface language; unset: English.
    std::function<QString(document::AppDefines::TDlgMessage)> MessageText;

    QComboBox* CBox_Format;
    QLabel* Lab_ExportDPI;
    QSpinBox* SEdt_ExportDPI;
    QRadioButton* RBtn_1Label1File;
    QRadioButton* RBtn_1Page1File;
    QRadioButton* RBtn_AllPage1File;
    QLineEdit* Edt_Path;
    QToolButton* Btn_Path;
    QLabel* Lab_Name;
    QComboBox* CBox_Name;
    QLabel* Lab_ExtName;
    QRadioButton* RBtn_DupeCopies;
    QSpinBox* SEdit_Quantity;
    QRadioButton* RBtn_RowRange;
    QSpinBox* SEdit_From;
    QSpinBox* SEdit_To;
    QRadioButton* RBtn_AllRows;
    QProgressBar* PBar_Progress;
    QPushButton* Btn_Do;
    QPushButton* Btn_Cancel;

    bool Bol_HasDataFromGrid = false;

protected:
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    // The format names in the current language, the chosen format kept.
    void fillFormatNames();
    void Btn_DoClick();
    void DoExport();
    void setControlsEnabled(bool enabled);
    // Back at rest after a run: the controls enabled, the button's caption `doCaption` again.
    void endRun(const QString& doCaption);
    QString message(document::AppDefines::TDlgMessage text) const;

    DialogProvider& m_dialogs;
    bool m_running = false;
    bool m_stop = false;
    bool m_closeAfterRun = false;
};

}  // namespace app
