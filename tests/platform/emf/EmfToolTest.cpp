// emf-tool dump lists every record and to-pdf writes a one-page PDF; a damaged or missing file
// ends with a message and status 1, a damaged record in to-pdf with a PDF without it and status 3.
// Every fault is named in the program's English words.
#include "HostileMetafiles.h"
#include "MetafileBytes.h"

#include "oracles/Sanitizers.h"
#include "oracles/Tool.h"
#include "oracles/UnwrittenFifo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::emf;
using namespace metafilebytes;

namespace {

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

}  // namespace

TEST(EmfTool, DumpListsEveryRecord)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("two.emf"),
                                   metafile(record(RecordType::SetTextColor, words({0x0000FF})) +
                                            record(RecordType::Polygon16, words({1, 2, 3, 4, 2}) + halves({5, 6, 7, 8}))));
    const oracles::ToolResult result = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("dump"), path});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    const QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("EMR_HEADER"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("EMR_SETTEXTCOLOR"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("#ff0000"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("EMR_POLYGON16"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("(5,6) (7,8)"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral("EMR_EOF"))) << lines[3].toStdString();
}

TEST(EmfTool, RefusesBadInputWithAMessage)
{
    QTemporaryDir folder;
    const QString damaged = writeFile(folder, QStringLiteral("damaged.emf"), metafile({}).chopped(20));
    const oracles::ToolResult refused = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("dump"), damaged});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("damaged.emf: The metafile ends after 1 records without its end-of-file record."))
        << refused.err.toStdString();

    const oracles::ToolResult missing =
        oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("dump"), folder.filePath(QStringLiteral("none.emf"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.emf: no such file or folder")) << missing.err.toStdString();

    // A FIFO nobody writes is refused at once, by either command.
    const oracles::UnwrittenFifo fifo(QStringLiteral("pipe.emf"));
    for (const QStringList& arguments : {QStringList{QStringLiteral("dump"), fifo.Path()},
                                         QStringList{QStringLiteral("to-pdf"), fifo.Path(), folder.filePath(QStringLiteral("pipe.pdf"))}}) {
        SCOPED_TRACE(arguments.front().toStdString());
        oracles::ToolResult result;
        EXPECT_TRUE(fifo.ReturnsPromptly([&] { result = oracles::runTool(QStringLiteral(EMF_TOOL), arguments); }));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("pipe.emf: It is not a regular file (a pipe, a device or a socket)."))
            << result.err.toStdString();
    }

    const oracles::ToolResult usage = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("list")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains("usage")) << usage.err.toStdString();
}

TEST(EmfTool, ToPdfWritesOnePageThatQpdfPasses)
{
    QTemporaryDir folder;
    const QString in = writeFile(folder, QStringLiteral("box.emf"), metafile(record(RecordType::Rectangle, words({10, 10, 50, 40}))));
    const QString out = folder.filePath(QStringLiteral("box.pdf"));
    const oracles::ToolResult result = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("to-pdf"), in, out});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    const oracles::ToolResult check = oracles::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), out});
    EXPECT_TRUE(check.ok()) << check.out.toStdString() << check.err.toStdString();
    const oracles::ToolResult info = oracles::runTool(QStringLiteral("pdfinfo"), {out});
    const QString facts = QString::fromUtf8(info.out).simplified();
    EXPECT_TRUE(facts.contains(QStringLiteral("Pages: 1"))) << info.out.toStdString();
    EXPECT_TRUE(facts.contains(QStringLiteral("Page size: 75 x 75 pts"))) << info.out.toStdString();
}

TEST(EmfTool, ToPdfNamesWhatItCouldNotDrawAndRefusesDamage)
{
    QTemporaryDir folder;
    const QString gradient = writeFile(folder, QStringLiteral("gradient.emf"),
                                       metafile(record(RecordType::GradientFill, words({0, 0, 10, 10, 0, 0, 1}))));
    const QString out = folder.filePath(QStringLiteral("gradient.pdf"));
    const oracles::ToolResult partial = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("to-pdf"), gradient, out});
    EXPECT_EQ(partial.exitCode, 3);
    EXPECT_TRUE(partial.err.contains("gradient.emf: record 1 (type 118): this kind of record is not drawn")) << partial.err.toStdString();
    EXPECT_TRUE(QFile::exists(out));

    // A header whose size goes beyond the file: nothing of the metafile can be read.
    QByteArray header = metafile({});
    header.replace(4, 4, words({4096}));
    const QString damaged = writeFile(folder, QStringLiteral("damaged.emf"), header);
    const QString none = folder.filePath(QStringLiteral("none.pdf"));
    const oracles::ToolResult refused = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("to-pdf"), damaged, none});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("damaged.emf: record 0 (EMR_HEADER) at offset 0: size 4096 does not fit in the ")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(none));

    // Bounds of 2^31 pixels ask for a page no PDF reader takes.
    const oracles::ToolResult absurd = oracles::runTool(
        QStringLiteral(EMF_TOOL), {QStringLiteral("to-pdf"), QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds/hostile-bounds.emf"), none});
    EXPECT_EQ(absurd.exitCode, 1);
    EXPECT_TRUE(absurd.err.contains("hostile-bounds.emf: the page its bounds ask for cannot be made: A PDF page can be from 3 to 14400 "
                                   "points (200 inches) on a side, not "))
        << absurd.err.toStdString();
    EXPECT_FALSE(QFile::exists(none));
}

// A record to-pdf cannot read is left out and the rest drawn; a metafile that ends before its
// end-of-file record is drawn as far as it goes. Both are named, and the PDF is written.
TEST(EmfTool, ToPdfLeavesOutWhatItCannotRead)
{
    QTemporaryDir folder;
    const QByteArray rectangle = record(RecordType::Rectangle, words({10, 10, 50, 40}));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"damaged-record", metafile(rectangle + record(RecordType::Polyline, words({0, 0, 10, 10, 25000000})) + rectangle),
         "damaged-record.emf: record 2 (type 4): the record cannot be read (200000000 bytes needed at offset 28, 0 left); "
         "it is left out"},
        {"cut-short", metafile(rectangle + rectangle).chopped(20 + 8),
         "cut-short.emf: the records end early, and the picture is drawn as far as they go: record 2 (EMR_RECTANGLE) at "
         "offset 132: size 24 does not fit in the "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = writeFile(folder, QStringLiteral("%1.emf").arg(c.name), c.bytes);
        const QString out = folder.filePath(QStringLiteral("%1.pdf").arg(c.name));
        const oracles::ToolResult partial = oracles::runTool(QStringLiteral(EMF_TOOL), {QStringLiteral("to-pdf"), in, out});
        EXPECT_EQ(partial.exitCode, 3) << partial.err.toStdString();
        EXPECT_TRUE(partial.err.contains(c.says)) << partial.err.toStdString();
        const oracles::ToolResult check = oracles::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), out});
        EXPECT_TRUE(check.ok() && !check.out.contains("WARNING")) << check.out.toStdString() << check.err.toStdString();
    }
}

// Played by a process limited in address space: one clip region of 10,000 rectangles narrowed in
// 1,000 saved states (192 KB of file) within 2 GB, as each saved state shares the region instead
// of copying it; a bitmap of 5,792 × 5,792 pixels drawn over a page of that many, which its
// 134 million bytes of pixels do not leave room for within 200 MB, ends with a message, not an
// abort.
TEST(EmfTool, ToPdfWithinAMemoryLimit)
{
    if (oracles::kUnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit in an address-space limit";
    QTemporaryDir folder;
    const auto limited = [&](int kilobytes, const QString& in, const QString& out) {
        return oracles::runTool(QStringLiteral("sh"),
                                {QStringLiteral("-c"), QStringLiteral("ulimit -v %1 && exec \"$0\" to-pdf \"$1\" \"$2\"").arg(kilobytes),
                                 QStringLiteral(EMF_TOOL), in, out});
    };
    const QString region = writeFile(folder, QStringLiteral("region.emf"), hostilemetafiles::RegionThenSavedIntersections(10000, 1000, false));
    const QString regionPdf = folder.filePath(QStringLiteral("region.pdf"));
    const oracles::ToolResult shared = limited(2097152, region, regionPdf);
    EXPECT_EQ(shared.exitCode, 0) << shared.err.toStdString();
    const oracles::ToolResult check = oracles::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), regionPdf});
    EXPECT_TRUE(check.ok() && !check.out.contains("WARNING")) << check.out.toStdString() << check.err.toStdString();

    constexpr int side = 5792;
    QByteArray big = metafile(stretchDIBits(0, 0, side, side, bitmapHeader(side, side, 8, DibCompression::Rle8, {0xFFFFFF, 0x0000FF}),
                                            QByteArray("\x04\x01\x00\x01", 4), side, side));
    big.replace(8, 16, words({0, 0, side - 1, side - 1}));
    const QString bitmap = writeFile(folder, QStringLiteral("bitmap.emf"), big);
    const QString bitmapPdf = folder.filePath(QStringLiteral("bitmap.pdf"));
    const oracles::ToolResult refused = limited(200000, bitmap, bitmapPdf);
    EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("bitmap.emf: There is not enough memory to draw record 1 (type 81) of the metafile.")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(bitmapPdf));
}
