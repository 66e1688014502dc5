#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace app {

class DialogProvider;

// The multi-line input box of memo rows: a text that can be loaded from and saved to a text
// file, cleared, and taken (OK) or left (Cancel).
class TDlg_Input : public QDialog {
    Q_OBJECT
public:
    explicit TDlg_Input(DialogProvider& dialogs, QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return FMemo; }
    // Reads the memo from a UTF-8 text file; false (memo unchanged) when it cannot be read.
    bool LoadFromFile(const QString& fileName);
    // Writes the memo to a text file in UTF-8; raises platform::Error when it cannot.
    void SaveToFile(const QString& fileName) const;

private:
    void Load();
    void Save();

    DialogProvider& FDialogs;
    QPlainTextEdit* FMemo;
};

}  // namespace app
