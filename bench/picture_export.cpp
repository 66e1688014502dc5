// Picture exports at the largest resolution an export takes, where a picture holds up to 2^28
// pixels (1 GiB at the 4 bytes a pixel it is drawn with): a sheet of A4 shipping labels at
// 1666 dpi and a sheet of 20 × 20 inches at 819 dpi, in each picture format. Each export runs in a
// process of its own (this program started again with --export), so that its peak memory is its
// own: counter peak_MB is that process's maximum resident size, picture_MB the picture's pixels.
// Larger requests (either sheet at 2400 dpi) are refused before a run starts; the output tests
// check that.
#include "ShippingLabel.h"

#include "App/output/ExportRun.h"
#include "App/output/PageSurfaces.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sheet {
    const char* name;
    double widthMm;
    double heightMm;
};
constexpr std::array<Sheet, 2> kSheets{{{"A4", 210, 297}, {"20x20in", 508, 508}}};
constexpr std::array<app::ExportFormat, 5> kFormats{app::ExportFormat::Png, app::ExportFormat::Jpeg, app::ExportFormat::Tiff,
                                                    app::ExportFormat::Bmp, app::ExportFormat::Gif};

app::PictureFormat pictureFormat(app::ExportFormat format)
{
    return *app::PictureFormatOfFile(app::ExportExtension(format));
}

QSizeF inches(const Sheet& sheet)
{
    return {sheet.widthMm / 25.4, sheet.heightMm / 25.4};
}

// The child: one sheet of ten labels at the largest resolution, into the folder; 0 when written.
int exportSheet(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::printing::SetSystemPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    const app::ExportFormat format = kFormats.at(std::stoul(argv[2]));
    const Sheet& sheet = kSheets.at(std::stoul(argv[3]));
    outputtest::ShippingLabel label(10);
    document::TPageOptions& layout = *label.view.Document()->PageOptions();
    layout.SetPaperWidth(sheet.widthMm);
    layout.SetPaperHeight(sheet.heightMm);
    app::ExportSettings settings;
    settings.Format = format;
    settings.Mode = app::ExportMode::PagePerFile;
    settings.Dpi = app::LargestPictureDpi(inches(sheet), pictureFormat(format));
    settings.Folder = QString::fromLocal8Bit(argv[4]);
    app::ExportRun run(label.Output(), app::OutputChoice::Copies(10), settings);
    run.OnBindRow = [&](int row) { label.Bind(row); };
    run.CurrentRow = 1;
    const app::ExportReport report = run.Run();
    for (const QString& line : report.FailureLines())
        std::fprintf(stderr, "%s\n", qPrintable(line));
    return report.Succeeded() ? 0 : 1;
}

void PictureAtTheLimit(benchmark::State& state)
{
    const auto formatIndex = std::size_t(state.range(0));
    const auto sheetIndex = std::size_t(state.range(1));
    const Sheet& sheet = kSheets.at(sheetIndex);
    const app::PictureFormat format = pictureFormat(kFormats.at(formatIndex));
    const int dpi = app::LargestPictureDpi(inches(sheet), format);
    state.SetLabel(std::string(sheet.name) + " at " + std::to_string(dpi) + " dpi, " +
                   app::PictureExtension(format).toStdString());
    QTemporaryDir folder;
    double peak = 0;
    for (auto _ : state) {
        std::string self = "/proc/self/exe";
        std::string mode = "--export";
        std::string formatArgument = std::to_string(formatIndex);
        std::string sheetArgument = std::to_string(sheetIndex);
        std::string folderArgument = folder.path().toStdString();
        std::vector<char*> arguments{self.data(), mode.data(), formatArgument.data(), sheetArgument.data(),
                                     folderArgument.data(), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
            state.SkipWithError("the export process could not start");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the export failed");
            return;
        }
        peak = std::max(peak, double(usage.ru_maxrss) / 1024);
    }
    const QSize pixels(app::PixelsAt(inches(sheet).width(), dpi), app::PixelsAt(inches(sheet).height(), dpi));
    state.counters["peak_MB"] = peak;
    state.counters["picture_MB"] = double(pixels.width()) * pixels.height() * 4 / (1024 * 1024);
}
BENCHMARK(PictureAtTheLimit)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--export") == 0)
        return exportSheet(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
