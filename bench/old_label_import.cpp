// The import of an earlier-version label of many objects (texts, barcodes, boxes and lines in
// turn), against loading a label file of this version that holds the same graphs: both should
// grow linearly with the objects.
#include "App/import/OldLabelImport.h"
#include "document/Document.h"

#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

QByteArray Counted(const QByteArray& bytes)
{
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(quint32(bytes.size()), length.data());
    return length + bytes;
}

QByteArray OldLabel(int objects)
{
    static const char* const blocks[] = {
        "OBJECT Text\r\nX1=%1\r\nY1=%2\r\nX2=%3\r\nY2=%4\r\nDataValue=Item %5\r\nFontSize=10\r\nEnd\r\n",
        "OBJECT Barcode\r\nBarType=5\r\nX1=%1\r\nY1=%2\r\nX2=%3\r\nY2=%4\r\nDataValue=%5\r\nModul=3\r\nEnd\r\n",
        "OBJECT Rectangle\r\nX1=%1\r\nY1=%2\r\nX2=%3\r\nY2=%4\r\nPenColor=NAVY\r\nEnd\r\n",
        "OBJECT Line\r\nX1=%1\r\nY1=%4\r\nX2=%3\r\nY2=%2\r\nEnd\r\n",
    };
    QByteArray text = "LABELSIZE 288,144\r\nDATAEMBED 1\r\n";
    for (int i = 0; i < objects; ++i) {
        const int x = (i * 7) % 250;
        const int y = (i * 3) % 120;
        text += QString::fromLatin1(blocks[i % 4]).arg(x).arg(y).arg(x + 30).arg(y + 20).arg(i).toLatin1();
    }
    return QByteArray(513, 'Z') + Counted(text) + Counted("1,1\r\n");
}

void ImportOldLabel(benchmark::State& state)
{
    const QByteArray file = OldLabel(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(app::ImportOldLabel(file, {}, {}, document::Millimeter, {}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ImportOldLabel)->RangeMultiplier(10)->Range(100, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

// The same graphs from a label file of this version.
void LoadSameGraphs(benchmark::State& state)
{
    const QByteArray binary =
        document::SaveDocumentBinary(*app::ImportOldLabel(OldLabel(int(state.range(0))), {}, {}, document::Millimeter, {}).Document);
    for (auto _ : state) {
        document::TDocument document;
        document.LoadFromBinary(binary);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadSameGraphs)->RangeMultiplier(10)->Range(100, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
