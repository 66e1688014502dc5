#include "document/PictureDecoder.h"

#include "platform/emf/EmfError.h"
#include "platform/emf/WmfConverter.h"
#include "platform/emf/playing/PainterPlayer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>

namespace document {

namespace {

// Reads fixed-size values from the file, never past its end.
class ByteCursor {
public:
    explicit ByteCursor(const QByteArray& bytes) : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(bytes.size()) {}

    qsizetype position() const { return m_position; }
    qsizetype left() const { return m_size - m_position; }
    bool atEnd() const { return m_position >= m_size; }
    bool seek(qint64 position)
    {
        if (position < 0 || position > m_size)
            return false;
        m_position = qsizetype(position);
        return true;
    }
    bool skip(qint64 count) { return count >= 0 && count <= left() && seek(m_position + count); }

    std::optional<quint8> byte()
    {
        if (left() < 1)
            return std::nullopt;
        return m_data[m_position++];
    }
    template <class T>
    std::optional<T> bigEndian()
    {
        if (left() < qsizetype(sizeof(T)))
            return std::nullopt;
        const T value = qFromBigEndian<T>(m_data + m_position);
        m_position += sizeof(T);
        return value;
    }
    template <class T>
    std::optional<T> littleEndian()
    {
        if (left() < qsizetype(sizeof(T)))
            return std::nullopt;
        const T value = qFromLittleEndian<T>(m_data + m_position);
        m_position += sizeof(T);
        return value;
    }

private:
    const uchar* m_data;
    qsizetype m_size;
    qsizetype m_position = 0;
};

const QString Truncated = QCoreApplication::translate("app", "the file ends before the picture does");

// PNG (ISO/IEC 15948 clause 5.3): chunks of length, type, data and CRC up to IEND.
QString CheckPng(const QByteArray& bytes)
{
    ByteCursor in(bytes);
    in.skip(8);
    while (true) {
        const auto length = in.bigEndian<quint32>();
        const auto type = in.bigEndian<quint32>();
        if (!length || !type || *length > 0x7FFFFFFFu || !in.skip(qint64(*length) + 4))
            return Truncated;
        if (*type == 0x49454E44)  // "IEND"
            return {};
    }
}

bool IsStandaloneJpegMarker(quint8 marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// JPEG (ITU-T T.81 annex B): marker segments with lengths; after each start of scan the
// entropy-coded data runs to the next marker; the picture ends with EOI.
QString CheckJpeg(const QByteArray& bytes)
{
    ByteCursor in(bytes);
    in.skip(2);
    while (true) {
        auto prefix = in.byte();
        if (prefix && *prefix != 0xFF)
            return QCoreApplication::translate("app", "the picture's segments are damaged");
        std::optional<quint8> marker = in.byte();
        while (marker && *marker == 0xFF)
            marker = in.byte();
        if (!marker)
            return Truncated;
        if (*marker == 0xD9)
            return {};
        if (IsStandaloneJpegMarker(*marker))
            continue;
        const auto length = in.bigEndian<quint16>();
        if (!length || *length < 2 || !in.skip(*length - 2))
            return Truncated;
        if (*marker != 0xDA)
            continue;
        // The scan's data: 0xFF is followed by 0 (a data byte) or a restart marker inside it.
        while (true) {
            const auto value = in.byte();
            if (!value)
                return Truncated;
            if (*value != 0xFF)
                continue;
            auto next = in.byte();
            while (next && *next == 0xFF)
                next = in.byte();
            if (!next)
                return Truncated;
            if (*next == 0x00 || (*next >= 0xD0 && *next <= 0xD7))
                continue;
            // Back to the 0xFF before the marker, where the next segment begins.
            in.seek(in.position() - 2);
            break;
        }
    }
}

// The number of components of the first frame of a JPEG file whose structure was checked: the
// byte after the precision, height and width of its start-of-frame segment (T.81 B.2.2); 0 when it
// has none.
int JpegComponents(const QByteArray& bytes)
{
    ByteCursor in(bytes);
    in.skip(2);
    while (true) {
        const auto prefix = in.byte();
        std::optional<quint8> marker = in.byte();
        while (marker && *marker == 0xFF)
            marker = in.byte();
        if (!prefix || !marker || *marker == 0xD9 || *marker == 0xDA)
            return 0;
        if (IsStandaloneJpegMarker(*marker))
            continue;
        const auto length = in.bigEndian<quint16>();
        if (!length || *length < 2)
            return 0;
        const bool frame = *marker >= 0xC0 && *marker <= 0xCF && *marker != 0xC4 && *marker != 0xC8 && *marker != 0xCC;
        if (frame) {
            in.skip(5);
            const auto components = in.byte();
            return components ? *components : 0;
        }
        if (!in.skip(*length - 2))
            return 0;
    }
}

// GIF (GIF89a, clauses 17 to 27): a run of data sub-blocks ends with a 0 length.
bool SkipSubBlocks(ByteCursor& in)
{
    while (true) {
        const auto size = in.byte();
        if (!size)
            return false;
        if (*size == 0)
            return true;
        if (!in.skip(*size))
            return false;
    }
}

bool SkipColourTable(ByteCursor& in, quint8 flags)
{
    return !(flags & 0x80) || in.skip(3 * (qint64(2) << (flags & 7)));
}

QString CheckGif(const QByteArray& bytes)
{
    ByteCursor in(bytes);
    in.skip(10);
    const auto screenFlags = in.byte();
    if (!screenFlags || !in.skip(2) || !SkipColourTable(in, *screenFlags))
        return Truncated;
    bool anImage = false;
    while (true) {
        const auto introducer = in.byte();
        // A file that stops right after a whole picture lacks only its trailer.
        if (!introducer)
            return anImage ? QString() : Truncated;
        switch (*introducer) {
        case 0x3B:
            return anImage ? QString() : QCoreApplication::translate("app", "the file holds no picture");
        case 0x21:
            if (!in.byte() || !SkipSubBlocks(in))
                return Truncated;
            break;
        case 0x2C: {
            if (!in.skip(8))
                return Truncated;
            const auto flags = in.byte();
            if (!flags || !SkipColourTable(in, *flags) || !in.byte() || !SkipSubBlocks(in))
                return Truncated;
            anImage = true;
            break;
        }
        default:
            return QCoreApplication::translate("app", "the picture's blocks are damaged");
        }
    }
}

// BMP: the pixels of an uncompressed picture must all be there.
QString CheckBmp(const QByteArray& bytes)
{
    ByteCursor in(bytes);
    in.skip(10);
    const auto offset = in.littleEndian<quint32>();
    const auto headerSize = in.littleEndian<quint32>();
    if (!offset || !headerSize)
        return Truncated;
    qint64 width = 0;
    qint64 height = 0;
    quint16 bits = 0;
    quint32 compression = 0;
    if (*headerSize == 12) {
        const auto w = in.littleEndian<quint16>();
        const auto h = in.littleEndian<quint16>();
        in.skip(2);
        const auto b = in.littleEndian<quint16>();
        if (!w || !h || !b)
            return Truncated;
        width = *w, height = *h, bits = *b;
    } else if (*headerSize >= 40) {
        const auto w = in.littleEndian<qint32>();
        const auto h = in.littleEndian<qint32>();
        in.skip(2);
        const auto b = in.littleEndian<quint16>();
        const auto c = in.littleEndian<quint32>();
        if (!w || !h || !b || !c)
            return Truncated;
        width = *w, height = qAbs(qint64(*h)), bits = *b, compression = *c;
    } else {
        return QCoreApplication::translate("app", "the picture's header is damaged");
    }
    if (*offset > quint32(bytes.size()))
        return Truncated;
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    // Compared by division: rows times height can pass the range of a 64-bit integer.
    const qint64 available = bytes.size() - qint64(*offset);
    if (uncompressed && width > 0 && rowBytes > 0 && height > available / rowBytes)
        return Truncated;
    return {};
}

// TIFF (TIFF 6.0 section 2): the strips or tiles of the first picture lie inside the file.
QString CheckTiff(const QByteArray& bytes)
{
    ByteCursor in(bytes);
    const bool little = bytes.startsWith("II");
    const auto read16 = [&] { return little ? in.littleEndian<quint16>() : in.bigEndian<quint16>(); };
    const auto read32 = [&] { return little ? in.littleEndian<quint32>() : in.bigEndian<quint32>(); };
    in.skip(2);
    const auto magic = read16();
    if (!magic || *magic != 42)
        return QCoreApplication::translate("app", "only classic TIFF pictures are read");
    const auto first = read32();
    if (!first || !in.seek(*first))
        return Truncated;
    const auto count = read16();
    if (!count)
        return Truncated;
    struct Field {
        quint16 type = 0;
        quint32 count = 0;
        qsizetype valuesAt = 0;
    };
    std::optional<Field> offsets;
    std::optional<Field> byteCounts;
    for (int i = 0; i < *count; ++i) {
        const auto tag = read16();
        const auto type = read16();
        const auto values = read32();
        if (!tag || !type || !values)
            return Truncated;
        Field field{*type, *values, in.position()};
        const qint64 size = qint64(*values) * (*type == 3 ? 2 : 4);
        if (size > 4) {
            const auto at = read32();
            if (!at)
                return Truncated;
            field.valuesAt = *at;
        } else {
            in.skip(4);
        }
        if (*tag == 273 || *tag == 324)
            offsets = field;
        else if (*tag == 279 || *tag == 325)
            byteCounts = field;
    }
    if (!offsets || !byteCounts || offsets->count != byteCounts->count || offsets->count == 0)
        return QCoreApplication::translate("app", "the picture's data is not described");
    if (qint64(offsets->count) * 2 > bytes.size())
        return Truncated;
    const auto value = [&](const Field& field, quint32 index) -> std::optional<quint32> {
        const int width = field.type == 3 ? 2 : 4;
        if (!in.seek(field.valuesAt + qint64(index) * width))
            return std::nullopt;
        if (field.type == 3) {
            const auto v = read16();
            return v ? std::optional<quint32>(*v) : std::nullopt;
        }
        return read32();
    };
    for (quint32 i = 0; i < offsets->count; ++i) {
        const auto at = value(*offsets, i);
        const auto length = value(*byteCounts, i);
        if (!at || !length || qint64(*at) + *length > bytes.size())
            return Truncated;
    }
    return {};
}

QString CheckStructure(const QByteArray& format, const QByteArray& bytes)
{
    if (format == "png")
        return CheckPng(bytes);
    if (format == "jpeg")
        return CheckJpeg(bytes);
    if (format == "gif")
        return CheckGif(bytes);
    if (format == "bmp")
        return CheckBmp(bytes);
    return CheckTiff(bytes);
}

TDecodedPicture Refused(const QString& why)
{
    return {QImage(), why};
}

}  // namespace

bool LooksLikeMetafile(const QByteArray& bytes)
{
    return platform::emf::LooksLikeEmf(bytes) || platform::emf::LooksLikeWmf(bytes);
}

TMetafilePicture ReadMetafilePicture(const QByteArray& bytes)
{
    try {
        // A Windows metafile is played as the enhanced metafile its records become.
        if (platform::emf::LooksLikeWmf(bytes)) {
            const platform::emf::TWmfConversion converted = platform::emf::ConvertWmfToEmf(bytes);
            if (!converted.Ok())
                return {nullptr, converted.error};
            return {std::make_shared<const platform::emf::EmfDocument>(platform::emf::ReadEmf(converted.emf)), QString()};
        }
        return {std::make_shared<const platform::emf::EmfDocument>(platform::emf::ReadEmf(bytes)), QString()};
    } catch (const platform::emf::EEmfError& error) {
        // The reader's reason names the record and what is wrong with it.
        return {nullptr, error.Message()};
    } catch (const std::bad_alloc&) {
        return {nullptr, QCoreApplication::translate("app", "there is not enough memory")};
    }
}

namespace {

// A metafile's size as a picture: its frame in pixels of 96 per inch, at least one each way.
QSize MetafileSize(const platform::emf::EmfDocument& metafile)
{
    const QSizeF natural = platform::emf::NaturalSize(metafile.header);
    const auto side = [](double pixels) { return int(std::clamp(std::round(pixels), 1.0, double(MaxPictureSide))); };
    return QSize(side(natural.width()), side(natural.height()));
}

}  // namespace

TPictureInfo MetafilePictureInfo(const TMetafilePicture& read)
{
    TPictureInfo info;
    info.error = read.error;
    if (read.Ok()) {
        info.format = "emf";
        info.size = MetafileSize(*read.metafile);
    }
    return info;
}

namespace {

TDecodedPicture DrawMetafile(const QByteArray& bytes, QSize atMost)
{
    const TMetafilePicture read = ReadMetafilePicture(bytes);
    if (!read.Ok())
        return Refused(read.error);
    const QSize natural = MetafileSize(*read.metafile);
    const QSize size = atMost.isEmpty() ? natural : natural.boundedTo(atMost);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return Refused(QCoreApplication::translate("app", "there is not enough memory for its %1 × %2 pixels")
                           .arg(size.width())
                           .arg(size.height()));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    platform::emf::PainterPlayer(painter, *read.metafile).Play(QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return {image, QString()};
}

}  // namespace

TPictureInfo ProbePicture(const QByteArray& bytes)
{
    TPictureInfo info;
    if (bytes.isEmpty()) {
        info.error = QCoreApplication::translate("app", "it is empty");
        return info;
    }
    if (LooksLikeMetafile(bytes))
        return MetafilePictureInfo(ReadMetafilePicture(bytes));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    info.format = QImageReader::imageFormat(&buffer);
    if (info.format != "bmp" && info.format != "png" && info.format != "jpeg" && info.format != "gif" &&
        info.format != "tiff") {
        info.error = QCoreApplication::translate("app", "it is no BMP, PNG, JPEG, GIF or TIFF picture");
        return info;
    }
    if (const QString damage = CheckStructure(info.format, bytes); !damage.isEmpty()) {
        info.error = damage;
        return info;
    }
    buffer.seek(0);
    QImageReader reader(&buffer, info.format);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        info.error = QCoreApplication::translate("app", "its size cannot be read");
        return info;
    }
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
        qint64(size.width()) * size.height() > MaxPicturePixels) {
        info.error = QCoreApplication::translate("app", "it is %1 × %2 pixels, more than a label can use").arg(size.width()).arg(size.height());
        return info;
    }
    info.size = size;
    const int components = info.format == "jpeg" ? JpegComponents(bytes) : 0;
    info.plainJpeg = (components == 1 || components == 3) &&
                     (!reader.autoTransform() || reader.transformation() == QImageIOHandler::TransformationNone);
    return info;
}

TDecodedPicture DecodePicture(const QByteArray& bytes, QSize atMost)
{
    if (LooksLikeMetafile(bytes))
        return DrawMetafile(bytes, atMost);
    const TPictureInfo info = ProbePicture(bytes);
    if (!info.Ok())
        return Refused(info.error);
    const QString noMemory = QCoreApplication::translate("app", "there is not enough memory for its %1 × %2 pixels")
                                 .arg(info.size.width())
                                 .arg(info.size.height());
    try {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, info.format);
        reader.setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)) + 1);
        const QSize size = atMost.isEmpty() ? info.size : info.size.boundedTo(atMost);
        if (size != info.size)
            reader.setScaledSize(size);
        QImage image = reader.read();
        // A reader says no more than that it failed: whether the pixels would have fitted tells
        // a damaged picture from a lack of memory.
        if (image.isNull())
            return Refused(QImage(size, QImage::Format_ARGB32).isNull() ? noMemory : reader.errorString());
        // Readers that cannot decode at a smaller size give the whole picture.
        if (image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (image.isNull())
            return Refused(noMemory);
        return {image, QString()};
    } catch (const std::bad_alloc&) {
        return Refused(noMemory);
    }
}

}  // namespace document
