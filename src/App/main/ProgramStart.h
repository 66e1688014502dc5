#pragma once

#include "App/main/AboutForm.h"
#include "App/main/LabelFileAccess.h"
#include "App/main/MainWindow.h"
#include "App/ui/ProgramApplication.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace app {

// The program after its start: the About form (the splash while starting) and the main window,
// with what reads and writes label files for it; while it lives, an error that escapes an event
// is shown by the dialogs of its services.
struct StartedProgram {
    std::unique_ptr<ErrorDialogs> Errors;
    std::unique_ptr<TForm_About> About;
    std::unique_ptr<TForm_Main> Main;
    std::unique_ptr<LabelFileAccess> LabelFiles;
};

using LabelFileAccessFactory = std::function<std::unique_ptr<LabelFileAccess>(TForm_Main&)>;

// The start in its fixed order: the class registry, the About form (shown as the splash when the
// settings allow), the main window and its dialogs, the settings, then the label file named by
// the first argument. A file that cannot be opened is reported and the program starts untitled.
// From the start on, an error that escapes an event is shown as an internal error by the dialogs
// of the services, and the program goes on.
StartedProgram StartProgram(const MainWindowServices& services, const LabelFileAccessFactory& labelFiles,
                            const QStringList& arguments);

}  // namespace app
