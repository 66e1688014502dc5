// The picture object: pictures of every format written by an outside library keep their bytes
// through save and load; damaged and hostile pictures give the placeholder and a reason.
#include "RenderedLabel.h"

#include "document/DataGraphProblems.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/UnitConversion.h"
#include "oracles/ForeignEmf.h"
#include "oracles/Tool.h"

#include "FpcConverter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace document {
namespace {

const char* const Formats[] = {"bmp", "png", "jpeg", "gif", "tiff"};

// Pictures of 200 × 100 pixels in every format, written by Pillow.
class ImageGraphTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        const char* script = R"(
import sys
from PIL import Image
folder = sys.argv[1]
image = Image.new("RGB", (200, 100))
image.putdata([(x, y * 2, (x + y) % 256) for y in range(100) for x in range(200)])
for name, format in [("bmp", "BMP"), ("png", "PNG"), ("jpeg", "JPEG"), ("gif", "GIF"), ("tiff", "TIFF")]:
    image.save(folder + "/picture." + name, format)
)";
        const oracles::ToolResult result =
            oracles::runTool(oracles::debianPython(), {QStringLiteral("-c"), QString::fromLatin1(script), s_folder->path()});
        ASSERT_TRUE(result.ok()) << result.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    static QString PicturePath(const char* format)
    {
        return s_folder->filePath(QStringLiteral("picture.") + QLatin1String(format));
    }
    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    static QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = s_folder->filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    TImageGraph* AddImage(double width = 1, double height = 1)
    {
        auto* image = new TImageGraph;
        m_document.GraphRoot()->AddGraph(image);
        image->SetGraphBounds(false, 0.25, 0.25, width, height, 0);
        return image;
    }

    static QTemporaryDir* s_folder;
    TDocument m_document;
};

QTemporaryDir* ImageGraphTest::s_folder = nullptr;

QByteArray Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

TEST_F(ImageGraphTest, ANewObjectShowsThePlaceholder)
{
    TImageGraph* image = AddImage(2, 1.5);
    EXPECT_EQ(image->ImgWidth(), 168);
    EXPECT_EQ(image->ImgHeight(), 122);
    EXPECT_EQ(image->GetDataValue(), TImageGraph::NoPicture);
    EXPECT_TRUE(image->PictureProblem().isEmpty());
    EXPECT_TRUE(TImageGraph::PlaceholderBytes().startsWith("BM"));
    const QImage picture = sample::RenderGraph(*image, 2.5, 2, 96);
    sample::WriteTestPicture(QStringLiteral("picture-placeholder.png"), picture);
    // Drawn over the box from (24, 24) to (216, 168) pixels, nothing outside it.
    for (const QPoint inside : {QPoint(26, 26), QPoint(214, 166), QPoint(120, 96)})
        EXPECT_NE(picture.pixel(inside), qRgb(255, 255, 255)) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(21, 21), QPoint(219, 171)})
        EXPECT_EQ(picture.pixel(outside), qRgb(255, 255, 255)) << outside.x() << "," << outside.y();
}

TEST_F(ImageGraphTest, EveryFormatKeepsItsBytesThroughSaveAndLoad)
{
    for (const char* format : Formats) {
        SCOPED_TRACE(format);
        TDocument document;
        auto* image = new TImageGraph;
        document.GraphRoot()->AddGraph(image);
        image->SetGraphBounds(false, 0, 0, 2, 1, 0);
        image->SetDataValue(PicturePath(format));
        ASSERT_TRUE(image->PictureProblem().isEmpty()) << image->PictureProblem().toStdString();
        EXPECT_EQ(image->ImgWidth(), 200);
        EXPECT_EQ(image->ImgHeight(), 100);
        image->SetEmbedPicture(true);
        const QByteArray sha = Sha256(FileBytes(PicturePath(format)));
        EXPECT_EQ(Sha256(image->PictureBytes()), sha);

        const QByteArray binary = SaveDocumentBinary(document);
        const QByteArray text = SaveDocumentText(document);
        EXPECT_TRUE(fpc::RunFpc("--to-binary", fpc::RunFpc("--to-text", binary)) == binary);
        TDocument fromText;
        fromText.LoadFromText(text);
        TDocument fromBinary;
        fromBinary.LoadFromBinary(binary);
        for (TDocument* loaded : {&fromText, &fromBinary}) {
            const auto* back = qobject_cast<TImageGraph*>(loaded->GraphRoot()->Graph(0));
            ASSERT_TRUE(back);
            EXPECT_EQ(Sha256(back->PictureBytes()), sha);
            EXPECT_EQ(back->GetDataValue(), TImageGraph::Embedded);
            EXPECT_EQ(back->ImgWidth(), 200);
            EXPECT_EQ(SaveDocumentBinary(*loaded), SaveDocumentBinary(fromBinary));
        }
        const QImage picture = sample::RenderGraph(*image, 2, 1, 100);
        sample::WriteTestPicture(QStringLiteral("picture-%1.png").arg(QLatin1String(format)), picture);
        // The picture's blue-green gradient, not the placeholder: the top-left corner is black.
        EXPECT_LT(qGray(picture.pixel(2, 2)), 40);
    }
}

// A metafile named by the data value is read as any picture file: its frame gives its size (200 ×
// 100 pixels), it keeps its bytes when embedded, saved and loaded, and it is drawn as shapes in
// the object's box; a damaged one gives the placeholder and the reader's reason.
TEST_F(ImageGraphTest, AMetafileIsDrawnAndKeepsItsBytes)
{
    TDocument document;
    auto* image = new TImageGraph;
    document.GraphRoot()->AddGraph(image);
    image->SetGraphBounds(false, 0, 0, 2, 1, 0);
    image->SetDataValue(WriteFile(QStringLiteral("shapes.emf"), foreignemf::ShapesAndText()));
    ASSERT_TRUE(image->PictureProblem().isEmpty()) << image->PictureProblem().toStdString();
    EXPECT_EQ(image->ImgWidth(), 200);
    EXPECT_EQ(image->ImgHeight(), 100);
    image->SetEmbedPicture(true);
    TDocument loaded;
    loaded.LoadFromBinary(SaveDocumentBinary(document));
    const auto* back = qobject_cast<TImageGraph*>(loaded.GraphRoot()->Graph(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PictureBytes(), foreignemf::ShapesAndText());
    EXPECT_TRUE(back->PictureProblem().isEmpty());
    const QImage picture = sample::RenderGraph(*qobject_cast<TImageGraph*>(loaded.GraphRoot()->Graph(0)), 2, 1, 100);
    sample::WriteTestPicture(QStringLiteral("picture-metafile.png"), picture);
    EXPECT_EQ(picture.pixel(35, 35), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(105, 35), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(70, 35), qRgb(255, 255, 255));

    TImageGraph* damaged = AddImage();
    damaged->SetDataValue(WriteFile(QStringLiteral("damaged.emf"), foreignemf::DamagedShapesAndText()));
    EXPECT_TRUE(damaged->PictureProblem().contains(QStringLiteral("EMR_RECTANGLE"))) << damaged->PictureProblem().toStdString();
    EXPECT_EQ(damaged->ImgWidth(), 168);
}

TEST_F(ImageGraphTest, DamagedAndHostilePicturesGiveThePlaceholderAndAReason)
{
    const QByteArray png = FileBytes(PicturePath("png"));
    const QByteArray bmp = FileBytes(PicturePath("bmp"));
    QByteArray hugePng = png;
    // IHDR width and height (bytes 16 to 23) claim 60000 × 60000 pixels.
    hugePng.replace(16, 8, QByteArray::fromHex("0000ea600000ea60"));
    QByteArray hugeBmp = bmp;
    hugeBmp.replace(18, 8, QByteArray::fromHex("40420f0040420f00"));  // 1,000,000 × 1,000,000
    QByteArray overflowingBmp = bmp;
    // 2^31 - 1 square pixels of 65535 bits: row bytes times rows pass 64 bits.
    overflowingBmp.replace(18, 12, QByteArray::fromHex("ffffff7fffffff7f0100ffff"));
    QByteArray negativeBmp = bmp;
    negativeBmp.replace(10, 4, QByteArray::fromHex("ffffff7f"));  // pixels beyond the end
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArrayLiteral("no picture at all")},
        {"truncated-png", png.left(png.size() / 2)},
        {"truncated-jpeg", FileBytes(PicturePath("jpeg")).left(400)},
        {"truncated-gif", FileBytes(PicturePath("gif")).left(300)},
        {"truncated-tiff", FileBytes(PicturePath("tiff")).left(500)},
        {"truncated-bmp", bmp.left(1000)},
        {"huge-png", hugePng},
        {"huge-bmp", hugeBmp},
        {"overflowing-bmp", overflowingBmp},
        {"offset-bmp", negativeBmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImageGraph* image = AddImage();
        image->SetDataValue(PicturePath("png"));
        ASSERT_TRUE(image->PictureProblem().isEmpty());
        image->SetDataValue(WriteFile(QLatin1String(c.name), c.bytes));
        EXPECT_FALSE(image->PictureProblem().isEmpty());
        EXPECT_EQ(image->ImgWidth(), 168);
        image->LoadPictureStream(c.bytes);
        EXPECT_FALSE(image->PictureProblem().isEmpty());
        EXPECT_EQ(image->ImgWidth(), 168);
    }
}

TEST_F(ImageGraphTest, AMissingFileShowsThePlaceholderAndIsReported)
{
    TImageGraph* image = AddImage();
    image->SetDataType(dtDataTable);
    image->SetDataValue(PicturePath("png"));
    EXPECT_TRUE(FindDataGraphProblems(m_document).empty());
    const QString missing = s_folder->filePath(QStringLiteral("row-2.png"));
    image->SetDataValue(missing);
    EXPECT_EQ(image->ImgWidth(), 168);
    const std::vector<TDataGraphProblem> problems = FindDataGraphProblems(m_document);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].graph, image);
    EXPECT_TRUE(problems[0].message.contains(missing)) << problems[0].message.toStdString();
}

// A relative picture name is the label's: it is taken from the label file's folder, also when
// the label is read again, and not from the program's working folder, where a decoy lies.
TEST_F(ImageGraphTest, ARelativeNameIsTakenFromTheLabelsFolder)
{
    const QString name = QStringLiteral("pictures-%1/logo.png").arg(QCoreApplication::applicationPid());
    QDir(s_folder->path()).mkpath(QFileInfo(name).path());
    ASSERT_TRUE(QFile::copy(PicturePath("png"), s_folder->filePath(name)));
    QDir().mkpath(QFileInfo(name).path());
    ASSERT_TRUE(QFile::copy(PicturePath("gif"), QDir::current().filePath(name)));
    const QByteArray wanted = Sha256(FileBytes(PicturePath("png")));

    m_document.SetFileFolder(s_folder->path());
    TImageGraph* image = AddImage();
    image->SetDataValue(name);
    EXPECT_TRUE(image->PictureProblem().isEmpty()) << image->PictureProblem().toStdString();
    EXPECT_EQ(Sha256(image->PictureBytes()), wanted);

    TDocument reread;
    reread.SetFileFolder(s_folder->path());
    reread.LoadFromText(SaveDocumentText(m_document));
    const auto* again = qobject_cast<TImageGraph*>(reread.GraphRoot()->Graphs().at(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Sha256(again->PictureBytes()), wanted);
    QDir(QFileInfo(name).path()).removeRecursively();
}

TEST_F(ImageGraphTest, TheSameValueDoesNotReadTheFileAgain)
{
    TImageGraph* image = AddImage();
    const QString path = WriteFile(QStringLiteral("changing.png"), FileBytes(PicturePath("png")));
    image->SetDataValue(path);
    WriteFile(QStringLiteral("changing.png"), FileBytes(PicturePath("gif")));
    image->SetDataValue(path);
    EXPECT_EQ(Sha256(image->PictureBytes()), Sha256(FileBytes(PicturePath("png"))));
}

TEST_F(ImageGraphTest, ResizeRules)
{
    TImageGraph* image = AddImage(1, 1);
    image->SetDataValue(PicturePath("png"));
    image->SetKeepAspectRatio(true);
    image->SetGraphBounds(false, 0, 0, 4, 3, 0);
    EXPECT_DOUBLE_EQ(image->Height(), 2);
    image->SetOriginalSize(true);
    EXPECT_DOUBLE_EQ(image->Width(), ConvertUnitValue(Pixel, Inch, 200));
    EXPECT_DOUBLE_EQ(image->Height(), ConvertUnitValue(Pixel, Inch, 100));
    image->SetGraphBounds(false, 0, 0, 5, 5, 0);
    EXPECT_DOUBLE_EQ(image->Width(), ConvertUnitValue(Pixel, Inch, 200));
}

TEST_F(ImageGraphTest, ADataTablePictureIsNeverEmbedded)
{
    TImageGraph* image = AddImage();
    image->SetEmbedPicture(true);
    image->SetDataType(dtDataTable);
    EXPECT_FALSE(image->EmbedPicture());
    image->SetDataType(dtConstant);
    EXPECT_FALSE(image->EmbedPicture());
}

}  // namespace
}  // namespace document
