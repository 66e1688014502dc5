#pragma once

#include "platform/emf/EmfFormat.h"
#include "platform/emf/EmfTypes.h"
#include "platform/emf/Region.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform::emf {

// What the header says about the picture and its reference device.
struct HeaderInfo {
    RectL bounds{0, 0, -1, -1};  // device pixels, right and bottom included; empty by default
    RectL frame;                 // .01 mm
    SizeL device;                // pixels
    SizeL millimeters;
    SizeL micrometers;
    std::uint16_t handles = 1;
    QString description;  // application and title, each ended by a zero character
};

// Writes records into an enhanced metafile: every record sized and padded to 32 bits, the
// header and the end-of-file record written by Finish(). Points are logical units; a
// polygon-type record takes its 16-bit form when every point and its bounds fit.
class EmfWriter {
public:
    EmfWriter();

    void Plain(RecordType type);
    void Value(RecordType type, std::uint32_t value);
    void Point(RecordType type, PointL point);
    void Rect(RecordType type, RectL rect);
    void SetWorldTransform(const XForm& xform);
    void ModifyWorldTransform(const XForm& xform, TransformMode mode);

    // EMR_POLYGON, POLYLINE, POLYBEZIER, POLYBEZIERTO or POLYLINETO (the 32-bit type is given).
    void Poly(RecordType type, RectL bounds, const std::vector<PointL>& points);
    // EMR_POLYPOLYGON or POLYPOLYLINE (the 32-bit type is given).
    void PolyPoly(RecordType type, RectL bounds, const std::vector<std::uint32_t>& counts,
                  const std::vector<PointL>& points);

    void CreatePen(std::uint32_t index, const LogPen& pen);
    void ExtCreatePen(std::uint32_t index, const ExtLogPen& pen);
    void CreateBrush(std::uint32_t index, const LogBrush& brush);
    void CreateFont(std::uint32_t index, const LogFont& font);

    // EMR_EXTSELECTCLIPRGN; without rectangles (and with RegionMode::Copy) it resets the clip.
    void ExtSelectClipRgn(RegionMode mode, const std::vector<RectL>& rects);

    // EMR_EXTTEXTOUTW in the advanced graphics mode with one advance per UTF-16 unit.
    void ExtTextOutW(RectL bounds, PointL reference, std::uint32_t options, RectL rect, const QString& text,
                     const std::vector<std::int32_t>& dx, float exScale, float eyScale);

    // EMR_STRETCHDIBITS of a whole bitmap (header with colour table, then the bits) into the
    // destination rectangle, copying the source.
    void StretchDIBits(RectL bounds, RectL destination, std::int32_t sourceWidth, std::int32_t sourceHeight,
                       const QByteArray& bitmapInfo, const QByteArray& bits);

    void Comment(const QByteArray& data);

    // Any other record: its 32-bit fields in order, then `tail` (a bitmap, say) as it stands.
    void Fields(RecordType type, std::initializer_list<std::uint32_t> fields, QByteArrayView tail = {});

    std::uint32_t RecordCount() const { return m_records; }
    qsizetype Size() const { return m_bytes.size(); }

    // Appends EMR_EOF, writes the header and hands the file over; the writer is empty afterwards.
    QByteArray Finish(const HeaderInfo& info);

private:
    class Record;

    // Where the next record starts. The first record of a metafile takes over the memory of the
    // last one this thread finished, where its reader has let go of it.
    qsizetype recordStart();
    void takeOverLastFile();

    QByteArray m_bytes;
    std::uint32_t m_records = 0;
};

// A BITMAPINFOHEADER (bottom-up rows, no compression) followed by the colour table, for a bitmap
// of 1, 4 or 8 bits per pixel (with its palette, 0x00RRGGBB) or of 24 or 32 bits (without).
QByteArray BitmapInfoHeader(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                            const std::vector<std::uint32_t>& palette = {});
// A BITMAPINFOHEADER of bits that are a whole JPEG file of `fileBytes` bytes and of that size in
// pixels (MS-WMF 2.2.2.3: compression BI_JPEG, no bit count, no colour table).
QByteArray JpegInfoHeader(std::int32_t width, std::int32_t height, std::uint32_t fileBytes);

}  // namespace platform::emf
