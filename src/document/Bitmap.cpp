#include "document/Bitmap.h"

#include "document/DocumentError.h"
#include "platform/streaming/Filer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QtEndian>

namespace document {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

void PutLE16(QByteArray& bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void PutLE32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// An uncompressed bottom-up BMP of 24 bits per pixel, rows padded to 4 bytes, no resolution.
QByteArray EncodeBmp24(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int rowSize = (rgb.width() * 3 + 3) & ~3;
    const int imageSize = rowSize * rgb.height();
    QByteArray bytes(FileHeaderSize + InfoHeaderSize + imageSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLE32(bytes, 2, quint32(bytes.size()));
    PutLE32(bytes, 10, FileHeaderSize + InfoHeaderSize);
    PutLE32(bytes, 14, InfoHeaderSize);
    PutLE32(bytes, 18, quint32(rgb.width()));
    PutLE32(bytes, 22, quint32(rgb.height()));
    PutLE16(bytes, 26, 1);
    PutLE16(bytes, 28, 24);
    PutLE32(bytes, 34, quint32(imageSize));
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* source = rgb.constScanLine(rgb.height() - 1 - y);
        char* row = bytes.data() + FileHeaderSize + InfoHeaderSize + y * rowSize;
        for (int x = 0; x < rgb.width(); ++x) {
            row[3 * x] = char(source[3 * x + 2]);
            row[3 * x + 1] = char(source[3 * x + 1]);
            row[3 * x + 2] = char(source[3 * x]);
        }
    }
    return bytes;
}

[[noreturn]] void Refuse(const QString& what)
{
    throw EDocumentError(QCoreApplication::translate("app", "The stored bitmap is damaged: %1").arg(what));
}

// Checks the headers before anything is decoded: the sizes must be sane and the pixels of an
// uncompressed picture must be there.
void CheckBmp(const QByteArray& bmp)
{
    if (bmp.size() < FileHeaderSize + InfoHeaderSize || !bmp.startsWith("BM"))
        Refuse(QCoreApplication::translate("app", "no BMP header"));
    const auto* data = reinterpret_cast<const uchar*>(bmp.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 bits = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    const quint32 offset = qFromLittleEndian<quint32>(data + 10);
    if (headerSize < InfoHeaderSize || width <= 0 || width > TBitmap::MaxSide || height == 0
        || height < -TBitmap::MaxSide || height > TBitmap::MaxSide)
        Refuse(QCoreApplication::translate("app", "impossible size"));
    if (compression != 0 && compression != 3)
        Refuse(QCoreApplication::translate("app", "compressed pixels"));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        Refuse(QCoreApplication::translate("app", "%1 bits per pixel").arg(bits));
    const qint64 rowSize = ((qint64(width) * bits + 31) / 32) * 4;
    if (offset > quint32(bmp.size()) || rowSize * qAbs(height) > bmp.size() - qint64(offset))
        Refuse(QCoreApplication::translate("app", "the pixels are missing"));
}

// Every new bitmap starts as the same white pixel, shared until one is changed: a label holds one
// for each fill.
const QImage& WhitePixel()
{
    static const QImage pixel = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }();
    return pixel;
}

}  // namespace

TBitmap::TBitmap(QObject* parent) : TPersistent(parent), FImage(WhitePixel()) {}

void TBitmap::SetImage(const QImage& image)
{
    FImage = image;
    FStoredBytes.clear();
}

void TBitmap::Draw(const TBitmap& source)
{
    QImage image(source.Width(), source.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, source.FImage);
    painter.end();
    FImage = image;
    FStoredBytes.clear();
}

QByteArray TBitmap::SaveToBytes() const
{
    return FStoredBytes.isEmpty() ? EncodeBmp24(FImage) : FStoredBytes;
}

void TBitmap::LoadFromBytes(const QByteArray& bmp)
{
    CheckBmp(bmp);
    QImage image;
    if (!image.loadFromData(bmp, "BMP") || image.isNull())
        Refuse(QCoreApplication::translate("app", "the picture cannot be decoded"));
    FImage = image;
    FStoredBytes = bmp;
}

void TBitmap::DefineProperties(platform::TFiler& filer)
{
    const auto* ancestor = qobject_cast<const TBitmap*>(filer.Ancestor());
    const QByteArray bytes = SaveToBytes();
    const bool hasData = !ancestor || ancestor->SaveToBytes() != bytes;
    filer.DefineBinaryProperty(
        "Data",
        [this](const QByteArray& block) {
            if (block.size() < 4)
                Refuse(QCoreApplication::translate("app", "no byte count"));
            const quint32 count = qFromLittleEndian<quint32>(block.constData());
            if (count != quint32(block.size() - 4))
                Refuse(QCoreApplication::translate("app", "the byte count %1 does not match the %2 bytes stored").arg(count).arg(block.size() - 4));
            LoadFromBytes(block.mid(4));
        },
        [bytes] {
            QByteArray block(4, '\0');
            qToLittleEndian(quint32(bytes.size()), block.data());
            return block + bytes;
        },
        hasData);
}

void TBitmap::Assign(const platform::TPersistent& source)
{
    if (const auto* bitmap = qobject_cast<const TBitmap*>(&source)) {
        FImage = bitmap->FImage;
        FStoredBytes = bitmap->FStoredBytes;
        return;
    }
    TPersistent::Assign(source);
}

}  // namespace document
