#pragma once

class QDialog;
class QWidget;

namespace app {

// The window a dialog or message box that is about to open belongs to: the modal window in front
// (a form asking its own question), else `fallback`, else the program's main window. A box
// without an owner can open behind the window it is about; one with an owner stays in front of it.
QWidget* DialogOwner(QWidget* fallback = nullptr);

// Runs `dialog` modally in front of its owner (DialogOwner when it has no parent of its own) and
// gives it back to its parent afterwards, so that a dialog made once outlives every owner.
int ExecOwned(QDialog& dialog, QWidget* fallback = nullptr);

}  // namespace app
