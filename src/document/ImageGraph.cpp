#include "document/ImageGraph.h"

#include "document/Document.h"
#include "document/PictureDecoder.h"
#include "document/SnapHandles.h"
#include "document/UnitConversion.h"
#include "platform/emf/playing/PainterPlayer.h"
#include "platform/files/RegularFile.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/JpegOrigin.h"
#include "platform/streaming/Filer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace document {

using namespace platform::gdiplus;

namespace {

struct Placeholder {
    QByteArray bytes;
    QImage image;
};

const Placeholder& ThePlaceholder()
{
    static const Placeholder placeholder = [] {
        QFile file(QStringLiteral(":/pictures/no-picture.bmp"));
        file.open(QIODevice::ReadOnly);
        Placeholder made{file.readAll(), QImage()};
        made.image = DecodePicture(made.bytes).image;
        return made;
    }();
    return placeholder;
}

// The size a picture of `native` pixels is decoded at where a drawing needs `wanted`: its own size
// halved as long as it stays at least as large as wanted on both axes. A zoom or a slightly other
// box then reuses the pixels decoded last, and a JPEG file decodes in one step at that scale.
QSize DecodeSize(QSize native, QSizeF wanted)
{
    const double width = std::max(1.0, wanted.width());
    const double height = std::max(1.0, wanted.height());
    QSize size = native;
    while (size.width() / 2 >= width && size.height() / 2 >= height)
        size = QSize((size.width() + 1) / 2, (size.height() + 1) / 2);
    return size;
}

// The size a picture of `native` pixels is recorded at: its own, halved while it has more than
// MaxRecordedPicturePixels.
QSize RecordedSize(QSize native)
{
    QSize size = native;
    while (qint64(size.width()) * size.height() > MaxRecordedPicturePixels)
        size = QSize((size.width() + 1) / 2, (size.height() + 1) / 2);
    return size;
}

}  // namespace

TImageGraph::TImageGraph(platform::TComponent* owner) : TDataGraph(owner)
{
    ShowPlaceholder(QString());
    FDataValue = NoPicture;
}

void TImageGraph::CreateDefaultHandles()
{
    TDataGraph::CreateDefaultHandles();
    AddSnapHandles(*CtrlHandles());
}

const QByteArray& TImageGraph::PlaceholderBytes()
{
    return ThePlaceholder().bytes;
}

void TImageGraph::SetEmbedPicture(bool value)
{
    FEmbedPicture = value;
    if (value && !IsLoading())
        FDataValue = Embedded;
}

void TImageGraph::SetKeepAspectRatio(bool value)
{
    FKeepAspectRatio = value;
    if (!IsLoading())
        ApplyResizeRules();
}

void TImageGraph::SetOriginalSize(bool value)
{
    FOriginalSize = value;
    if (!IsLoading())
        ApplyResizeRules();
}

void TImageGraph::ApplyResizeRules()
{
    SetGraphBounds(true, Left(), Top(), Width(), Height(), Angle());
}

void TImageGraph::ShowPlaceholder(const QString& problem)
{
    FPicBytes = ThePlaceholder().bytes;
    FPictureSize = ThePlaceholder().image.size();
    FPlainJpeg = false;
    FMetafile.reset();
    FPixels = TGPImage(ThePlaceholder().image);
    FShowsPlaceholder = true;
    FPictureProblem = problem;
}

bool TImageGraph::TakeBytes(const QByteArray& bytes)
{
    // A metafile is read once: the reading that checks it is the one that is kept.
    const bool isMetafile = LooksLikeMetafile(bytes);
    const TMetafilePicture metafile = isMetafile ? ReadMetafilePicture(bytes) : TMetafilePicture();
    const TPictureInfo info = isMetafile ? MetafilePictureInfo(metafile) : ProbePicture(bytes);
    FPicBytes = bytes;
    FPictureProblem = info.error;
    FShowsPlaceholder = !info.Ok();
    FPictureSize = info.Ok() ? info.size : ThePlaceholder().image.size();
    FPlainJpeg = info.plainJpeg;
    FMetafile = metafile.metafile;
    FPixels = info.Ok() ? TGPImage() : TGPImage(ThePlaceholder().image);
    FPixelsSize = QSize();
    return info.Ok();
}

const TGPImage& TImageGraph::PixelsFor(QSizeF wanted)
{
    if (FShowsPlaceholder)
        return FPixels;
    const QSize size = DecodeSize(FPictureSize, wanted);
    if (!FPixels.Image().isNull() && FPixelsSize == size)
        return FPixels;
    const TDecodedPicture decoded = DecodePicture(FPicBytes, size);
    if (!decoded.Ok()) {
        // The bytes stay the object's: only the drawing falls back to the placeholder.
        FPixels = TGPImage(ThePlaceholder().image);
        FShowsPlaceholder = true;
        FPictureProblem = FDataValue == Embedded || FDataValue == NoPicture
                              ? QCoreApplication::translate("app", "The picture cannot be shown: %1.").arg(decoded.error)
                              : QCoreApplication::translate("app", "The picture file \"%1\" cannot be shown: %2.").arg(FDataValue, decoded.error);
        return FPixels;
    }
    FPixels = TGPImage(decoded.image);
    FPixelsSize = size;
    if (FPlainJpeg)
        platform::gdiplus::RememberJpegOrigin(decoded.image, {FPicBytes, FPictureSize});
    return FPixels;
}

TImageGraph::TFileRead TImageGraph::ReadPictureFile(const QString& value) const
{
    const TDocument* label = GetDocument();
    const QString path = label ? label->ResolveFileName(value) : value;
    const QFileInfo info(path);
    if (value.isEmpty())
        return {{}, QCoreApplication::translate("app", "No picture file is named.")};
    if (!info.exists())
        return {{}, QCoreApplication::translate("app", "The picture file \"%1\" does not exist.").arg(value)};
    if (!info.isFile())
        return {{}, QCoreApplication::translate("app", "\"%1\" is no picture file.").arg(value)};
    if (info.size() > MaxPictureFileBytes)
        return {{}, QCoreApplication::translate("app", "The picture file \"%1\" is too large to be used.").arg(value)};
    platform::RegularFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QCoreApplication::translate("app", "The picture file \"%1\" cannot be read: %2.").arg(value, file.errorString())};
    return {file.read(MaxPictureFileBytes), QString()};
}

bool TImageGraph::NamesEmbeddedPicture(const QString& value) const
{
    return value == Embedded && FEmbedPicture && FDataType != dtDataTable;
}

QString TImageGraph::UnusableFile(const QString& value, const QString& why)
{
    return QCoreApplication::translate("app", "The picture file \"%1\" cannot be used: %2.").arg(value, why);
}

void TImageGraph::ShowValue(const QString& value)
{
    if (value == NoPicture) {
        ShowPlaceholder(QString());
        return;
    }
    if (NamesEmbeddedPicture(value))
        return;
    const TFileRead read = ReadPictureFile(value);
    if (!read.problem.isEmpty())
        ShowPlaceholder(read.problem);
    else if (!TakeBytes(read.bytes))
        FPictureProblem = UnusableFile(value, FPictureProblem);
}

QString TImageGraph::ValueProblem(const QString& value) const
{
    if (value == FDataValue)
        return FPictureProblem;
    if (value == NoPicture || NamesEmbeddedPicture(value))
        return {};
    const TFileRead read = ReadPictureFile(value);
    if (!read.problem.isEmpty())
        return read.problem;
    const TPictureInfo info = ProbePicture(read.bytes);
    return info.Ok() ? QString() : UnusableFile(value, info.error);
}

void TImageGraph::LoadPictureFile(const QString& fileName)
{
    ShowValue(fileName);
    ApplyResizeRules();
}

void TImageGraph::LoadPictureStream(const QByteArray& bytes)
{
    if (!TakeBytes(bytes))
        FPictureProblem = QCoreApplication::translate("app", "The picture cannot be used: %1.").arg(FPictureProblem);
}

void TImageGraph::SetDataType(TGraphDataType value)
{
    TDataGraph::SetDataType(value);
    if (value == dtDataTable && !IsLoading())
        FEmbedPicture = false;
}

void TImageGraph::SetDataValue(const QString& value)
{
    if (value == FDataValue)
        return;
    TDataGraph::SetDataValue(value);
    if (IsLoading())
        return;
    ShowValue(value);
    ApplyResizeRules();
}

void TImageGraph::DrawGraph(TGPGraphics* g)
{
    const TGPRectF box(0, 0, float(Width()), float(Height()));
    if (FMetafile && !FShowsPlaceholder) {
        g->DrawPicture(box, [this](QPainter& painter, const QRectF& target) {
            platform::emf::PainterPlayer(painter, *FMetafile).Play(target);
        });
        return;
    }
    g->DrawImage(&PixelsFor(g->KeepsPicturePixels() ? QSizeF(RecordedSize(FPictureSize)) : g->PicturePixels(box)), box);
}

TGPSizeF TImageGraph::ConstrainSize(double width, double height) const
{
    const double pixelWidth = FPictureSize.width();
    const double pixelHeight = FPictureSize.height();
    if (FOriginalSize) {
        if (pixelWidth > 0 && pixelHeight > 0) {
            const TUnitType unit = GetDocumentUnit();
            return {float(ConvertUnitValue(Pixel, unit, pixelWidth)), float(ConvertUnitValue(Pixel, unit, pixelHeight))};
        }
    } else if (FKeepAspectRatio && pixelWidth > 0) {
        return {float(width), float(width * (pixelHeight / pixelWidth))};
    }
    return {float(width), float(height)};
}

void TImageGraph::CopyFrom(const TGraph& source)
{
    TDataGraph::CopyFrom(source);
    const auto* other = qobject_cast<const TImageGraph*>(&source);
    if (!other)
        return;
    FDataType = other->FDataType;
    FDataValue = other->FDataValue;
    FDataExpression = other->FDataExpression;
    FPicBytes = other->FPicBytes;
    FPictureSize = other->FPictureSize;
    FPlainJpeg = other->FPlainJpeg;
    FMetafile = other->FMetafile;
    FPixels = other->FPixels;
    FPixelsSize = other->FPixelsSize;
    FShowsPlaceholder = other->FShowsPlaceholder;
    FPictureProblem = other->FPictureProblem;
    FKeepAspectRatio = other->FKeepAspectRatio;
    FOriginalSize = other->FOriginalSize;
    FEmbedPicture = other->FEmbedPicture;
}

void TImageGraph::DefineProperties(platform::TFiler& filer)
{
    TDataGraph::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Picture",
        [this](const QByteArray& block) {
            if (!TakeBytes(block))
                FPictureProblem = QCoreApplication::translate("app", "The embedded picture cannot be used: %1.").arg(FPictureProblem);
            FDataValue = Embedded;
            FPictureFromStream = true;
        },
        [this] { return FPicBytes; }, FEmbedPicture);
}

void TImageGraph::Loaded()
{
    TDataGraph::Loaded();
    // Read now that the whole object is there, whatever order the stream had.
    if (!FPictureFromStream)
        ShowValue(FDataValue);
    FPictureFromStream = false;
}

}  // namespace document
