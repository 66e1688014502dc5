#include "App/output/PictureWriter.h"

#include "platform/files/AtomicFile.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>

#include <gif_lib.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

namespace app {

namespace {

// The fixed palette of pictures with more than 256 colours: a 6 × 6 × 6 colour cube and a ramp
// of 40 further greys, so that black-and-white labels with a few colours keep clean edges.
std::vector<GifColorType> fixedPalette()
{
    std::vector<GifColorType> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({GifByteType(r * 51), GifByteType(g * 51), GifByteType(b * 51)});
    for (int i = 1; i <= 40; ++i) {
        const auto grey = GifByteType(i * 255 / 41);
        palette.push_back({grey, grey, grey});
    }
    return palette;
}

int nearest(const std::vector<GifColorType>& palette, QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = palette[i].Red - qRed(colour);
        const int dg = palette[i].Green - qGreen(colour);
        const int db = palette[i].Blue - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The picture as palette indices and the palette: its own colours when they fit in 256.
struct Indexed {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
};

Indexed indexPicture(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    Indexed result;
    result.pixels.resize(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    QHash<QRgb, int> own;
    bool fits = true;
    for (int y = 0; y < rgb.height() && fits; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width() && fits; ++x) {
            const QRgb colour = line[x] & 0xFFFFFF;
            auto found = own.constFind(colour);
            if (found == own.constEnd()) {
                if (own.size() == 256) {
                    fits = false;
                    break;
                }
                found = own.insert(colour, int(own.size()));
                result.palette.push_back({GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour))});
            }
            result.pixels[std::size_t(y) * rgb.width() + x] = GifByteType(*found);
        }
    }
    if (fits)
        return result;
    result.palette = fixedPalette();
    QHash<QRgb, int> cache;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = line[x] & 0xFFFFFF;
            auto found = cache.constFind(colour);
            if (found == cache.constEnd())
                found = cache.insert(colour, nearest(result.palette, colour));
            result.pixels[std::size_t(y) * rgb.width() + x] = GifByteType(*found);
        }
    }
    return result;
}

int appendToBuffer(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

[[noreturn]] void failed(const QString& fileName, const QString& why)
{
    throw platform::EFileWriteError(QCoreApplication::translate("app", "The picture %1 could not be written: %2").arg(fileName, why));
}

QByteArray encodeGif(const QImage& picture, const QString& fileName)
{
    Indexed indexed = indexPicture(picture);
    // A GIF colour table holds a power of two entries.
    int bits = 1;
    while ((1 << bits) < int(indexed.palette.size()))
        ++bits;
    indexed.palette.resize(std::size_t(1) << bits, GifColorType{0, 0, 0});

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToBuffer, &error);
    if (gif == nullptr)
        failed(fileName, QString::fromLatin1(GifErrorString(error)));
    const std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> map(
        GifMakeMapObject(1 << bits, indexed.palette.data()), GifFreeMapObject);
    bool ok = map != nullptr;
    ok = ok && EGifPutScreenDesc(gif, picture.width(), picture.height(), bits, 0, map.get()) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, picture.width(), picture.height(), false, nullptr) == GIF_OK;
    for (int y = 0; y < picture.height() && ok; ++y)
        ok = EGifPutLine(gif, indexed.pixels.data() + std::size_t(y) * picture.width(), picture.width()) == GIF_OK;
    const int lastError = gif->Error;
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        failed(fileName, QString::fromLatin1(GifErrorString(ok ? error : lastError)));
    return bytes;
}

// Encodes through Qt's writer of the format into the device; a device that refused a write says why.
void encodeWithQt(const QImage& picture, QIODevice& device, const QString& fileName, const char* format,
                  int compression = -1)
{
    QImageWriter writer(&device, format);
    if (compression >= 0)
        writer.setCompression(compression);
    if (!writer.write(picture))
        failed(fileName, writer.error() == QImageWriter::DeviceError ? device.errorString() : writer.errorString());
}

// Qt's TIFF writer seeks back in its file, which the file written as it goes does not allow.
QByteArray encodeTiff(const QImage& picture, const QString& fileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    constexpr int lzw = 1;
    encodeWithQt(picture, buffer, fileName, "tiff", lzw);
    return bytes;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOfFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName.trimmed()).suffix().toLower();
    for (const PictureFormat format :
         {PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Tiff, PictureFormat::Bmp, PictureFormat::Gif})
        if (PictureExtension(format) == u'.' + extension)
            return format;
    return std::nullopt;
}

QString PictureExtension(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg: return QStringLiteral(".jpg");
    case PictureFormat::Png: return QStringLiteral(".png");
    case PictureFormat::Tiff: return QStringLiteral(".tif");
    case PictureFormat::Bmp: return QStringLiteral(".bmp");
    case PictureFormat::Gif: return QStringLiteral(".gif");
    }
    return {};
}

int MaxPictureSide(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg: return 65500;  // libjpeg's JPEG_MAX_DIMENSION
    case PictureFormat::Gif: return 65535;   // a 16-bit field of the logical screen descriptor
    default: return INT_MAX;
    }
}

bool PictureFits(QSize pixels, PictureFormat format)
{
    const int side = MaxPictureSide(format);
    return pixels.width() > 0 && pixels.height() > 0 && pixels.width() <= side && pixels.height() <= side &&
           qint64(pixels.width()) * pixels.height() <= kMaxPicturePixels;
}

void WritePicture(const QImage& picture, const QString& fileName, PictureFormat format)
{
    if (picture.isNull())
        failed(fileName, QCoreApplication::translate("app", "the picture is empty"));
    platform::AtomicFile file(fileName);
    file.Open();
    switch (format) {
    case PictureFormat::Jpeg: encodeWithQt(picture, file, fileName, "jpeg"); break;
    case PictureFormat::Png: encodeWithQt(picture, file, fileName, "png"); break;
    case PictureFormat::Bmp: encodeWithQt(picture, file, fileName, "bmp"); break;
    case PictureFormat::Tiff: file.write(encodeTiff(picture, fileName)); break;
    case PictureFormat::Gif: file.write(encodeGif(picture, fileName)); break;
    }
    file.Commit();
}

}  // namespace app
