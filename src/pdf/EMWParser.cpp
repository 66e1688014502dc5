#include "pdf/EMWParser.h"

#include "pdf/Bitmap.h"
#include "pdf/FontQueries.h"
#include "pdf/JpegPicture.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFPage.h"
#include "pdf/ValueEncoding.h"

#include "platform/emf/EmfError.h"
#include "platform/emf/EmfPlus.h"
#include "platform/emf/PenShape.h"
#include "platform/fonts/FontError.h"
#include "pdf/PdfFailure.h"
#include "pdf/PageProblem.h"
#include "platform/emf/MetafileFailure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace pdf {

using namespace platform::emf;
using platform::Worded;

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kPageReachPoints = 1e6;
static_assert(kPageReachPoints < kMaxPDFNumber / 2);

// The most clip path elements one picture writes: far more than a label's clips, and a bound on
// what a metafile that changes its clip at every record can make a page hold.
constexpr std::size_t kMaxClipElementsWritten = std::size_t(1) << 18;
// The most saved states the clip nests in on the page, well inside the nesting readers take:
// beyond, the innermost state holds every area that is left.
constexpr std::size_t kMaxClipLevels = 8;
// GDI draws hatch lines of one pixel, 8 pixels apart (MS-WMF 2.1.1.12). A metafile of a finer
// device than this gets the spacing this device would give, which keeps the lines of a page
// few enough to write.
constexpr double kHatchSpacing = 8;
constexpr double kFinestHatchDpi = 1200;

double Channel(std::uint8_t value) { return value / 255.0; }

double Length(const QPointF& v) { return std::hypot(v.x(), v.y()); }

// The dash of a pen in PDF user space, for a pen `width` points wide, with `logicalPoints`
// points to a logical unit.
QByteArray DashOf(const PenObject& pen, double width, double logicalPoints)
{
    const std::vector<double> lengths = DashLengths(pen, width, logicalPoints);
    if (lengths.empty())
        return "[] 0";
    QByteArray dash = "[";
    for (std::size_t i = 0; i < lengths.size(); ++i)
        dash += (i ? " " : "") + FormatPDFNumber(lengths[i]);
    return dash + "] 0";
}

TPDFLineCap PdfCapOf(const PenObject& pen)
{
    switch (CapOf(pen)) {
    case LineCap::Square: return TPDFLineCap::lcProjectingSquare;
    case LineCap::Flat: return TPDFLineCap::lcButtEnd;
    case LineCap::Round: break;
    }
    return TPDFLineCap::lcRound;
}

TPDFLineJoin PdfJoinOf(const PenObject& pen)
{
    switch (JoinOf(pen)) {
    case LineJoin::Bevel: return TPDFLineJoin::ljBevel;
    case LineJoin::Miter: return TPDFLineJoin::ljMiter;
    case LineJoin::Round: break;
    }
    return TPDFLineJoin::ljRound;
}

bool IsDrawingWithoutTranslation(std::uint32_t type)
{
    switch (RecordType(type)) {
    case RecordType::PolyTextOutA:
    case RecordType::PolyTextOutW:
    case RecordType::GlsRecord:
    case RecordType::GlsBoundedRecord:
    case RecordType::GradientFill: return true;
    default: return false;
    }
}

// The bitmap's `source` pixels as the page's bitmap: two-coloured bitmaps stay 1 bit deep,
// others become 24-bit with any alpha laid over white paper.
// The JPEG file, or nothing when its header cannot be read.
std::unique_ptr<const TPDFJpegPicture> ReadJpeg(const QByteArray& bytes)
{
    try {
        return std::make_unique<const TPDFJpegPicture>(bytes);
    } catch (const TPDFException&) {
        return nullptr;
    }
}

// The part of a 24-bit bitmap inside the rectangle, which lies within it.
TPDFBitmap Cropped(const TPDFBitmap& bitmap, const QRect& part)
{
    if (part == QRect(0, 0, bitmap.Width(), bitmap.Height()))
        return bitmap;
    TPDFBitmap cropped(part.width(), part.height(), TPixelFormat::pf24bit);
    for (int y = 0; y < part.height(); ++y)
        std::copy_n(bitmap.ScanLine(part.top() + y) + 3 * part.left(), cropped.RowBytes(), cropped.ScanLine(y));
    return cropped;
}

TPDFBitmap ToBitmap(const DibImage& image, const QRect& source)
{
    const int width = source.width();
    const int height = source.height();
    TPDFBitmap bitmap(width, height, image.monochrome ? TPixelFormat::pf1bit : TPixelFormat::pf24bit);
    if (image.monochrome) {
        for (int i = 0; i < 2; ++i) {
            const std::uint32_t c = image.monochromeColors[i];
            bitmap.SetPaletteEntry(i, RGBColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        }
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = bitmap.ScanLine(y);
            std::fill(row, row + bitmap.RowBytes(), 0);
            for (int x = 0; x < width; ++x)
                if (image.Pixel(source.left() + x, source.top() + y) == image.monochromeColors[1])
                    row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        }
        return bitmap;
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = image.Pixel(source.left() + x, source.top() + y);
            const std::uint32_t a = p >> 24;
            const auto over = [a](std::uint32_t c) { return std::uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
            row[3 * x] = over(p & 0xFF);
            row[3 * x + 1] = over((p >> 8) & 0xFF);
            row[3 * x + 2] = over((p >> 16) & 0xFF);
        }
    }
    return bitmap;
}

}  // namespace

namespace {

// Page units per pixel of the metafile's reference device, which its header says how many
// pixels make an inch.
QPointF PageUnitsPerPixel(const EmfDocument& metafile, int resolution)
{
    const QPointF dpi = ReferenceResolution(metafile.header);
    return {resolution / dpi.x(), resolution / dpi.y()};
}

// Where a program that draws the metafile puts the top-left corner of the page: the top-left
// corner of the header's picture frame, in reference-device pixels. Without a frame, or without
// redrawing, the device's origin.
QPointF PageOrigin(const HeaderRecord& header, bool redrawn)
{
    const std::optional<QRectF> frame = FrameOnDevice(header);
    return redrawn && frame ? frame->topLeft() : QPointF();
}

// Page units from a length the metafile gives: an absurd length stays absurd, but an int.
int PageSide(double units) { return int(std::lround(std::clamp(units, -1e9, 1e9))); }

}  // namespace

QSize MetafileExtent(const EmfDocument& metafile, int resolution, bool redrawn)
{
    const QPointF scale = PageUnitsPerPixel(metafile, resolution);
    const QPointF origin = PageOrigin(metafile.header, redrawn);
    const RectL& bounds = metafile.header.bounds;
    return QSize(PageSide((bounds.right - origin.x()) * scale.x()) + 1, PageSide((bounds.bottom - origin.y()) * scale.y()) + 1);
}

TEMWParser::TEMWParser(TPDFPage& page) : FPage(page) {}

void TEMWParser::LoadMetaFile(const EmfDocument& metafile)
{
    FMetafile = &metafile;
    const TPDFDocument& document = FPage.Owner();
    const QPointF scale = PageUnitsPerPixel(metafile, document.Resolution());
    CalX = scale.x();
    CalY = scale.y();
    FOrigin = PageOrigin(metafile.header, document.ReDrawEMFFile());
    FExtent = MetafileExtent(metafile, document.Resolution(), document.ReDrawEMFFile());
}

QSize TEMWParser::GetMax() const
{
    return FMetafile ? FExtent : QSize();
}

void TEMWParser::Report(const QString& problem)
{
    if (qsizetype(FProblems.size()) >= kListedProblems) {
        if (FUnlisted++ == 0)
            FFirstUnlisted = CurRec;
        return;
    }
    FProblems.push_back({CurRec, FMetafile->records[CurRec].type, problem});
}

void TEMWParser::NoteEmfPlus(const Record& record)
{
    const auto* comment = std::get_if<CommentRecord>(&record.data);
    if (!comment)
        return;
    switch (EmfPlusContentOf(*comment)) {
    case EmfPlusContent::None: return;
    case EmfPlusContent::OnlyHeader: FEmfPlusOnly = true; break;
    case EmfPlusContent::DualHeader:
    case EmfPlusContent::Records: break;
    }
    FEmfPlus = true;
}

void TEMWParser::Execute()
{
    if (!FMetafile)
        return;
    DeviceContext dc(FMetafile->header, &FMetrics);
    FPage.SetHorizontalScaling(100);
    FPage.SetCharacterSpacing(0);
    FPage.SetWordSpacing(0);
    FPage.SetLineCap(TPDFLineCap::lcRound);
    FWritten.cap = int(TPDFLineCap::lcRound);
    for (CurRec = 0; CurRec < FMetafile->records.size(); ++CurRec) {
        const Record& record = FMetafile->records[CurRec];
        // Running out of memory leaves the page's content unfinished: the whole picture fails.
        try {
            if (!PlayRecord(dc, record))
                break;
        } catch (const std::bad_alloc&) {
            throw TPDFException(
                platform::Reason(PdfFailure::MetafileMemory, {QString::number(CurRec), QString::number(record.type)}),
                platform::ErrorKind::Resource);
        }
    }
    CloseClip();
    FPage.TextFromBaseLine(false);
    FPage.SetHorizontalScaling(100);
    FPage.SetCharacterSpacing(0);
    FPage.SetWordSpacing(0);
    if (FUnlisted > 0)
        FProblems.push_back({FFirstUnlisted, 0, Worded(PageProblem::MoreRecords, {QString::number(FUnlisted)}), false});
    if (!FMetafile->cutShort.isEmpty())
        FProblems.push_back({FMetafile->records.size(), 0,
Worded(PageProblem::RecordsEndEarly, {FMetafile->cutShort}), false});
    if (FEmfPlus && (FEmfPlusOnly || !FDrawn))
        FProblems.push_back({0, 0, Worded(PageProblem::EmfPlusOnly), false});
}

bool TEMWParser::PlayRecord(DeviceContext& dc, const Record& record)
{
    const Painting painting = dc.Play(record);
    if (!painting.problem.isEmpty())
        Report(painting.problem);
    if (IsDrawingWithoutTranslation(record.type))
        Report(Worded(PageProblem::RecordNotDrawn));
    NoteEmfPlus(record);
    FDrawn = FDrawn || painting.kind != PaintKind::None;
    if (painting.kind == PaintKind::None)
        return true;
    if (!SyncClip(dc)) {
        Report(Worded(PageProblem::ClipTooOften));
        return false;
    }
    if (!FitsPage(painting)) {
        Report(Worded(PageProblem::DrawingBeyondPage));
        return true;
    }
    try {
        switch (painting.kind) {
        case PaintKind::Fill:
        case PaintKind::Stroke:
        case PaintKind::FillAndStroke: PaintShape(painting, dc); break;
        case PaintKind::Text: PaintText(*painting.text); break;
        case PaintKind::Bitmap: PaintBitmap(painting); break;
        case PaintKind::Pixel: PaintPixel(painting); break;
        case PaintKind::None: break;
        }
    } catch (const platform::Error& error) {
        Report(error.Message());
    }
    return true;
}

// Paths and state

namespace {

// The figure starting at `first` when it is an axis-aligned rectangle: a move, three lines (a
// fourth back to the start may follow) and a close. Gives two opposite corners such that the
// closed path (from.x, from.y), (to.x, from.y), (to.x, to.y), (from.x, to.y) runs the same way
// round as the figure, and how many elements it takes; 0 when it is another figure.
std::size_t RectangleFigure(const std::vector<Path::Element>& elements, std::size_t first, QPointF& from, QPointF& to)
{
    using Kind = Path::Kind;
    const std::size_t left = elements.size() - first;
    if (left < 5 || elements[first].kind != Kind::MoveTo)
        return 0;
    for (std::size_t i = 1; i <= 3; ++i)
        if (elements[first + i].kind != Kind::LineTo)
            return 0;
    const QPointF p0 = elements[first].points[0];
    const QPointF p1 = elements[first + 1].points[0];
    const QPointF p2 = elements[first + 2].points[0];
    const QPointF p3 = elements[first + 3].points[0];
    const bool across = p1.y() == p0.y() && p2.x() == p1.x() && p3.y() == p2.y() && p3.x() == p0.x();
    // A first side running down is the same rectangle started from its fourth corner.
    const bool down = p1.x() == p0.x() && p2.y() == p1.y() && p3.x() == p2.x() && p3.y() == p0.y();
    if (!across && !down)
        return 0;
    std::size_t close = first + 4;
    if (elements[close].kind == Kind::LineTo && elements[close].points[0] == p0 && left > 5)
        ++close;
    if (elements[close].kind != Kind::Close)
        return 0;
    from = across ? p0 : p3;
    to = across ? p2 : p1;
    return close + 1 - first;
}

// An upright rectangle of a path, with the way round its figure runs.
struct TRunRect {
    double left, top, right, bottom;
    bool clockwise;  // on the device, y downwards: across first to the right, then down
};

TRunRect RunRect(const QPointF& from, const QPointF& to)
{
    return {std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::max(from.x(), to.x()),
            std::max(from.y(), to.y()), (to.x() - from.x()) * (to.y() - from.y()) > 0};
}

// The order rectangles are sorted in to find their neighbours: the way round, then three sides.
// Compared field by field like a tuple, without building one for every comparison.
struct TSortKey {
    bool clockwise;
    double first, second, third;

    bool operator<(const TSortKey& other) const
    {
        if (clockwise != other.clockwise)
            return clockwise < other.clockwise;
        if (first < other.first)
            return true;
        if (other.first < first)
            return false;
        if (second < other.second)
            return true;
        if (other.second < second)
            return false;
        return third < other.third;
    }
};

// Joins rectangles that meet along a whole side and run the same way round: the joined one
// winds once round every point either wound round, so any fill rule fills the same area. Stacked
// ones join first (the modules of a column), then side by side ones of the same height.
void JoinRectangles(std::vector<TRunRect>& rects)
{
    const auto join = [&rects](auto key, auto meets, auto extend) {
        std::sort(rects.begin(), rects.end(), [&](const TRunRect& a, const TRunRect& b) { return key(a) < key(b); });
        std::size_t kept = 0;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (kept > 0 && meets(rects[kept - 1], rects[i]))
                extend(rects[kept - 1], rects[i]);
            else
                rects[kept++] = rects[i];
        }
        rects.resize(kept);
    };
    join([](const TRunRect& r) { return TSortKey{r.clockwise, r.left, r.right, r.top}; },
         [](const TRunRect& a, const TRunRect& b) {
             return a.clockwise == b.clockwise && a.left == b.left && a.right == b.right && a.bottom == b.top;
         },
         [](TRunRect& a, const TRunRect& b) { a.bottom = b.bottom; });
    join([](const TRunRect& r) { return TSortKey{r.clockwise, r.top, r.bottom, r.left}; },
         [](const TRunRect& a, const TRunRect& b) {
             return a.clockwise == b.clockwise && a.top == b.top && a.bottom == b.bottom && a.right == b.left;
         },
         [](TRunRect& a, const TRunRect& b) { a.right = b.right; });
}

}  // namespace

// How far from the page, in page units, a drawing may reach: a million points (350 metres),
// far beyond any page and far inside the numbers a document holds (kMaxPDFNumber), where
// renderers still fill a shape that covers the page.
double TEMWParser::PageReach() const
{
    return kPageReachPoints * FPage.ResolutionFactor();
}

bool TEMWParser::FitsPage(const QRectF& deviceBox) const
{
    const double reach = PageReach();
    // Also false for a box with NaN corners.
    const auto inReach = [reach](const QPointF& p) { return std::abs(p.x()) <= reach && std::abs(p.y()) <= reach; };
    return inReach(ToPage(deviceBox.topLeft())) && inReach(ToPage(deviceBox.bottomRight()));
}

namespace {

// Whether every figure of the path is an upright rectangle.
bool AllRectangles(const std::vector<Path::Element>& elements)
{
    QPointF from;
    QPointF to;
    for (std::size_t i = 0; i < elements.size();) {
        const std::size_t taken = RectangleFigure(elements, i, from, to);
        if (taken == 0)
            return false;
        i += taken;
    }
    return true;
}

}  // namespace

// Upright rectangles are cut to the reach of the page as they are written, which changes
// nothing that can be seen; any other figure must lie within it.
bool TEMWParser::FitsPage(const Path& path) const
{
    return FitsPage(path.ControlBounds()) || AllRectangles(path.Elements());
}

bool TEMWParser::FitsPage(const ClipArea& area) const
{
    return FitsPage(area.Bounds()) || AllRectangles(area.Outline().Elements());
}

bool TEMWParser::FitsPage(const Painting& painting) const
{
    if (!FitsPage(painting.path))
        return false;
    if (painting.kind == PaintKind::Bitmap)
        return std::all_of(std::begin(painting.destination), std::end(painting.destination),
                           [this](const QPointF& corner) { return FitsPage(QRectF(corner, corner)); });
    if (!painting.text)
        return true;
    const TextRun& run = *painting.text;
    const QRectF cell(QPointF(0, -run.metrics.ascent * run.emSize), QPointF(run.width, run.metrics.descent * run.emSize));
    for (const QPointF& corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()}) {
        const QPointF device = run.textToDevice.Map(corner);
        if (!FitsPage(QRectF(device, device)))
            return false;
    }
    return (!run.opaqueArea || FitsPage(*run.opaqueArea)) && (!run.clipArea || FitsPage(*run.clipArea));
}

// Rectangles, the modules of every symbol, are most of a label's paths: each goes as one "re",
// and in an area modules that meet go as one.
void TEMWParser::AddPath(const Path& devicePath, TRectangles rectangles, const QPointF& deviceOffset)
{
    const std::vector<Path::Element>& elements = devicePath.Elements();
    std::vector<TRunRect> rects;
    const double reach = PageReach();
    const auto inReach = [reach](const QPointF& p) {
        return QPointF(std::clamp(p.x(), -reach, reach), std::clamp(p.y(), -reach, reach));
    };
    const auto toPage = [&](const QPointF& device) { return ToPage(device + deviceOffset); };
    const auto writeRects = [&] {
        if (rectangles == TRectangles::Joined)
            JoinRectangles(rects);
        for (const TRunRect& r : rects) {
            const QPointF a = inReach(toPage(QPointF(r.clockwise ? r.left : r.right, r.top)));
            const QPointF b = inReach(toPage(QPointF(r.clockwise ? r.right : r.left, r.bottom)));
            FPage.RectangleAlong(a.x(), a.y(), b.x(), b.y());
        }
        rects.clear();
    };
    for (std::size_t i = 0; i < elements.size();) {
        QPointF from;
        QPointF to;
        if (const std::size_t taken = RectangleFigure(elements, i, from, to); taken > 0) {
            i += taken;
            rects.push_back(RunRect(from, to));
            continue;
        }
        writeRects();
        const Path::Element& e = elements[i++];
        const QPointF p = toPage(e.points[0]);
        switch (e.kind) {
        case Path::Kind::MoveTo: FPage.MoveTo(p.x(), p.y()); break;
        case Path::Kind::LineTo: FPage.LineTo(p.x(), p.y()); break;
        case Path::Kind::CubicTo: {
            const QPointF c2 = toPage(e.points[1]);
            const QPointF end = toPage(e.points[2]);
            FPage.Curveto(p.x(), p.y(), c2.x(), c2.y(), end.x(), end.y());
            break;
        }
        case Path::Kind::Close: FPage.ClosePath(); break;
        }
    }
    writeRects();
}

void TEMWParser::SaveState() { FPage.GStateSave(); }

void TEMWParser::RestoreState()
{
    FPage.GStateRestore();
    FWritten = {};
}

void TEMWParser::CloseClip()
{
    while (!FClipLevels.empty()) {
        RestoreState();
        FClipLevels.pop_back();
    }
}

// The page holds the clip in force as saved states one inside the other (FClipLevels). A changed
// clip keeps the states whose areas begin it, closes the others and writes each area it adds in
// a state of its own, so narrowing a large clip and restoring it again costs the narrowing alone.
// What all clip changes of a picture write is still bounded: false once a change would go beyond.
bool TEMWParser::SyncClip(const DeviceContext& dc)
{
    if (dc.ClipGeneration() == FClipGeneration)
        return true;
    FClipGeneration = dc.ClipGeneration();
    const Clip& clip = dc.Clip();
    if (!clip.Exact())
        Report(Worded(PageProblem::ClipCombination));
    const std::vector<ClipArea> areas = clip.Areas();
    const auto same = [](const ClipArea& a, const ClipArea& b) { return a.SameAs(b); };
    std::size_t kept = 0;
    std::size_t covered = 0;
    for (; kept < FClipLevels.size(); ++kept) {
        const std::vector<ClipArea>& level = FClipLevels[kept];
        if (level.size() > areas.size() - covered ||
            !std::equal(level.begin(), level.end(), areas.begin() + std::ptrdiff_t(covered), same))
            break;
        covered += level.size();
    }
    while (FClipLevels.size() > kept) {
        RestoreState();
        FClipLevels.pop_back();
    }
    if (covered == areas.size())
        return true;
    if (FClipLevels.size() == kMaxClipLevels) {
        // The innermost state takes what is added beside what it holds.
        covered -= FClipLevels.back().size();
        RestoreState();
        FClipLevels.pop_back();
    }
    const auto added = areas.begin() + std::ptrdiff_t(covered);
    for (auto area = added; area != areas.end(); ++area)
        FClipElementsWritten += area->Outline().Elements().size() + 1;
    if (FClipElementsWritten > kMaxClipElementsWritten)
        return false;
    if (!std::all_of(added, areas.end(), [this](const ClipArea& area) { return FitsPage(area); })) {
        Report(Worded(PageProblem::ClipBeyondPage));
        return true;
    }
    // Each area in a state of its own, so that the next clip can keep it, while states are left.
    for (auto from = added; from != areas.end();) {
        const auto to = FClipLevels.size() + 1 < kMaxClipLevels ? from + 1 : areas.end();
        WriteClipLevel(std::vector<ClipArea>(from, to));
        from = to;
    }
    return true;
}

void TEMWParser::WriteClipLevel(const std::vector<ClipArea>& areas)
{
    SaveState();
    FClipLevels.push_back(areas);
    const QSize size = GetMax();
    for (const ClipArea& area : areas) {
        FPage.NewPath();
        if (area.Outside()) {
            // Outside the outline: a frame round everything with the outline as its hole; what
            // is drawn lies within the page's reach.
            const double margin = std::min(4.0 * std::max(size.width(), size.height()) + 1e6, PageReach());
            FPage.Rectangle(-margin, -margin, margin, margin);
        }
        AddPath(area.Outline(), TRectangles::Joined, area.Offset());
        if (area.Outside() || area.EvenOdd())
            FPage.EoClip();
        else
            FPage.Clip();
        FPage.NewPath();
    }
}

void TEMWParser::WriteFill(ColorRef color)
{
    if (FWritten.fill == color)
        return;
    FPage.SetRGBColorFill(Channel(RedOf(color)), Channel(GreenOf(color)), Channel(BlueOf(color)));
    FWritten.fill = color;
}

void TEMWParser::WriteStroke(ColorRef color)
{
    if (FWritten.stroke == color)
        return;
    FPage.SetRGBColorStroke(Channel(RedOf(color)), Channel(GreenOf(color)), Channel(BlueOf(color)));
    FWritten.stroke = color;
}

void TEMWParser::ApplyPen(const DeviceContext& dc)
{
    const PenObject& pen = dc.Pen();
    WriteStroke(DeviceContext::ResolveColor(pen.color));
    const double width = dc.PenWidthInDevice() * CalX;
    if (FWritten.lineWidth != width) {
        FPage.SetLineWidth(width);
        FWritten.lineWidth = width;
    }
    const TPDFLineCap cap = PdfCapOf(pen);
    if (FWritten.cap != int(cap)) {
        FPage.SetLineCap(cap);
        FWritten.cap = int(cap);
    }
    const TPDFLineJoin join = PdfJoinOf(pen);
    if (FWritten.join != int(join)) {
        FPage.SetLineJoin(join);
        FWritten.join = int(join);
    }
    const double toPoints = 72.0 / FPage.Owner().Resolution();
    const double logicalToDevice = std::sqrt(std::abs(dc.LogicalToDevice().Determinant()));
    FPage.SetDash(DashOf(pen, width * toPoints, logicalToDevice * CalX * toPoints));
}

void TEMWParser::PaintShape(const Painting& painting, const DeviceContext& dc)
{
    const BrushObject& brush = painting.brush ? *painting.brush : dc.Brush();
    const bool evenOdd = dc.PolyFillMode() == PolyFillMode::Alternate;
    const bool fill = painting.kind != PaintKind::Stroke && !brush.IsNull();
    const bool stroke = painting.kind != PaintKind::Fill && !dc.Pen().IsNull();
    if (fill)
        FillArea(painting.path, brush, evenOdd, dc);
    if (!stroke)
        return;
    ApplyPen(dc);
    FPage.NewPath();
    AddPath(painting.path, TRectangles::Apart);
    FPage.Stroke();
}

void TEMWParser::FillArea(const Path& path, const BrushObject& brush, bool evenOdd, const DeviceContext& dc)
{
    if (brush.style == BrushStyle::Hatched)
        return FillHatch(path, brush, evenOdd, dc);
    if (brush.style != BrushStyle::Solid)
        Report(Worded(PageProblem::PatternBrush));
    WriteFill(DeviceContext::ResolveColor(brush.color));
    FPage.NewPath();
    AddPath(path, TRectangles::Joined);
    if (evenOdd)
        FPage.EoFill();
    else
        FPage.Fill();
}

// The part of a device box that can be seen: on the page, and inside every area the clip keeps.
QRectF TEMWParser::VisiblePart(const QRectF& deviceBox, const DeviceContext& dc) const
{
    QRectF visible = deviceBox & QRectF(FOrigin, QSizeF(FPage.Width() / CalX, FPage.Height() / CalY));
    for (const ClipArea& area : dc.Clip().Areas())
        if (!area.Outside())
            visible &= area.Bounds();
    return visible;
}

// Lines of the hatch across the part of the path's box that can be seen, clipped to the path;
// the gaps take the background colour when the background mode is opaque. Only that part: a box
// of the whole coordinate range would take millions of lines.
void TEMWParser::FillHatch(const Path& path, const BrushObject& brush, bool evenOdd, const DeviceContext& dc)
{
    const QRectF box = VisiblePart(path.ControlBounds(), dc);
    if (box.isEmpty())
        return;
    SaveState();
    FPage.NewPath();
    AddPath(path, TRectangles::Joined);
    if (evenOdd)
        FPage.EoClip();
    else
        FPage.Clip();
    FPage.NewPath();
    if (dc.BackgroundMode() == BackgroundMode::Opaque) {
        WriteFill(DeviceContext::ResolveColor(dc.BackgroundColor()));
        const QPointF a = ToPage(box.topLeft());
        const QPointF b = ToPage(box.bottomRight());
        FPage.Rectangle(a.x(), a.y(), b.x(), b.y());
        FPage.Fill();
    }
    WriteStroke(DeviceContext::ResolveColor(brush.color));
    FPage.SetLineWidth(CalX);
    FPage.NoDash();
    const auto line = [this](QPointF a, QPointF b) {
        a = ToPage(a);
        b = ToPage(b);
        FPage.MoveTo(a.x(), a.y());
        FPage.LineTo(b.x(), b.y());
    };
    const double devicePerInch = FPage.Owner().Resolution() / CalX;
    const double spacing = kHatchSpacing * std::max(1.0, devicePerInch / kFinestHatchDpi);
    // Lines on the device's grid of hatch positions, long enough to cross the box at 45 degrees.
    const double left = std::floor(box.left() / spacing) * spacing;
    const double top = std::floor(box.top() / spacing) * spacing;
    const double reach = box.bottom() - top + spacing;
    const std::uint32_t hatch = brush.hatch;
    for (double d = 0; left + d <= box.right() + reach; d += spacing) {
        if ((hatch == 0 || hatch == 4) && top + d <= box.bottom())
            line({box.left(), top + d}, {box.right(), top + d});
        if ((hatch == 1 || hatch == 4) && left + d <= box.right())
            line({left + d, box.top()}, {left + d, box.bottom()});
        if (hatch == 2 || hatch == 5)
            line({left + d - reach, top}, {left + d, top + reach});
        if (hatch == 3 || hatch == 5)
            line({left + d, top}, {left + d - reach, top + reach});
    }
    FPage.Stroke();
    RestoreState();
}

void TEMWParser::PaintPixel(const Painting& painting)
{
    const QRectF box = painting.path.ControlBounds();
    WriteFill(painting.color);
    const QPointF a = ToPage(box.topLeft());
    FPage.NewPath();
    FPage.Rectangle(a.x(), a.y(), a.x() + CalX, a.y() + CalY);
    FPage.Fill();
}

// Text

// The record's clip rectangle holds its background as well as its characters.
void TEMWParser::PaintText(const TextRun& run)
{
    const bool characters = !(run.text.isEmpty() && run.bytes.isEmpty() && run.glyphs.empty());
    if (!run.clipArea) {
        PaintTextBackground(run);
        if (characters)
            DrawRun(run);
        return;
    }
    SaveState();
    FPage.NewPath();
    AddPath(*run.clipArea, TRectangles::Joined);
    FPage.Clip();
    FPage.NewPath();
    try {
        PaintTextBackground(run);
        if (characters)
            DrawRun(run);
    } catch (...) {
        RestoreState();
        throw;
    }
    RestoreState();
}

void TEMWParser::PaintTextBackground(const TextRun& run)
{
    const Affine toPage = run.textToDevice * DeviceToPage();
    const double em = run.emSize;
    if (run.opaqueArea) {
        WriteFill(run.background);
        FPage.NewPath();
        AddPath(*run.opaqueArea, TRectangles::Joined);
        FPage.Fill();
    }
    if (run.opaqueBackground && run.metrics.CellHeight() > 0 && run.width > 0) {
        const QRectF cell(QPointF(0, -run.metrics.ascent * em), QPointF(run.width, run.metrics.descent * em));
        const QPointF corners[4] = {toPage.Map(cell.topLeft()), toPage.Map(cell.topRight()),
                                    toPage.Map(cell.bottomRight()), toPage.Map(cell.bottomLeft())};
        WriteFill(run.background);
        FPage.NewPath();
        FPage.MoveTo(corners[0].x(), corners[0].y());
        for (int i = 1; i < 4; ++i)
            FPage.LineTo(corners[i].x(), corners[i].y());
        FPage.ClosePath();
        FPage.Fill();
    }
}

void TEMWParser::DrawRun(const TextRun& run)
{
    const Affine toPage = run.textToDevice * DeviceToPage();
    const QPointF along = toPage.MapVector(QPointF(1, 0));
    const QPointF down = toPage.MapVector(QPointF(0, 1));
    const double alongLength = Length(along);
    const double downLength = Length(down);
    if (alongLength <= 0 || downLength <= 0)
        return;
    const double cross = along.x() * down.y() - along.y() * down.x();
    const double cosine = (along.x() * down.x() + along.y() * down.y()) / (alongLength * downLength);
    if (cross < 0)
        Report(Worded(PageProblem::MirroredText));
    else if (std::abs(cosine) > 1e-6)
        Report(Worded(PageProblem::ShearedText));

    TFontStyles style;
    if (run.font.weight >= 600)
        style |= fsBold;
    if (run.font.italic)
        style |= fsItalic;
    if (run.font.underline)
        style |= fsUnderline;
    if (run.font.strikeOut)
        style |= fsStrikeOut;
    const QString face =
        FaceForCharset(run.font.faceName.isEmpty() ? QStringLiteral("Arial") : run.font.faceName, run.font.charSet);
    const double points = run.emSize * downLength * 72.0 / FPage.Owner().Resolution();
    FPage.SetActiveFont(face, style, points, run.bytes.isEmpty() ? 0 : run.font.charSet);
    FPage.SetRightToLeft(run.rightToLeft);
    FPage.SetHorizontalScaling(100 * run.horizontalScale * alongLength / downLength);
    WriteFill(run.color);

    const QPointF origin = toPage.Map(QPointF(0, 0));
    const double orientation = std::atan2(-along.y(), along.x()) * kDegrees;
    std::vector<float> dx;
    dx.reserve(run.advances.size());
    for (double a : run.advances)
        dx.push_back(float(a * alongLength));
    FPage.TextFromBaseLine(true);
    // What the page could not draw belongs to this record, however the output ends.
    const auto finish = [this] {
        FPage.SetRightToLeft(false);
        for (const QString& problem : FPage.TakeTextProblems())
            Report(problem);
    };
    try {
        if (!run.glyphs.empty())
            FPage.ExtGlyphTextOut(origin.x(), origin.y(), orientation, run.glyphs, dx);
        else if (!run.bytes.isEmpty() && dx.empty())
            FPage.TextOut(origin.x(), origin.y(), orientation, run.bytes);
        else if (!run.bytes.isEmpty())
            FPage.ExtTextOut(origin.x(), origin.y(), orientation, run.bytes, dx);
        else if (dx.empty())
            FPage.UnicodeTextOut(origin.x(), origin.y(), orientation, run.text);
        else
            FPage.ExtUnicodeTextOut(origin.x(), origin.y(), orientation, run.text, dx);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Pictures

void TEMWParser::PaintBitmap(const Painting& painting)
{
    const Dib& dib = *painting.bitmap->source;
    if (dib.compression == DibCompression::Jpeg) {
        PaintJpeg(painting);
        return;
    }
    if (!dib.Decodable()) {
        Report(Worded(PageProblem::PngBits));
        return;
    }
    const QRect source = painting.source & QRect(0, 0, dib.width, dib.height);
    if (source.isEmpty())
        return;
    const std::optional<Placement> place = PlacementOf(painting);
    if (!place)
        return;
    const std::optional<Shown> shown = ShownPart(*place, source);
    if (!shown || !MayDecode(shown->pixels, QSize(dib.width, dib.height)))
        return;
    const DibImage image = DecodeDib(dib, shown->part, shown->block);
    if (image.hasAlpha && std::any_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return p >> 24 != 0xFF; }))
        Report(Worded(PageProblem::Transparency));
    ShowBitmap(shown->place, ToBitmap(image, QRect(0, 0, image.width, image.height)));
}

void TEMWParser::PaintJpeg(const Painting& painting)
{
    const std::unique_ptr<const TPDFJpegPicture> jpeg = ReadJpeg(painting.bitmap->source->bits);
    if (!jpeg) {
        Report(Worded(PageProblem::JpegBits));
        return;
    }
    const QRect whole(0, 0, jpeg->Width(), jpeg->Height());
    const QRect source = painting.source & whole;
    if (source.isEmpty())
        return;
    const std::optional<Placement> place = PlacementOf(painting);
    if (!place)
        return;
    if (source != whole || place->mirrored) {
        // The file's own pixels, decoded whole.
        if (MayDecode(whole.size(), whole.size()))
            ShowBitmap(*place, Cropped(jpeg->ToBitmap(), source));
        return;
    }
    // The file as it is, once in the document however many pages draw it.
    ShowPlaced(*place, FPage.Owner().AddImage(*jpeg, TImageCompressionType::itcJpeg));
}

std::optional<TEMWParser::Placement> TEMWParser::PlacementOf(const Painting& painting)
{
    Placement place;
    place.topLeft = ToPage(painting.destination[0]);
    const QPointF topRight = ToPage(painting.destination[1]);
    place.bottomLeft = ToPage(painting.destination[2]);
    place.across = topRight - place.topLeft;
    place.downwards = place.bottomLeft - place.topLeft;
    place.width = Length(place.across);
    place.height = Length(place.downwards);
    if (place.width < 1e-6 || place.height < 1e-6)
        return std::nullopt;
    place.mirrored = place.across.x() * place.downwards.y() - place.across.y() * place.downwards.x() < 0;
    return place;
}

std::optional<TEMWParser::Shown> TEMWParser::ShownPart(const Placement& place, const QRect& source) const
{
    // Source pixel (u, v), counted from the source's corner, lands at topLeft + u·column + v·row.
    const QPointF column = place.across / source.width();
    const QPointF row = place.downwards / source.height();
    const double determinant = column.x() * row.y() - column.y() * row.x();
    QRectF visible(0, 0, source.width(), source.height());
    if (std::isfinite(determinant) && determinant != 0) {
        // The page's corners in source pixels: the box round them holds every pixel it shows.
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (const QPointF& corner : {QPointF(0, 0), QPointF(FPage.Width(), 0), QPointF(0, FPage.Height()),
                                      QPointF(FPage.Width(), FPage.Height())}) {
            const QPointF d = corner - place.topLeft;
            const double u = (d.x() * row.y() - d.y() * row.x()) / determinant;
            const double v = (column.x() * d.y() - column.y() * d.x()) / determinant;
            left = std::min(left, u);
            right = std::max(right, u);
            top = std::min(top, v);
            bottom = std::max(bottom, v);
        }
        visible &= QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    if (visible.isEmpty())
        return std::nullopt;
    Shown shown;
    const QPoint from(int(std::floor(visible.left())), int(std::floor(visible.top())));
    const QPoint to(int(std::ceil(visible.right())), int(std::ceil(visible.bottom())));
    const QRect part = QRect(from, to - QPoint(1, 1)) & QRect(0, 0, source.width(), source.height());
    if (part.isEmpty())
        return std::nullopt;
    shown.place = place;
    shown.place.topLeft = place.topLeft + column * part.left() + row * part.top();
    shown.place.across = column * part.width();
    shown.place.downwards = row * part.height();
    shown.place.bottomLeft = shown.place.topLeft + shown.place.downwards;
    shown.place.width = Length(shown.place.across);
    shown.place.height = Length(shown.place.downwards);
    // The part keeps its own pixels unless they pass what one picture, or what is left of all
    // the metafile's pictures, may decode; then square blocks of them are averaged into one.
    const std::uint64_t used = std::min(FDecodedPixels, kMaxDecodedPixelsPerMetafile);
    const std::uint64_t room = std::min(kMaxDecodedPixels, kMaxDecodedPixelsPerMetafile - used);
    const auto reduced = [&part](int block) {
        return QSize((part.width() + block - 1) / block, (part.height() + block - 1) / block);
    };
    const auto count = [](QSize size) { return std::uint64_t(size.width()) * std::uint64_t(size.height()); };
    int block = 1;
    if (room > 0 && count(part.size()) > room) {
        block = int(std::ceil(std::sqrt(double(count(part.size())) / double(room))));
        while (count(reduced(block)) > room)
            ++block;
    }
    shown.block = QSize(block, block);
    shown.pixels = reduced(block);
    shown.part = part.translated(source.topLeft());
    return shown;
}

bool TEMWParser::MayDecode(QSize pixels, QSize picture)
{
    const std::uint64_t count = std::uint64_t(pixels.width()) * std::uint64_t(pixels.height());
    if (count > kMaxDecodedPixels) {
        Report(Worded(PageProblem::PictureTooLarge,
                      {QString::number(picture.width()), QString::number(picture.height()), QString::number(pixels.width()),
                       QString::number(pixels.height()), QString::number(kMaxDecodedPixels)}));
        return false;
    }
    if (FDecodedPixels + count > kMaxDecodedPixelsPerMetafile) {
        Report(Worded(PageProblem::PicturesTooLarge, {QString::number(kMaxDecodedPixelsPerMetafile)}));
        return false;
    }
    FDecodedPixels += count;
    return true;
}

void TEMWParser::ShowBitmap(const Placement& shownAt, TPDFBitmap bitmap)
{
    Placement place = shownAt;
    if (place.mirrored) {
        // The rows go the other way, which the page can show turned.
        for (int y = 0; y < bitmap.Height() / 2; ++y)
            std::swap_ranges(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.RowBytes(),
                             bitmap.ScanLine(bitmap.Height() - 1 - y));
        std::swap(place.topLeft, place.bottomLeft);
        place.downwards = -place.downwards;
    }
    TPDFDocument& document = FPage.Owner();
    const TImageCompressionType compression = bitmap.PixelFormat() == TPixelFormat::pf1bit ? TImageCompressionType::itcCCITT4
                                              : document.EMFImageAsJpeg()                 ? TImageCompressionType::itcJpeg
                                                                                          : TImageCompressionType::itcFlate;
    ShowPlaced(place, document.AddImage(bitmap, compression));
}

void TEMWParser::ShowPlaced(const Placement& place, int image)
{
    const QPointF& across = place.across;
    const QPointF& downwards = place.downwards;
    if (std::abs(across.x() * downwards.x() + across.y() * downwards.y()) > 1e-6 * place.width * place.height)
        Report(Worded(PageProblem::ShearedPicture));
    const double angle = std::atan2(-across.y(), across.x()) * kDegrees;
    FPage.ShowImage(image, place.bottomLeft.x(), place.bottomLeft.y() - place.height, place.width, place.height, angle);
}

}  // namespace pdf
