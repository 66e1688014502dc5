#pragma once

#include "document/PageOptions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace document {

// One paper a printer offers, sizes in millimetres (upright).
struct TPaperInfo {
    bool Customize = false;
    int PaperType = 0;
    QString PaperName;
    TPageOptions::TPrinterOrientation Orientation = TPageOptions::poPortrait;
    double Height = 0;
    double Width = 0;
};

// The category and name that stand for the layout as it is.
inline const QString CustomTemplateCategory = QStringLiteral("Custom");

// The user's template file: Custom.tmplt in the program's Templates folder.
QString CustomTemplateFileName();

// "Custom" followed by the sections of the built-in catalogue in file order.
void GetTemplateCategories(QStringList& list);
// The template names of a category in file order; for "Custom", "Custom" followed by the user's
// templates (nothing when the user has no template file). A blank category changes nothing.
// platform::Error when the user's template file is there but cannot be read (a folder, a FIFO).
void GetTemplateNames(const QString& category, QStringList& list);
bool CustomTemplateExists(const QString& name);
// Writes the layout as the user's template of that name, replacing one of the same name. A blank
// name or "Custom" does nothing; a name the template file cannot hold ("=", a leading ";" or "[",
// a line break) is refused with an error.
void SaveCustomTemplate(const QString& name, const TPageOptions* pageOptions);
void DeleteCustomTemplate(const QString& name);
// Loads a template's record into the layout through its writers; the paper's name and code come
// from the layout's printer when it has a paper of that size, from the standard papers when the
// system has no printer (code 0 when none has it). A record that is short or damaged, or whose grid
// its paper cannot hold, raises an error and leaves the layout as it was.
void ApplyTemplate(TPageOptions* pageOptions, const QString& category, const QString& name);

// Replaces the list by the papers of the printer at that index of the system's printer list; an
// index outside the list leaves it as it was.
void GetPrinterPapers(QList<TPaperInfo>& list, int printerIndex);
// The first paper of that size in either orientation (sizes rounded to 0.1 mm), or -1.
int FindPaperBySize(const QList<TPaperInfo>& list, double widthMM, double heightMM);

}  // namespace document
