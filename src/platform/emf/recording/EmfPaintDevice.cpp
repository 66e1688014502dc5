#include "platform/emf/recording/EmfPaintDevice.h"

#include "platform/emf/recording/EmfPaintEngine.h"
#include "platform/files/AtomicFile.h"

#include <climits>
#include <cmath>

namespace platform::emf {

EmfPaintDevice::EmfPaintDevice(QSize pixels, int dpi)
    : m_pixels(pixels.expandedTo(QSize(1, 1))),
      m_dpi(dpi > 0 ? dpi : 96),
      m_millimeters(m_pixels.width() * 25.4 / m_dpi, m_pixels.height() * 25.4 / m_dpi)
{
}

EmfPaintDevice::EmfPaintDevice(QSizeF millimeters, int dpi)
    : m_pixels(std::max(1, int(std::lround(millimeters.width() / 25.4 * (dpi > 0 ? dpi : 96)))),
               std::max(1, int(std::lround(millimeters.height() / 25.4 * (dpi > 0 ? dpi : 96))))),
      m_dpi(dpi > 0 ? dpi : 96),
      m_millimeters(millimeters)
{
}

EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine* EmfPaintDevice::paintEngine() const
{
    if (!m_engine)
        const_cast<EmfPaintDevice*>(this)->m_engine = std::make_unique<EmfPaintEngine>(*const_cast<EmfPaintDevice*>(this));
    return m_engine.get();
}

std::uint32_t EmfPaintDevice::Mark()
{
    return m_engine ? m_engine->Mark() : 0;
}

void EmfPaintDevice::Save(const QString& path) const { platform::WriteFileAtomically(path, m_metafile); }

int EmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_pixels.width();
    case PdmHeight: return m_pixels.height();
    case PdmWidthMM: return int(std::lround(m_millimeters.width()));
    case PdmHeightMM: return int(std::lround(m_millimeters.height()));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

}  // namespace platform::emf
