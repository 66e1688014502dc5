#pragma once

#include "document/Graph.h"

namespace document {

// A straight line between its handles "start" and "end". Each end turns and stretches the line
// about the other end and can dock to another graph's snap point; "top" is a free point on the
// upper edge.
class TLine : public TGraph {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TLine(platform::TComponent* owner = nullptr);

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    // On the line drawn ten screen pixels wider than the border.
    bool PtOnGraph(double x, double y) override;

protected:
    // The two ends and the top point, instead of a box's handles.
    void CreateDefaultHandles() override;

private:
    platform::gdiplus::TGPPointF End(const char* name) const;
};

}  // namespace document
