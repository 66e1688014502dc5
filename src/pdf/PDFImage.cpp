#include "pdf/PDFImage.h"

#include "pdf/BmpReader.h"
#include "pdf/CCITTCompression.h"
#include "pdf/CompressionStream.h"
#include "pdf/JpegPicture.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/Sha256.h"

#include "platform/files/RegularFile.h"
#include "pdf/PdfFailure.h"

#include <QBuffer>


namespace pdf {

namespace {

constexpr int DefaultJpegQuality = 80;

// What makes two added pictures one image: the same pixels (or JPEG bytes) added with the same
// options and mask. Empty for a kind of picture that is never shared.
QByteArray ContentKey(const TPDFGraphic& image, TImageCompressionType compression, const TPDFImage* mask, bool isMask,
                      std::optional<TColor> transparentColor)
{
    TSha256 hash;
    const auto add = [&hash](const auto& value) {
        hash.AddData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
    };
    if (const auto* bitmap = dynamic_cast<const TPDFBitmap*>(&image)) {
        add('B');
        add(bitmap->Width());
        add(bitmap->Height());
        add(bitmap->PixelFormat());
        add(bitmap->PaletteEntry(0));
        add(bitmap->PaletteEntry(1));
        if (bitmap->Height() > 0)
            hash.AddData(QByteArrayView(reinterpret_cast<const char*>(bitmap->ScanLine(0)),
                                        qsizetype(bitmap->RowBytes()) * bitmap->Height()));
    } else if (const auto* jpeg = dynamic_cast<const TPDFJpegPicture*>(&image)) {
        add('J');
        hash.AddData(jpeg->Bytes());
    } else {
        return {};
    }
    add(compression);
    add(isMask);
    add(reinterpret_cast<std::uintptr_t>(mask));
    add(transparentColor.has_value());
    add(transparentColor.value_or(0));
    return hash.Result();
}

// Whether bit value 1 of a 1-bit bitmap stands for black: the top-left bit disagrees with whether
// the top-left pixel is not black.
bool BlackIsOne(const TPDFBitmap& bitmap)
{
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        return false;
    const bool bit = (bitmap.ScanLine(0)[0] & 0x80) != 0;
    const bool notBlack = bitmap.Pixel(0, 0) != clBlack;
    return bit != notBlack;
}

TCCITT CCITTKind(TImageCompressionType compression)
{
    switch (compression) {
    case TImageCompressionType::itcCCITT3: return TCCITT::CCITT31D;
    case TImageCompressionType::itcCCITT32d: return TCCITT::CCITT32D;
    default: return TCCITT::CCITT42D;
    }
}

QByteArray CCITTBytes(const TPDFBitmap& bitmap, TCCITT kind)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    CCITTCompressBitmap(bitmap, buffer, kind);
    return data;
}

QByteArray RgbRows(const TPDFBitmap& source)
{
    const TPDFBitmap bitmap = source.ConvertedTo24Bit();
    QByteArray rows(static_cast<qsizetype>(bitmap.RowBytes()) * bitmap.Height(), '\0');
    char* target = rows.data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x, target += 3) {
            target[0] = static_cast<char>(row[3 * x + 2]);
            target[1] = static_cast<char>(row[3 * x + 1]);
            target[2] = static_cast<char>(row[3 * x]);
        }
    }
    return rows;
}

}  // namespace

TPDFImage::TPDFImage(const TPDFGraphic& image, TImageCompressionType compression, TPDFDocument* doc, int maskIndex,
                     bool isMask, std::optional<TColor> transparentColor)
    : FDoc(doc), FCT(compression)
{
    const auto* bitmap = dynamic_cast<const TPDFBitmap*>(&image);
    const auto* jpeg = dynamic_cast<const TPDFJpegPicture*>(&image);
    const int imageCount = doc != nullptr ? doc->Images().Count() : 0;
    if (maskIndex >= 0 && isMask)
        throw TPDFException(QStringLiteral("Mask Image cannot have mask"));
    if (maskIndex >= 0 && maskIndex >= imageCount)
        throw TPDFException(QStringLiteral("Unknow Mask Image. Out of bound."));
    if (maskIndex >= 0 && !doc->Images().Items(maskIndex).IsMask())
        throw TPDFException(QStringLiteral("Mask Image not marked as \"Mask Image\"."));
    if (isMask && bitmap == nullptr)
        throw TPDFException(QStringLiteral("Create Mask available only for bitmap images"));
    if (bitmap == nullptr && jpeg == nullptr)
        throw TPDFException(platform::Reason(PdfFailure::NotAnImage));
    // ISO 32000-1, 8.9.5.1: /Width and /Height are positive; readers refuse a page that draws
    // an image without pixels.
    if (image.Width() <= 0 || image.Height() <= 0)
        throw TPDFException(platform::Reason(PdfFailure::EmptyImage, {QString::number(image.Width()), QString::number(image.Height())}));
    FMaskIndex = maskIndex;
    if (maskIndex >= 0)
        FMask = doc->Images().Hold(maskIndex);
    FIsMask = isMask;
    FWidth = image.Width();
    FHeight = image.Height();
    Encode(image, compression, transparentColor);
}

void TPDFImage::Encode(const TPDFGraphic& image, TImageCompressionType compression,
                       std::optional<TColor> transparentColor)
{
    const auto* bitmap = dynamic_cast<const TPDFBitmap*>(&image);
    const auto* jpeg = dynamic_cast<const TPDFJpegPicture*>(&image);
    if (FIsMask) {
        const TColor transparent = transparentColor.value_or(bitmap->TransparentColor());
        FData = CCITTBytes(bitmap->ConvertedTo24Bit().TwoColourMask(transparent), TCCITT::CCITT42D);
        FCT = TImageCompressionType::itcCCITT4;
        FGrayScale = true;
        FBitPerPixel = 1;
        return;
    }
    switch (compression) {
    case TImageCompressionType::itcJpeg:
        if (jpeg != nullptr) {
            FData = jpeg->Bytes();
            FGrayScale = jpeg->GrayScale();
            FCmyk = jpeg->Cmyk();
            FInvertedCmyk = jpeg->InvertedCmyk();
        } else {
            const int quality = FDoc != nullptr ? (FDoc->JPEGQuality() & 0xFF) : DefaultJpegQuality;
            FData = EncodeJpeg(*bitmap, quality);
        }
        FBitPerPixel = 8;
        return;
    case TImageCompressionType::itcFlate:
        FData = CompressBytes(RgbRows(bitmap != nullptr ? *bitmap : jpeg->ToBitmap()));
        FBitPerPixel = 8;
        return;
    case TImageCompressionType::itcCCITT3:
    case TImageCompressionType::itcCCITT32d:
    case TImageCompressionType::itcCCITT4:
        if (bitmap == nullptr)
            throw TPDFException(QStringLiteral("CCITT compression work only for bitmap"));
        EncodeCCITT(*bitmap, compression);
        return;
    }
}

// Fax data is black and white. Two other colours are kept in a colour table that the decoded bits
// index: the coding takes a set bit for white, which the decoder gives back as a set bit.
void TPDFImage::EncodeCCITT(const TPDFBitmap& bitmap, TImageCompressionType compression)
{
    if (bitmap.PixelFormat() != TPixelFormat::pf1bit)
        throw platform::Error(platform::ErrorKind::Input, QStringLiteral("Cannot compress not monochrome image via CCITT"));
    if (bitmap.IsBlackAndWhite()) {
        FBWInvert = BlackIsOne(bitmap);
    } else {
        for (int index = 0; index < 2; ++index) {
            const TColor colour = bitmap.PaletteEntry(index);
            FColourTable += char(RedOf(colour));
            FColourTable += char(GreenOf(colour));
            FColourTable += char(BlueOf(colour));
        }
    }
    FData = CCITTBytes(bitmap, CCITTKind(compression));
    FBitPerPixel = 1;
    FGrayScale = false;
}

QByteArray TPDFImage::ColorSpace(const TPDFDocument& doc) const
{
    // ISO 32000-1, 8.6.6.3: an indexed space of the highest index 1 over RGB, its table a string.
    if (IsIndexed())
        return "/ColorSpace [/Indexed /DeviceRGB 1 " + doc.LiteralBytes(FColourTable) + "]";
    return IsGray() ? "/ColorSpace /DeviceGray" : FCmyk ? "/ColorSpace /DeviceCMYK" : "/ColorSpace /DeviceRGB";
}

QByteArray TPDFImage::DecodeParms() const
{
    QByteArray k;
    switch (FCT) {
    case TImageCompressionType::itcCCITT3: k = "0"; break;
    case TImageCompressionType::itcCCITT32d: k = QByteArray::number(CCITT32DGroupRows); break;
    default: k = "-1"; break;
    }
    return "/DecodeParms [<</K " + k + " /Columns " + QByteArray::number(FWidth) + " /Rows " +
           QByteArray::number(FHeight) + (FBWInvert ? "/BlackIs1 true" : "") + ">>]";
}

void TPDFImage::Save(TPDFDocument& doc)
{
    if (FSaved)
        return;
    if (FSameAs) {
        FSameAs->Save(doc);
        FPictureID = FSameAs->PictureID();
        FData.clear();
        FSaved = true;
        return;
    }
    if (FMask)
        FMask->Save(doc);
    doc.StartObj(FPictureID);
    doc.WriteLine("/Type /XObject");
    doc.WriteLine("/Subtype /Image");
    if (!FIsMask)
        doc.WriteLine(ColorSpace(doc));
    if (FInvertedCmyk)
        doc.WriteLine("/Decode [1 0 1 0 1 0 1 0]");
    doc.WriteLine("/BitsPerComponent " + QByteArray::number(FBitPerPixel));
    doc.WriteLine("/Width " + QByteArray::number(FWidth));
    doc.WriteLine("/Height " + QByteArray::number(FHeight));
    if (FIsMask)
        doc.WriteLine("/ImageMask true");
    if (FMask)
        doc.WriteLine("/Mask " + QByteArray::number(FMask->PictureID()) + " 0 R");
    switch (FCT) {
    case TImageCompressionType::itcFlate: doc.WriteLine("/Filter /FlateDecode"); break;
    case TImageCompressionType::itcJpeg: doc.WriteLine("/Filter /DCTDecode"); break;
    default: doc.WriteLine("/Filter [/CCITTFaxDecode]"); break;
    }
    doc.WriteLine("/Length " + QByteArray::number(FData.size()));
    if (FCT != TImageCompressionType::itcFlate && FCT != TImageCompressionType::itcJpeg)
        doc.WriteLine(DecodeParms());
    doc.CloseHObj();
    doc.StartStream();
    doc.WriteText(FData, true);
    doc.CloseStream();
    doc.CloseObj();
    FData.clear();
    FData.squeeze();
    FSaved = true;
}

TPDFImage& TPDFImages::Add(const TPDFGraphic& image, TImageCompressionType compression, int maskIndex, bool isMask,
                           std::optional<TColor> transparentColor)
{
    // Label output draws the same logo on every label: a picture added again keeps a name of its
    // own but shares the first add's encoding and its one copy in the file.
    // A mask index that names no image is left to the image's own refusal.
    const bool maskKnown = maskIndex < 0 || maskIndex < Count();
    const TPDFImage* mask = maskIndex >= 0 && maskKnown ? FImages[std::size_t(maskIndex)].get() : nullptr;
    const QByteArray key = maskKnown ? ContentKey(image, compression, mask, isMask, transparentColor) : QByteArray();
    const auto known = key.isEmpty() ? FByContent.end() : FByContent.find(key);
    std::shared_ptr<TPDFImage> first = known == FByContent.end() ? nullptr : known->second.lock();
    std::shared_ptr<TPDFImage> added;
    if (first) {
        added = std::make_shared<TPDFImage>(*first);
        added->FSameAs = std::move(first);
    } else {
        added = std::make_shared<TPDFImage>(image, compression, FOwner, maskIndex, isMask, transparentColor);
        if (!key.isEmpty())
            FByContent[key] = added;
    }
    added->FImageName = "Im" + QByteArray::number(FAdded++);
    FImages.push_back(std::move(added));
    return *FImages.back();
}

TPDFImage& TPDFImages::Add(const QString& fileName, TImageCompressionType compression, int maskIndex, bool isMask,
                           std::optional<TColor> transparentColor)
{
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EStreamError(platform::Reason(PdfFailure::CannotOpenFile, {fileName, file.errorString()}), platform::ErrorKind::Read);
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("BM"))
        return Add(ReadBmp(bytes), compression, maskIndex, isMask, transparentColor);
    return Add(TPDFJpegPicture(bytes), compression, maskIndex, isMask, transparentColor);
}

void TPDFImages::Delete(int index)
{
    if (index >= 0 && index < Count())
        FImages.erase(FImages.begin() + index);
}

}  // namespace pdf
