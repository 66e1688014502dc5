#include "App/view/GraphDrag.h"
#include "App/view/ImageListview.h"
#include "EditorFixture.h"
#include "oracles/ForeignEmf.h"
#include "oracles/Tool.h"
#include "oracles/UnwrittenFifo.h"

#include "document/ImageGraph.h"
#include "document/RootGraph.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What python3-olefile reads from a library: "name size sha1" per stream, sorted.
QString ListedByOlefile(const QString& path)
{
    const QByteArray script = R"(
import sys, hashlib, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for entry in sorted(ole.listdir(streams=True, storages=True)):
    data = ole.openstream(entry).read()
    print("/".join(entry), len(data), hashlib.sha1(data).hexdigest())
)";
    const oracles::ToolResult result =
        oracles::runTool(oracles::debianPython(), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QString::fromUtf8(result.out);
}

QString Sha1Line(const QString& name, const QByteArray& bytes)
{
    return QStringLiteral("%1 %2 %3\n")
        .arg(name)
        .arg(bytes.size())
        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
}

class ImageLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        editor = editortest::MakeEditor();
        library.SetEditor(editor.get());
        // The folder of the library does not exist yet.
        library.SetLibFileName(dir.filePath(QStringLiteral("Dravik Torvane/ImgLibs.lib")));
    }

    // A picture file of a solid colour written by Qt's PNG writer, at 96 dots per inch unless
    // another resolution (pixels per metre, as PNG keeps it) is given.
    QString Picture(const QString& name, int width, int height, int dotsPerMetre = 0)
    {
        QDir(dir.path()).mkpath(QStringLiteral("pictures"));
        const QString path = dir.filePath(QStringLiteral("pictures/") + name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        if (dotsPerMetre > 0) {
            image.setDotsPerMeterX(dotsPerMetre);
            image.setDotsPerMeterY(dotsPerMetre);
        }
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < library.count(); ++i)
            captions << library.item(i)->text();
        return captions;
    }

    QTemporaryDir dir;
    std::unique_ptr<app::TDocumentEditor> editor;
    app::TImageListview library;
};

}  // namespace

TEST_F(ImageLibraryTest, AddDeleteAndReloadAsOlefileReadsThem)
{
    const QString logo = Picture(QStringLiteral("logo.png"), 200, 100);
    const QString mark = Picture(QStringLiteral("mark.png"), 10, 10);
    EXPECT_EQ(library.AddImgItem(logo), QStringLiteral("logo.png"));
    EXPECT_EQ(library.AddImgItem(mark), QStringLiteral("mark.png"));
    EXPECT_EQ(Captions(), (QStringList{"logo.png", "mark.png"}));
    EXPECT_EQ(ListedByOlefile(library.LibFileName()),
              Sha1Line(QStringLiteral("logo.png"), Bytes(logo)) + Sha1Line(QStringLiteral("mark.png"), Bytes(mark)));
    EXPECT_EQ(library.LoadImgItemToStream(QStringLiteral("MARK.PNG")), Bytes(mark));
    EXPECT_THROW(library.AddImgItem(logo), app::EImageLibraryError);

    library.setCurrentRow(0);
    library.DelImgItem();
    EXPECT_EQ(Captions(), QStringList{"mark.png"});
    EXPECT_EQ(ListedByOlefile(library.LibFileName()), Sha1Line(QStringLiteral("mark.png"), Bytes(mark)));

    app::TImageListview reopened;
    reopened.SetEditor(editor.get());
    reopened.SetLibFileName(library.LibFileName());
    EXPECT_EQ(reopened.count(), 1);
    EXPECT_FALSE(reopened.LoadImgItemToStream(QStringLiteral("logo.png")));
}

TEST_F(ImageLibraryTest, NamesACompoundFileRefusesAreMappedToFreeOnes)
{
    struct Case {
        const char* file;
        QStringList taken;
        const char* stored;
    };
    const Case cases[] = {
        {"/x/logo.png", {}, "logo.png"},
        {"a!b:c.png", {}, "a_b_c.png"},
        {"a very long picture name of forty chars.png", {}, "a very long picture name of.png"},
        {"a very long picture name of forty chars.png", {"A VERY LONG PICTURE NAME OF.PNG"}, "a very long picture name ~2.png"},
        {"a!b.png", {"a_b.png", "a_b~2.png"}, "a_b~3.png"},
        {"no-extension-but-a-long-name-of-40-chars", {}, "no-extension-but-a-long-name-of"},
    };
    for (const Case& c : cases) {
        const QString stored = app::TImageListview::StorageNameFor(QString::fromUtf8(c.file), c.taken);
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.file;
        EXPECT_LE(stored.size(), app::TImageListview::MaxNameLength);
    }
    const QString longName = Picture(QStringLiteral("a picture whose name is far too long.png"), 20, 20);
    EXPECT_EQ(library.AddImgItem(longName), QStringLiteral("a picture whose name is far.png"));
    EXPECT_EQ(ListedByOlefile(library.LibFileName()),
              Sha1Line(QStringLiteral("a picture whose name is far.png"), Bytes(longName)));
}

TEST_F(ImageLibraryTest, ADamagedLibraryIsSetAsideAndReported)
{
    const QString path = library.LibFileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (const QByteArray& damage : {QByteArray("not a library at all"),
                                     QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\xFF')}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damage);
        file.close();
        QStringList reports;
        library.OnLibraryProblem = [&](app::TImageListview*, const QString& message) { reports << message; };
        library.RefreshImgItems();
        EXPECT_EQ(library.count(), 0);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(path));
        const QStringList aside = QDir(QFileInfo(path).absolutePath()).entryList({"ImgLibs.lib.damaged-*"});
        ASSERT_FALSE(aside.isEmpty());
        bool kept = false;
        for (const QString& name : aside)
            kept = kept || Bytes(QFileInfo(path).absolutePath() + QLatin1Char('/') + name) == damage;
        EXPECT_TRUE(kept);
        EXPECT_TRUE(reports[0].contains(aside.last())) << reports[0].toStdString();
    }
    EXPECT_EQ(library.AddImgItem(Picture(QStringLiteral("new.png"), 4, 4)), QStringLiteral("new.png"));
}

// A FIFO where the library belongs is no library: it is set aside at once, not waited on, and a
// FIFO offered as a picture is no picture.
TEST_F(ImageLibraryTest, AFifoIsNoLibraryAndNothingWaitsForIt)
{
    const oracles::UnwrittenFifo fifo(QStringLiteral("ImgLibs.lib"));
    QStringList reports;
    library.OnLibraryProblem = [&](app::TImageListview*, const QString& message) { reports << message; };
    EXPECT_TRUE(fifo.ReturnsPromptly([&] {
        library.SetLibFileName(fifo.Path());
        EXPECT_EQ(library.count(), 0);
        EXPECT_EQ(library.AddImgItem(fifo.Path()), std::nullopt);
    }));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(library.AddImgItem(Picture(QStringLiteral("after.png"), 4, 4)), QStringLiteral("after.png"));
}

TEST_F(ImageLibraryTest, ThumbnailsFitIntoTheCell)
{
    EXPECT_EQ(app::TImageListview::ThumbnailRect(200, 100), QRectF(2, 13, 44, 22));
    EXPECT_EQ(app::TImageListview::ThumbnailRect(10, 10), QRectF(2, 2, 44, 44));
    EXPECT_EQ(app::TImageListview::ThumbnailRect(0, 0), QRectF(24, 24, 0, 0));

    const QImage thumbnail = app::TImageListview::Thumbnail(Bytes(Picture(QStringLiteral("wide.png"), 200, 100)));
    EXPECT_TRUE(thumbnail.save(editortest::OutputPath(QStringLiteral("library-thumbnail-200x100.png"))));
    QRect painted;
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x)
            if (qAlpha(thumbnail.pixel(x, y)) > 128)
                painted |= QRect(x, y, 1, 1);
    EXPECT_EQ(painted, QRect(2, 13, 44, 22));
    EXPECT_TRUE(app::TImageListview::Thumbnail(QByteArray("no picture")).allGray());

    // A metafile of 200 × 100 pixels shows its shapes in the same place.
    const QImage drawn = app::TImageListview::Thumbnail(foreignemf::ShapesAndText());
    EXPECT_TRUE(drawn.save(editortest::OutputPath(QStringLiteral("library-thumbnail-metafile.png"))));
    QRect inked;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) > 128)
                inked |= QRect(x, y, 1, 1);
    EXPECT_TRUE(QRect(2, 13, 44, 22).contains(inked));
    EXPECT_GT(inked.width(), 30);
    EXPECT_EQ(qRed(drawn.pixel(QPointF(2 + 35 * 0.22, 13 + 35 * 0.22).toPoint())), 255);
}

TEST_F(ImageLibraryTest, TheSamePathInOtherLettersDoesNotRebuild)
{
    library.AddImgItem(Picture(QStringLiteral("one.png"), 4, 4));
    QFile::remove(library.LibFileName());
    library.SetLibFileName(QStringLiteral("  ") + library.LibFileName().toUpper() + QStringLiteral(" "));
    EXPECT_EQ(library.count(), 1);
}

TEST_F(ImageLibraryTest, ADropMakesAFocusedEmbeddedPicture)
{
    library.AddImgItem(Picture(QStringLiteral("square.png"), 144, 48));
    document::TGraph* other = editortest::AddRect(*editor, 0, 0, 1, 1);
    editortest::Focus(other);
    editor->ClearUndo();
    std::vector<document::TGraph*> added;
    editor->OnGraphNewAdded = [&](app::TDocumentEditor*, document::TGraph* graph) { added.push_back(graph); };

    library.setCurrentRow(0);
    app::TGraphDrag drag(library.CreateDragGraph());
    ASSERT_NE(drag.DragGraph(), nullptr);
    EXPECT_DOUBLE_EQ(drag.DragGraph()->Width(), 1.5);
    EXPECT_DOUBLE_EQ(drag.DragGraph()->Height(), 0.5);

    const QPoint at = editortest::ScreenOf(*editor, 2, 1);
    QDragEnterEvent enter(at, Qt::CopyAction, &drag, Qt::LeftButton, {});
    QApplication::sendEvent(editor->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent over(at, Qt::CopyAction, &drag, Qt::LeftButton, {});
    QApplication::sendEvent(editor->viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(editor->Document()->GraphRoot()->GraphCount(), 1) << "the preview leaves the label as it was";
    EXPECT_TRUE(added.empty());

    QDropEvent drop(at, Qt::CopyAction, &drag, Qt::LeftButton, {});
    QApplication::sendEvent(editor->viewport(), &drop);
    ASSERT_EQ(editor->Document()->GraphRoot()->GraphCount(), 2);
    auto* picture = qobject_cast<document::TImageGraph*>(editor->FocusedGraph());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->EmbedPicture());
    EXPECT_EQ(picture->ImgWidth(), 144);
    EXPECT_NEAR(picture->Left(), 1.25, 0.02);
    EXPECT_NEAR(picture->Top(), 0.75, 0.02);
    EXPECT_FALSE(other->IsFocused() || other->IsSelected());
    EXPECT_EQ(added, std::vector<document::TGraph*>{picture});
    EXPECT_EQ(editor->UndoList().size(), 1u);
    EXPECT_EQ(drag.DragGraph(), nullptr);
}

// A picture comes in at the size its resolution gives: 600 × 300 pixels at 300 dpi are 2 × 1
// inches, at 72 dpi 8.33 × 4.17 inches.
TEST_F(ImageLibraryTest, APictureComesInAtTheSizeItsResolutionGives)
{
    struct Case {
        const char* name;
        int dotsPerMetre;
        double width, height;
    };
    for (const Case& c : {Case{"scan300.png", 11811, 2, 1}, Case{"photo72.png", 2835, 600 / 72.0, 300 / 72.0}}) {
        library.AddImgItem(Picture(QString::fromLatin1(c.name), 600, 300, c.dotsPerMetre));
        library.setCurrentItem(library.findItems(QString::fromLatin1(c.name), Qt::MatchExactly).value(0));
        const std::unique_ptr<document::TImageGraph> graph = library.CreateDragGraph();
        ASSERT_NE(graph, nullptr) << c.name;
        EXPECT_NEAR(graph->Width(), c.width, 1e-6) << c.name;
        EXPECT_NEAR(graph->Height(), c.height, 1e-6) << c.name;
    }
}

TEST_F(ImageLibraryTest, DoesNothingWithoutAnEditor)
{
    app::TImageListview alone;
    alone.SetLibFileName(library.LibFileName());
    EXPECT_FALSE(alone.AddImgItem(Picture(QStringLiteral("p.png"), 4, 4)));
    EXPECT_FALSE(QFileInfo::exists(library.LibFileName()));
}
