#pragma once

#include "document/Graph.h"

namespace sample {

// Sets the view values the graphs read (device pixel, snapping step) and puts them back afterwards.
class ViewValues {
public:
    ViewValues(double pixelSize, float snapStep)
        : m_pixelSize(document::PixelSize()), m_snapStep(document::GridSnapStep())
    {
        document::SetPixelSize(pixelSize);
        document::SetGridSnapStep(snapStep);
    }
    ~ViewValues()
    {
        document::SetPixelSize(m_pixelSize);
        document::SetGridSnapStep(m_snapStep);
    }
    ViewValues(const ViewValues&) = delete;
    ViewValues& operator=(const ViewValues&) = delete;

private:
    double m_pixelSize;
    float m_snapStep;
};

}  // namespace sample
