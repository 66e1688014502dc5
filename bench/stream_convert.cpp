// A label file holds its document as the text form of the object stream, undo snapshots the
// binary form; saving and opening convert between the two.
#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/BinaryWriter.h"
#include "platform/streaming/TextToBinary.h"

#include <benchmark/benchmark.h>

namespace {

// A document-like stream: a root with `graphs` children of a dozen properties each.
QByteArray DocumentStream(int graphs)
{
    platform::TBinaryWriter w;
    w.WriteSignature();
    w.WriteShortString("TDocument");
    w.WriteShortString("TDocument");
    w.WriteEndOfList();
    for (int i = 0; i < graphs; ++i) {
        w.WriteShortString("TRectangle");
        w.WriteShortString("");
        w.WriteShortString("Align");
        w.WriteIdent("salScale");
        w.WriteShortString("GraphName");
        w.WriteString(QStringLiteral("TRectangle"));
        w.WriteShortString("Fill.Color");
        w.WriteIdent("clWhite");
        w.WriteShortString("Fill.Texture.Data");
        w.WriteBinary(QByteArray(62, '\x42'));
        w.WriteShortString("Border.Width");
        w.WriteExtended(0.01);
        w.WriteShortString("Left");
        w.WriteExtended(1.25 + i);
        w.WriteShortString("Width");
        w.WriteExtended(1.0 / 3);
        w.WriteShortString("DesignState");
        w.WriteSet({"dsCanResize", "dsCanRotate"});
        w.WriteEndOfList();
        w.WriteEndOfList();
    }
    w.WriteEndOfList();
    return w.Data();
}

void BinaryToText(benchmark::State& state)
{
    const QByteArray binary = DocumentStream(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ObjectBinaryToText(binary));
    state.SetBytesProcessed(state.iterations() * binary.size());
}
BENCHMARK(BinaryToText)->Arg(10)->Arg(1000);

void TextToBinary(benchmark::State& state)
{
    const QByteArray text = platform::ObjectBinaryToText(DocumentStream(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ObjectTextToBinary(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(TextToBinary)->Arg(10)->Arg(1000);

}  // namespace
