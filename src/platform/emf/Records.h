#pragma once

#include "platform/emf/Dib.h"
#include "platform/emf/EmfFormat.h"
#include "platform/emf/EmfTypes.h"
#include "platform/emf/Region.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// The records of an enhanced metafile as typed values (MS-EMF 2.3). Several record types share
// one value type; `type` tells them apart. Coordinates are logical unless a comment says device.
namespace platform::emf {

struct HeaderRecord {
    RectL bounds;  // device units, right and bottom included
    RectL frame;   // .01 mm
    std::uint32_t bytes = 0;
    std::uint32_t records = 0;
    std::uint16_t handles = 0;
    QString description;
    std::uint32_t paletteEntries = 0;
    SizeL device;       // reference device, pixels
    SizeL millimeters;  // reference device
    std::optional<SizeL> micrometers;
    bool openGL = false;
};

// EMR_POLYBEZIER, POLYGON, POLYLINE, POLYBEZIERTO, POLYLINETO and their 16-bit forms.
struct PolyRecord {
    RecordType type{};
    RectL bounds;
    std::vector<PointL> points;
};

// EMR_POLYPOLYLINE, POLYPOLYGON and their 16-bit forms; counts add up to the points.
struct PolyPolyRecord {
    RecordType type{};
    RectL bounds;
    std::vector<std::uint32_t> counts;
    std::vector<PointL> points;
};

// EMR_POLYDRAW and EMR_POLYDRAW16: one PointType per point.
struct PolyDrawRecord {
    RecordType type{};
    RectL bounds;
    std::vector<PointL> points;
    std::vector<std::uint8_t> types;
};

// Records of one 32-bit value: modes, colours, object indices, the saved-state level of
// EMR_RESTOREDC (signed), the region mode of EMR_SELECTCLIPPATH.
struct ValueRecord {
    RecordType type{};
    std::uint32_t value = 0;
};

// Records of one point or extent: window and viewport origin and extent, brush origin, current
// position, line end, clip offset.
struct PointRecord {
    RecordType type{};
    PointL point;
};

// EMR_SCALEVIEWPORTEXTEX and EMR_SCALEWINDOWEXTEX.
struct ScaleExtentRecord {
    RecordType type{};
    std::int32_t xNum = 1;
    std::int32_t xDenom = 1;
    std::int32_t yNum = 1;
    std::int32_t yDenom = 1;
};

// EMR_ELLIPSE, RECTANGLE, INTERSECTCLIPRECT, EXCLUDECLIPRECT, and the bounds (device) of
// EMR_FILLPATH, STROKEANDFILLPATH and STROKEPATH.
struct RectRecord {
    RecordType type{};
    RectL rect;
};

struct RoundRectRecord {
    RectL box;
    SizeL corner;
};

// EMR_ARC, CHORD, PIE and ARCTO.
struct ArcRecord {
    RecordType type{};
    RectL box;
    PointL start;
    PointL end;
};

struct AngleArcRecord {
    PointL center;
    std::uint32_t radius = 0;
    float startAngle = 0;  // degrees
    float sweepAngle = 0;
};

struct SetPixelRecord {
    PointL point;
    ColorRef color = 0;
};

// EMR_SETWORLDTRANSFORM (mode Set) and EMR_MODIFYWORLDTRANSFORM.
struct TransformRecord {
    RecordType type{};
    XForm xform;
    TransformMode mode = TransformMode::Set;
};

// Records without parameters: EMR_SAVEDC, BEGINPATH, ENDPATH, CLOSEFIGURE, FLATTENPATH,
// WIDENPATH, ABORTPATH, SETMETARGN, REALIZEPALETTE.
struct PlainRecord {
    RecordType type{};
};

struct CreatePenRecord {
    std::uint32_t index = 0;
    LogPen pen;
};

struct ExtCreatePenRecord {
    std::uint32_t index = 0;
    ExtLogPen pen;
    std::optional<Dib> pattern;
};

struct CreateBrushRecord {
    std::uint32_t index = 0;
    LogBrush brush;
};

// EMR_CREATEMONOBRUSH and EMR_CREATEDIBPATTERNBRUSHPT.
struct CreatePatternBrushRecord {
    RecordType type{};
    std::uint32_t index = 0;
    Dib pattern;
};

struct CreateFontRecord {
    std::uint32_t index = 0;
    LogFont font;
};

// EMR_FILLRGN, FRAMERGN, INVERTRGN, PAINTRGN and EXTSELECTCLIPRGN. The region is in device
// units; EMR_EXTSELECTCLIPRGN without region data (with mode Copy) resets the clip.
struct RegionRecord {
    RecordType type{};
    RectL bounds;
    std::optional<Region> region;
    std::uint32_t brushIndex = 0;  // EMR_FILLRGN, EMR_FRAMERGN
    SizeL frameSize;               // EMR_FRAMERGN
    RegionMode mode = RegionMode::Copy;
};

// EMR_EXTTEXTOUTA, EMR_EXTTEXTOUTW and EMR_SMALLTEXTOUT. The text is UTF-16 units for the wide
// forms (glyph indices with TextOutOption::GlyphIndex) and bytes otherwise.
struct TextRecord {
    RecordType type{};
    RectL bounds;
    GraphicsMode graphicsMode = GraphicsMode::Advanced;
    float exScale = 0;
    float eyScale = 0;
    PointL reference;
    std::uint32_t options = 0;
    std::optional<RectL> rect;  // clipping and opaquing rectangle
    bool wide = true;
    std::vector<std::uint16_t> units;  // UTF-16 units or glyph indices
    QByteArray bytes;                  // single-byte text
    std::vector<std::int32_t> dx;      // advances, logical; empty when the record has none
    std::vector<std::int32_t> dy;      // vertical advances with TextOutOption::Pdy

    std::size_t Length() const { return wide ? units.size() : std::size_t(bytes.size()); }
    QString Text() const { return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size())); }
};

// The block transfer records: EMR_BITBLT, STRETCHBLT, MASKBLT, PLGBLT, SETDIBITSTODEVICE,
// STRETCHDIBITS, ALPHABLEND and TRANSPARENTBLT. Fields a record does not have stay 0.
struct BitmapRecord {
    RecordType type{};
    RectL bounds;  // device
    std::int32_t xDest = 0;
    std::int32_t yDest = 0;
    std::int32_t cxDest = 0;
    std::int32_t cyDest = 0;
    std::int32_t xSrc = 0;
    std::int32_t ySrc = 0;
    std::int32_t cxSrc = 0;
    std::int32_t cySrc = 0;
    std::uint32_t rasterOperation = 0;
    std::uint32_t blendFunction = 0;  // EMR_ALPHABLEND
    ColorRef transparentColor = 0;    // EMR_TRANSPARENTBLT
    XForm sourceTransform;
    ColorRef sourceBackground = 0;
    std::optional<Dib> source;
    std::optional<Dib> mask;
    PointL maskOrigin;
    PointL parallelogram[3];  // EMR_PLGBLT
    std::uint32_t startScan = 0;  // EMR_SETDIBITSTODEVICE
    std::uint32_t scanCount = 0;
};

struct CommentRecord {
    QByteArray data;
};

struct EofRecord {
    std::vector<std::uint32_t> palette;
};

// Every other record type, kept as its bytes after type and size.
struct OtherRecord {
    std::uint32_t type = 0;
    QByteArray payload;
};

// A record whose size fits but whose fields do not (a count beyond its bytes, a bitmap header that
// makes no sense, a bitmap larger than a reader keeps), kept in its place when damaged records are
// skipped: what is wrong with it.
struct UnreadRecord {
    QString problem;
};

using RecordData =
    std::variant<HeaderRecord, PolyRecord, PolyPolyRecord, PolyDrawRecord, ValueRecord, PointRecord, ScaleExtentRecord,
                 RectRecord, RoundRectRecord, ArcRecord, AngleArcRecord, SetPixelRecord, TransformRecord, PlainRecord,
                 CreatePenRecord, ExtCreatePenRecord, CreateBrushRecord, CreatePatternBrushRecord, CreateFontRecord,
                 RegionRecord, TextRecord, BitmapRecord, CommentRecord, EofRecord, OtherRecord, UnreadRecord>;

struct Record {
    std::uint32_t type = 0;
    std::uint32_t offset = 0;  // in the file
    std::uint32_t size = 0;
    RecordData data;
};

}  // namespace platform::emf
