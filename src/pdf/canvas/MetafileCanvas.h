#pragma once

#include "pdf/PageCanvas.h"

#include "platform/emf/recording/EmfPaintDevice.h"

#include <QPainter>

#include <cstddef>

namespace pdf {

class TPDFDocument;

// A page canvas that records as an enhanced metafile: a painter, active from the start, on the
// recording paint device at the reference device's resolution. Draw on Painter() directly or
// through a drawing surface made on it; Finish() ends the painter.
class MetafileCanvas final : public PageCanvas {
public:
    MetafileCanvas(QSize pixels, int dpi);

    QPainter& Painter() { return m_painter; }
    QSize PixelSize() const { return m_device.PixelSize(); }
    // The index of the metafile record that drawing from now on starts with, as the translation's
    // problems name records.
    std::size_t Mark();
    QByteArray Finish() override;

    // The canvas as a metafile canvas; nullptr for none or another kind.
    static MetafileCanvas* Of(PageCanvas* canvas) { return dynamic_cast<MetafileCanvas*>(canvas); }

    // Gives every page the document opens from now on a metafile canvas.
    static void Install(TPDFDocument& document);

private:
    platform::emf::EmfPaintDevice m_device;
    QPainter m_painter;
};

}  // namespace pdf
