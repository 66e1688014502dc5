// Torvane 7: the program entry.
#include "App/data/AppSettings.h"
#include "App/data/DatabaseWorker.h"
#include "App/data/widgets/WidgetDataDialogs.h"
#include "App/main/ProgramStart.h"
#include "App/ui/FileChooser.h"
#include "App/ui/ProgramApplication.h"
#include "App/ui/WidgetDialogProvider.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"
#include "platform/settings/SettingsStore.h"

#include <chrono>
#include <cstdlib>

int main(int argc, char* argv[])
{
    app::ProgramApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvane 7"));
    QApplication::setApplicationDisplayName(QStringLiteral("Torvane 7"));
    platform::printing::SetSystemPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());

    app::WidgetDialogProvider dialogs(nullptr);
    app::WidgetFileChooser files(nullptr);
    app::WidgetDataDialogs dataDialogs(nullptr);
    platform::SettingsStore settings(app::SettingsFilePath());
    const app::MainWindowServices services{dialogs, files, dataDialogs, settings};

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    app::StartedProgram program = app::StartProgram(services, {}, arguments);
    program.Main->show();
    const int code = QApplication::exec();
    // A database job that is still in its driver (a stopped query the driver cannot cancel) would
    // use the driver while the libraries are taken down; the program ends without taking them down.
    if (!app::DatabaseWorker::EndRunningJobs(std::chrono::seconds(2)))
        std::_Exit(code);
    return code;
}
