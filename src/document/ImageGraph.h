#pragma once

#include "document/DataGraph.h"
#include "platform/emf/EmfReader.h"
#include "platform/gdiplus/Image.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>

#include <memory>

namespace document {

// The picture object of a label. Its picture is named by the data value (a file path, typed in or
// taken from the data table) and read from that file, or embedded: the file's bytes are kept in
// the object exactly as they were read and stored in the label as the binary property "Picture".
// A new object, and one whose picture cannot be had, shows our own placeholder picture; then
// PictureProblem says why, so that an output run can name the labels concerned. Resizing can keep
// the picture's proportions or its pixel size (96 pixels per inch).
//
// Reading a picture only checks it; its pixels are decoded when it is first drawn, at the size
// the surface needs (a picture of 8,000 × 8,000 pixels in a box of an inch needs a few hundred on
// a screen; a recording surface, whose printer or PDF shows every pixel, takes them all up to a
// bound), and
// kept for the drawings that follow at that size: a run of labels decodes a picture once. A
// JPEG file drawn on a recording surface is recorded as the file itself. Pixels that cannot be
// decoded when drawn (damaged data, too little memory) show the placeholder and say why.
// A metafile picture is read once, every record checked, and played record by record into the
// object's box on every surface: vector content where the surface records it.
class TImageGraph : public TDataGraph {
    Q_OBJECT
    Q_PROPERTY(bool EmbedPicture READ EmbedPicture WRITE SetEmbedPicture)
    Q_PROPERTY(bool KeepAspectRatio READ KeepAspectRatio WRITE SetKeepAspectRatio)
    Q_PROPERTY(bool OriginalSize READ OriginalSize WRITE SetOriginalSize)
    Q_PROPERTY(int ImgWidth READ ImgWidth)
    Q_PROPERTY(int ImgHeight READ ImgHeight)

public:
    // The data values that name no file: a new object's, and that of an embedded picture.
    static inline const QString NoPicture = QStringLiteral("[No Picture]");
    static inline const QString Embedded = QStringLiteral("[Embeded]");

    Q_INVOKABLE explicit TImageGraph(platform::TComponent* owner = nullptr);

    // The bytes of the placeholder picture (a 168 × 122 Windows bitmap).
    static const QByteArray& PlaceholderBytes();

    bool EmbedPicture() const { return FEmbedPicture; }
    // An embedded picture no longer comes from a file: the data value says so at once, as it
    // does after the label is read again.
    void SetEmbedPicture(bool value);
    bool KeepAspectRatio() const { return FKeepAspectRatio; }
    // Both resize rules apply at once to the current bounds.
    void SetKeepAspectRatio(bool value);
    bool OriginalSize() const { return FOriginalSize; }
    void SetOriginalSize(bool value);
    // The size in pixels of the picture shown (the placeholder's when it stands in).
    int ImgWidth() const { return FPictureSize.width(); }
    int ImgHeight() const { return FPictureSize.height(); }

    // The picture's bytes as read.
    const QByteArray& PictureBytes() const { return FPicBytes; }
    // Why the placeholder stands where the data value asks for a picture (a missing file, a
    // damaged or refused picture), or empty when the object shows what it should.
    QString PictureProblem() const { return FPictureProblem; }

    // Reads the picture from a file and applies the resize rules to it. A file that is missing
    // or cannot be used leaves the placeholder and the reason in PictureProblem.
    void LoadPictureFile(const QString& fileName);
    // Takes the bytes of a picture file (from the picture library or an imported label); the
    // bounds stay as they are. Bytes that cannot be decoded are kept, the placeholder is shown.
    void LoadPictureStream(const QByteArray& bytes);

    // A data table's picture changes with every label and is never embedded.
    void SetDataType(TGraphDataType value) override;
    // A different value loads the file it names.
    void SetDataValue(const QString& value) override;
    // The file is read and its header checked; its pixels are not decoded.
    QString ValueProblem(const QString& value) const override;
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    platform::gdiplus::TGPSizeF ConstrainSize(double width, double height) const override;
    void CopyFrom(const TGraph& source) override;
    void DefineProperties(platform::TFiler& filer) override;
    void Loaded() override;

protected:
    void CreateDefaultHandles() override;

private:
    // The bytes of a picture file, or why they cannot be had.
    struct TFileRead {
        QByteArray bytes;
        QString problem;
    };
    // A relative name is found from the label file's folder.
    TFileRead ReadPictureFile(const QString& value) const;
    static QString UnusableFile(const QString& value, const QString& why);
    // Whether the value stands for the picture embedded in the object. A data table's values are
    // file names, whatever they read: a row never shows the picture another row loaded.
    bool NamesEmbeddedPicture(const QString& value) const;
    void ShowPlaceholder(const QString& problem);
    // Takes the bytes as the picture; false (and the placeholder) when they cannot be used.
    bool TakeBytes(const QByteArray& bytes);
    void ShowValue(const QString& value);
    void ApplyResizeRules();
    // The pixels to draw where a surface needs that many: decoded now unless those are kept.
    const platform::gdiplus::TGPImage& PixelsFor(QSizeF wanted);

    QByteArray FPicBytes;
    QSize FPictureSize;
    // A JPEG file that may be recorded as it is.
    bool FPlainJpeg = false;
    // The records of a metafile picture; nothing for other pictures.
    std::shared_ptr<const platform::emf::EmfDocument> FMetafile;
    // The pixels decoded last and the size they were decoded at; the placeholder's when it stands in.
    platform::gdiplus::TGPImage FPixels;
    QSize FPixelsSize;
    bool FShowsPlaceholder = true;
    QString FPictureProblem;
    bool FKeepAspectRatio = false;
    bool FOriginalSize = false;
    bool FEmbedPicture = false;
    bool FPictureFromStream = false;
};

}  // namespace document
