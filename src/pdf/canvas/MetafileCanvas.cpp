#include "pdf/canvas/MetafileCanvas.h"

#include "pdf/PDFDocument.h"

namespace pdf {

MetafileCanvas::MetafileCanvas(QSize pixels, int dpi) : m_device(pixels, dpi), m_painter(&m_device) {}

std::size_t MetafileCanvas::Mark()
{
    return m_device.Mark();
}

QByteArray MetafileCanvas::Finish()
{
    if (m_painter.isActive())
        m_painter.end();
    return m_device.Metafile();
}

void MetafileCanvas::Install(TPDFDocument& document)
{
    // The recording device has one resolution; the reference devices this program uses are square.
    document.SetCanvasFactory([](QSize pixels, const TReferenceDevice& device) -> std::unique_ptr<PageCanvas> {
        return std::make_unique<MetafileCanvas>(pixels, device.PixelsPerInchX);
    });
}

}  // namespace pdf
