// Label files and the picture library are whole compound files read and written at once.
#include "platform/storage/CfbReader.h"
#include "platform/storage/CfbWriter.h"

#include <benchmark/benchmark.h>

namespace {

// A picture library: many streams of a few kilobytes to a few hundred.
platform::StorageNode Library(int pictures)
{
    platform::StorageNode root;
    root.type = platform::ElementType::Root;
    for (int i = 0; i < pictures; ++i) {
        auto node = std::make_shared<platform::StorageNode>();
        node->name = QStringLiteral("Picture %1.png").arg(i);
        node->data = QByteArray(1000 + (i * 7919) % 200000, static_cast<char>(i));
        root.Insert(node);
    }
    return root;
}

void WriteLibrary(benchmark::State& state)
{
    const platform::StorageNode root = Library(static_cast<int>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray file = platform::WriteCompoundFile(root);
        bytes += file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(WriteLibrary)->Arg(10)->Arg(200);

void ReadLibrary(benchmark::State& state)
{
    const QByteArray file = platform::WriteCompoundFile(Library(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ReadCompoundFile(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(ReadLibrary)->Arg(10)->Arg(200);

}  // namespace
