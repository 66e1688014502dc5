#pragma once

#include "App/data/DatabaseWorker.h"
#include "App/data/ImportProgress.h"
#include "App/data/Sequence.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// The questions and choosers of the data table's commands. The program shows windows
// (WidgetDataDialogs); tests answer from a script, so nothing waits on a modal dialog.
class TDataDialogs {
public:
    virtual ~TDataDialogs() = default;

    // The sheet or table chooser, the first name preselected; nullopt when cancelled.
    virtual std::optional<QString> ChooseSheetOrTable(const QStringList& names) = 0;
    // "Do you want to keep current columns header?" before a text file is imported.
    virtual bool AskKeepColumnHeaders() = 0;
    // The sequence dialog, showing the values of its last use; nullopt when cancelled.
    virtual std::optional<TSequenceSettings> AskSequence() = 0;
    // The password of a database connection that needs one; nullopt when cancelled.
    virtual std::optional<QString> AskPassword(const QString& connection) = 0;
    // Whether the query stored in a label file that is being opened may run now; declining
    // opens the label with an empty table that keeps the query.
    virtual bool AskRunStoredQuery(const QString& connection, const QString& sql) = 0;
    // Whether a label that is being opened may read its linked data file, which lies outside the
    // label's folder (pmConf_ReadOutsideFile, naming the file).
    virtual bool AskReadOutsideFile(const QString& fileName) = 0;
    // The progress of reading a data file, with a Stop button, while the step is kept; it shows
    // only when the import takes a while.
    virtual ImportStep ImportProgress(const QString& fileName) = 0;
    // The wait for a database (connect and query), with a Stop button (DatabaseWait); it shows
    // only when the wait takes a while. Without windows there is no progress and no stop.
    virtual DatabaseWait DatabaseProgress() { return {}; }
    // A failure message in a plain message box.
    virtual void ShowError(const QString& message) = 0;
};

}  // namespace app
