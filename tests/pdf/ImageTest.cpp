#include "PdfOracles.h"
#include "oracles/Pictures.h"
#include "oracles/Tool.h"
#include "oracles/UnwrittenFifo.h"

#include "pdf/BmpReader.h"
#include "pdf/JpegPicture.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFImage.h"
#include "pdf/PdfFailure.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>
#include <zlib.h>

namespace pdf {
namespace {

using pdftest::Message;

// Runs of every length class: terminating, make-up and extended make-up codes, in both colours.
TPDFBitmap FaxPattern(int width, int height, bool inverted, quint32 seed)
{
    TPDFBitmap bitmap(width, height, TPixelFormat::pf1bit);
    if (inverted) {
        bitmap.SetPaletteEntry(0, clWhite);
        bitmap.SetPaletteEntry(1, clBlack);
    }
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        int x = 0;
        bool bit = random.bounded(2) == 1;
        // Rows often repeat the one above, as drawings do, so that vertical and pass modes occur.
        if (y > 0 && random.bounded(3) != 0) {
            std::copy_n(bitmap.ScanLine(y - 1), bitmap.RowBytes(), row);
            const int nudge = static_cast<int>(random.bounded(width));
            row[nudge / 8] ^= static_cast<std::uint8_t>(0x80 >> (nudge % 8));
            continue;
        }
        while (x < width) {
            const int kind = static_cast<int>(random.bounded(10));
            const int run = kind < 6 ? static_cast<int>(random.bounded(1, 64)) : kind < 9 ? static_cast<int>(random.bounded(64, 1800)) : static_cast<int>(random.bounded(1792, 3000));
            for (int i = x; i < std::min(width, x + run); ++i) {
                const auto mask = static_cast<std::uint8_t>(0x80 >> (i % 8));
                row[i / 8] = static_cast<std::uint8_t>(bit ? row[i / 8] | mask : row[i / 8] & ~mask);
            }
            x += run;
            bit = !bit;
        }
    }
    return bitmap;
}

TPDFBitmap ColourPattern(int width, int height)
{
    TPDFBitmap bitmap(width, height, TPixelFormat::pf24bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, RGBColor(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)),
                                           static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)),
                                           static_cast<std::uint8_t>((x + y) % 2 ? 200 : 40)));
    return bitmap;
}

// Writes each image on a page of its own size (at least the smallest a page can be), one point
// per pixel, at the top-left corner.
QString WriteImages(const QString& name, const std::vector<const TPDFGraphic*>& images, TImageCompressionType kind)
{
    const QString path = pdftest::OutputPath(name);
    TPDFDocument doc;
    doc.SetFileName(path);
    doc.SetCompression(TCompressionType::ctFlate);
    doc.BeginDoc();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (i > 0)
            doc.NewPage();
        TPDFPage& page = *doc.CurrentPage();
        page.SetWidth(std::max(images[i]->Width(), TPDFPage::kMinPageSide));
        page.SetHeight(std::max(images[i]->Height(), TPDFPage::kMinPageSide));
        const int index = doc.AddImage(*images[i], kind);
        page.ShowImage(index, 0, 0, images[i]->Width(), images[i]->Height(), 0);
    }
    doc.EndDoc();
    pdftest::ExpectQpdfClean(path);
    return path;
}

// Pixels further than tolerance (summed over the channels) from the source; seen may be an
// enlargement by a whole factor, sampled at the centre of each source pixel.
int Mismatches(const TPDFBitmap& source, const QImage& seen, int tolerance = 6, int scale = 1)
{
    EXPECT_EQ(seen.width(), source.Width() * scale);
    EXPECT_EQ(seen.height(), source.Height() * scale);
    if (seen.width() != source.Width() * scale || seen.height() != source.Height() * scale)
        return -1;
    int wrong = 0;
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) {
            const TColor c = source.Pixel(x, y);
            const QColor s = seen.pixelColor(x * scale + scale / 2, y * scale + scale / 2);
            if (std::abs(s.red() - RedOf(c)) + std::abs(s.green() - GreenOf(c)) + std::abs(s.blue() - BlueOf(c)) > tolerance)
                ++wrong;
        }
    return wrong;
}

class FaxImages : public testing::TestWithParam<TImageCompressionType> {};

TEST_P(FaxImages, PdfimagesReturnsTheSourcePixels)
{
    std::vector<TPDFBitmap> bitmaps;
    quint32 seed = 1;
    for (const int width : {1, 13, 1001, 2701})
        for (const bool inverted : {false, true})
            bitmaps.push_back(FaxPattern(width, 37, inverted, seed++));
    std::vector<const TPDFGraphic*> images;
    for (const TPDFBitmap& bitmap : bitmaps)
        images.push_back(&bitmap);
    const QString name = QStringLiteral("fax-%1.pdf").arg(static_cast<int>(GetParam()));
    const QString path = WriteImages(name, images, GetParam());
    const std::vector<QImage> extracted = pdftest::ExtractImages(path);
    ASSERT_EQ(extracted.size(), bitmaps.size());
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        EXPECT_EQ(Mismatches(bitmaps[i], extracted[i].convertToFormat(QImage::Format_RGB32)), 0) << "image " << i;
    // Drawn one point per pixel and rendered four pixels per point, the page shows the bitmap.
    EXPECT_EQ(Mismatches(bitmaps[5], pdftest::RenderPage(path, 6, 288), 30, 4), 0);
}

// A two-colour bitmap of black and white, either way round, stays gray fax data; any other two
// colours are kept in an indexed colour table over the fax bits. pdftoppm and Ghostscript show
// every pixel in its palette colour.
TEST_P(FaxImages, TwoColourPalettesKeepTheirColours)
{
    const std::vector<std::pair<TColor, TColor>> palettes = {
        {clBlack, clWhite}, {clWhite, clBlack}, {RGBColor(255, 0, 0), RGBColor(0, 255, 0)},
        {RGBColor(255, 0, 0), RGBColor(0, 0, 255)}, {clWhite, RGBColor(255, 0, 0)}, {clBlack, clBlack}};
    std::vector<TPDFBitmap> bitmaps;
    quint32 seed = 7;
    for (const auto& [first, second] : palettes) {
        bitmaps.push_back(FaxPattern(67, 23, false, seed++));
        bitmaps.back().SetPaletteEntry(0, first);
        bitmaps.back().SetPaletteEntry(1, second);
    }
    std::vector<const TPDFGraphic*> images;
    for (const TPDFBitmap& bitmap : bitmaps)
        images.push_back(&bitmap);
    const QString path = WriteImages(QStringLiteral("fax-palettes-%1.pdf").arg(static_cast<int>(GetParam())), images, GetParam());
    const QByteArray pdf = pdftest::ReadAll(path);
    EXPECT_EQ(pdf.count("/ColorSpace /DeviceGray\r\n/BitsPerComponent 1"), 2);
    EXPECT_EQ(pdf.count("/ColorSpace [/Indexed /DeviceRGB 1 ("), 4);
    EXPECT_EQ(pdf.count("/Filter [/CCITTFaxDecode]"), 6);
    EXPECT_TRUE(pdf.contains("/ImageI")) << "indexed images in the procedure sets";
    const std::vector<QImage> extracted = pdftest::ExtractImages(path);
    ASSERT_EQ(extracted.size(), bitmaps.size());
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        SCOPED_TRACE(i);
        // pdfimages writes any 1-bit image as a black and white picture, whatever its colours: the
        // pixels it gives are those of the black and white ones.
        if (bitmaps[i].IsBlackAndWhite()) {
            EXPECT_EQ(Mismatches(bitmaps[i], extracted[i].convertToFormat(QImage::Format_RGB32)), 0);
        }
        const int page = static_cast<int>(i) + 1;
        EXPECT_EQ(Mismatches(bitmaps[i], pdftest::RenderPage(path, page, 288), 30, 4), 0);
        EXPECT_EQ(Mismatches(bitmaps[i], pdftest::RenderPageWithGhostscript(path, page, 288), 30, 4), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FaxImages,
                         testing::Values(TImageCompressionType::itcCCITT3, TImageCompressionType::itcCCITT32d,
                                         TImageCompressionType::itcCCITT4));

TEST(Images, FlateRgbIsExact)
{
    const TPDFBitmap bitmap = ColourPattern(53, 17);
    const QString path = WriteImages("flate-rgb.pdf", {&bitmap}, TImageCompressionType::itcFlate);
    const std::vector<QImage> extracted = pdftest::ExtractImages(path);
    ASSERT_EQ(extracted.size(), 1u);
    EXPECT_EQ(Mismatches(bitmap, extracted[0].convertToFormat(QImage::Format_RGB32)), 0);
    EXPECT_EQ(Mismatches(bitmap, pdftest::RenderPage(path, 1, 288), 30, 4), 0);

    TPDFBitmap small(2, 2, TPixelFormat::pf24bit);
    small.SetPixel(0, 0, RGBColor(1, 2, 3));
    small.SetPixel(1, 1, RGBColor(250, 251, 252));
    const TPDFImage image(small, TImageCompressionType::itcFlate, nullptr, -1, false, std::nullopt);
    QByteArray rows(12, '\0');
    uLongf size = 12;
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                         reinterpret_cast<const Bytef*>(image.Data().constData()), static_cast<uLong>(image.Data().size())),
              Z_OK);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(rows, QByteArray("\x01\x02\x03\xff\xff\xff\xff\xff\xff\xfa\xfb\xfc", 12));
    EXPECT_EQ(image.BitPerPixel(), 8);
    EXPECT_FALSE(image.IsGray());
}

TEST(Images, JpegWithinTolerance)
{
    TPDFBitmap bitmap(64, 48, TPixelFormat::pf24bit);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            bitmap.SetPixel(x, y, RGBColor(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                                           static_cast<std::uint8_t>(x < 32 ? 60 : 220)));
    const QString path = WriteImages("jpeg.pdf", {&bitmap}, TImageCompressionType::itcJpeg);
    const QByteArray pdf = pdftest::ReadAll(path);
    EXPECT_TRUE(pdf.contains("/Filter /DCTDecode"));
    const std::vector<QImage> extracted = pdftest::ExtractImages(path);
    ASSERT_EQ(extracted.size(), 1u);
    const QImage seen = extracted[0].convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(seen.size(), QSize(64, 48));
    double total = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const TColor c = bitmap.Pixel(x, y);
            const QColor s = seen.pixelColor(x, y);
            total += std::abs(s.red() - RedOf(c)) + std::abs(s.green() - GreenOf(c)) + std::abs(s.blue() - BlueOf(c));
        }
    EXPECT_LT(total / (64 * 48 * 3), 4);
}

// Pictures encoded by Qt, decoded by us: the channels keep their order and grey stays grey.
TEST(Images, JpegPicturesDecodeToTheirColours)
{
    QImage colour(32, 16, QImage::Format_RGB32);
    colour.fill(QColor(255, 0, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            colour.setPixel(x, y, qRgb(0, 0, 255));
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(QColor(100, 100, 100));
    const struct {
        QImage image;
        QPoint at;
        QColor expected;
    } cases[] = {{colour, {4, 8}, QColor(255, 0, 0)}, {colour, {28, 8}, QColor(0, 0, 255)}, {grey, {8, 8}, QColor(100, 100, 100)}};
    for (const auto& c : cases) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(c.image.save(&buffer, "JPG", 95));
        const TPDFBitmap bitmap = TPDFJpegPicture(bytes).ToBitmap();
        const TColor pixel = bitmap.Pixel(c.at.x(), c.at.y());
        EXPECT_NEAR(RedOf(pixel), c.expected.red(), 8) << c.at.x();
        EXPECT_NEAR(GreenOf(pixel), c.expected.green(), 8) << c.at.x();
        EXPECT_NEAR(BlueOf(pixel), c.expected.blue(), 8) << c.at.x();
    }
}

TEST(Images, JpegAndBitmapFilesAreRead)
{
    QImage gray(40, 30, QImage::Format_Grayscale8);
    gray.fill(128);
    const QString jpegPath = pdftest::OutputPath("gray.jpg");
    ASSERT_TRUE(gray.save(jpegPath, "JPG"));
    QImage mono(21, 9, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    for (int x = 0; x < 21; x += 2)
        mono.setPixel(x, x % 9, 1);
    const QString monoPath = pdftest::OutputPath("mono.bmp");
    ASSERT_TRUE(mono.save(monoPath, "BMP"));
    QImage colour(7, 5, QImage::Format_RGB888);
    colour.fill(QColor(10, 200, 30));
    colour.setPixelColor(6, 4, QColor(255, 0, 0));
    const QString colourPath = pdftest::OutputPath("colour.bmp");
    ASSERT_TRUE(colour.save(colourPath, "BMP"));

    const QString path = pdftest::OutputPath("image-files.pdf");
    TPDFDocument doc;
    doc.SetFileName(path);
    doc.BeginDoc();
    const int j = doc.AddImage(jpegPath, TImageCompressionType::itcJpeg);
    const int m = doc.AddImage(monoPath, TImageCompressionType::itcCCITT4);
    const int c = doc.AddImage(colourPath, TImageCompressionType::itcFlate);
    EXPECT_EQ(doc.Images().Items(j).Data(), pdftest::ReadAll(jpegPath));
    EXPECT_TRUE(doc.Images().Items(j).GrayScale());
    EXPECT_TRUE(doc.Images().Items(m).BWInvert());
    for (const int index : {j, m, c})
        doc.CurrentPage()->ShowImage(index, 10, 10 + 50 * index, 40, 40, 0);
    doc.EndDoc();
    pdftest::ExpectQpdfClean(path);
    const QByteArray pdf = pdftest::ReadAll(path);
    EXPECT_TRUE(pdf.contains("/ColorSpace /DeviceGray\r\n/BitsPerComponent 8\r\n/Width 40\r\n/Height 30"));
    EXPECT_TRUE(pdf.contains("/ProcSet [/PDF /ImageB /ImageC ]"));
    const std::vector<QImage> extracted = pdftest::ExtractImages(path);
    ASSERT_EQ(extracted.size(), 3u);
    const TPDFBitmap monoBitmap = ReadBmp(pdftest::ReadAll(monoPath));
    EXPECT_EQ(Mismatches(monoBitmap, extracted[1].convertToFormat(QImage::Format_RGB32)), 0);
    EXPECT_EQ(extracted[2].convertToFormat(QImage::Format_RGB32).pixelColor(6, 4), QColor(255, 0, 0));
    EXPECT_EQ(extracted[2].convertToFormat(QImage::Format_RGB32).pixelColor(0, 0), QColor(10, 200, 30));
}

// A picture file or an embedded file that is a FIFO nobody writes is refused at once.
TEST(Images, AFifoIsRefusedWithoutWaiting)
{
    const oracles::UnwrittenFifo fifo(QStringLiteral("picture.bmp"));
    TPDFDocument doc;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    EXPECT_TRUE(fifo.ReturnsPromptly([&] {
        EXPECT_THROW(doc.AddImage(fifo.Path(), TImageCompressionType::itcFlate), EStreamError);
        doc.AddEmbedFile(fifo.Path(), QStringLiteral("attached"));
        EXPECT_THROW(doc.EndDoc(), EStreamError);
    }));
    EXPECT_EQ(doc.Images().Count(), 0);
}

// An Adobe CMYK JPEG file (four components, each inverted) keeps its colours, passed through as
// CMYK with the inverted decoding or decoded for Flate: red ink shows red and blue ink blue in
// poppler and in Ghostscript.
TEST(Images, CmykJpegKeepsItsColours)
{
    const QString source = QStringLiteral(TORVANE_TEST_DATA "/cmyk.jpg");
    const QString path = pdftest::OutputPath("cmyk-jpeg.pdf");
    TPDFDocument doc;
    doc.SetFileName(path);
    doc.BeginDoc();
    TPDFPage& page = *doc.CurrentPage();
    page.SetWidth(64);
    page.SetHeight(72);
    const int passed = doc.AddImage(source, TImageCompressionType::itcJpeg);
    const int decoded = doc.AddImage(source, TImageCompressionType::itcFlate);
    page.ShowImage(passed, 0, 0, 64, 32, 0);
    page.ShowImage(decoded, 0, 40, 64, 32, 0);
    doc.EndDoc();
    pdftest::ExpectQpdfClean(path);
    EXPECT_TRUE(pdftest::ReadAll(path).contains("/ColorSpace /DeviceCMYK\r\n/Decode [1 0 1 0 1 0 1 0]\r\n"));
    for (const QImage& shown : {pdftest::RenderPage(path, 1, 72), pdftest::RenderPageWithGhostscript(path, 1, 72)}) {
        ASSERT_EQ(shown.size(), QSize(64, 72));
        for (const int top : {0, 40}) {
            const QColor red = shown.pixelColor(16, top + 16);
            const QColor blue = shown.pixelColor(48, top + 16);
            EXPECT_GT(red.red(), std::max(red.green(), red.blue()) + 100) << top;
            EXPECT_GT(blue.blue(), std::max(blue.red(), blue.green()) + 60) << top;
        }
    }
}

TEST(Images, BlackIsOneFollowsThePalette)
{
    TPDFBitmap normal(9, 1, TPixelFormat::pf1bit);
    TPDFBitmap inverted(9, 1, TPixelFormat::pf1bit);
    inverted.SetPaletteEntry(0, clWhite);
    inverted.SetPaletteEntry(1, clBlack);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPDFDocument doc;
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    doc.AddImage(normal, TImageCompressionType::itcCCITT4);
    doc.AddImage(inverted, TImageCompressionType::itcCCITT4);
    doc.AddImage(inverted, TImageCompressionType::itcCCITT3);
    doc.EndDoc();
    const QByteArray pdf = buffer.data();
    EXPECT_TRUE(pdf.contains("/DecodeParms [<</K -1 /Columns 9 /Rows 1>>]"));
    EXPECT_TRUE(pdf.contains("/DecodeParms [<</K -1 /Columns 9 /Rows 1/BlackIs1 true>>]"));
    EXPECT_TRUE(pdf.contains("/DecodeParms [<</K 0 /Columns 9 /Rows 1/BlackIs1 true>>]"));
    EXPECT_EQ(pdf.count("/Filter [/CCITTFaxDecode]"), 3);
}

// Deleting images from the document's list after drawing changes nothing in the output: the page
// and the masked image keep what they use.
TEST(Images, MaskHidesTheTransparentColourAlsoWhenImagesAreDeleted)
{
    TPDFBitmap bitmap(40, 20, TPixelFormat::pf24bit);
    bitmap.FillRect(10, 5, 20, 10, RGBColor(0, 0, 255));
    TPDFBitmap green(40, 20, TPixelFormat::pf24bit);
    green.FillRect(0, 0, 40, 20, RGBColor(0, 255, 0));
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting);
        const QString path = pdftest::OutputPath(deleting ? "mask-deleted.pdf" : "mask.pdf");
        TPDFDocument doc;
        doc.SetFileName(path);
        doc.BeginDoc();
        TPDFPage& page = *doc.CurrentPage();
        page.SetWidth(80);
        page.SetHeight(20);
        page.SetRGBColorFill(1, 0, 0);
        page.Rectangle(0, 0, 80, 20);
        page.Fill();
        const int mask = doc.AddImage(bitmap, TImageCompressionType::itcFlate, -1, true, clWhite);
        const int image = doc.AddImage(bitmap, TImageCompressionType::itcFlate, mask);
        const int plain = doc.AddImage(green, TImageCompressionType::itcFlate);
        page.ShowImage(image, 0, 0, 40, 20, 0);
        page.ShowImage(plain, 40, 0, 40, 20, 0);
        if (deleting) {
            doc.Images().Delete(plain);
            doc.Images().Delete(mask);
        }
        doc.EndDoc();
        pdftest::ExpectQpdfClean(path);
        const QByteArray pdf = pdftest::ReadAll(path);
        const qsizetype maskObject = pdf.indexOf("/ImageMask true");
        const qsizetype imageObject = pdf.indexOf("/Mask ");
        EXPECT_GT(maskObject, 0);
        EXPECT_GT(imageObject, maskObject);
        const qsizetype maskStart = pdf.lastIndexOf("/Subtype /Image", maskObject);
        EXPECT_FALSE(pdf.mid(maskStart, maskObject - maskStart).contains("/ColorSpace"));
        const QImage rendered = pdftest::RenderPage(path, 1, 72);
        EXPECT_EQ(rendered.pixelColor(2, 2), QColor(255, 0, 0));    // white in the bitmap: masked out
        EXPECT_EQ(rendered.pixelColor(20, 10), QColor(0, 0, 255));  // drawn
        EXPECT_EQ(rendered.pixelColor(60, 10), QColor(0, 255, 0));
    }
}

TEST(Images, AnImageIsWrittenOnceWhenItsFirstPageIsSaved)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPDFDocument doc;
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    const int first = doc.AddImage(ColourPattern(3, 3), TImageCompressionType::itcFlate);
    const int second = doc.AddImage(ColourPattern(4, 3), TImageCompressionType::itcFlate);
    EXPECT_EQ(doc.Images().Items(first).ImageName(), "Im0");
    EXPECT_EQ(doc.Images().Items(second).ImageName(), "Im1");
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            doc.NewPage();
        doc.CurrentPage()->ShowImage(first, 0, 0, 10, 10, 30);
    }
    doc.EndDoc();
    const QByteArray pdf = buffer.data();
    EXPECT_EQ(pdf.count("/Subtype /Image"), 2);
    EXPECT_LT(pdf.indexOf("/Subtype /Image"), pdf.indexOf("/Type /Page\r\n"));
    EXPECT_EQ(pdf.count("/Im0 Do"), 3);
}

// Label output adds the same logo for every label: each add has its own name, the file holds
// one copy. Another picture, or the same one with another transparent colour, is not merged.
TEST(Images, APictureAddedOnEveryPageIsWrittenOnce)
{
    const QString path = pdftest::OutputPath(QStringLiteral("same-picture-every-page.pdf"));
    const TPDFBitmap logo = ColourPattern(40, 30);
    {
        TPDFDocument doc;
        doc.SetFileName(path);
        doc.BeginDoc();
        for (int page = 0; page < 100; ++page) {
            if (page > 0)
                doc.NewPage();
            doc.CurrentPage()->ShowImage(doc.AddImage(logo, TImageCompressionType::itcFlate), 0, 0, 40, 30, 0);
        }
        doc.CurrentPage()->ShowImage(doc.AddImage(logo, TImageCompressionType::itcFlate, -1, false, clWhite), 50, 0, 40, 30, 0);
        doc.CurrentPage()->ShowImage(doc.AddImage(ColourPattern(41, 30), TImageCompressionType::itcFlate), 100, 0, 41, 30, 0);
        EXPECT_EQ(doc.Images().Items(99).ImageName(), "Im99");
        doc.EndDoc();
    }
    pdftest::ExpectQpdfClean(path);
    const oracles::ToolResult listed = oracles::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    ASSERT_TRUE(listed.ok()) << listed.err.toStdString();
    QSet<QString> objects;
    int drawn = 0;
    for (const QByteArray& line : listed.out.split('\n').mid(2)) {
        const QStringList columns = QString::fromLatin1(line).simplified().split(u' ');
        if (columns.size() < 12)
            continue;
        ++drawn;
        objects.insert(columns[10]);
    }
    EXPECT_EQ(drawn, 102);
    EXPECT_EQ(objects.size(), 3);
    const std::vector<QImage> extracted = pdftest::ExtractImages(path);
    ASSERT_EQ(extracted.size(), 102u);
    EXPECT_EQ(Mismatches(logo, extracted[99].convertToFormat(QImage::Format_RGB32)), 0);
}

TEST(Images, NamesStayUniqueAfterDelete)
{
    TPDFImages images(nullptr);
    const TPDFBitmap bitmap(1, 1, TPixelFormat::pf24bit);
    images.Add(bitmap, TImageCompressionType::itcFlate);
    images.Add(bitmap, TImageCompressionType::itcFlate);
    images.Delete(0);
    EXPECT_EQ(images.Items(0).ImageName(), "Im1");
    EXPECT_EQ(images.Add(bitmap, TImageCompressionType::itcFlate).ImageName(), "Im2");
}

TEST(Images, RefusalsNameTheProblem)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPDFDocument doc;
    EXPECT_EQ(Message([&] { doc.AddImage(TPDFBitmap(1, 1, TPixelFormat::pf1bit), TImageCompressionType::itcCCITT4); }),
              QStringLiteral("Generation PDF file not activated"));
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    const TPDFBitmap mono(4, 4, TPixelFormat::pf1bit);
    const TPDFBitmap colour(4, 4, TPixelFormat::pf24bit);
    const TPDFJpegPicture jpeg(EncodeJpeg(colour, 90));
    const int plain = doc.AddImage(colour, TImageCompressionType::itcFlate);
    const int mask = doc.AddImage(colour, TImageCompressionType::itcJpeg, -1, true);
    EXPECT_EQ(doc.Images().Items(mask).Compression(), TImageCompressionType::itcCCITT4);
    struct Other : TPDFGraphic {
        int Width() const override { return 1; }
        int Height() const override { return 1; }
    };
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { doc.AddImage(colour, TImageCompressionType::itcFlate, mask, true); }, "Mask Image cannot have mask"},
        {[&] { doc.AddImage(colour, TImageCompressionType::itcFlate, 9); }, "Unknow Mask Image. Out of bound."},
        {[&] { doc.AddImage(colour, TImageCompressionType::itcFlate, plain); }, "Mask Image not marked as \"Mask Image\"."},
        {[&] { doc.AddImage(jpeg, TImageCompressionType::itcFlate, -1, true); }, "Create Mask available only for bitmap images"},
        {[&] { doc.AddImage(Other(), TImageCompressionType::itcFlate); }, platform::Reason(PdfFailure::NotAnImage).Text()},
        {[&] { doc.AddImage(jpeg, TImageCompressionType::itcCCITT3); }, "CCITT compression work only for bitmap"},
        {[&] { doc.AddImage(colour, TImageCompressionType::itcCCITT4); }, "Cannot compress not monochrome image via CCITT"},
        {[&] { doc.AddImage(TPDFBitmap(0, 0, TPixelFormat::pf24bit), TImageCompressionType::itcFlate); },
         platform::Reason(PdfFailure::EmptyImage, {QStringLiteral("0"), QStringLiteral("0")}).Text()},
        {[&] { doc.AddImage(TPDFBitmap(0, 3, TPixelFormat::pf1bit), TImageCompressionType::itcCCITT4); },
         platform::Reason(PdfFailure::EmptyImage, {QStringLiteral("0"), QStringLiteral("3")}).Text()},
        {[&] { doc.AddImage(TPDFBitmap(3, 0, TPixelFormat::pf24bit), TImageCompressionType::itcJpeg); },
         platform::Reason(PdfFailure::EmptyImage, {QStringLiteral("3"), QStringLiteral("0")}).Text()},
    };
    for (const auto& [action, message] : cases)
        EXPECT_EQ(Message(action), message);
    EXPECT_EQ(doc.Images().Count(), 2);
    doc.AddImage(mono, TImageCompressionType::itcCCITT32d);
    doc.AddImage(jpeg, TImageCompressionType::itcFlate);
    doc.EndDoc();
}

TEST(Images, DamagedFilesAreRefusedWithoutOverrun)
{
    QImage colour(9, 7, QImage::Format_RGB888);
    colour.fill(QColor(1, 2, 3));
    const QByteArray bmp = oracles::PictureBytes(colour, "BMP");
    ASSERT_FALSE(bmp.isEmpty());
    const QByteArray jpeg = EncodeJpeg(ColourPattern(9, 7), 80);
    QRandomGenerator random(3);
    for (const QByteArray& original : {bmp, jpeg}) {
        for (int round = 0; round < 300; ++round) {
            QByteArray damaged = original.left(static_cast<qsizetype>(random.bounded(original.size() + 1)));
            for (int flips = static_cast<int>(random.bounded(4)); flips > 0 && !damaged.isEmpty(); --flips)
                damaged[static_cast<qsizetype>(random.bounded(damaged.size()))] = static_cast<char>(random.bounded(256));
            try {
                if (original.startsWith("BM"))
                    ReadBmp(damaged);
                else
                    TPDFJpegPicture(damaged).ToBitmap();
            } catch (const TPDFException&) {
            }
        }
    }
    EXPECT_EQ(ReadBmp(bmp).Pixel(8, 6), RGBColor(1, 2, 3));
}

// A picture's header may claim any size: the data must be able to hold it, and no picture may
// exceed the writer's limit, before anything of that size is allocated.
TEST(Images, PictureSizesAreBoundedByTheirDataAndALimit)
{
    const auto jpegClaiming = [](int width, int height) {
        QByteArray jpeg = EncodeJpeg(ColourPattern(16, 16), 80);
        const qsizetype frame = jpeg.indexOf("\xFF\xC0");  // baseline frame header: length, precision, height, width
        jpeg[frame + 5] = static_cast<char>(height >> 8);
        jpeg[frame + 6] = static_cast<char>(height);
        jpeg[frame + 7] = static_cast<char>(width >> 8);
        jpeg[frame + 8] = static_cast<char>(width);
        return jpeg;
    };
    const auto bmpClaiming = [](int width, int height) {
        QImage colour(4, 4, QImage::Format_RGB888);
        colour.fill(Qt::red);
        QByteArray bmp = oracles::PictureBytes(colour, "BMP");
        for (int i = 0; i < 4; ++i) {
            bmp[18 + i] = static_cast<char>(width >> (8 * i));
            bmp[22 + i] = static_cast<char>(height >> (8 * i));
        }
        return bmp;
    };
    const struct {
        const char* what;
        std::function<void()> read;
        platform::ErrorKind kind;
    } cases[] = {
        {"JPEG beyond its data", [&] { TPDFJpegPicture(jpegClaiming(8000, 8000)).ToBitmap(); }, platform::ErrorKind::Read},
        {"JPEG beyond the limit", [&] { TPDFJpegPicture(jpegClaiming(20000, 20000)).ToBitmap(); }, platform::ErrorKind::Resource},
        {"BMP beyond its data", [&] { ReadBmp(bmpClaiming(8000, 8000)); }, platform::ErrorKind::Read},
        {"BMP beyond the limit", [&] { ReadBmp(bmpClaiming(20000, 20000)); }, platform::ErrorKind::Resource},
        {"bitmap beyond the limit", [] { TPDFBitmap(20000, 20000, TPixelFormat::pf24bit); }, platform::ErrorKind::Resource},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TPDFException& error) {
            EXPECT_EQ(error.Kind(), c.kind) << c.what;
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.what << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace pdf
