// A full repaint of the viewer: the scene of a label with 500 graphs spread in a 25 × 20 grid over
// the label, at 100 % and 400 %. The goal is one frame at 60 Hz.
#include "App/view/DocumentViewer.h"

#include "document/BorderStyle.h"
#include "document/FillStyle.h"


#include <benchmark/benchmark.h>

namespace {

// A filled, outlined ellipse: the work of a typical shape.
class Shape : public document::TGraph {
public:
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override
    {
        const auto brush = Fill()->GetBrush(0, 0, Width(), Height());
        const auto pen = Border()->GetPen();
        g->FillEllipse(brush.get(), 0, 0, static_cast<float>(Width()), static_cast<float>(Height()));
        g->DrawEllipse(pen.get(), 0, 0, static_cast<float>(Width()), static_cast<float>(Height()));
    }
};

std::unique_ptr<document::TDocument> LabelOf500Graphs()
{
    auto label = std::make_unique<document::TDocument>();
    label->PageOptions()->SetLabelWidth(6);
    label->PageOptions()->SetLabelHeight(4);
    for (int i = 0; i < 500; ++i) {
        auto* shape = new Shape;
        label->GraphRoot()->AddGraph(shape);
        // Turned in place first: a turn together with a move keeps the rotation centre where it
        // was, which would pile the graphs up in a few clusters.
        shape->SetGraphBounds(false, shape->Left(), shape->Top(), 0.2, 0.15, (i * 7) % 360);
        shape->SetGraphBounds(false, (i % 25) * 0.24, (i / 25) * 0.2, 0.2, 0.15, shape->Angle());
        shape->Fill()->SetColor(static_cast<platform::TColor>(0x101010 * (i % 15)));
    }
    return label;
}

void FullRepaint(benchmark::State& state)
{
    app::TDocumentViewer viewer;
    viewer.SetDocument(LabelOf500Graphs());
    viewer.resize(1280, 900);
    viewer.show();
    viewer.SetScale(static_cast<float>(state.range(0)) / 100);
    viewer.ViewPageCenter();
    for (auto _ : state)
        viewer.RepaintScene();
}
BENCHMARK(FullRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
