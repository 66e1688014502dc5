#pragma once

#include <QLocale>

class QFileDialog;

namespace app {

// The locale of the interface language, which Qt's file dialogs follow: their month and day names
// and the order of a date's parts, whatever the system's locale. The program sets it whenever the
// language changes; until then it is the system's.
void SetFileDialogLocale(const QLocale& locale);

// Readies one of Qt's file dialogs for the interface language: the dialog takes its locale, and
// the files' dates in its lists are written in it (Qt writes them in the system's locale).
void PrepareFileDialog(QFileDialog& dialog);

}  // namespace app
