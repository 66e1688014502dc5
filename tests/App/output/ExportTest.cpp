// Export to PDF and pictures: files per label, per sheet or all sheets in one PDF, read back by
// qpdf, pdfinfo, pdffonts, pdftoppm, Qt's picture readers and zxing-cpp.
#include "OutputFixture.h"
#include "oracles/Pictures.h"
#include "PdfOracles.h"

#include "App/output/ExportNames.h"
#include "App/output/ExportRun.h"
#include "App/output/PictureWriter.h"
#include "document/BarcodeGraph.h"
#include "document/ImageGraph.h"

#include "oracles/SmallDisk.h"
#include "oracles/Tool.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;
using outputtest::ShippingLabel;

namespace {

// A fresh folder under test-output for one test's files.
QString exportFolder(const QString& name)
{
    const QString folder = outputtest::OutputPath(QStringLiteral("export-") + name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

ExportReport runExport(ShippingLabel& label, const OutputChoice& choice, const ExportSettings& settings)
{
    ExportRun run(label.Output(), choice, settings, &label.table);
    run.OnBindRow = [&](int row) { label.Bind(row); };
    run.CurrentRow = 1;
    return run.Run();
}

// Exports every row of the label into one PDF in a fresh folder; the file's path, empty when the
// export failed.
QString exportAllPages(ShippingLabel& label, const QString& name)
{
    ExportSettings settings;
    settings.Mode = ExportMode::AllPagesInOneFile;
    settings.Folder = exportFolder(name);
    const ExportReport report = runExport(label, OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1)), settings);
    EXPECT_TRUE(report.Succeeded()) << report.Failures.join(u'\n').toStdString();
    return report.Succeeded() ? settings.AllPagesFile() : QString();
}

// One label of 4 × 6 inches on the sheet.
void makeOneFourBySixLabel(ShippingLabel& label)
{
    document::TPageOptions& layout = *label.view.Document()->PageOptions();
    layout.SetCols(1);
    layout.SetRows(1);
    layout.SetLabelWidth(101.6);
    layout.SetLabelHeight(152.4);
}

// Every label of a page picture decodes to its row (both symbols).
void expectLabelsDecode(const QImage& page, const document::TPageOptions& layout, double dpi, const QList<int>& rows)
{
    const double px = dpi / 25.4;
    for (int i = 0; i < rows.size(); ++i) {
        const auto pos = layout.GetLabelPosByIndex(i);
        const QRect area(int(pos.X * px), int(pos.Y * px), int(layout.LabelWidth() * px), int(layout.LabelHeight() * px));
        EXPECT_EQ(outputtest::DecodeIn(page, area, QStringLiteral("Code128")).text, ShippingLabel::Code(rows[i])) << i;
        EXPECT_EQ(outputtest::DecodeIn(page, area, QStringLiteral("QRCode")).text, ShippingLabel::Code(rows[i])) << i;
    }
}

// The picture as a file of `format` holds it.
QByteArray pictureFile(const QImage& picture, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format, quality));
    return bytes;
}

// Exports every row of the label with a picture object holding the file's bytes at `bounds`
// (millimetres) into one PDF, which qpdf checks; the file's path, empty when the export failed.
QString exportWithPicture(ShippingLabel& label, const QByteArray& file, const QRectF& bounds, const QString& name)
{
    auto* image = new document::TImageGraph;
    label.view.Document()->GraphRoot()->AddGraph(image);
    image->SetGraphBounds(false, bounds.x(), bounds.y(), bounds.width(), bounds.height(), 0);
    image->LoadPictureStream(file);
    const QString pdf = exportAllPages(label, name);
    if (!pdf.isEmpty())
        pdftest::ExpectQpdfClean(pdf);
    return pdf;
}

// The rows of pdfimages -list, each split into its columns: page num type width height color
// comp bpc enc interp object ID ...
QList<QList<QByteArray>> imageRows(const QString& pdf)
{
    const oracles::ToolResult list = oracles::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QList<QList<QByteArray>> rows;
    for (const QByteArray& line : list.out.trimmed().split('\n').mid(2))
        rows << line.simplified().split(' ');
    return rows;
}

// The widths of the runs of one colour along row `y` of a picture, from its left edge.
QList<int> runsAlong(const QImage& picture, int y)
{
    QList<int> runs;
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    bool dark = qGray(gray.pixel(0, y)) < 128;
    int length = 0;
    for (int x = 0; x < gray.width(); ++x) {
        const bool here = qGray(gray.pixel(x, y)) < 128;
        if (here != dark) {
            runs << length;
            length = 0;
            dark = here;
        }
        ++length;
    }
    runs << length;
    return runs;
}

}  // namespace

TEST(ExportNames, CellTextCannotLeaveTheFolder)
{
    struct Case {
        const char* cell;
        const char* part;
    } cases[] = {
        {"A12", "A12"},
        {"../../etc/passwd", "etcpasswd"},
        {"..", ""},
        {"a/b\\c:d*e?f\"g<h>i|j", "abcdefghij"},
        {"  .hidden. ", "hidden"},
        {"x\ty\nz\x01", "xyz"},
        {"Crème brûlée (2)", "Crème brûlée (2)"},
        {"a...b", "a.b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeNamePart(QString::fromUtf8(c.cell)), QString::fromUtf8(c.part)) << c.cell;
    EXPECT_EQ(SafeNamePart(QString(300, u'x')).size(), 64);
    EXPECT_EQ(LabelFileName(QStringLiteral("/out"), 3, QStringLiteral("../A12"), QStringLiteral(".pdf")),
              QStringLiteral("/out/Label3-A12.pdf"));
    EXPECT_EQ(LabelFileName(QStringLiteral("/out"), 1, QStringLiteral("/"), QStringLiteral(".png")),
              QStringLiteral("/out/Label1.png"));
}

// Hostile names in the name column: every file lands in the folder, each under its own name.
TEST(Export, HostileCellTextStaysInTheFolder)
{
    ShippingLabel label(3);
    label.table.SetCell(2, 1, QStringLiteral("../../escape"));
    label.table.SetCell(2, 2, QStringLiteral("/tmp/abs"));
    label.table.SetCell(2, 3, QStringLiteral(".."));
    const QString folder = exportFolder(QStringLiteral("hostile"));
    ExportSettings settings;
    settings.Format = ExportFormat::Png;
    settings.Mode = ExportMode::LabelPerFile;
    settings.Dpi = 30;
    settings.Folder = folder;
    settings.NameColumn = 2;
    const ExportReport report = runExport(label, OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1)), settings);
    EXPECT_TRUE(report.Succeeded()) << report.Failures.join(u'\n').toStdString();
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Label1-escape.png"), QStringLiteral("Label2-tmpabs.png"),
                                             QStringLiteral("Label3.png")}));
}

// A row with the quantity -2 leaves two empty positions: in label mode no file is written for them.
TEST(Export, LabelModeWritesNoFileForAnEmptyPosition)
{
    ShippingLabel label(3);
    label.table.SetCell(0, 2, QStringLiteral("-2"));
    label.table.SetCell(0, 3, QStringLiteral("1"));
    const QString folder = exportFolder(QStringLiteral("blanks"));
    ExportSettings settings;
    settings.Format = ExportFormat::Pdf;
    settings.Mode = ExportMode::LabelPerFile;
    settings.Folder = folder;
    settings.NameColumn = 1;
    const ExportReport report = runExport(label, OutputChoice::Rows(GetQtyCtrlRows(label.table, 0, -1, -1)), settings);
    EXPECT_TRUE(report.Succeeded());
    EXPECT_EQ(filesIn(folder),
              (QStringList{QStringLiteral("Label1-TV7-0001.pdf"), QStringLiteral("Label4-TV7-0003.pdf")}));
    const QString pdf = QDir(folder).filePath(QStringLiteral("Label4-TV7-0003.pdf"));
    pdftest::ExpectQpdfClean(pdf);
    EXPECT_TRUE(pdftest::PdfInfo(pdf).contains(QStringLiteral("269 x 156 pts")))
        << pdftest::PdfInfo(pdf).toStdString();
    const QImage page = pdftest::RenderPage(pdf, 1, 300);
    EXPECT_EQ(outputtest::DecodeIn(page, page.rect(), QStringLiteral("QRCode")).text, ShippingLabel::Code(3));
}

// Page mode: one PDF per sheet, A4 at 595 × 842 points, fonts embedded, every label decodes.
TEST(Export, PdfPerPageAndAllPagesInOneFile)
{
    ShippingLabel label(13);
    document::TPageOptions& layout = *label.view.Document()->PageOptions();
    layout.SetPrintPageFooter(true);
    const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1));
    for (const ExportMode mode : {ExportMode::PagePerFile, ExportMode::AllPagesInOneFile}) {
        const bool one = mode == ExportMode::AllPagesInOneFile;
        SCOPED_TRACE(one);
        const QString folder = exportFolder(one ? QStringLiteral("all-pages") : QStringLiteral("pages"));
        ExportSettings settings;
        settings.Mode = mode;
        settings.Folder = folder;
        const ExportReport report = runExport(label, choice, settings);
        EXPECT_TRUE(report.Succeeded()) << report.Failures.join(u'\n').toStdString();
        const QStringList expected = one ? QStringList{QStringLiteral("ExportedPages.pdf")}
                                         : QStringList{QStringLiteral("Page1.pdf"), QStringLiteral("Page2.pdf")};
        ASSERT_EQ(filesIn(folder), expected);
        for (int sheet = 1; sheet <= 2; ++sheet) {
            const QString pdf = QDir(folder).filePath(one ? expected[0] : expected[sheet - 1]);
            const int page = one ? sheet : 1;
            pdftest::ExpectQpdfClean(pdf);
            EXPECT_TRUE(pdftest::PdfInfo(pdf).contains(QStringLiteral("595 x 842 pts"))) << pdftest::PdfInfo(pdf).toStdString();
            // Every font of pdffonts' table embedded: its "emb" column, fifth from the end, says yes.
            const oracles::ToolResult fonts = oracles::runTool(QStringLiteral("pdffonts"), {pdf});
            const QList<QByteArray> lines = fonts.out.trimmed().split('\n').mid(2);
            EXPECT_FALSE(lines.isEmpty());
            for (const QByteArray& line : lines) {
                const QList<QByteArray> fields = line.simplified().split(' ');
                EXPECT_TRUE(fields.size() > 5 && fields[fields.size() - 5] == "yes") << line.toStdString();
            }
            const QImage raster = pdftest::RenderPage(pdf, page, 300);
            QList<int> rows;
            for (int row = 10 * (sheet - 1) + 1; row <= std::min(13, 10 * sheet); ++row)
                rows << row;
            expectLabelsDecode(raster, layout, 300, rows);
            const oracles::ToolResult text = oracles::runTool(
                QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), pdf, QStringLiteral("-")});
            EXPECT_TRUE(text.out.simplified().endsWith(QByteArray::number(sheet))) << text.out.toStdString();
        }
    }
}

// The labels' texts, stretched to their boxes, are text in the file: pdftotext reads every one,
// and a run of 100 labels holds one embedded font program for the one face they use, however
// many pages draw with it.
TEST(Export, StretchedTextsStayTextInOneEmbeddedFont)
{
    constexpr int kRows = 100;
    ShippingLabel label(kRows);
    const QString pdf = exportAllPages(label, QStringLiteral("texts"));
    ASSERT_FALSE(pdf.isEmpty());
    pdftest::ExpectQpdfClean(pdf);

    const oracles::ToolResult text = oracles::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    const QString words = QString::fromUtf8(text.out).simplified();
    for (const int row : {1, 2, 57, kRows})
        for (const QString& column : {QStringLiteral("Name"), QStringLiteral("City")})
            EXPECT_TRUE(words.contains(QRegularExpression(QStringLiteral("\\b%1 %2\\b").arg(column).arg(row))))
                << column.toStdString() << ' ' << row;

    // pdffonts lists each font object once: one line per font, each embedded as a subset.
    const oracles::ToolResult fonts = oracles::runTool(QStringLiteral("pdffonts"), {pdf});
    const QList<QByteArray> lines = fonts.out.trimmed().split('\n').mid(2);
    ASSERT_EQ(lines.size(), 1) << fonts.out.toStdString();
    const QList<QByteArray> fields = lines.front().simplified().split(' ');
    ASSERT_GT(fields.size(), 5);
    EXPECT_EQ(fields[fields.size() - 5], "yes") << lines.front().toStdString();
    EXPECT_EQ(fields[fields.size() - 4], "yes") << lines.front().toStdString();
    // One font program in the whole file.
    const QByteArray bytes = pdftest::ReadAll(pdf);
    EXPECT_EQ(bytes.count("/FontFile2"), 1);
}

// A logo drawn on every label of a long run is one image in the file, however often the pages
// show it: pdfimages lists every use with the object it draws, and all uses name one object.
TEST(Export, ALogoOnEveryLabelIsStoredOnce)
{
    ShippingLabel label(23);
    QImage logo(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, qRgb(x * 5, y * 7, 120));
    const QString pdf =
        exportWithPicture(label, pictureFile(logo, "PNG"), QRectF(62, 36, 24, 16), QStringLiteral("logo"));
    ASSERT_FALSE(pdf.isEmpty());
    const QList<QList<QByteArray>> rows = imageRows(pdf);
    QSet<QByteArray> objects;
    for (const QList<QByteArray>& fields : rows) {
        ASSERT_GT(fields.size(), 11) << fields.join(' ').toStdString();
        EXPECT_EQ(fields[3], "48") << fields.join(' ').toStdString();
        objects << fields[10];
    }
    EXPECT_EQ(rows.size(), 23);
    EXPECT_EQ(objects.size(), 1);
}

// A JPEG logo on every label goes into the file as that JPEG file, once: pdfimages lists every use
// as JPEG data of one object and extracts it byte for byte, however small the label draws it.
TEST(Export, AJpegLogoIsTheJpegFileItselfOnce)
{
    ShippingLabel label(23);
    QImage logo(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, qRgb(x * 255 / 600, y * 255 / 400, (x ^ y) & 0xFF));
    const QByteArray jpeg = pictureFile(logo, "JPEG", 85);
    const QString pdf = exportWithPicture(label, jpeg, QRectF(62, 36, 24, 16), QStringLiteral("jpeg-logo"));
    ASSERT_FALSE(pdf.isEmpty());
    const QList<QList<QByteArray>> rows = imageRows(pdf);
    QSet<QByteArray> objects;
    for (const QList<QByteArray>& fields : rows) {
        ASSERT_GT(fields.size(), 11) << fields.join(' ').toStdString();
        EXPECT_EQ(fields[3], "600") << fields.join(' ').toStdString();
        EXPECT_EQ(fields[8], "jpeg") << fields.join(' ').toStdString();
        objects << fields[10];
    }
    EXPECT_EQ(rows.size(), 23);
    EXPECT_EQ(objects.size(), 1);
    const QString extracted = pdf + QStringLiteral(".logo");
    ASSERT_TRUE(oracles::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-j"), QStringLiteral("-f"), QStringLiteral("1"),
                                                               QStringLiteral("-l"), QStringLiteral("1"), pdf, extracted})
                    .ok());
    EXPECT_EQ(pdftest::ReadAll(extracted + QStringLiteral("-000.jpg")), jpeg);
}

// Pictures of two palette colours (1-bit palette PNG files, as ImageMagick writes a picture of one
// or two colours; here Pillow writes them) keep their colours in a PDF: pdftoppm and Ghostscript
// show each half of each picture in the colour the exported PNG shows. Black and white stays 1-bit
// fax data; other colours become an indexed image over it.
TEST(Export, TwoColourPalettePicturesKeepTheirColoursInPdf)
{
    struct Case {
        const char* name;
        QColor first;
        QColor second;
    };
    const Case cases[] = {{"black-white", Qt::black, Qt::white},
                          {"white-black", Qt::white, Qt::black},
                          {"red-green", QColor(255, 0, 0), QColor(0, 255, 0)},
                          {"red-blue", QColor(255, 0, 0), QColor(0, 0, 255)},
                          {"white-red", Qt::white, QColor(255, 0, 0)}};
    const QString pictures = exportFolder(QStringLiteral("palette-pictures"));
    const QByteArray script = R"(
import sys
from PIL import Image
path, first, second = sys.argv[1], sys.argv[2], sys.argv[3]
picture = Image.new("P", (40, 20), 0)
picture.putpalette([int(first[i:i + 2], 16) for i in (0, 2, 4)] + [int(second[i:i + 2], 16) for i in (0, 2, 4)])
for x in range(20, 40):
    for y in range(20):
        picture.putpixel((x, y), 1)
picture.save(path, bits=1)
)";
    ShippingLabel label(1);
    makeOneFourBySixLabel(label);
    const auto top = [](int i) { return 70.0 + 15 * i; };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString file = pictures + QLatin1Char('/') + QLatin1String(cases[i].name) + QStringLiteral(".png");
        const auto hex = [](const QColor& c) { return c.name().mid(1); };
        const oracles::ToolResult made = oracles::runTool(
            oracles::debianPython(), {QStringLiteral("-c"), QString::fromLatin1(script), file, hex(cases[i].first), hex(cases[i].second)});
        ASSERT_TRUE(made.ok()) << made.err.toStdString();
        ASSERT_TRUE(oracles::runTool(QStringLiteral("file"), {file}).out.contains("1-bit colormap"));
        auto* image = new document::TImageGraph;
        label.view.Document()->GraphRoot()->AddGraph(image);
        image->SetGraphBounds(false, 10, top(i), 40, 10, 0);
        image->LoadPictureFile(file);
    }
    const auto exported = [&](ExportFormat format, const QString& name) {
        ExportSettings settings;
        settings.Format = format;
        settings.Mode = ExportMode::LabelPerFile;
        settings.Dpi = 100;
        settings.Folder = exportFolder(name);
        const ExportReport report = runExport(label, OutputChoice::Copies(1), settings);
        EXPECT_TRUE(report.Succeeded()) << report.FailureLines().join(u'\n').toStdString();
        return QDir(settings.Folder).filePath(QStringLiteral("Label1") + ExportExtension(format));
    };
    const QString pdf = exported(ExportFormat::Pdf, QStringLiteral("palette-pdf"));
    const QImage png = QImage(exported(ExportFormat::Png, QStringLiteral("palette-png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(png.isNull());
    pdftest::ExpectQpdfClean(pdf);
    const QImage poppler = pdftest::RenderPage(pdf, 1, 100);
    const QImage ghostscript = pdftest::RenderPageWithGhostscript(pdf, 1, 100);
    poppler.save(pdf + QStringLiteral(".png"));
    ASSERT_EQ(poppler.size(), png.size());
    ASSERT_EQ(ghostscript.size(), png.size());
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 24;
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        for (const auto& [across, colour] : {std::pair{20.0, cases[i].first}, std::pair{40.0, cases[i].second}}) {
            const QPoint at(int(across * 100 / 25.4), int((top(i) + 5) * 100 / 25.4));
            const QColor shown = png.pixelColor(at);
            EXPECT_TRUE(near(shown, colour)) << shown.name().toStdString();
            EXPECT_TRUE(near(poppler.pixelColor(at), shown)) << poppler.pixelColor(at).name().toStdString();
            EXPECT_TRUE(near(ghostscript.pixelColor(at), shown)) << ghostscript.pixelColor(at).name().toStdString();
        }
    }
    // Columns: page num type width height color comp bpc enc ...
    const oracles::ToolResult list = oracles::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    int gray = 0;
    int indexed = 0;
    for (const QByteArray& line : list.out.trimmed().split('\n').mid(2)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        ASSERT_GT(fields.size(), 8) << line.toStdString();
        EXPECT_EQ(fields[7], "1") << line.toStdString();
        EXPECT_EQ(fields[8], "ccitt") << line.toStdString();
        gray += fields[5] == "gray";
        indexed += fields[5] == "index";
    }
    EXPECT_EQ(gray, 2) << list.out.toStdString();
    EXPECT_EQ(indexed, 3) << list.out.toStdString();
}

// A barcode picture made at 600 dpi (bars and spaces of 3, 6 and 9 pixels: 5, 10 and 15 mil)
// placed at its size on a label goes into the PDF with all its pixels: pdfimages finds it 600 × 60
// and 1 bit deep, and its bars as wide as the source's, though the page is drawn at 300 dpi.
TEST(Export, AFinePictureKeepsItsPixelsInPdf)
{
    QImage bars(600, 60, QImage::Format_Mono);
    bars.setColor(0, qRgb(255, 255, 255));
    bars.setColor(1, qRgb(0, 0, 0));
    bars.fill(0);
    const int widths[] = {3, 3, 6, 6, 9, 9};
    for (int x = 0, i = 0; x + widths[i % 6] <= 576; x += widths[i % 6], ++i)
        if (i % 2 == 0)
            for (int y = 0; y < bars.height(); ++y)
                for (int dx = 0; dx < widths[i % 6]; ++dx)
                    bars.setPixel(x + dx, y, 1);
    ShippingLabel label(1);
    const QString pdf =
        exportWithPicture(label, pictureFile(bars, "PNG"), QRectF(10, 40, 25.4, 2.54), QStringLiteral("fine-bars"));
    ASSERT_FALSE(pdf.isEmpty());
    const QList<QList<QByteArray>> rows = imageRows(pdf);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_GT(rows[0].size(), 8) << rows[0].join(' ').toStdString();
    EXPECT_EQ(rows[0][3], "600");
    EXPECT_EQ(rows[0][4], "60");
    EXPECT_EQ(rows[0][7], "1");
    const std::vector<QImage> images = pdftest::ExtractImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(runsAlong(images[0], 30), runsAlong(bars, 30));
}

// A 4 × 6 inch label at 300 dpi is 1200 × 1800 pixels in every picture format, and its symbols decode.
TEST(Export, EveryPictureFormatAt300Dpi)
{
    ShippingLabel label(1);
    makeOneFourBySixLabel(label);
    for (const ExportFormat format :
         {ExportFormat::Png, ExportFormat::Jpeg, ExportFormat::Bmp, ExportFormat::Tiff, ExportFormat::Gif}) {
        const QString extension = ExportExtension(format);
        SCOPED_TRACE(extension.toStdString());
        const QString folder = exportFolder(QStringLiteral("picture") + extension);
        ExportSettings settings;
        settings.Format = format;
        settings.Mode = ExportMode::LabelPerFile;
        settings.Dpi = 300;
        settings.Folder = folder;
        const ExportReport report = runExport(label, OutputChoice::Copies(1), settings);
        EXPECT_TRUE(report.Succeeded()) << report.Failures.join(u'\n').toStdString();
        QImageReader reader(QDir(folder).filePath(QStringLiteral("Label1") + extension));
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(picture.size(), QSize(1200, 1800));
        EXPECT_EQ(outputtest::DecodeIn(picture, picture.rect(), QStringLiteral("Code128")).text, ShippingLabel::Code(1));
        EXPECT_EQ(outputtest::DecodeIn(picture, picture.rect(), QStringLiteral("QRCode")).text, ShippingLabel::Code(1));
    }
}

// Pictures keep their pixels as painted: an Aztec symbol whose module is a fraction of a pixel
// (0.0105 inch: 2.1, 3.15 and 6.3 pixels) has the same whole number of pixels in every module, as
// wide as all its modules together, and reads.
TEST(Export, MatrixModulesTakeWholePixelsInPictures)
{
    ShippingLabel label(1);
    auto* matrix = label.AztecMatrix(0.0105);
    ASSERT_NE(matrix, nullptr);
    label.Bind(1);
    for (const int dpi : {200, 300, 600}) {
        SCOPED_TRACE(::testing::Message() << dpi << " dpi");
        const QString folder = exportFolder(QStringLiteral("aztec-%1").arg(dpi));
        ExportSettings settings;
        settings.Format = ExportFormat::Png;
        settings.Mode = ExportMode::LabelPerFile;
        settings.Dpi = dpi;
        settings.Folder = folder;
        EXPECT_TRUE(runExport(label, OutputChoice::Copies(1), settings).Succeeded());
        const QImage picture(QDir(folder).filePath(QStringLiteral("Label1.png")));
        ASSERT_FALSE(picture.isNull());
        // The symbol's corner of the label, where its box lies (62 to 90 mm across, 5 to 33 mm down);
        // the reader looks for so small a symbol in a part of the picture round it.
        const double pixelsPerMM = dpi / 25.4;
        const QRect corner(int(58 * pixelsPerMM), 0, int(37 * pixelsPerMM), int(37 * pixelsPerMM));
        const QRect symbol = oracles::DarkBox(picture, corner);
        const int quiet = int(0.05 * dpi);
        EXPECT_EQ(outputtest::DecodeIn(picture, symbol.adjusted(-quiet, -quiet, quiet, quiet), QStringLiteral("Aztec")).text,
                  ShippingLabel::Code(1));
        const double modules = std::round(matrix->BarCode()->Factory().Bars.BarsSize().width() / 0.0105);
        const double pixels = std::ceil(0.0105 * dpi - 0.5);
        EXPECT_EQ(symbol.width(), modules * pixels);
    }
}

// A PDF keeps a matrix symbol's lengths exact, not fitted to any pixels: rendered at 2400 dpi, the
// Aztec symbol of 0.0105-inch modules is as wide as its modules to a pixel, where the 300 dpi of the
// recording canvas would have moved each of its edges by up to 1/600 inch (4 pixels).
TEST(Export, PdfKeepsMatrixModulesExact)
{
    ShippingLabel label(1);
    auto* matrix = label.AztecMatrix(0.0105);
    ASSERT_NE(matrix, nullptr);
    label.Bind(1);
    const QString pdf = exportAllPages(label, QStringLiteral("exact-modules"));
    ASSERT_FALSE(pdf.isEmpty());
    // The symbol's corner of the first label: its box lies 62 to 90 mm across and 5 to 33 mm down
    // in the label, whose corner is at the 10 mm margins.
    constexpr int Dpi = 2400;
    const auto pixels = [](double mm) { return QString::number(int(mm / 25.4 * Dpi)); };
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("corner"));
    const oracles::ToolResult rendered = oracles::runTool(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-x"), pixels(70), QStringLiteral("-y"),
                                     pixels(13), QStringLiteral("-W"), pixels(15), QStringLiteral("-H"), pixels(15), pdf, prefix});
    ASSERT_TRUE(rendered.ok()) << rendered.err.toStdString();
    const QImage corner(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(corner.isNull());
    const double modules = std::round(matrix->BarCode()->Factory().Bars.BarsSize().width() / 0.0105);
    const QRect symbol = oracles::DarkBox(corner, corner.rect());
    EXPECT_NEAR(symbol.width(), modules * 0.0105 * Dpi, 1.0);
    EXPECT_NEAR(symbol.height(), modules * 0.0105 * Dpi, 1.0);
}

// A GIF of more than 256 colours takes the fixed palette and stays close to the picture.
TEST(PictureWriter, GifOfManyColours)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    const QString path = outputtest::OutputPath(QStringLiteral("many-colours.gif"));
    WritePicture(picture, path, PictureFormat::Gif);
    const QImage back = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), picture.size());
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7)
            EXPECT_LE(std::abs(qGreen(back.pixel(x, y)) - qGreen(picture.pixel(x, y))), 26) << x << "," << y;
}

// A file that cannot be written is named with its reason; the others are written, and the run
// does not count as a success.
TEST(Export, AFailedFileIsNamedAndTheOthersAreWritten)
{
    ShippingLabel label;
    const QString folder = exportFolder(QStringLiteral("failing"));
    QDir(folder).mkpath(QStringLiteral("Page1.png"));  // a folder where the first file should go
    ExportSettings settings;
    settings.Format = ExportFormat::Png;
    settings.Dpi = 20;
    settings.Folder = folder;
    const ExportReport report = runExport(label, OutputChoice::Copies(15), settings);
    EXPECT_FALSE(report.Succeeded());
    ASSERT_EQ(report.Failures.size(), 1);
    EXPECT_TRUE(report.Failures[0].contains(QStringLiteral("Page1.png")));
    EXPECT_EQ(report.Written, QStringList{QDir(folder).filePath(QStringLiteral("Page2.png"))});

    settings.Folder = folder + QStringLiteral("/missing");
    EXPECT_FALSE(runExport(label, OutputChoice::Copies(1), settings).Succeeded());
    settings.Folder = folder;
    settings.Dpi = 2401;
    EXPECT_FALSE(ExportRun(label.Output(), OutputChoice::Copies(1), settings).Problem().isEmpty());
}

// However many files of a run fail, each fails alone and is named, one file per label and one per
// sheet: a folder no one may write (a read-only disk, which holds for root too) and pages over the
// PDF writer's limit of 200 inches. Nothing is written, and the run is no success.
TEST(Export, EveryFailingFileIsNamedWhateverTheirNumber)
{
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    disk.SetReadOnly(true);
    const QString writable = exportFolder(QStringLiteral("over-200-inches"));
    constexpr double overTheLimit = 201 * 25.4;  // millimetres, the label's unit
    const struct Case {
        const char* name;
        ExportMode mode;
        ExportFormat format;
        int files;
        bool tooWide;
    } cases[] = {
        {"labels into a read-only folder", ExportMode::LabelPerFile, ExportFormat::Pdf, 3, false},
        {"sheets into a read-only folder", ExportMode::PagePerFile, ExportFormat::Pdf, 2, false},
        {"pictures into a read-only folder", ExportMode::PagePerFile, ExportFormat::Png, 3, false},
        {"labels over 200 inches", ExportMode::LabelPerFile, ExportFormat::Pdf, 5, true},
        {"sheets over 200 inches", ExportMode::PagePerFile, ExportFormat::Pdf, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippingLabel label;
        document::TPageOptions& layout = *label.view.Document()->PageOptions();
        const bool labels = c.mode == ExportMode::LabelPerFile;
        if (c.tooWide && labels)
            layout.SetLabelWidth(overTheLimit);
        if (c.tooWide && !labels)
            layout.SetPaperWidth(overTheLimit);
        ExportSettings settings;
        settings.Format = c.format;
        settings.Mode = c.mode;
        settings.Dpi = 20;
        settings.Folder = c.tooWide ? writable : disk.Path();
        // In page mode the last sheet is only partly filled.
        const int perSheet = layout.Rows() * layout.Cols();
        const int copies = labels ? c.files : (c.files - 1) * perSheet + 1;
        const ExportReport report = runExport(label, OutputChoice::Copies(copies), settings);
        EXPECT_FALSE(report.Succeeded());
        EXPECT_TRUE(report.Written.isEmpty()) << report.Written.join(u' ').toStdString();
        ASSERT_EQ(report.Failures.size(), c.files) << report.Failures.join(u'\n').toStdString();
        for (int i = 0; i < c.files; ++i) {
            const QString name = (labels ? QStringLiteral("Label%1") : QStringLiteral("Page%1")).arg(i + 1) +
                                 ExportExtension(c.format);
            EXPECT_TRUE(report.Failures[i].startsWith(QDir(settings.Folder).filePath(name) + QStringLiteral(": ")))
                << report.Failures[i].toStdString();
        }
        EXPECT_TRUE(filesIn(writable).isEmpty());
        EXPECT_TRUE(disk.Entries().isEmpty());
    }
}

// A picture is drawn whole before it is written, so a picture of more than 2^28 pixels (a gigabyte
// at four bytes a pixel), or wider than its format can hold, is refused before the run starts: no
// row is bound and no file written, and the message gives the largest resolution that fits (by
// hand: A4 at 1666 dpi is 13774 × 19480 pixels, at 1667 dpi 13782 × 19492, past 2^28; 20 inches at
// 819 dpi is 16380 pixels a side, at 820 dpi 16400; 200 inches of JPEG at 327 dpi is 65400
// pixels, at 328 dpi past JPEG's 65500; 3300 inches of JPEG are 66000 pixels even at 20 dpi). A
// label of 4 × 6 inches at 2400 dpi is made.
TEST(Export, APictureOverTheLimitIsRefusedBeforeTheRun)
{
    const struct Case {
        const char* name;
        ExportMode mode;
        ExportFormat format;
        double width;  // millimetres: the sheet's in page mode, the label's in label mode
        double height;
        int largest;  // 0: made at 2400 dpi; -1: at no resolution
    } cases[] = {
        {"an A4 sheet", ExportMode::PagePerFile, ExportFormat::Png, 210, 297, 1666},
        {"a sheet of 20 × 20 inches", ExportMode::PagePerFile, ExportFormat::Tiff, 508, 508, 819},
        {"a GIF label of 20 × 20 inches", ExportMode::LabelPerFile, ExportFormat::Gif, 508, 508, 819},
        {"a JPEG label 200 inches wide", ExportMode::LabelPerFile, ExportFormat::Jpeg, 5080, 25.4, 327},
        {"a JPEG label 3300 inches wide", ExportMode::LabelPerFile, ExportFormat::Jpeg, 83820, 25.4, -1},
        {"a label of 4 × 6 inches", ExportMode::LabelPerFile, ExportFormat::Bmp, 101.6, 152.4, 0},
    };
    const QString folder = exportFolder(QStringLiteral("over-the-pixel-limit"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippingLabel label;
        document::TPageOptions& layout = *label.view.Document()->PageOptions();
        if (c.mode == ExportMode::PagePerFile) {
            layout.SetPaperWidth(c.width);
            layout.SetPaperHeight(c.height);
        } else {
            layout.SetLabelWidth(c.width);
            layout.SetLabelHeight(c.height);
        }
        ExportSettings settings;
        settings.Format = c.format;
        settings.Mode = c.mode;
        settings.Dpi = kMaxExportDpi;
        settings.Folder = folder;
        const auto problem = [&](int dpi) {
            settings.Dpi = dpi;
            return ExportRun(label.Output(), OutputChoice::Copies(1), settings).Problem();
        };
        if (c.largest == 0) {
            EXPECT_EQ(problem(kMaxExportDpi), QString());
            continue;
        }
        if (c.largest > 0) {
            EXPECT_EQ(problem(c.largest), QString());
            EXPECT_NE(problem(c.largest + 1), QString());
        }
        settings.Dpi = kMaxExportDpi;
        ExportRun run(label.Output(), OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1)), settings, &label.table);
        int bound = 0;
        run.OnBindRow = [&](int) { ++bound; };
        const ExportReport report = run.Run();
        if (c.largest > 0) {
            EXPECT_TRUE(report.Refused.endsWith(QStringLiteral("The largest resolution for it is %1 dpi.").arg(c.largest)))
                << report.Refused.toStdString();
            EXPECT_TRUE(report.Refused.contains(QStringLiteral(" at 2400 dpi "))) << report.Refused.toStdString();
        } else {
            EXPECT_TRUE(report.Refused.endsWith(QStringLiteral("at any resolution from 20 dpi."))) << report.Refused.toStdString();
        }
        EXPECT_FALSE(report.Succeeded());
        EXPECT_EQ(bound, 0);
        EXPECT_TRUE(filesIn(folder).isEmpty());
    }
}

// A text no installed font can draw is not lost in silence: the export names the label, its data
// row and the file, and the run is no success; the labels around it on the sheet have no problem.
TEST(Export, TextNoFontDrawsNamesItsLabel)
{
    ShippingLabel label(3);
    // Row 2's name holds a character of the supplementary private use area, which no face maps.
    label.table.SetCell(2, 2, QStringLiteral("Name \U0010FFFD 2"));
    ExportSettings settings;
    settings.Mode = ExportMode::PagePerFile;
    settings.Folder = exportFolder(QStringLiteral("undrawable"));
    const ExportReport report = runExport(label, OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1)), settings);
    EXPECT_FALSE(report.Succeeded());
    EXPECT_TRUE(report.Failures.isEmpty()) << report.Failures.join(u'\n').toStdString();
    ASSERT_EQ(report.Problems.Items().size(), 1) << report.Problems.Lines().join(u'\n').toStdString();
    const RunProblem& problem = report.Problems.Items().front();
    EXPECT_EQ(problem.Place.Label, 2);
    EXPECT_EQ(problem.Place.Row, 2);
    EXPECT_EQ(problem.Place.Sheet, 1);
    EXPECT_TRUE(problem.Message.contains(QLatin1String("U+10FFFD"))) << problem.Message.toStdString();
    EXPECT_EQ(problem.Text().left(37), QStringLiteral("Page1.pdf, label 2 (row 2), sheet 1: "));
}

// A bound code so long that its symbol runs past the label's edge is named with its label and row,
// and the run is no success; the other labels have no problem.
TEST(Export, ABarcodePastTheLabelsEdgeNamesItsLabel)
{
    ShippingLabel label(3);
    label.table.SetCell(1, 2, QStringLiteral("TV7-0002-A-CODE-FAR-TOO-LONG-FOR-ITS-BOX"));
    ExportSettings settings;
    settings.Mode = ExportMode::PagePerFile;
    settings.Folder = exportFolder(QStringLiteral("past-the-edge"));
    const ExportReport report = runExport(label, OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1)), settings);
    EXPECT_FALSE(report.Succeeded());
    ASSERT_FALSE(report.Problems.IsEmpty());
    for (const RunProblem& problem : report.Problems.Items()) {
        EXPECT_EQ(problem.Place.Label, 2) << problem.Text().toStdString();
        EXPECT_EQ(problem.Place.Row, 2);
        EXPECT_EQ(problem.Place.Sheet, 1);
        EXPECT_TRUE(problem.Message.contains(QLatin1String("label's edge"))) << problem.Message.toStdString();
    }
}
