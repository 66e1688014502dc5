#include "platform/emf/WmfConverter.h"

#include "platform/emf/ByteCursor.h"
#include "platform/emf/Dib.h"
#include "platform/emf/EmfError.h"
#include "platform/emf/EmfWriter.h"
#include "platform/emf/MetafileFailure.h"
#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace platform::emf {

namespace {

// MS-WMF 2.3.2.3 META_PLACEABLE and 2.3.2.2 META_HEADER.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kHeaderSize = 18;
constexpr std::uint16_t kHeaderWords = 9;
constexpr qsizetype kRecordHead = 6;  // size in 16-bit words, then the function
constexpr std::uint32_t kSmallestRecordWords = 3;

// A metafile's records become at most a few times their size: 16-bit points become 16-bit
// points, single-byte text UTF-16 with 32-bit advances, a ten-byte record one of sixteen or so.
// Anything beyond this is a file built to blow up.
constexpr qsizetype kGrowth = 8;
constexpr qsizetype kSlack = 64 * 1024;
constexpr qsizetype kMostEmfBytes = qsizetype(256) << 20;
// The enhanced-metafile reader keeps no more records than this.
constexpr std::size_t kMostRecords = (std::size_t(1) << 19) - 16;

// MS-WMF 2.1.1.1 RecordType: the functions turned into enhanced-metafile records, and those
// known but without an enhanced-metafile form here.
namespace Function {
constexpr std::uint16_t Eof = 0x0000;
constexpr std::uint16_t SaveDC = 0x001E;
constexpr std::uint16_t RealizePalette = 0x0035;
constexpr std::uint16_t SetPalEntries = 0x0037;
constexpr std::uint16_t CreatePalette = 0x00F7;
constexpr std::uint16_t SetBkMode = 0x0102;
constexpr std::uint16_t SetMapMode = 0x0103;
constexpr std::uint16_t SetRop2 = 0x0104;
constexpr std::uint16_t SetRelAbs = 0x0105;
constexpr std::uint16_t SetPolyFillMode = 0x0106;
constexpr std::uint16_t SetStretchBltMode = 0x0107;
constexpr std::uint16_t SetTextCharExtra = 0x0108;
constexpr std::uint16_t RestoreDC = 0x0127;
constexpr std::uint16_t InvertRegion = 0x012A;
constexpr std::uint16_t PaintRegion = 0x012B;
constexpr std::uint16_t SelectClipRegion = 0x012C;
constexpr std::uint16_t SelectObject = 0x012D;
constexpr std::uint16_t SetTextAlign = 0x012E;
constexpr std::uint16_t ResizePalette = 0x0139;
constexpr std::uint16_t DibCreatePatternBrush = 0x0142;
constexpr std::uint16_t SetLayout = 0x0149;
constexpr std::uint16_t DeleteObject = 0x01F0;
constexpr std::uint16_t CreatePatternBrush = 0x01F9;
constexpr std::uint16_t SetBkColor = 0x0201;
constexpr std::uint16_t SetTextColor = 0x0209;
constexpr std::uint16_t SetTextJustification = 0x020A;
constexpr std::uint16_t SetWindowOrg = 0x020B;
constexpr std::uint16_t SetWindowExt = 0x020C;
constexpr std::uint16_t SetViewportOrg = 0x020D;
constexpr std::uint16_t SetViewportExt = 0x020E;
constexpr std::uint16_t OffsetWindowOrg = 0x020F;
constexpr std::uint16_t OffsetViewportOrg = 0x0211;
constexpr std::uint16_t LineTo = 0x0213;
constexpr std::uint16_t MoveTo = 0x0214;
constexpr std::uint16_t OffsetClipRgn = 0x0220;
constexpr std::uint16_t FillRegion = 0x0228;
constexpr std::uint16_t SetMapperFlags = 0x0231;
constexpr std::uint16_t SelectPalette = 0x0234;
constexpr std::uint16_t CreatePenIndirect = 0x02FA;
constexpr std::uint16_t CreateFontIndirect = 0x02FB;
constexpr std::uint16_t CreateBrushIndirect = 0x02FC;
constexpr std::uint16_t Polygon = 0x0324;
constexpr std::uint16_t Polyline = 0x0325;
constexpr std::uint16_t ScaleWindowExt = 0x0410;
constexpr std::uint16_t ScaleViewportExt = 0x0412;
constexpr std::uint16_t ExcludeClipRect = 0x0415;
constexpr std::uint16_t IntersectClipRect = 0x0416;
constexpr std::uint16_t Ellipse = 0x0418;
constexpr std::uint16_t FloodFill = 0x0419;
constexpr std::uint16_t Rectangle = 0x041B;
constexpr std::uint16_t SetPixel = 0x041F;
constexpr std::uint16_t FrameRegion = 0x0429;
constexpr std::uint16_t AnimatePalette = 0x0436;
constexpr std::uint16_t TextOut = 0x0521;
constexpr std::uint16_t PolyPolygon = 0x0538;
constexpr std::uint16_t ExtFloodFill = 0x0548;
constexpr std::uint16_t RoundRect = 0x061C;
constexpr std::uint16_t PatBlt = 0x061D;
constexpr std::uint16_t Escape = 0x0626;
constexpr std::uint16_t CreateRegion = 0x06FF;
constexpr std::uint16_t Arc = 0x0817;
constexpr std::uint16_t Pie = 0x081A;
constexpr std::uint16_t Chord = 0x0830;
constexpr std::uint16_t BitBlt = 0x0922;
constexpr std::uint16_t DibBitBlt = 0x0940;
constexpr std::uint16_t ExtTextOut = 0x0A32;
constexpr std::uint16_t StretchBlt = 0x0B23;
constexpr std::uint16_t DibStretchBlt = 0x0B41;
constexpr std::uint16_t SetDibToDev = 0x0D33;
constexpr std::uint16_t StretchDib = 0x0F43;
}  // namespace Function

// MS-WMF 2.3.2.2: the type (in memory or on disk), the header's size in words and the version.
bool plainHeader(QByteArrayView bytes)
{
    if (bytes.size() < kHeaderSize)
        return false;
    const auto field = [&bytes](qsizetype at) { return qFromLittleEndian<std::uint16_t>(bytes.constData() + at); };
    return (field(0) == 1 || field(0) == 2) && field(2) == kHeaderWords && (field(4) == 0x0100 || field(4) == 0x0300);
}

bool placeable(QByteArrayView bytes) { return bytes.size() >= 4 && qFromLittleEndian<std::uint32_t>(bytes.constData()) == kPlaceableKey; }

struct FunctionName {
    std::uint16_t function;
    const char* name;
};

constexpr FunctionName kFunctionNames[] = {
    {Function::Eof, "META_EOF"}, {Function::SaveDC, "META_SAVEDC"}, {Function::RealizePalette, "META_REALIZEPALETTE"},
    {Function::SetPalEntries, "META_SETPALENTRIES"}, {Function::CreatePalette, "META_CREATEPALETTE"},
    {Function::SetBkMode, "META_SETBKMODE"}, {Function::SetMapMode, "META_SETMAPMODE"}, {Function::SetRop2, "META_SETROP2"},
    {Function::SetRelAbs, "META_SETRELABS"}, {Function::SetPolyFillMode, "META_SETPOLYFILLMODE"},
    {Function::SetStretchBltMode, "META_SETSTRETCHBLTMODE"}, {Function::SetTextCharExtra, "META_SETTEXTCHAREXTRA"},
    {Function::RestoreDC, "META_RESTOREDC"}, {Function::InvertRegion, "META_INVERTREGION"},
    {Function::PaintRegion, "META_PAINTREGION"}, {Function::SelectClipRegion, "META_SELECTCLIPREGION"},
    {Function::SelectObject, "META_SELECTOBJECT"}, {Function::SetTextAlign, "META_SETTEXTALIGN"},
    {Function::ResizePalette, "META_RESIZEPALETTE"}, {Function::DibCreatePatternBrush, "META_DIBCREATEPATTERNBRUSH"},
    {Function::SetLayout, "META_SETLAYOUT"}, {Function::DeleteObject, "META_DELETEOBJECT"},
    {Function::CreatePatternBrush, "META_CREATEPATTERNBRUSH"}, {Function::SetBkColor, "META_SETBKCOLOR"},
    {Function::SetTextColor, "META_SETTEXTCOLOR"}, {Function::SetTextJustification, "META_SETTEXTJUSTIFICATION"},
    {Function::SetWindowOrg, "META_SETWINDOWORG"}, {Function::SetWindowExt, "META_SETWINDOWEXT"},
    {Function::SetViewportOrg, "META_SETVIEWPORTORG"}, {Function::SetViewportExt, "META_SETVIEWPORTEXT"},
    {Function::OffsetWindowOrg, "META_OFFSETWINDOWORG"}, {Function::OffsetViewportOrg, "META_OFFSETVIEWPORTORG"},
    {Function::LineTo, "META_LINETO"}, {Function::MoveTo, "META_MOVETO"}, {Function::OffsetClipRgn, "META_OFFSETCLIPRGN"},
    {Function::FillRegion, "META_FILLREGION"}, {Function::SetMapperFlags, "META_SETMAPPERFLAGS"},
    {Function::SelectPalette, "META_SELECTPALETTE"}, {Function::CreatePenIndirect, "META_CREATEPENINDIRECT"},
    {Function::CreateFontIndirect, "META_CREATEFONTINDIRECT"}, {Function::CreateBrushIndirect, "META_CREATEBRUSHINDIRECT"},
    {Function::Polygon, "META_POLYGON"}, {Function::Polyline, "META_POLYLINE"},
    {Function::ScaleWindowExt, "META_SCALEWINDOWEXT"}, {Function::ScaleViewportExt, "META_SCALEVIEWPORTEXT"},
    {Function::ExcludeClipRect, "META_EXCLUDECLIPRECT"}, {Function::IntersectClipRect, "META_INTERSECTCLIPRECT"},
    {Function::Ellipse, "META_ELLIPSE"}, {Function::FloodFill, "META_FLOODFILL"}, {Function::Rectangle, "META_RECTANGLE"},
    {Function::SetPixel, "META_SETPIXEL"}, {Function::FrameRegion, "META_FRAMEREGION"},
    {Function::AnimatePalette, "META_ANIMATEPALETTE"}, {Function::TextOut, "META_TEXTOUT"},
    {Function::PolyPolygon, "META_POLYPOLYGON"}, {Function::ExtFloodFill, "META_EXTFLOODFILL"},
    {Function::RoundRect, "META_ROUNDRECT"}, {Function::PatBlt, "META_PATBLT"}, {Function::Escape, "META_ESCAPE"},
    {Function::CreateRegion, "META_CREATEREGION"}, {Function::Arc, "META_ARC"}, {Function::Pie, "META_PIE"},
    {Function::Chord, "META_CHORD"}, {Function::BitBlt, "META_BITBLT"}, {Function::DibBitBlt, "META_DIBBITBLT"},
    {Function::ExtTextOut, "META_EXTTEXTOUT"}, {Function::StretchBlt, "META_STRETCHBLT"},
    {Function::DibStretchBlt, "META_DIBSTRETCHBLT"}, {Function::SetDibToDev, "META_SETDIBTODEV"},
    {Function::StretchDib, "META_STRETCHDIB"},
};

QString recordLabel(std::size_t number, std::uint16_t function, qsizetype offset)
{
    const auto* known = std::find_if(std::begin(kFunctionNames), std::end(kFunctionNames),
                                     [function](const FunctionName& entry) { return entry.function == function; });
    const QString name = known != std::end(kFunctionNames) ? QString::fromLatin1(known->name)
                                                             : QStringLiteral("function 0x%1").arg(function, 4, 16, QLatin1Char('0'));
    return Worded(MetafileFailure::RecordPlace, {QString::number(number), name, QString::number(offset)});
}

std::uint32_t u32(std::int32_t value) { return std::uint32_t(value); }

// MS-WMF 2.1.2.17 ExtTextOutOptions that an enhanced-metafile text record carries as they are.
constexpr std::uint16_t kTextOutRectangle = TextOutOption::Opaque | TextOutOption::Clipped;
constexpr std::uint16_t kTextOutKept = kTextOutRectangle | TextOutOption::RtlReading;

// The picture's place in logical units and how many of them make an inch.
struct Frame {
    RectL box;
    std::int32_t unitsPerInch = 0;
};

// What the records change that later records depend on, saved and restored with the device
// context: the origins the offset records move, and the character set of the selected font.
struct State {
    PointL windowOrg;
    PointL viewportOrg;
    std::uint8_t charSet = CharSet::Default;
};

// One entry of the metafile's object table.
struct Slot {
    enum class Kind { Free, Drawn, Kept } kind = Kind::Free;  // Kept: an object without an EMF form
    std::uint8_t charSet = CharSet::Default;
    bool font = false;
};

// A bitmap as records carry it: its header with colour table, then its bits.
struct DibParts {
    QByteArrayView info;
    QByteArrayView bits;
};

// Where the header and colour table of the bitmap end, from its header (MS-WMF 2.2.2.9).
std::uint64_t dibInfoSize(ByteCursor& c, DibColors usage)
{
    const std::uint32_t headerSize = c.U32();
    const std::uint64_t entrySize = usage == DibColors::PalColors ? 2 : headerSize == 12 ? 3 : 4;
    if (headerSize == 12) {
        c.Seek(10);
        const std::uint16_t bitCount = c.U16();
        return headerSize + (bitCount <= 8 ? entrySize << bitCount : 0);
    }
    if (headerSize < 40)
        c.Fail(Worded(MetafileFailure::DibHeaderSize, {QString::number(headerSize)}));
    c.Seek(14);
    const std::uint16_t bitCount = c.U16();
    const std::uint32_t compression = c.U32();
    c.Seek(32);
    const std::uint32_t colorsUsed = c.U32();
    const std::uint64_t entries = colorsUsed != 0 ? colorsUsed : bitCount <= 8 ? std::uint64_t(1) << bitCount : 0;
    const bool masks = headerSize == 40 && (compression == std::uint32_t(DibCompression::Bitfields) || compression == 6);
    return headerSize + (masks ? 12 : 0) + (usage == DibColors::PalIndices ? 0 : entries * entrySize);
}

// Splits the bitmap at the end of a record into header and bits, having checked it the way the
// enhanced-metafile reader will: a damaged bitmap refuses the file here with its reason.
DibParts splitDib(QByteArrayView dib, DibColors usage, const QString& label, std::optional<std::uint32_t> scanLines = {})
{
    ByteCursor c(dib, label);
    const std::uint64_t infoSize = dibInfoSize(c, usage);
    if (infoSize > std::uint64_t(dib.size()))
        c.Fail(Worded(MetafileFailure::DibHeaderLonger, {QString::number(infoSize), QString::number(dib.size())}));
    const auto cbBmi = std::uint32_t(infoSize);
    ReadDib(dib, 0, cbBmi, cbBmi, std::uint32_t(dib.size()) - cbBmi, usage, label, scanLines);
    return DibParts{dib.first(cbBmi), dib.sliced(cbBmi)};
}

QByteArray joined(const DibParts& dib) { return dib.info.toByteArray() + dib.bits.toByteArray(); }

RectL boundsOf(const std::vector<PointL>& points)
{
    if (points.empty())
        return RectL{};
    RectL r{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const PointL& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// A blit's rectangle as its records give it: corner and size.
struct Area {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

RectL boundsOf(const Area& a) { return boundsOf({PointL{a.x, a.y}, PointL{a.x + a.width, a.y + a.height}}); }

bool doubleByteCodePage(int codePage) { return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361; }

// The characters single-byte or double-byte text stands for; a byte without a character in the
// code page stands for its Latin-1 one, as the device context reads such text.
QString decoded(QByteArrayView bytes, int codePage)
{
    try {
        return DecodeText(bytes.toByteArray(), codePage);
    } catch (const EConvertError&) {
        return QString::fromLatin1(bytes);
    }
}

struct UnicodeText {
    QString text;
    std::vector<std::int32_t> dx;  // one per UTF-16 unit, or none
};

// Text in the code page, with the advances per byte turned into advances per character: the
// bytes of one double-byte character advance by their sum.
UnicodeText unicodeText(QByteArrayView bytes, const std::vector<std::int32_t>& byteDx, std::uint8_t charSet)
{
    const int codePage = CharsetToCodePage(charSet);
    UnicodeText result;
    if (!doubleByteCodePage(codePage)) {
        result.text = decoded(bytes, codePage);
        if (!byteDx.empty() && result.text.size() == bytes.size())
            result.dx = byteDx;
        return result;
    }
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype length = 1;
        QString character;
        try {
            character = DecodeText(bytes.sliced(at, 1).toByteArray(), codePage);
        } catch (const EConvertError&) {
            length = at + 1 < bytes.size() ? 2 : 1;
            character = decoded(bytes.sliced(at, length), codePage);
        }
        std::int32_t advance = 0;
        for (qsizetype i = at; i < at + length && i < qsizetype(byteDx.size()); ++i)
            advance += byteDx[std::size_t(i)];
        for (qsizetype unit = 0; unit < character.size(); ++unit)
            result.dx.push_back(unit == 0 ? advance : 0);
        result.text += character;
        at += length;
    }
    if (byteDx.empty())
        result.dx.clear();
    return result;
}

class Converter {
public:
    explicit Converter(QByteArrayView wmf) : m_wmf(wmf), m_limit(std::min(kMostEmfBytes, kGrowth * wmf.size() + kSlack)) {}

    TWmfConversion Run();

private:
    qsizetype readHeaders();
    Frame plainFrame(qsizetype recordsStart) const;
    void writePrologue();
    HeaderInfo headerInfo() const;
    void convert(std::uint16_t function, ByteCursor& c);

    // Each returns whether the record was turned into enhanced-metafile records.
    bool state(std::uint16_t function, ByteCursor& c);
    bool objects(std::uint16_t function, ByteCursor& c);
    bool drawing(std::uint16_t function, ByteCursor& c);
    bool text(std::uint16_t function, ByteCursor& c);
    bool bitmaps(std::uint16_t function, ByteCursor& c);

    void offsetOrigin(PointL& origin, RecordType type, ByteCursor& c);
    void restore(std::int16_t saved);
    std::optional<std::size_t> newSlot(Slot::Kind kind);
    void createPen(ByteCursor& c);
    void createBrush(ByteCursor& c);
    void createFont(ByteCursor& c);
    void createPatternBrush(ByteCursor& c);
    bool select(std::uint16_t index);
    bool remove(std::uint16_t index);
    void textOut(PointL reference, std::uint16_t options, RectL rect, QByteArrayView bytes, const std::vector<std::int32_t>& dx);
    void patternBlit(std::uint32_t rop, Area destination);
    void stretchDib(Area destination, Area source, DibColors usage, std::uint32_t rop, const DibParts& dib);

    static PointL yx(ByteCursor& c);
    static RectL bottomRightTopLeft(ByteCursor& c);
    static std::vector<PointL> points(ByteCursor& c, std::uint32_t count);

    QByteArrayView m_wmf;
    qsizetype m_limit;
    Frame m_frame;
    std::int32_t m_dpi = 0;
    EmfWriter m_writer;
    State m_state;
    std::vector<State> m_saved;
    std::vector<Slot> m_slots;
    // The free entries, lowest on top: a file of thousands of objects finds each its entry at once.
    std::vector<std::size_t> m_free;
    std::size_t m_skipped = 0;
    QString m_label;
};

PointL Converter::yx(ByteCursor& c)
{
    const std::int16_t y = c.I16();
    return PointL{c.I16(), y};
}

RectL Converter::bottomRightTopLeft(ByteCursor& c)
{
    RectL r;
    r.bottom = c.I16();
    r.right = c.I16();
    r.top = c.I16();
    r.left = c.I16();
    return r;
}

std::vector<PointL> Converter::points(ByteCursor& c, std::uint32_t count)
{
    c.Need(count, 4);
    std::vector<PointL> result(count);
    for (PointL& p : result)
        p = c.PointS();
    return result;
}

// The headers: the placeable one when there is one, then the metafile's own. Returns where the
// records start.
qsizetype Converter::readHeaders()
{
    ByteCursor c(m_wmf, QStringLiteral("META_PLACEABLE"));
    qsizetype start = 0;
    if (placeable(m_wmf)) {
        c.U32();
        c.U16();
        const std::int16_t left = c.I16(), top = c.I16(), right = c.I16(), bottom = c.I16();
        const std::uint16_t inch = c.U16();
        m_frame.box = RectL{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
        m_frame.unitsPerInch = inch;
        if (inch == 0 || m_frame.box.left == m_frame.box.right || m_frame.box.top == m_frame.box.bottom)
            throw EEmfError(Reason(MetafileFailure::PlaceableFrame, {QString::number(left), QString::number(top), QString::number(right),
                                                                     QString::number(bottom), QString::number(inch)}));
        start = kPlaceableSize;
    }
    if (!plainHeader(m_wmf.sliced(start)))
        throw EEmfError(Reason(MetafileFailure::NotWindowsMetafile));
    ByteCursor header(m_wmf.sliced(start), QStringLiteral("META_HEADER"));
    header.Seek(10);
    const std::uint16_t objects = header.U16();
    m_slots.resize(std::min<std::size_t>(objects, 0xFFFE));
    m_free.resize(m_slots.size());
    // In rising order, which is already a heap with the lowest on top.
    std::iota(m_free.begin(), m_free.end(), std::size_t(0));
    start += kHeaderSize;
    if (m_frame.unitsPerInch == 0)
        m_frame = plainFrame(start);
    return start;
}

// A plain metafile's frame: its first window, at the screen's 96 units per inch, which are the
// device pixels logical units stand for until a mapping says otherwise.
Frame Converter::plainFrame(qsizetype recordsStart) const
{
    std::optional<PointL> origin, extent;
    for (qsizetype at = recordsStart; at + kRecordHead <= m_wmf.size() && !extent;) {
        const std::uint64_t size = std::uint64_t(qFromLittleEndian<std::uint32_t>(m_wmf.data() + at)) * 2;
        const std::uint16_t function = qFromLittleEndian<std::uint16_t>(m_wmf.data() + at + 4);
        if (size < kRecordHead || size > std::uint64_t(m_wmf.size() - at) || function == Function::Eof)
            break;
        if ((function == Function::SetWindowOrg || function == Function::SetWindowExt) && size >= kRecordHead + 4) {
            ByteCursor c(m_wmf.sliced(at + kRecordHead, 4), QString());
            (function == Function::SetWindowOrg ? origin : extent) = yx(c);
        }
        at += qsizetype(size);
    }
    if (!extent || extent->x == 0 || extent->y == 0)
        throw EEmfError(Reason(MetafileFailure::NoWindow));
    const PointL from = origin.value_or(PointL{});
    const PointL to{from.x + extent->x, from.y + extent->y};
    return Frame{RectL{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)}, 96};
}

// The platform plays a metafile with its window on the frame and the viewport on the picture's
// pixels; the metafile's own mapping records follow and may change either.
void Converter::writePrologue()
{
    m_dpi = std::clamp(m_frame.unitsPerInch, 96, 2540);
    const std::int32_t width = m_frame.box.right - m_frame.box.left, height = m_frame.box.bottom - m_frame.box.top;
    m_writer.Value(RecordType::SetMapMode, std::uint32_t(MapMode::Anisotropic));
    m_writer.Point(RecordType::SetWindowOrgEx, PointL{m_frame.box.left, m_frame.box.top});
    m_writer.Point(RecordType::SetWindowExtEx, PointL{width, height});
    m_writer.Point(RecordType::SetViewportOrgEx, PointL{});
    m_writer.Point(RecordType::SetViewportExtEx, PointL{std::int32_t(std::lround(double(width) * m_dpi / m_frame.unitsPerInch)),
                                                        std::int32_t(std::lround(double(height) * m_dpi / m_frame.unitsPerInch))});
    m_state.windowOrg = PointL{m_frame.box.left, m_frame.box.top};
}

// An A4 reference device at the picture's resolution, the picture at its top left.
HeaderInfo Converter::headerInfo() const
{
    const double inches[2] = {double(m_frame.box.right - m_frame.box.left) / m_frame.unitsPerInch,
                              double(m_frame.box.bottom - m_frame.box.top) / m_frame.unitsPerInch};
    HeaderInfo info;
    info.bounds = RectL{0, 0, std::int32_t(std::lround(inches[0] * m_dpi)) - 1, std::int32_t(std::lround(inches[1] * m_dpi)) - 1};
    info.frame = RectL{0, 0, std::int32_t(std::lround(inches[0] * 2540)), std::int32_t(std::lround(inches[1] * 2540))};
    info.millimeters = SizeL{210, 297};
    info.micrometers = SizeL{210000, 297000};
    info.device = SizeL{std::int32_t(std::lround(210 / 25.4 * m_dpi)), std::int32_t(std::lround(297 / 25.4 * m_dpi))};
    info.handles = std::uint16_t(m_slots.size() + 1);
    return info;
}

TWmfConversion Converter::Run()
{
    TWmfConversion result;
    try {
        const qsizetype start = readHeaders();
        writePrologue();
        ByteCursor file(m_wmf, QStringLiteral("metafile"));
        file.Seek(std::uint64_t(start));
        for (std::size_t number = 0;; ++number) {
            const qsizetype offset = file.Position();
            if (file.Remaining() < kRecordHead)
                throw EEmfError(Reason(file.Remaining() == 0 ? MetafileFailure::EndsWithoutEof : MetafileFailure::EndsInRecordHead,
                                       {QString::number(number)}));
            if (number == kMostRecords)
                throw EEmfError(Reason(MetafileFailure::TooManyRecords, {QString::number(kMostRecords)}), ErrorKind::Resource);
            const std::uint64_t size = std::uint64_t(file.U32()) * 2;
            const std::uint16_t function = file.U16();
            m_label = recordLabel(number, function, offset);
            if (size < kSmallestRecordWords * 2)
                throw EEmfError(Reason(MetafileFailure::RecordShort, {m_label, QString::number(size)}));
            if (size - kRecordHead > std::uint64_t(file.Remaining()))
                throw EEmfError(Reason(MetafileFailure::SizeDoesNotFit,
                                       {m_label, QString::number(size), QString::number(file.Remaining() + kRecordHead)}));
            ByteCursor record(m_wmf.sliced(file.Position(), qsizetype(size) - kRecordHead), m_label);
            file.Seek(std::uint64_t(offset) + size);
            if (function == Function::Eof)
                break;
            convert(function, record);
            if (m_writer.Size() > m_limit)
                throw EEmfError(Reason(MetafileFailure::GrowsTooLarge, {QString::number(m_limit)}), ErrorKind::Resource);
        }
        result.emf = m_writer.Finish(headerInfo());
        result.skipped = m_skipped;
    } catch (const EEmfError& error) {
        result.error = error.Message();
    }
    return result;
}

void Converter::convert(std::uint16_t function, ByteCursor& c)
{
    if (!state(function, c) && !objects(function, c) && !drawing(function, c) && !text(function, c) && !bitmaps(function, c))
        ++m_skipped;
}

bool Converter::state(std::uint16_t function, ByteCursor& c)
{
    switch (function) {
    case Function::SetBkMode: m_writer.Value(RecordType::SetBkMode, c.U16()); return true;
    case Function::SetMapMode: m_writer.Value(RecordType::SetMapMode, c.U16()); return true;
    case Function::SetRop2: m_writer.Value(RecordType::SetRop2, c.U16()); return true;
    case Function::SetPolyFillMode: m_writer.Value(RecordType::SetPolyFillMode, c.U16()); return true;
    case Function::SetStretchBltMode: m_writer.Value(RecordType::SetStretchBltMode, c.U16()); return true;
    case Function::SetTextAlign: m_writer.Value(RecordType::SetTextAlign, c.U16()); return true;
    case Function::SetLayout: m_writer.Value(RecordType::SetLayout, c.U16()); return true;
    case Function::SetMapperFlags: m_writer.Value(RecordType::SetMapperFlags, c.U32()); return true;
    case Function::SetBkColor: m_writer.Value(RecordType::SetBkColor, c.U32()); return true;
    case Function::SetTextColor: m_writer.Value(RecordType::SetTextColor, c.U32()); return true;
    case Function::SetWindowOrg:
        m_state.windowOrg = yx(c);
        m_writer.Point(RecordType::SetWindowOrgEx, m_state.windowOrg);
        return true;
    case Function::SetViewportOrg:
        m_state.viewportOrg = yx(c);
        m_writer.Point(RecordType::SetViewportOrgEx, m_state.viewportOrg);
        return true;
    case Function::SetWindowExt: m_writer.Point(RecordType::SetWindowExtEx, yx(c)); return true;
    case Function::SetViewportExt: m_writer.Point(RecordType::SetViewportExtEx, yx(c)); return true;
    case Function::OffsetWindowOrg: offsetOrigin(m_state.windowOrg, RecordType::SetWindowOrgEx, c); return true;
    case Function::OffsetViewportOrg: offsetOrigin(m_state.viewportOrg, RecordType::SetViewportOrgEx, c); return true;
    case Function::ScaleWindowExt:
    case Function::ScaleViewportExt: {
        const std::int16_t yDenom = c.I16(), yNum = c.I16(), xDenom = c.I16(), xNum = c.I16();
        m_writer.Fields(function == Function::ScaleWindowExt ? RecordType::ScaleWindowExtEx : RecordType::ScaleViewportExtEx,
                        {u32(xNum), u32(xDenom), u32(yNum), u32(yDenom)});
        return true;
    }
    case Function::SaveDC:
        m_saved.push_back(m_state);
        m_writer.Plain(RecordType::SaveDC);
        return true;
    case Function::RestoreDC: restore(c.I16()); return true;
    case Function::IntersectClipRect: m_writer.Rect(RecordType::IntersectClipRect, bottomRightTopLeft(c)); return true;
    case Function::ExcludeClipRect: m_writer.Rect(RecordType::ExcludeClipRect, bottomRightTopLeft(c)); return true;
    case Function::OffsetClipRgn: m_writer.Point(RecordType::OffsetClipRgn, yx(c)); return true;
    default: return false;
    }
}

// The enhanced metafile has no record that moves an origin: the origin is set where it goes.
void Converter::offsetOrigin(PointL& origin, RecordType type, ByteCursor& c)
{
    const PointL by = yx(c);
    // Moved again and again an origin would leave the 32-bit range: it stops at its edge.
    const auto moved = [](std::int32_t from, std::int32_t by) {
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t(from) + by, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    origin = PointL{moved(origin.x, by.x), moved(origin.y, by.y)};
    m_writer.Point(type, origin);
}

// A negative number counts saved states back from the last; a positive one names a saved state
// from the first. One that names no saved state changes nothing, as on the platform.
void Converter::restore(std::int16_t saved)
{
    const auto depth = std::int64_t(m_saved.size());
    const std::int64_t back = saved < 0 ? -std::int64_t(saved) : depth - saved + 1;
    if (saved == 0 || back < 1 || back > depth) {
        ++m_skipped;
        return;
    }
    m_state = m_saved[std::size_t(depth - back)];
    m_saved.resize(std::size_t(depth - back));
    m_writer.Value(RecordType::RestoreDC, std::uint32_t(-std::int32_t(back)));
}

// The lowest free entry of the object table takes a new object; with none free the object is
// not made, and the records that name it name nothing.
std::optional<std::size_t> Converter::newSlot(Slot::Kind kind)
{
    if (m_free.empty())
        return std::nullopt;
    std::pop_heap(m_free.begin(), m_free.end(), std::greater<>());
    const std::size_t slot = m_free.back();
    m_free.pop_back();
    m_slots[slot] = Slot{kind};
    return slot;
}

bool Converter::objects(std::uint16_t function, ByteCursor& c)
{
    switch (function) {
    case Function::CreatePenIndirect: createPen(c); return true;
    case Function::CreateBrushIndirect: createBrush(c); return true;
    case Function::CreateFontIndirect: createFont(c); return true;
    case Function::DibCreatePatternBrush: createPatternBrush(c); return true;
    case Function::CreatePalette:
    case Function::CreatePatternBrush:
    case Function::CreateRegion:
        // Not drawn, but they take their entry of the table all the same.
        newSlot(Slot::Kind::Kept);
        return false;
    case Function::SelectObject: return select(c.U16());
    case Function::DeleteObject: return remove(c.U16());
    default: return false;
    }
}

void Converter::createPen(ByteCursor& c)
{
    LogPen pen;
    pen.style = c.U16();
    pen.width = c.I16();
    c.I16();
    pen.color = c.U32();
    if (const std::optional<std::size_t> slot = newSlot(Slot::Kind::Drawn))
        m_writer.CreatePen(std::uint32_t(*slot + 1), pen);
}

void Converter::createBrush(ByteCursor& c)
{
    LogBrush brush;
    brush.style = c.U16();
    brush.color = c.U32();
    brush.hatch = c.U16();
    // Of the styles, only these three describe a brush without a bitmap.
    if (brush.style != std::uint32_t(BrushStyle::Null) && brush.style != std::uint32_t(BrushStyle::Hatched))
        brush.style = std::uint32_t(BrushStyle::Solid);
    if (const std::optional<std::size_t> slot = newSlot(Slot::Kind::Drawn))
        m_writer.CreateBrush(std::uint32_t(*slot + 1), brush);
}

void Converter::createFont(ByteCursor& c)
{
    LogFont font;
    font.height = c.I16();
    font.width = c.I16();
    font.escapement = c.I16();
    font.orientation = c.I16();
    font.weight = c.I16();
    font.italic = c.U8() != 0;
    font.underline = c.U8() != 0;
    font.strikeOut = c.U8() != 0;
    font.charSet = c.U8();
    font.outPrecision = c.U8();
    font.clipPrecision = c.U8();
    font.quality = c.U8();
    font.pitchAndFamily = c.U8();
    // The face name is at most 32 bytes, ended by a zero; writers leave off what follows it.
    QByteArrayView face = c.Bytes(std::uint64_t(std::min<qsizetype>(c.Remaining(), kFaceNameUnits)));
    face = face.first(std::min(face.size(), face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0')));
    font.faceName = decoded(face, CharsetToCodePage(font.charSet));
    if (const std::optional<std::size_t> slot = newSlot(Slot::Kind::Drawn)) {
        m_slots[*slot].font = true;
        m_slots[*slot].charSet = font.charSet;
        m_writer.CreateFont(std::uint32_t(*slot + 1), font);
    }
}

// MS-WMF 2.3.4.8: a pattern brush of a device-independent bitmap; one of a device-dependent
// bitmap (BS_PATTERN) has no enhanced-metafile form and only takes its entry.
void Converter::createPatternBrush(ByteCursor& c)
{
    const std::uint16_t style = c.U16();
    const auto usage = DibColors(c.U16());
    if (style == std::uint16_t(BrushStyle::Pattern)) {
        newSlot(Slot::Kind::Kept);
        ++m_skipped;
        return;
    }
    const DibParts dib = splitDib(c.Bytes(std::uint64_t(c.Remaining())), usage, m_label);
    if (const std::optional<std::size_t> slot = newSlot(Slot::Kind::Drawn)) {
        constexpr std::uint32_t fixed = 32;
        const auto cbBmi = std::uint32_t(dib.info.size());
        m_writer.Fields(RecordType::CreateDIBPatternBrushPt,
                        {std::uint32_t(*slot + 1), std::uint32_t(usage), fixed, cbBmi, fixed + cbBmi, std::uint32_t(dib.bits.size())},
                        joined(dib));
    }
}

bool Converter::select(std::uint16_t index)
{
    if (index >= m_slots.size() || m_slots[index].kind != Slot::Kind::Drawn)
        return false;
    if (m_slots[index].font)
        m_state.charSet = m_slots[index].charSet;
    m_writer.Value(RecordType::SelectObject, index + 1u);
    return true;
}

bool Converter::remove(std::uint16_t index)
{
    if (index >= m_slots.size() || m_slots[index].kind == Slot::Kind::Free)
        return false;
    const bool drawn = m_slots[index].kind == Slot::Kind::Drawn;
    m_slots[index] = Slot{};
    m_free.push_back(index);
    std::push_heap(m_free.begin(), m_free.end(), std::greater<>());
    if (drawn)
        m_writer.Value(RecordType::DeleteObject, index + 1u);
    return drawn;
}

bool Converter::drawing(std::uint16_t function, ByteCursor& c)
{
    switch (function) {
    case Function::MoveTo: m_writer.Point(RecordType::MoveToEx, yx(c)); return true;
    case Function::LineTo: m_writer.Point(RecordType::LineTo, yx(c)); return true;
    case Function::Rectangle: m_writer.Rect(RecordType::Rectangle, bottomRightTopLeft(c)); return true;
    case Function::Ellipse: m_writer.Rect(RecordType::Ellipse, bottomRightTopLeft(c)); return true;
    case Function::RoundRect: {
        const std::int16_t height = c.I16(), width = c.I16();
        const RectL r = bottomRightTopLeft(c);
        m_writer.Fields(RecordType::RoundRect, {u32(r.left), u32(r.top), u32(r.right), u32(r.bottom), u32(width), u32(height)});
        return true;
    }
    case Function::Arc:
    case Function::Pie:
    case Function::Chord: {
        const PointL end = yx(c), start = yx(c);
        const RectL r = bottomRightTopLeft(c);
        const RecordType type = function == Function::Arc ? RecordType::Arc : function == Function::Pie ? RecordType::Pie : RecordType::Chord;
        m_writer.Fields(type, {u32(r.left), u32(r.top), u32(r.right), u32(r.bottom), u32(start.x), u32(start.y), u32(end.x), u32(end.y)});
        return true;
    }
    case Function::Polygon:
    case Function::Polyline: {
        const std::vector<PointL> all = points(c, c.U16());
        m_writer.Poly(function == Function::Polygon ? RecordType::Polygon : RecordType::Polyline, boundsOf(all), all);
        return true;
    }
    case Function::PolyPolygon: {
        const std::uint16_t polygons = c.U16();
        c.Need(polygons, 2);
        std::vector<std::uint32_t> counts(polygons);
        std::uint64_t total = 0;
        for (std::uint32_t& count : counts)
            total += count = c.U16();
        const std::vector<PointL> all = points(c, std::uint32_t(total));
        m_writer.PolyPoly(RecordType::PolyPolygon, boundsOf(all), counts, all);
        return true;
    }
    case Function::SetPixel: {
        const std::uint32_t color = c.U32();
        const PointL at = yx(c);
        m_writer.Fields(RecordType::SetPixelV, {u32(at.x), u32(at.y), color});
        return true;
    }
    default: return false;
    }
}

bool Converter::text(std::uint16_t function, ByteCursor& c)
{
    if (function == Function::TextOut) {
        const std::uint16_t length = c.U16();
        const QByteArrayView bytes = c.Bytes(length);
        c.Bytes(length % 2);
        textOut(yx(c), 0, RectL{}, bytes, {});
        return true;
    }
    if (function != Function::ExtTextOut)
        return false;
    const PointL reference = yx(c);
    const std::uint16_t length = c.U16();
    const std::uint16_t options = c.U16();
    RectL rect;
    if (options & kTextOutRectangle) {
        rect.left = c.I16();
        rect.top = c.I16();
        rect.right = c.I16();
        rect.bottom = c.I16();
    }
    const QByteArrayView bytes = c.Bytes(length);
    if (c.Remaining() > 0)
        c.Bytes(length % 2);
    // The advances are there when the record has room for them; writers leave them out.
    std::vector<std::int32_t> dx;
    if (c.Remaining() >= 2 * qsizetype(length)) {
        dx.resize(length);
        for (std::int32_t& advance : dx)
            advance = c.I16();
    }
    textOut(reference, options, rect, bytes, dx);
    return true;
}

void Converter::textOut(PointL reference, std::uint16_t options, RectL rect, QByteArrayView bytes, const std::vector<std::int32_t>& dx)
{
    const UnicodeText text = unicodeText(bytes, dx, m_state.charSet);
    const RectL bounds = (options & kTextOutRectangle) ? rect : RectL{reference.x, reference.y, reference.x, reference.y};
    m_writer.ExtTextOutW(bounds, reference, options & kTextOutKept, rect, text.text, text.dx, 0, 0);
}

bool Converter::bitmaps(std::uint16_t function, ByteCursor& c)
{
    // MS-WMF 2.3.1: a blit record without a bitmap is as long as its function's high byte says,
    // plus the three words of its head, and has a reserved word before its destination.
    const bool withoutBitmap = std::uint64_t(c.Size()) + kRecordHead == std::uint64_t((function >> 8) + 3) * 2;
    switch (function) {
    case Function::PatBlt: {
        const std::uint32_t rop = c.U32();
        const std::int16_t height = c.I16(), width = c.I16();
        const PointL at = yx(c);
        patternBlit(rop, Area{at.x, at.y, width, height});
        return true;
    }
    case Function::BitBlt:
    case Function::DibBitBlt:
    case Function::StretchBlt:
    case Function::DibStretchBlt: {
        const bool stretch = function == Function::StretchBlt || function == Function::DibStretchBlt;
        if (!withoutBitmap && (function == Function::BitBlt || function == Function::StretchBlt))
            return false;  // a device-dependent bitmap
        const std::uint32_t rop = c.U32();
        std::int16_t sourceHeight = 0, sourceWidth = 0;
        if (stretch) {
            sourceHeight = c.I16();
            sourceWidth = c.I16();
        }
        const PointL source = yx(c);
        if (withoutBitmap)
            c.U16();
        const std::int16_t height = c.I16(), width = c.I16();
        const PointL at = yx(c);
        if (withoutBitmap) {
            patternBlit(rop, Area{at.x, at.y, width, height});
            return true;
        }
        if (!stretch) {
            sourceWidth = width;
            sourceHeight = height;
        }
        const DibParts dib = splitDib(c.Bytes(std::uint64_t(c.Remaining())), DibColors::RgbColors, m_label);
        stretchDib(Area{at.x, at.y, width, height}, Area{source.x, source.y, sourceWidth, sourceHeight}, DibColors::RgbColors, rop, dib);
        return true;
    }
    case Function::StretchDib: {
        const std::uint32_t rop = c.U32();
        const auto usage = DibColors(c.U16());
        const std::int16_t sourceHeight = c.I16(), sourceWidth = c.I16();
        const PointL source = yx(c);
        const std::int16_t height = c.I16(), width = c.I16();
        const PointL at = yx(c);
        const DibParts dib = splitDib(c.Bytes(std::uint64_t(c.Remaining())), usage, m_label);
        stretchDib(Area{at.x, at.y, width, height}, Area{source.x, source.y, sourceWidth, sourceHeight}, usage, rop, dib);
        return true;
    }
    case Function::SetDibToDev: {
        const auto usage = DibColors(c.U16());
        const std::uint16_t scans = c.U16(), startScan = c.U16();
        const PointL source = yx(c);
        const std::int16_t height = c.I16(), width = c.I16();
        const PointL at = yx(c);
        const DibParts dib = splitDib(c.Bytes(std::uint64_t(c.Remaining())), usage, m_label, scans);
        constexpr std::uint32_t fixed = 76;
        const auto cbBmi = std::uint32_t(dib.info.size());
        const RectL bounds = boundsOf(Area{at.x, at.y, width, height});
        m_writer.Fields(RecordType::SetDIBitsToDevice,
                        {u32(bounds.left), u32(bounds.top), u32(bounds.right), u32(bounds.bottom), u32(at.x), u32(at.y), u32(source.x),
                         u32(source.y), u32(width), u32(height), fixed, cbBmi, fixed + cbBmi, std::uint32_t(dib.bits.size()),
                         std::uint32_t(usage), startScan, scans},
                        joined(dib));
        return true;
    }
    default: return false;
    }
}

// A blit without a source: the destination filled through the brush as the operation says.
void Converter::patternBlit(std::uint32_t rop, Area destination)
{
    const RectL bounds = boundsOf(destination);
    const auto one = std::bit_cast<std::uint32_t>(1.0f);
    m_writer.Fields(RecordType::BitBlt, {u32(bounds.left), u32(bounds.top), u32(bounds.right), u32(bounds.bottom), u32(destination.x),
                                         u32(destination.y), u32(destination.width), u32(destination.height), rop, 0, 0, one, 0, 0,
                                         one, 0, 0, 0, 0, 0, 0, 0, 0});
}

void Converter::stretchDib(Area destination, Area source, DibColors usage, std::uint32_t rop, const DibParts& dib)
{
    constexpr std::uint32_t fixed = 80;
    const auto cbBmi = std::uint32_t(dib.info.size());
    const RectL bounds = boundsOf(destination);
    m_writer.Fields(RecordType::StretchDIBits,
                    {u32(bounds.left), u32(bounds.top), u32(bounds.right), u32(bounds.bottom), u32(destination.x), u32(destination.y),
                     u32(source.x), u32(source.y), u32(source.width), u32(source.height), fixed, cbBmi, fixed + cbBmi,
                     std::uint32_t(dib.bits.size()), std::uint32_t(usage), rop, u32(destination.width), u32(destination.height)},
                    joined(dib));
}

}  // namespace

bool LooksLikeWmf(const QByteArray& bytes) { return placeable(bytes) || plainHeader(bytes); }

TWmfConversion ConvertWmfToEmf(const QByteArray& wmf) { return Converter(wmf).Run(); }

}  // namespace platform::emf
