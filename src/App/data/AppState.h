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

    bool DocumentModified() const { return m_documentModified; }
    void SetDocumentModified(bool modified);
    // Connected to every change signal of the data table and the document.
    void MarkModified() { SetDocumentModified(true); }

Q_SIGNALS:
    void DocumentModifiedChanged(bool modified);

private:
    bool m_documentModified = false;
};

}  // namespace app
