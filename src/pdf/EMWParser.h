#pragma once

#include "pdf/Bitmap.h"
#include "pdf/CatalogueFontMetrics.h"
#include "pdf/DrawingProblem.h"

#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfReader.h"

#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace pdf {

class TPDFPage;

// The size in page units of `resolution` per inch of a drawing of the metafile: from the page's
// top-left corner to the far edges of its header's bounds, plus one. The page starts at the
// reference device's origin, or, redrawn (the document's ReDrawEMFFile), at the top-left corner
// of the picture frame, as when a program draws the metafile.
QSize MetafileExtent(const platform::emf::EmfDocument& metafile, int resolution, bool redrawn);

// Plays one enhanced metafile onto one page (or form): the device context emulation keeps the
// state GDI would keep and says what each record paints in reference-device pixels; the parser
// scales that into page units and draws it with the page's operations. When the document redraws
// metafiles (ReDrawEMFFile, the default) the page starts at the top-left corner of the picture
// frame, as when a program draws the metafile; otherwise at the reference device's origin. Rotation and shear of the
// world transform reach every shape and picture; clips intersect as GDI's do.
//
// Whatever cannot be drawn as the metafile asks (a pattern brush, a sheared text, a picture in
// JPEG bits, a record the device context refuses, a record the reader could not read, records
// cut off) is drawn as near as the page allows, or left out, and named in Problems(): a caller
// must not report success while something is missing.
//
// The work a record costs is bounded by the page, not by what the record claims: a clip that
// only narrows or restores the one before writes what it adds; a picture is decoded at the
// pixels the page shows of it, and one that would still take too many is left out. Running out
// of memory fails the whole picture with TPDFException of kind Resource.
class TEMWParser {
public:
    explicit TEMWParser(TPDFPage& page);

    // The metafile to play; it must outlive Execute().
    void LoadMetaFile(const platform::emf::EmfDocument& metafile);
    // MetafileExtent() at the page's resolution, redrawn as the document says; empty before a
    // metafile is loaded.
    QSize GetMax() const;
    void Execute();
    // What was not drawn as the records ask, in record order: up to kListedProblems records and
    // then one problem that counts the rest; then the problems of the picture as a whole.
    const std::vector<TDrawingProblem>& Problems() const { return FProblems; }

    static constexpr qsizetype kListedProblems = 100;
    // The most pixels one picture, and all pictures of a metafile, are decoded to: far more than a
    // label page shows (a letter page at 300 dpi is 8.4 million), and a bound on the memory and time
    // a metafile of pictures that claim millions of pixels in a few bytes takes. A picture of more
    // is reduced by area to what is left; only one that nothing is left for is not shown.
    static constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t(1) << 25;
    static constexpr std::uint64_t kMaxDecodedPixelsPerMetafile = std::uint64_t(1) << 27;

private:
    struct TWritten {
        std::optional<platform::emf::ColorRef> fill;
        std::optional<platform::emf::ColorRef> stroke;
        std::optional<double> lineWidth;
        std::optional<int> cap;
        std::optional<int> join;
    };

    QPointF ToPage(const QPointF& device) const { return {(device.x() - FOrigin.x()) * CalX, (device.y() - FOrigin.y()) * CalY}; }
    platform::emf::Affine DeviceToPage() const
    {
        return platform::emf::Affine::Translation(-FOrigin.x(), -FOrigin.y()) * platform::emf::Affine::Scaling(CalX, CalY);
    }
    void Report(const QString& problem);
    void NoteEmfPlus(const platform::emf::Record& record);
    QRectF VisiblePart(const QRectF& deviceBox, const platform::emf::DeviceContext& dc) const;
    double PageReach() const;
    bool FitsPage(const QRectF& deviceBox) const;
    bool FitsPage(const platform::emf::Path& path) const;
    bool FitsPage(const platform::emf::ClipArea& area) const;
    bool FitsPage(const platform::emf::Painting& painting) const;
    // How the upright rectangles of a path are written: those that meet joined into one, for an
    // area (a fill or a clip), or each whole, for lines, where a stroke draws the sides they share.
    enum class TRectangles { Joined, Apart };
    // The path moved by `deviceOffset`, in page units.
    void AddPath(const platform::emf::Path& devicePath, TRectangles rectangles, const QPointF& deviceOffset = {});
    bool SyncClip(const platform::emf::DeviceContext& dc);
    void WriteClipLevel(const std::vector<platform::emf::ClipArea>& areas);
    void CloseClip();
    // Plays one record; false when the rest of the picture cannot be drawn.
    bool PlayRecord(platform::emf::DeviceContext& dc, const platform::emf::Record& record);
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
    void PaintTextBackground(const platform::emf::TextRun& run);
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
    // What of a picture's `source` pixels placed at `place` is shown: the part that lands on the
    // page, where that part lands, and the blocks of its pixels averaged into one: single pixels
    // unless the part passes the decoding limits. Nothing when no pixel of it lands on the page.
    struct Shown {
        QRect part;
        Placement place;
        QSize block;
        QSize pixels;  // of the image decoded
    };
    std::optional<Shown> ShownPart(const Placement& place, const QRect& source) const;
    // Whether `pixels` more may be decoded for a picture of `picture` pixels: within the limit of
    // one picture and of all of them; otherwise false with a problem.
    bool MayDecode(QSize pixels, QSize picture);
    void ShowBitmap(const Placement& place, TPDFBitmap bitmap);
    void ShowPlaced(const Placement& place, int image);
    void PaintPixel(const platform::emf::Painting& painting);

    TPDFPage& FPage;
    const platform::emf::EmfDocument* FMetafile = nullptr;
    TCatalogueFontMetrics FMetrics;
    double CalX = 0.75;
    double CalY = 0.75;
    QPointF FOrigin;  // reference-device pixels at the page's top-left corner
    QSize FExtent;
    // The clip on the page: saved states one inside the other, each holding the areas it added to
    // those of the states around it. A clip that keeps the areas of the one before (a saved state
    // narrowed, then restored) writes only what it adds, however large the areas it keeps.
    std::vector<std::vector<platform::emf::ClipArea>> FClipLevels;
    std::uint64_t FClipGeneration = 0;
    std::size_t FClipElementsWritten = 0;
    TWritten FWritten;
    std::size_t CurRec = 0;
    std::vector<TDrawingProblem> FProblems;
    std::size_t FUnlisted = 0;
    std::size_t FFirstUnlisted = 0;
    std::uint64_t FDecodedPixels = 0;
    // What the records drew: EMF+ records, and whether the EMF+ header says the EMF records draw
    // nothing of the picture.
    bool FDrawn = false;
    bool FEmfPlus = false;
    bool FEmfPlusOnly = false;
};

}  // namespace pdf
