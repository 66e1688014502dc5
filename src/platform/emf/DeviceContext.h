#pragma once

#include "platform/emf/Affine.h"
#include "platform/emf/Clip.h"
#include "platform/emf/FontMetrics.h"
#include "platform/emf/Path.h"
#include "platform/emf/Records.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace platform::emf {

// A pen of the object table or a stock pen. Width in logical units; 0 draws one device pixel.
struct PenObject {
    std::uint32_t style = PenStyle::Solid;  // style, end cap, join and type bits
    double width = 0;
    ColorRef color = 0;
    std::vector<std::uint32_t> dashes;  // user style lengths, logical units
    std::uint32_t brushStyle = 0;       // of a geometric pen's brush

    std::uint32_t LineStyle() const { return style & PenStyle::StyleMask; }
    bool IsNull() const { return LineStyle() == PenStyle::Null; }
    bool IsCosmetic() const { return (style & PenStyle::TypeMask) == PenStyle::Cosmetic; }
};

struct BrushObject {
    BrushStyle style = BrushStyle::Solid;
    ColorRef color = 0xFFFFFF;
    std::uint32_t hatch = 0;
    std::optional<Dib> pattern;

    bool IsNull() const { return style == BrushStyle::Null; }
};

using GdiObject = std::variant<std::monostate, PenObject, BrushObject, LogFont>;

// A text record placed on the device. Text space runs along the baseline from the text's start
// (x to the right of the text, y downwards to the text) in logical units; `textToDevice` maps
// it, escapement, alignment and the mapping of the device context included, so a glyph of em
// size `emSize` drawn at text-space point (x, 0) sits where GDI draws it.
struct TextRun {
    const TextRecord* record = nullptr;
    QString text;                       // the UTF-16 characters of a wide text record
    QByteArray bytes;                   // the characters of a single-byte record, in the code page of the font's character set
    std::vector<std::uint16_t> glyphs;  // glyph indices instead of text (TextOutOption::GlyphIndex)
    bool rightToLeft = false;           // reading right to left: the record's TextOutOption::RtlReading or the
                                        // text alignment's TextAlign::RtlReading
    LogFont font;
    double emSize = 0;           // text-space units
    double horizontalScale = 1;  // of a font with its own average width
    Affine textToDevice;
    std::vector<double> advances;  // text-space units per character; empty when neither the record nor the metrics give any
                                   // (single-byte text gets advances from its record only)
    double width = 0;              // the sum of the advances, or of the measured characters of single-byte text
    ColorRef color = 0;
    bool opaqueBackground = false;   // the background mode fills the character cells
    ColorRef background = 0xFFFFFF;  // for the cells and for `opaqueArea`
    std::optional<Path> opaqueArea;  // device: TextOutOption::Opaque fills the record's rectangle
    std::optional<Path> clipArea;    // device: TextOutOption::Clipped clips to it
    FaceMetrics metrics;             // of the font, in ems (zero without a metrics source)
};

enum class PaintKind {
    None,
    Fill,           // the path with the brush (`brush` when the record names its own)
    Stroke,         // the path with the pen
    FillAndStroke,  // closed figures: filled with the brush, then outlined with the pen
    Text,
    Bitmap,
    Pixel,  // one device pixel of `color` at the path's box
};

// What one record paints, in device coordinates.
struct Painting {
    PaintKind kind = PaintKind::None;
    Path path;
    std::optional<BrushObject> brush;
    ColorRef color = 0;
    std::optional<TextRun> text;
    const BitmapRecord* bitmap = nullptr;
    QPointF destination[3];  // device: where the source's top-left, top-right and bottom-left corners go
    QRect source;            // top-down pixels of the decoded bitmap to show
    // Set when the record could not be applied as GDI would (a state never saved, an empty
    // object slot, an unsupported operation): the state stays as it was before the record.
    QString problem;
};

// Pixels per inch of the metafile's reference device, horizontally and vertically: from its
// header's device size in pixels and in micrometres (or millimetres); 96 where they say nothing.
QPointF ReferenceResolution(const HeaderRecord& header);

// The header's picture frame (.01 mm) in pixels of the reference device: where a program that
// draws the metafile puts the picture. Nothing for a frame without area.
std::optional<QRectF> FrameOnDevice(const HeaderRecord& header);

// The characters single-byte text stands for in the code page of the font's character set; a
// byte the code page has no character for stands for the Latin-1 one.
QString SingleByteText(const QByteArray& bytes, std::uint8_t charSet);

// The state GDI keeps while it plays a metafile, kept by the same rules: map mode, window and
// viewport, world transform, saved states, object table and stock objects, the selected pen,
// brush and font, text and background colours and modes, text alignment, polygon fill mode,
// arc direction, current position, path bracket and clip. Play() applies each record in
// file order and says what it paints; every geometry comes out in device coordinates of the
// reference device, so a translator needs only one scale to its page.
class DeviceContext {
public:
    explicit DeviceContext(const HeaderRecord& header, const FontMetricsSource* metrics = nullptr);

    Painting Play(const Record& record);

    // Mapping.
    emf::MapMode MapMode() const { return m_state.mapMode; }
    PointL WindowOrigin() const { return m_state.windowOrigin; }
    SizeL WindowExtent() const { return m_state.windowExtent; }
    PointL ViewportOrigin() const { return m_state.viewportOrigin; }
    SizeL ViewportExtent() const { return m_state.viewportExtent; }
    const Affine& WorldTransform() const { return m_state.world; }
    Affine PageTransform() const;
    Affine LogicalToDevice() const { return m_state.world * PageTransform(); }
    QPointF ToDevice(const PointL& p) const { return LogicalToDevice().Map(QPointF(p.x, p.y)); }
    // Reference-device pixels per inch (ReferenceResolution()).
    double DpiX() const { return m_dpiX; }
    double DpiY() const { return m_dpiY; }

    // Objects and attributes.
    const PenObject& Pen() const { return m_state.pen; }
    const BrushObject& Brush() const { return m_state.brush; }
    const LogFont& Font() const { return m_state.font; }
    // The pen's line width in device units (one pixel for cosmetic pens and width 0).
    double PenWidthInDevice() const;
    ColorRef TextColor() const { return m_state.textColor; }
    ColorRef BackgroundColor() const { return m_state.backgroundColor; }
    emf::BackgroundMode BackgroundMode() const { return m_state.backgroundMode; }
    std::uint32_t TextAlign() const { return m_state.textAlign; }
    emf::PolyFillMode PolyFillMode() const { return m_state.polyFillMode; }
    emf::ArcDirection ArcDirection() const { return m_state.arcDirection; }
    double MiterLimit() const { return m_state.miterLimit; }
    QPointF CurrentPosition() const { return m_state.position; }  // logical

    // emf::Path bracket, in device coordinates.
    bool InPath() const { return m_state.inPath; }
    const emf::Path& Path() const { return *m_state.path; }

    // emf::Clip, in device coordinates; the generation changes whenever the clip may have.
    const emf::Clip& Clip() const { return *m_state.clip; }
    std::uint64_t ClipGeneration() const { return m_clipGeneration; }
    int SavedStates() const { return int(m_saved.size()); }

    const GdiObject& Object(std::uint32_t index) const;
    // The colour a COLORREF stands for (0x00BBGGRR), palette indices through the default palette.
    static ColorRef ResolveColor(ColorRef color);
    static PenObject StockPen(StockObject object);
    static BrushObject StockBrush(StockObject object);
    static LogFont StockFont(StockObject object);

private:
    struct State {
        emf::MapMode mapMode = emf::MapMode::Text;
        PointL windowOrigin;
        SizeL windowExtent{1, 1};
        PointL viewportOrigin;
        SizeL viewportExtent{1, 1};
        Affine world;
        PenObject pen;
        BrushObject brush;
        LogFont font;
        ColorRef textColor = 0;
        ColorRef backgroundColor = 0xFFFFFF;
        emf::BackgroundMode backgroundMode = emf::BackgroundMode::Opaque;
        std::uint32_t textAlign = 0;
        emf::PolyFillMode polyFillMode = emf::PolyFillMode::Alternate;
        emf::ArcDirection arcDirection = emf::ArcDirection::CounterClockwise;
        double miterLimit = 10;
        QPointF position;
        bool inPath = false;
        // Shared with saved states until changed.
        std::shared_ptr<emf::Path> path = std::make_shared<emf::Path>();
        std::shared_ptr<emf::Clip> clip = std::make_shared<emf::Clip>();
    };

    Painting shape(const Record& record);
    Painting polyShape(const PolyRecord& r);
    emf::Path& writablePath();
    emf::Clip& writableClip();
    // The path a record continues from the current position: the bracket's, or `local`.
    emf::Path& continuedPath(emf::Path& local);
    Painting continued(emf::Path&& local);
    void appendArc(emf::Path& path, const QRectF& box, double start, double sweep);
    Painting applyState(const Record& record);
    bool isTableIndex(std::uint32_t index) const;
    QString outsideTheTable(std::uint32_t index) const;
    // Puts a new object into the table, or says why it cannot.
    Painting create(std::uint32_t index, GdiObject object);
    Painting select(std::uint32_t index);
    Painting restore(std::int32_t level);
    Painting regionPainting(const RegionRecord& r);
    Painting bitmapPainting(const BitmapRecord& r);
    TextRun textRun(const TextRecord& r);
    // Draws a shape: adds it to the path bracket, or returns it to paint.
    Painting outline(emf::Path&& devicePath, PaintKind kind);
    emf::Path logicalRectangle(const RectL& r) const;
    void changeClip(const ClipArea& area, RegionMode mode);
    double defaultEmSize() const;

    State m_state;
    std::vector<State> m_saved;
    std::vector<GdiObject> m_objects;
    const FontMetricsSource* m_metrics;
    double m_dpiX = 96;
    double m_dpiY = 96;
    std::uint64_t m_clipGeneration = 0;
};

}  // namespace platform::emf
