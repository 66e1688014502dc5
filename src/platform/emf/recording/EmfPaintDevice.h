#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

namespace platform::emf {

class EmfPaintEngine;

// A paint device that records what is painted on it as an enhanced metafile. It has a size in
// pixels and a resolution, which are those of the metafile's reference device; its frame is
// the physical size. Painting starts a new metafile; when the painter ends, Metafile() holds it.
class EmfPaintDevice : public QPaintDevice {
public:
    EmfPaintDevice(QSize pixels, int dpi);
    // A page of a physical size: the pixels are the size at the resolution, rounded.
    EmfPaintDevice(QSizeF millimeters, int dpi);
    ~EmfPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    QSize PixelSize() const { return m_pixels; }
    int Dpi() const { return m_dpi; }
    QSizeF SizeMillimeters() const { return m_millimeters; }
    // Bitmaps that stand for what a metafile cannot show are made at this many pixels per device pixel.
    double RasterScale() const { return m_rasterScale; }
    void SetRasterScale(double scale) { m_rasterScale = scale; }

    // Where the drawing that follows starts in the metafile being painted: the index of its first
    // record (the header being 0); 0 when nothing is being painted.
    std::uint32_t Mark();
    // The metafile of the last painting that ended; empty before.
    const QByteArray& Metafile() const { return m_metafile; }
    // Writes the metafile to a file (through a temporary file); raises EFileWriteError.
    void Save(const QString& path) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class EmfPaintEngine;

    QSize m_pixels;
    int m_dpi;
    QSizeF m_millimeters;
    double m_rasterScale = 2;
    QByteArray m_metafile;
    std::unique_ptr<EmfPaintEngine> m_engine;
};

}  // namespace platform::emf
