#pragma once

#include "platform/text/Error.h"

#include <QByteArray>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace document {
class TImageGraph;
}  // namespace document

namespace platform {
class TStgStorage;
}  // namespace platform

namespace app {

class TDocumentEditor;

// A picture library operation that cannot be done (a name taken, a damaged file that cannot be
// moved aside).
class EImageLibraryError : public platform::Error {
public:
    explicit EImageLibraryError(const QString& message) : platform::Error(platform::ErrorKind::Input, message) {}
};

// The picture library: pictures the user keeps for reuse, shown as thumbnails. They live in one
// compound file, one stream per picture named after its file and holding the file's bytes as
// they were. A picture dragged onto the editor arrives there as an embedded picture object.
// Nothing happens while no editor is connected.
class TImageListview : public QListWidget {
    Q_OBJECT

public:
    static constexpr int ThumbnailSize = 48;
    // The longest name a compound file gives an element.
    static constexpr int MaxNameLength = 31;

    explicit TImageListview(QWidget* parent = nullptr);
    ~TImageListview() override;

    QString LibFileName() const { return FLibFileName; }
    // A path that differs only in letter case or surrounding spaces changes nothing.
    void SetLibFileName(const QString& value);
    TDocumentEditor* Editor() const;
    void SetEditor(TDocumentEditor* value);

    // Adds a picture file under its file name (mapped to a valid, unused element name when the
    // name is too long or holds characters a compound file refuses); creates the library and its
    // folder when they are missing. Returns the name it was stored under, or nothing when the
    // file is missing. EImageLibraryError when a picture of that very name is in the library, or
    // when the file cannot be read (a folder, a FIFO: said why).
    std::optional<QString> AddImgItem(const QString& fileName);
    void DelImgItem(const QString& name);
    // Deletes the selected picture.
    void DelImgItem();
    // A copy of a picture's bytes; nothing when the library or the picture is missing.
    std::optional<QByteArray> LoadImgItemToStream(const QString& name);
    void RefreshImgItems();

    // A picture object of the selected picture with the picture embedded, sized to its pixels in
    // the editor's unit; nullptr when nothing is selected or its picture is gone.
    std::unique_ptr<document::TImageGraph> CreateDragGraph();

    // Where a picture of that pixel size is drawn in its thumbnail: fitted into the cell less two
    // pixels each side, proportions kept, centred (a size of 0 counts as scale 1).
    static QRectF ThumbnailRect(int pictureWidth, int pictureHeight);
    static QImage Thumbnail(const QByteArray& pictureBytes);
    // The element name a picture file is stored under, given the names in the library.
    static QString StorageNameFor(const QString& fileName, const QStringList& taken);

    // A damaged library file was moved aside (the message says where); the window shows it.
    std::function<void(TImageListview*, const QString& message)> OnLibraryProblem;

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // The library, or nullptr when there is none. A file that is no readable compound file is
    // moved aside and reported first.
    std::shared_ptr<platform::TStgStorage> OpenLibrary(bool writable);
    void SetAside(const QString& reason);

    QPointer<TDocumentEditor> FEditor;
    QString FLibFileName;
};

}  // namespace app
