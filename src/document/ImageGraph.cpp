#include "document/ImageGraph.h"

#include "document/Document.h"
#include "document/PictureDecoder.h"
#include "document/SnapHandles.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/streaming/Filer.h"

#include <QFile>
#include <QFileInfo>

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

}  // namespace

TImageGraph::TImageGraph(platform::TComponent* owner) : TDataGraph(owner)
{
    AddSnapHandles(*CtrlHandles());
    ShowPlaceholder(QString());
    FDataValue = NoPicture;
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
    FPicture = TGPImage(ThePlaceholder().image);
    FPictureProblem = problem;
}

bool TImageGraph::TakeBytes(const QByteArray& bytes)
{
    const TDecodedPicture decoded = DecodePicture(bytes);
    FPicBytes = bytes;
    FPicture = TGPImage(decoded.ok() ? decoded.image : ThePlaceholder().image);
    FPictureProblem = decoded.error;
    return decoded.ok();
}

void TImageGraph::ShowValue(const QString& value)
{
    if (value == NoPicture) {
        ShowPlaceholder(QString());
        return;
    }
    if (value == Embedded)
        return;
    const TDocument* label = GetDocument();
    const QString path = label ? label->ResolveFileName(value) : value;
    const QFileInfo info(path);
    if (value.isEmpty()) {
        ShowPlaceholder(QStringLiteral("No picture file is named."));
    } else if (!info.exists()) {
        ShowPlaceholder(QStringLiteral("The picture file \"%1\" does not exist.").arg(value));
    } else if (!info.isFile()) {
        ShowPlaceholder(QStringLiteral("\"%1\" is no picture file.").arg(value));
    } else if (info.size() > MaxPictureFileBytes) {
        ShowPlaceholder(QStringLiteral("The picture file \"%1\" is too large to be used.").arg(value));
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ShowPlaceholder(QStringLiteral("The picture file \"%1\" cannot be read: %2.").arg(value, file.errorString()));
            return;
        }
        if (!TakeBytes(file.read(MaxPictureFileBytes)))
            FPictureProblem = QStringLiteral("The picture file \"%1\" cannot be used: %2.").arg(value, FPictureProblem);
    }
}

void TImageGraph::LoadPictureFile(const QString& fileName)
{
    ShowValue(fileName);
    ApplyResizeRules();
}

void TImageGraph::LoadPictureStream(const QByteArray& bytes)
{
    if (!TakeBytes(bytes))
        FPictureProblem = QStringLiteral("The picture cannot be used: %1.").arg(FPictureProblem);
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
    g->DrawImage(&FPicture, TGPRectF(0, 0, float(Width()), float(Height())));
}

TGPSizeF TImageGraph::ConstrainSize(double width, double height) const
{
    const double pixelWidth = FPicture.GetWidth();
    const double pixelHeight = FPicture.GetHeight();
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
    FPicture = other->FPicture;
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
                FPictureProblem = QStringLiteral("The embedded picture cannot be used: %1.").arg(FPictureProblem);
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
