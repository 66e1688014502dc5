// Metafiles small in bytes that ask the translator for much work (the hostile shapes of the
// metafile tests), read and played onto a one-page PDF written to memory as the export does it
// (the entry of the translation's fuzzer). The counters give the file's bytes and the process's
// peak resident memory so far: run one benchmark at a time (--benchmark_filter) for a peak that
// is its own.
#include "HostileMetafiles.h"
#include "MetafilePlay.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double peakMebibytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void translate(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state)
        emfpdffuzz::playMetafile(bytes);
    state.counters["bytes"] = double(bytes.size());
    state.counters["peak_MiB"] = peakMebibytes();
}

// One clip region of many rectangles, then saved states each narrowing the clip by a rectangle.
void regionThenSavedIntersections(benchmark::State& state)
{
    translate(state, hostilemetafiles::RegionThenSavedIntersections(int(state.range(0)), int(state.range(1)), state.range(2) != 0));
}
BENCHMARK(regionThenSavedIntersections)
    ->ArgNames({"rectangles", "intersections", "drawn"})
    ->Args({10000, 1000, 0})
    ->Args({10000, 1000, 1})
    ->Unit(benchmark::kMillisecond);

// Small hatched fills inside a clip region of many rectangles.
void hatchedFillsInARegion(benchmark::State& state)
{
    translate(state, hostilemetafiles::HatchedFillsInARegion(int(state.range(0)), int(state.range(1))));
}
BENCHMARK(hatchedFillsInARegion)->ArgNames({"rectangles", "fills"})->Args({50000, 100000})->Unit(benchmark::kMillisecond);

// Run-length encoded bitmaps that claim 8192 × 8192 pixels in a few bytes.
void runLengthBitmaps(benchmark::State& state)
{
    translate(state, hostilemetafiles::RunLengthBitmaps(int(state.range(0)), int(state.range(1))));
}
BENCHMARK(runLengthBitmaps)->ArgNames({"records", "side"})->Args({1, 8192})->Args({4, 8192})->Unit(benchmark::kMillisecond);

}  // namespace
