#pragma once

#include <cstdint>

// The enhanced-metafile file format: record types and the constants their fields use. Values are
// those of the MS-EMF and MS-WMF documents (section numbers in the comments).
namespace platform::emf {

// MS-EMF 2.1.1 RecordType.
enum class RecordType : std::uint32_t {
    Header = 1,
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolyLineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExtEx = 9,
    SetWindowOrgEx = 10,
    SetViewportExtEx = 11,
    SetViewportOrgEx = 12,
    SetBrushOrgEx = 13,
    Eof = 14,
    SetPixelV = 15,
    SetMapperFlags = 16,
    SetMapMode = 17,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetRop2 = 20,
    SetStretchBltMode = 21,
    SetTextAlign = 22,
    SetColorAdjustment = 23,
    SetTextColor = 24,
    SetBkColor = 25,
    OffsetClipRgn = 26,
    MoveToEx = 27,
    SetMetaRgn = 28,
    ExcludeClipRect = 29,
    IntersectClipRect = 30,
    ScaleViewportExtEx = 31,
    ScaleWindowExtEx = 32,
    SaveDC = 33,
    RestoreDC = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    AngleArc = 41,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    SelectPalette = 48,
    CreatePalette = 49,
    SetPaletteEntries = 50,
    ResizePalette = 51,
    RealizePalette = 52,
    ExtFloodFill = 53,
    LineTo = 54,
    ArcTo = 55,
    PolyDraw = 56,
    SetArcDirection = 57,
    SetMiterLimit = 58,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    FlattenPath = 65,
    WidenPath = 66,
    SelectClipPath = 67,
    AbortPath = 68,
    GdiComment = 70,
    FillRgn = 71,
    FrameRgn = 72,
    InvertRgn = 73,
    PaintRgn = 74,
    ExtSelectClipRgn = 75,
    BitBlt = 76,
    StretchBlt = 77,
    MaskBlt = 78,
    PlgBlt = 79,
    SetDIBitsToDevice = 80,
    StretchDIBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutA = 83,
    ExtTextOutW = 84,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolyLineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    PolyDraw16 = 92,
    CreateMonoBrush = 93,
    CreateDIBPatternBrushPt = 94,
    ExtCreatePen = 95,
    PolyTextOutA = 96,
    PolyTextOutW = 97,
    SetIcmMode = 98,
    CreateColorSpace = 99,
    SetColorSpace = 100,
    DeleteColorSpace = 101,
    GlsRecord = 102,
    GlsBoundedRecord = 103,
    PixelFormat = 104,
    DrawEscape = 105,
    ExtEscape = 106,
    SmallTextOut = 108,
    ForceUfiMapping = 109,
    NamedEscape = 110,
    ColorCorrectPalette = 111,
    SetIcmProfileA = 112,
    SetIcmProfileW = 113,
    AlphaBlend = 114,
    SetLayout = 115,
    TransparentBlt = 116,
    GradientFill = 118,
    SetLinkedUfis = 119,
    SetTextJustification = 120,
    ColorMatchToTargetW = 121,
    CreateColorSpaceW = 122,
};

// The name of a record type as the MS-EMF format writes it ("EMR_POLYGON16"), or an empty
// string for a number that names no record type.
const char* RecordTypeName(std::uint32_t type);

// MS-EMF 2.2.9 Header: the signature " EMF" and the only version.
constexpr std::uint32_t kSignature = 0x464D4520;
constexpr std::uint32_t kVersion = 0x00010000;
constexpr std::uint32_t kHeaderBaseSize = 88;       // up to szlMillimeters
constexpr std::uint32_t kHeaderExtension1Size = 100;  // with the pixel format and OpenGL fields
constexpr std::uint32_t kHeaderExtension2Size = 108;  // with szlMicrometers

// MS-EMF 2.1.31 StockObject: an object index with the top bit set names a stock object.
constexpr std::uint32_t kStockObjectFlag = 0x80000000;
enum class StockObject : std::uint32_t {
    WhiteBrush = 0,
    LtGrayBrush = 1,
    GrayBrush = 2,
    DkGrayBrush = 3,
    BlackBrush = 4,
    NullBrush = 5,
    WhitePen = 6,
    BlackPen = 7,
    NullPen = 8,
    OemFixedFont = 10,
    AnsiFixedFont = 11,
    AnsiVarFont = 12,
    SystemFont = 13,
    DeviceDefaultFont = 14,
    DefaultPalette = 15,
    SystemFixedFont = 16,
    DefaultGuiFont = 17,
    DcBrush = 18,
    DcPen = 19,
};
constexpr std::uint32_t StockIndex(StockObject object) { return kStockObjectFlag | std::uint32_t(object); }

// MS-WMF 2.1.1.20 MapMode.
enum class MapMode : std::uint32_t {
    Text = 1,
    LoMetric = 2,
    HiMetric = 3,
    LoEnglish = 4,
    HiEnglish = 5,
    Twips = 6,
    Isotropic = 7,
    Anisotropic = 8,
};

// MS-EMF 2.1.24 ModifyWorldTransformMode.
enum class TransformMode : std::uint32_t { Identity = 1, LeftMultiply = 2, RightMultiply = 3, Set = 4 };

// MS-EMF 2.1.29 RegionMode.
enum class RegionMode : std::uint32_t { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

// MS-EMF 2.1.27 PolygonFillMode.
enum class PolyFillMode : std::uint32_t { Alternate = 1, Winding = 2 };

// MS-EMF 2.1.3 BackgroundMode.
enum class BackgroundMode : std::uint32_t { Transparent = 1, Opaque = 2 };

// MS-EMF 2.1.2 ArcDirection.
enum class ArcDirection : std::uint32_t { CounterClockwise = 1, Clockwise = 2 };

// MS-EMF 2.1.13 GraphicsMode.
enum class GraphicsMode : std::uint32_t { Compatible = 1, Advanced = 2 };

// MS-WMF 2.1.2.18 TextAlignmentMode (horizontal and vertical bits).
namespace TextAlign {
constexpr std::uint32_t NoUpdateCp = 0x0000;
constexpr std::uint32_t UpdateCp = 0x0001;
constexpr std::uint32_t Left = 0x0000;
constexpr std::uint32_t Right = 0x0002;
constexpr std::uint32_t Center = 0x0006;
constexpr std::uint32_t HorizontalMask = 0x0006;
constexpr std::uint32_t Top = 0x0000;
constexpr std::uint32_t Bottom = 0x0008;
constexpr std::uint32_t Baseline = 0x0018;
constexpr std::uint32_t VerticalMask = 0x0018;
constexpr std::uint32_t RtlReading = 0x0100;
}  // namespace TextAlign

// MS-EMF 2.1.11 ExtTextOutOptions.
namespace TextOutOption {
constexpr std::uint32_t Opaque = 0x0002;
constexpr std::uint32_t Clipped = 0x0004;
constexpr std::uint32_t GlyphIndex = 0x0010;
constexpr std::uint32_t RtlReading = 0x0080;
constexpr std::uint32_t NoRect = 0x0100;
constexpr std::uint32_t SmallChars = 0x0200;
constexpr std::uint32_t Pdy = 0x2000;
}  // namespace TextOutOption

// MS-WMF 2.1.1.23 PenStyle: the style, end-cap, join and type fields of a pen.
namespace PenStyle {
constexpr std::uint32_t Solid = 0x0;
constexpr std::uint32_t Dash = 0x1;
constexpr std::uint32_t Dot = 0x2;
constexpr std::uint32_t DashDot = 0x3;
constexpr std::uint32_t DashDotDot = 0x4;
constexpr std::uint32_t Null = 0x5;
constexpr std::uint32_t InsideFrame = 0x6;
constexpr std::uint32_t UserStyle = 0x7;
constexpr std::uint32_t Alternate = 0x8;
constexpr std::uint32_t StyleMask = 0xF;
constexpr std::uint32_t EndCapRound = 0x000;
constexpr std::uint32_t EndCapSquare = 0x100;
constexpr std::uint32_t EndCapFlat = 0x200;
constexpr std::uint32_t EndCapMask = 0xF00;
constexpr std::uint32_t JoinRound = 0x0000;
constexpr std::uint32_t JoinBevel = 0x1000;
constexpr std::uint32_t JoinMiter = 0x2000;
constexpr std::uint32_t JoinMask = 0xF000;
constexpr std::uint32_t Cosmetic = 0x00000;
constexpr std::uint32_t Geometric = 0x10000;
constexpr std::uint32_t TypeMask = 0xF0000;
}  // namespace PenStyle

// MS-WMF 2.1.1.4 BrushStyle and 2.1.1.12 HatchStyle.
enum class BrushStyle : std::uint32_t {
    Solid = 0,
    Null = 1,
    Hatched = 2,
    Pattern = 3,
    Indexed = 4,
    DibPattern = 5,
    DibPatternPt = 6,
    Pattern8x8 = 7,
    DibPattern8x8 = 8,
    MonoPattern = 9,
};

// MS-WMF 2.1.1.3 BitCount and 2.1.1.7 Compression.
enum class DibCompression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    Bitfields = 3,
    Jpeg = 4,
    Png = 5,
};

// MS-EMF 2.1.8 DIBColors.
enum class DibColors : std::uint32_t { RgbColors = 0, PalColors = 1, PalIndices = 2 };

// MS-WMF 2.1.1.31 TernaryRasterOperation: the two that copy the source.
constexpr std::uint32_t kRopSrcCopy = 0x00CC0020;
constexpr std::uint32_t kRopPatCopy = 0x00F00021;

// MS-EMF 2.1.26 Point types of EMR_POLYDRAW.
namespace PointType {
constexpr std::uint8_t CloseFigure = 0x01;
constexpr std::uint8_t LineTo = 0x02;
constexpr std::uint8_t BezierTo = 0x04;
constexpr std::uint8_t MoveTo = 0x06;
}  // namespace PointType

// MS-WMF 2.1.1.5 CharacterSet: the values the text and font code needs by name.
namespace CharSet {
constexpr std::uint8_t Ansi = 0;
constexpr std::uint8_t Default = 1;
constexpr std::uint8_t Symbol = 2;
}  // namespace CharSet

// MS-WMF 2.2.1.2 RegionData header type.
constexpr std::uint32_t kRegionRectangles = 1;

}  // namespace platform::emf
