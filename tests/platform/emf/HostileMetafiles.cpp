#include "HostileMetafiles.h"

#include "MetafileBytes.h"

using namespace platform::emf;
using namespace metafilebytes;

namespace hostilemetafiles {

namespace {

// MS-EMF 2.2.24 RegionData: a 32-byte header (RDH_RECTANGLES), then the rectangles.
QByteArray regionData(int rectangles)
{
    QByteArray rects;
    rects.reserve(16 * rectangles);
    for (int i = 0; i < rectangles; ++i)
        rects += words({i % 100, i / 100 % 100, i % 100 + 1, i / 100 % 100 + 1});
    return words({32, 1, rectangles, rects.size(), 0, 0, 100, 100}) + rects;
}

// EMR_EXTSELECTCLIPRGN with RGN_COPY.
QByteArray selectRegion(int rectangles)
{
    const QByteArray data = regionData(rectangles);
    return record(RecordType::ExtSelectClipRgn, words({data.size(), 5}) + data);
}

QByteArray selectObject(std::uint32_t index) { return record(RecordType::SelectObject, words({index})); }

}  // namespace

QByteArray RegionThenSavedIntersections(int rectangles, int intersections, bool drawn)
{
    // A red brush without a pen.
    QByteArray records = record(RecordType::CreateBrushIndirect, words({1, 0, 0x0000FF, 0})) + selectObject(1) +
                         selectObject(StockIndex(StockObject::NullPen)) + selectRegion(rectangles);
    for (int i = 0; i < intersections; ++i) {
        const int inset = i % 50;
        records += record(RecordType::SaveDC, {}) +
                   record(RecordType::IntersectClipRect, words({inset, inset, 100 - inset, 100 - inset}));
        if (drawn)
            records += record(RecordType::Rectangle, words({inset, inset, inset + 3, inset + 3}));
    }
    return metafile(records);
}

QByteArray HatchedFillsInARegion(int rectangles, int fills)
{
    // BS_HATCHED (2) in red, HS_DIAGCROSS (5).
    QByteArray records = selectRegion(rectangles) + record(RecordType::CreateBrushIndirect, words({1, 2, 0x0000FF, 5})) +
                         selectObject(1);
    records.reserve(records.size() + 24 * fills);
    for (int i = 0; i < fills; ++i)
        records += record(RecordType::Rectangle, words({i % 97, i / 97 % 97, i % 97 + 3, i / 97 % 97 + 3}));
    return metafile(records);
}

QByteArray RunLengthBitmaps(int count, int side)
{
    // MS-WMF 2.1.1.7: a run of 4 pixels of colour 1, then the end-of-bitmap escape.
    const QByteArray bits("\x04\x01\x00\x01", 4);
    const QByteArray header = bitmapHeader(side, side, 8, DibCompression::Rle8, {0xFFFFFF, 0x0000FF});
    QByteArray records;
    for (int i = 0; i < count; ++i)
        records += stretchDIBits(0, 0, 100, 100, header, bits, side, side);
    return metafile(records);
}

}  // namespace hostilemetafiles
