#pragma once

#include "pdf/Bitmap.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pdf {

class TPDFDocument;

enum class TImageCompressionType { itcFlate, itcJpeg, itcCCITT3, itcCCITT32d, itcCCITT4 };

// One image XObject: encoded once when it is added, written once however many pages draw it.
class TPDFImage {
public:
    // Checks and encodes the picture; a refusal raises and leaves nothing behind. transparentColor
    // empty means the bitmap's own transparent colour.
    TPDFImage(const TPDFGraphic& image, TImageCompressionType compression, TPDFDocument* doc, int maskIndex,
              bool isMask, std::optional<TColor> transparentColor);

    // Writes the XObject (its mask first) unless it was written already.
    void Save(TPDFDocument& doc);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int BitPerPixel() const { return FBitPerPixel; }
    TImageCompressionType Compression() const { return FCT; }
    const QByteArray& ImageName() const { return FImageName; }
    int PictureID() const { return FPictureID; }
    bool GrayScale() const { return FGrayScale; }
    // Counts as gray in a page's procedure sets.
    bool IsGray() const { return !IsIndexed() && (FBitPerPixel == 1 || FGrayScale); }
    // Its samples are indices into a colour table of its own: a two-colour bitmap of other colours
    // than black and white.
    bool IsIndexed() const { return !FColourTable.isEmpty(); }
    bool IsMask() const { return FIsMask; }
    int MaskIndex() const { return FMaskIndex; }
    bool BWInvert() const { return FBWInvert; }
    bool Saved() const { return FSaved; }
    // The encoded bytes still waiting to be written.
    const QByteArray& Data() const { return FData; }

private:
    friend class TPDFImages;

    void Encode(const TPDFGraphic& image, TImageCompressionType compression, std::optional<TColor> transparentColor);
    void EncodeCCITT(const TPDFBitmap& bitmap, TImageCompressionType compression);
    QByteArray DecodeParms() const;
    QByteArray ColorSpace(const TPDFDocument& doc) const;

    TPDFDocument* FDoc;
    // Held, not looked up by index: deleting images from the list shifts the indices.
    std::shared_ptr<TPDFImage> FMask;
    // The image first added with the same content, written in this one's place.
    std::shared_ptr<TPDFImage> FSameAs;
    TImageCompressionType FCT;
    QByteArray FImageName;
    int FPictureID = -1;
    int FHeight = 0;
    int FWidth = 0;
    QByteArray FData;
    int FBitPerPixel = 8;
    bool FGrayScale = false;
    // JPEG data of four components, written as they are: CMYK, inverted in Adobe's files.
    bool FCmyk = false;
    bool FInvertedCmyk = false;
    bool FSaved = false;
    bool FIsMask = false;
    int FMaskIndex = -1;
    bool FBWInvert = false;
    // The red, green and blue bytes of each index, for an indexed image.
    QByteArray FColourTable;
};

// The document's images, in the order added. An image's resource name is "Im" and its index when
// added; after a Delete the names go on from the number of images ever added, so that no two
// images of a document share a name. A picture added again with the same content and options
// gets an image of its own name that shares the first one's encoding and its one copy in the file. A deleted image that a page drew, or that masks another
// image, lives on with them until it is written.
class TPDFImages {
public:
    explicit TPDFImages(TPDFDocument* owner) : FOwner(owner) {}

    TPDFImage& Add(const TPDFGraphic& image, TImageCompressionType compression, int maskIndex = -1,
                   bool isMask = false, std::optional<TColor> transparentColor = std::nullopt);
    // A file starting with "BM" is read as a bitmap, any other as a JPEG file.
    TPDFImage& Add(const QString& fileName, TImageCompressionType compression, int maskIndex = -1,
                   bool isMask = false, std::optional<TColor> transparentColor = std::nullopt);
    void Delete(int index);
    void Clear()
    {
        FImages.clear();
        FByContent.clear();
        FAdded = 0;
    }
    int Count() const { return static_cast<int>(FImages.size()); }
    TPDFImage& Items(int index) { return *FImages.at(static_cast<std::size_t>(index)); }
    const TPDFImage& Items(int index) const { return *FImages.at(static_cast<std::size_t>(index)); }
    // A hold on an image that outlasts its removal from the list.
    std::shared_ptr<TPDFImage> Hold(int index) const { return FImages.at(static_cast<std::size_t>(index)); }

private:
    TPDFDocument* FOwner;
    std::vector<std::shared_ptr<TPDFImage>> FImages;
    // Content key to the image added with it, while anything holds that image.
    std::map<QByteArray, std::weak_ptr<TPDFImage>> FByContent;
    int FAdded = 0;
};

}  // namespace pdf
