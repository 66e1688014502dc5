// The user's custom template file is read through TIniFile; a large section must read in one pass.
#include "platform/files/AtomicFile.h"
#include "platform/ini/IniFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void ReadSectionValues(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("custom.ini"));
    QByteArray text = "[Custom]\r\n";
    for (int i = 0; i < state.range(0); ++i)
        text += "Template " + QByteArray::number(i) + "=10,20,30,40,A4\r\n";
    platform::WriteFileAtomically(path, text);
    const platform::TIniFile ini(path);
    QStringList lines;
    for (auto _ : state) {
        ini.ReadSectionValues(QStringLiteral("Custom"), lines);
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadSectionValues)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
