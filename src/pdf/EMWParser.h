#pragma once

#include "pdf/Bitmap.h"
#include "pdf/CatalogueFontMetrics.h"
#include "pdf/DrawingProblem.h"

#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfReader.h"

#include <QSize>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace pdf {

class TPDFPage;

// The size in page units of `resolution` per inch of a drawing of the metafile: the far edges of
// its header's bounds, plus one.
QSize MetafileExtent(const platform::emf::EmfDocument& metafile, int resolution);

// Plays one enhanced metafile onto one page (or form): the device context emulation keeps the
// state GDI would keep and says what each record paints in reference-device pixels; the parser
// scales that into page units and draws it with the page's operations. Rotation and shear of the
// world transform reach every shape and picture; clips intersect as GDI's do.
//
// Whatever cannot be drawn as the metafile asks (a pattern brush, a sheared text, a picture in
// JPEG bits, a record the device context refuses) is drawn as near as the page allows, or left
// out, and named in Problems(): a caller must not report success while something is missing.
class TEMWParser {
public:
    explicit TEMWParser(TPDFPage& page);

    // The metafile to play; it must outlive Execute().
    void LoadMetaFile(const platform::emf::EmfDocument& metafile);
    // MetafileExtent() at the page's resolution; empty before a metafile is loaded.
    QSize GetMax() const;
    void Execute();
    // What was not drawn as the records ask, in record order.
    const std::vector<TDrawingProblem>& Problems() const { return FProblems; }

private:
    struct TWritten {
        std::optional<platform::emf::ColorRef> fill;
        std::optional<platform::emf::ColorRef> stroke;
        std::optional<double> lineWidth;
        std::optional<int> cap;
        std::optional<int> join;
    };

    QPointF ToPage(const QPointF& device) const { return {device.x() * CalX, device.y() * CalY}; }
    void Report(const QString& problem);
    void AddPath(const platform::emf::Path& devicePath);
    void SyncClip(const platform::emf::DeviceContext& dc);
    void CloseClip();
    void SaveState();
    void RestoreState();
    void WriteFill(platform::emf::ColorRef color);
    void WriteStroke(platform::emf::ColorRef color);
    void ApplyPen(const platform::emf::DeviceContext& dc);
    void PaintShape(const platform::emf::Painting& painting, const platform::emf::DeviceContext& dc);
    void FillArea(const platform::emf::Path& path, const platform::emf::BrushObject& brush, bool evenOdd,
                  const platform::emf::DeviceContext& dc);
    void FillHatch(const platform::emf::Path& path, const platform::emf::BrushObject& brush, bool evenOdd,
                   const platform::emf::DeviceContext& dc);
    void PaintText(const platform::emf::TextRun& run);
    void DrawRun(const platform::emf::TextRun& run);
    void PaintBitmap(const platform::emf::Painting& painting);
    // A JPEG file drawn whole and upright goes into the document as it is; otherwise its pixels do.
    void PaintJpeg(const platform::emf::Painting& painting);
    // Where a picture lands on the page: its corners' page positions.
    struct Placement {
        QPointF topLeft;
        QPointF bottomLeft;
        QPointF across;
        QPointF downwards;
        double width = 0;
        double height = 0;
        bool mirrored = false;
    };
    // Nothing for a picture drawn into no area.
    std::optional<Placement> PlacementOf(const platform::emf::Painting& painting);
    void ShowBitmap(const platform::emf::Painting& painting, TPDFBitmap bitmap);
    void ShowPlaced(const Placement& place, int image);
    void PaintPixel(const platform::emf::Painting& painting);

    TPDFPage& FPage;
    const platform::emf::EmfDocument* FMetafile = nullptr;
    TCatalogueFontMetrics FMetrics;
    double CalX = 0.75;
    double CalY = 0.75;
    bool Clipping = false;
    std::uint64_t FClipGeneration = 0;
    TWritten FWritten;
    std::size_t CurRec = 0;
    std::vector<TDrawingProblem> FProblems;
};

}  // namespace pdf
