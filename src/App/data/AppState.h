#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace app {

// The program-wide state that the main window keeps and every command reads: the current file,
// whether the document has unsaved changes, whether an output run is painting labels, and the
// settings the Options dialog edits. One object, handed to whoever needs it, in place of globals.
// (The quantity column belongs to the data table, TDataGrid, which keeps it in step with its columns.)
class TAppState : public QObject {
    Q_OBJECT
public:
    explicit TAppState(QObject* parent = nullptr) : QObject(parent) {}

    QString CurrentFileName;
    bool OutputInProgress = false;
    // 0: the New command opens the label setup wizard; 1: the label setup dialog.
    std::uint8_t NewDocMode = 0;
    bool ShowSplash = true;
    std::uint8_t RecentFileCount = 10;
    // Print position adjustment in millimetres, to the right and downwards.
    float AdjustPrinterX = 0.0F;
    float AdjustPrinterY = 0.0F;
    // Seconds a printer's driver may work on a print file before the print ends without it;
    // unset: the printing's own limit.
    std::optional<int> PrintFileTimeLimit;
    // Seconds a database connection may take to be made; unset: the connection's own limit.
    std::optional<int> DatabaseConnectTimeLimit;

    // Whether the label differs from its file, by any road: its design (as the editor's undo
    // history measures it from the saved point), its data table (as the table measures it) or a
    // change that no history holds (the data source, the printer chosen for the label). The main
    // window feeds the parts; nothing sets the whole.
    bool DocumentModified() const { return m_designModified || m_tableModified || m_otherChanges; }
    void SetDesignModified(bool modified);
    void SetTableModified(bool modified);
    // A change that no undo history holds: the label counts as changed until it is saved.
    void MarkModified();
    // Saved or opened: the changes no history holds are in the file.
    void ForgetOtherChanges();

Q_SIGNALS:
    void DocumentModifiedChanged(bool modified);

private:
    // Sets one part and tells when the whole changes.
    void setPart(bool& part, bool value);

    bool m_designModified = false;
    bool m_tableModified = false;
    bool m_otherChanges = false;
};

}  // namespace app
