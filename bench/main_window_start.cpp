// Start-up to a shown main window: the class registry, the About form, the main window with its
// dialogs, the settings and the first paint, over scripted dialogs and a settings file of its own.
#include "App/data/widgets/WidgetDataDialogs.h"
#include "App/main/ProgramStart.h"
#include "App/ui/FileChooser.h"
#include "App/ui/WidgetDialogProvider.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void StartToShownWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    settings.WriteBool(QStringLiteral("Options"), QStringLiteral("ShowSplash"), false);
    app::WidgetDialogProvider dialogs(nullptr);
    app::WidgetFileChooser files(nullptr);
    app::WidgetDataDialogs dataDialogs(nullptr);
    const app::MainWindowServices services{dialogs, files, dataDialogs, settings};
    for (auto _ : state) {
        app::StartedProgram program = app::StartProgram(services, {}, {});
        program.Main->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(program.Main->isVisible());
    }
}
BENCHMARK(StartToShownWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    platform::printing::SetSystemPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
