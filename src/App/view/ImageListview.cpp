#include "App/view/ImageListview.h"

#include "App/view/DocumentEditor.h"
#include "App/view/GraphDrag.h"
#include "document/ImageGraph.h"
#include "document/PictureDecoder.h"
#include "document/UnitConversion.h"
#include "platform/files/RegularFile.h"
#include "platform/storage/StgStorage.h"
#include "platform/storage/StgStream.h"
#include "platform/storage/StorageError.h"

#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int kStreamElement = 2;

bool IsForbiddenInName(QChar c)
{
    return c == u'!' || c == u':' || c == u'/' || c == u'\\' || c.unicode() < 0x20;
}

// At most `length` UTF-16 units, never ending inside a surrogate pair.
QString CutTo(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

bool NameTaken(const QString& name, const QStringList& taken)
{
    return taken.contains(name, Qt::CaseInsensitive);
}

QByteArray ReadWholeStream(platform::TStgStream& stream)
{
    QByteArray bytes(qsizetype(stream.Size()), Qt::Uninitialized);
    bytes.resize(qsizetype(stream.Read(bytes.data(), bytes.size())));
    return bytes;
}

}  // namespace

TImageListview::TImageListview(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(ThumbnailSize, ThumbnailSize));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

TImageListview::~TImageListview() = default;

void TImageListview::SetLibFileName(const QString& value)
{
    if (value.trimmed().compare(FLibFileName.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    FLibFileName = value;
    RefreshImgItems();
}

TDocumentEditor* TImageListview::Editor() const
{
    return FEditor;
}

void TImageListview::SetEditor(TDocumentEditor* value)
{
    if (value == FEditor)
        return;
    FEditor = value;
    RefreshImgItems();
}

// --- the library file

void TImageListview::SetAside(const QString& reason)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
    QString aside = FLibFileName + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = FLibFileName + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(FLibFileName, aside))
        throw EImageLibraryError(
            tr("The picture library \"%1\" cannot be read (%2), and it cannot be moved aside. Nothing was changed.")
                .arg(QDir::toNativeSeparators(FLibFileName), reason));
    if (OnLibraryProblem)
        OnLibraryProblem(this, tr("The picture library \"%1\" cannot be read (%2). It was kept as \"%3\"; a new "
                                  "library is started.")
                                   .arg(QDir::toNativeSeparators(FLibFileName), reason,
                                        QDir::toNativeSeparators(aside)));
}

std::shared_ptr<platform::TStgStorage> TImageListview::OpenLibrary(bool writable)
{
    if (FLibFileName.isEmpty() || !QFileInfo::exists(FLibFileName))
        return nullptr;
    if (const QString refusal = platform::ReadRefusal(FLibFileName); !refusal.isEmpty()) {
        SetAside(refusal);
        return nullptr;
    }
    if (!platform::IsStorageFile(FLibFileName)) {
        SetAside(tr("it is no picture library"));
        return nullptr;
    }
    try {
        return writable ? platform::OpenStorageFileReadWrite(FLibFileName)
                        : platform::OpenStorageFileReadOnly(FLibFileName);
    } catch (const platform::StorageError& error) {
        SetAside(error.Message());
        return nullptr;
    }
}

std::optional<QString> TImageListview::AddImgItem(const QString& fileName)
{
    if (!FEditor || FLibFileName.isEmpty() || !QFileInfo::exists(fileName))
        return std::nullopt;
    if (const QString refusal = platform::ReadRefusal(fileName); !refusal.isEmpty())
        throw EImageLibraryError(
            tr("The picture \"%1\" cannot be added. %2").arg(QDir::toNativeSeparators(fileName), refusal));
    const QFileInfo picture(fileName);
    const QString folder = QFileInfo(FLibFileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw EImageLibraryError(tr("The folder \"%1\" cannot be created.").arg(QDir::toNativeSeparators(folder)));
    std::shared_ptr<platform::TStgStorage> library = OpenLibrary(true);
    if (!library)
        library = platform::CreateStorageFile(FLibFileName);
    QStringList taken;
    for (const platform::TStgElement& element : library->Elements())
        taken.push_back(element.Name);
    const QString name = StorageNameFor(picture.fileName(), taken);
    if (NameTaken(name, taken))
        throw EImageLibraryError(tr("A picture named \"%1\" is already in the library.").arg(name));
    std::unique_ptr<platform::TStgStream> stream = library->CreateStreamEx(name, platform::StgMode::ReadWrite);
    stream->LoadFromFile(fileName);
    stream.reset();
    library->Commit();
    library.reset();
    RefreshImgItems();
    return name;
}

void TImageListview::DelImgItem(const QString& name)
{
    if (!FEditor)
        return;
    std::shared_ptr<platform::TStgStorage> library = OpenLibrary(true);
    if (!library)
        return;
    if (library->ElementExists(name))
        library->DestroyElement(name);
    library->Commit();
    library.reset();
    RefreshImgItems();
}

void TImageListview::DelImgItem()
{
    if (QListWidgetItem* item = currentItem(); item && item->isSelected())
        DelImgItem(item->text());
}

std::optional<QByteArray> TImageListview::LoadImgItemToStream(const QString& name)
{
    if (!FEditor)
        return std::nullopt;
    std::shared_ptr<platform::TStgStorage> library = OpenLibrary(false);
    if (!library || !library->ElementExists(name))
        return std::nullopt;
    return ReadWholeStream(*library->OpenStreamReadOnly(name));
}

void TImageListview::RefreshImgItems()
{
    clear();
    if (!FEditor)
        return;
    std::shared_ptr<platform::TStgStorage> library = OpenLibrary(false);
    if (!library)
        return;
    for (const platform::TStgElement& element : library->Elements()) {
        if (element.Type != kStreamElement)
            continue;
        const QByteArray bytes = ReadWholeStream(*library->OpenStreamReadOnly(element.Name));
        addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(Thumbnail(bytes))), element.Name));
    }
}

// --- thumbnails

QRectF TImageListview::ThumbnailRect(int pictureWidth, int pictureHeight)
{
    const double room = ThumbnailSize - 4;
    const double sx = pictureWidth > 0 ? room / pictureWidth : 1;
    const double sy = pictureHeight > 0 ? room / pictureHeight : 1;
    const double s = std::min(sx, sy);
    const double width = pictureWidth * s;
    const double height = pictureHeight * s;
    return {(ThumbnailSize - width) / 2, (ThumbnailSize - height) / 2, width, height};
}

QImage TImageListview::Thumbnail(const QByteArray& pictureBytes)
{
    QImage cell(ThumbnailSize, ThumbnailSize, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    // Every picture a label takes, metafiles among them, decoded at no more than the cell shows.
    const document::TPictureInfo info = document::ProbePicture(pictureBytes);
    if (!info.Ok())
        return cell;
    const QRectF rect = ThumbnailRect(info.size.width(), info.size.height());
    const QImage picture = document::DecodePicture(pictureBytes, (rect.size() * 2).toSize().expandedTo(QSize(1, 1))).image;
    if (picture.isNull())
        return cell;
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, picture);
    return cell;
}

QString TImageListview::StorageNameFor(const QString& fileName, const QStringList& taken)
{
    QString name = QFileInfo(fileName).fileName();
    bool mapped = false;
    for (QChar& c : name) {
        if (IsForbiddenInName(c)) {
            c = u'_';
            mapped = true;
        }
    }
    if (name.isEmpty())
        name = QStringLiteral("picture");
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = dot > 0 && name.size() - dot <= 10 ? name.mid(dot) : QString();
    const QString stem = name.left(name.size() - suffix.size());
    const auto fit = [&](const QString& tail) { return CutTo(stem, MaxNameLength - suffix.size() - tail.size()) + tail + suffix; };
    if (name.size() > MaxNameLength) {
        name = fit(QString());
        mapped = true;
    }
    // A name the user chose stays as it is; one we made must not take another picture's place.
    for (int n = 2; mapped && NameTaken(name, taken); ++n)
        name = fit(QStringLiteral("~%1").arg(n));
    return name;
}

// --- dragging

std::unique_ptr<document::TImageGraph> TImageListview::CreateDragGraph()
{
    QListWidgetItem* item = currentItem();
    if (!FEditor || !item || !item->isSelected())
        return nullptr;
    const std::optional<QByteArray> bytes = LoadImgItemToStream(item->text());
    if (!bytes)
        return nullptr;
    auto graph = std::make_unique<document::TImageGraph>();
    graph->LoadPictureStream(*bytes);
    graph->SetEmbedPicture(true);
    const document::TUnitType unit = FEditor->Document() ? FEditor->Document()->UnitType() : FEditor->UnitType();
    // The picture's size as its file gives it: pixels at the resolution it was made for (a 300 dpi
    // logo of 300 pixels is an inch wide; a file without one counts 96 pixels an inch). Files keep
    // whole pixels per metre, so the resolution is taken to the nearest whole dot per inch.
    const QImage picture = document::DecodePicture(*bytes).image;
    const auto inches = [](int pixels, int dotsPerMeter) {
        const double dpi = dotsPerMeter > 0 ? std::round(dotsPerMeter * 0.0254) : 96.0;
        return pixels / std::max(1.0, dpi);
    };
    const double width = document::ConvertUnitValue(document::Inch, unit, inches(graph->ImgWidth(), picture.dotsPerMeterX()));
    const double height = document::ConvertUnitValue(document::Inch, unit, inches(graph->ImgHeight(), picture.dotsPerMeterY()));
    // A graph takes a size only in a tree; a holder of its own stands in for the label.
    document::TGraph holder;
    holder.AddGraph(graph.get());
    graph->SetGraphBounds(false, 0, 0, width, height, 0);
    std::unique_ptr<document::TGraph> placed = holder.RemoveGraph(graph.get());
    graph.release();
    return std::unique_ptr<document::TImageGraph>(static_cast<document::TImageGraph*>(placed.release()));
}

void TImageListview::startDrag(Qt::DropActions)
{
    std::unique_ptr<document::TImageGraph> graph = CreateDragGraph();
    if (!graph)
        return;
    auto* drag = new QDrag(this);
    if (QListWidgetItem* item = currentItem())
        drag->setPixmap(item->icon().pixmap(iconSize()));
    drag->setMimeData(new TGraphDrag(std::move(graph)));
    drag->exec(Qt::CopyAction);
}

}  // namespace app
