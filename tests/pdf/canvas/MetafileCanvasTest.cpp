// Page canvases: drawing recorded on a page's canvas becomes the page's content when the canvas
// is closed, beneath or over what the page drew itself; a deleted canvas leaves no trace.
#include "LabelScene.h"
#include "MetafileBytes.h"
#include "PdfOracles.h"
#include "SceneReading.h"
#include "SvgOracle.h"

#include "oracles/Tool.h"
#include "pdf/PDFDocument.h"
#include "pdf/canvas/MetafileCanvas.h"
#include "platform/emf/EmfError.h"
#include "oracles/EnglishReasons.h"

#include <QFont>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pdf {
namespace {

// A page of `width` × `height` inches in a document with metafile canvases, at 72 page units per inch.
struct CanvasDocument {
    TPDFDocument document;
    QString path;

    CanvasDocument(const QString& name, double width, double height, int dpi = 96)
        : path(pdftest::OutputPath(name))
    {
        document.SetFileName(path);
        document.SetCompression(TCompressionType::ctFlate);
        document.SetDeterministic(true);
        document.SetUsedDC(TReferenceDevice{dpi, dpi});
        MetafileCanvas::Install(document);
        document.BeginDoc();
        page().SetWidth(int(std::lround(width * 72)));
        page().SetHeight(int(std::lround(height * 72)));
    }
    TPDFPage& page() { return *document.CurrentPage(); }
    QPainter& painter() { return MetafileCanvas::Of(document.Canvas())->Painter(); }
    void end()
    {
        document.EndDoc();
        pdftest::ExpectQpdfClean(path);
    }
};

// The text of one page, in reading order or, raw, in the order of the content (turned lines whole).
QString PdfText(const QString& path, int page, bool raw = false)
{
    QStringList arguments{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                          QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")};
    if (raw)
        arguments.prepend(QStringLiteral("-raw"));
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("pdftotext"), arguments);
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QString::fromUtf8(result.out).simplified();
}

// A canvas that hands back the metafile it was given.
class FixedCanvas final : public PageCanvas {
public:
    explicit FixedCanvas(QByteArray metafile) : m_metafile(std::move(metafile)) {}
    QByteArray Finish() override { return m_metafile; }

private:
    QByteArray m_metafile;
};

}  // namespace

// The label scene drawn on the canvas through the drawing surface: the closed page shows what the
// direct raster shows, its barcodes decode and its texts are text.
TEST(MetafileCanvas, LabelSceneDrawnOnTheCanvasIsThePage)
{
    constexpr int dpi = 300;
    CanvasDocument pdf(QStringLiteral("canvas-label-scene.pdf"), labelscene::width, labelscene::height, dpi);
    // The canvas followed the page to the label's size.
    EXPECT_EQ(MetafileCanvas::Of(pdf.document.Canvas())->PixelSize(), labelscene::pageSize(dpi));
    {
        platform::gdiplus::TGPGraphics graphics(&pdf.painter());
        labelscene::draw(graphics);
    }
    pdf.end();
    EXPECT_TRUE(pdf.document.CanvasProblems().empty());

    const QImage direct = labelscene::directRaster(dpi);
    const QImage shown = pdftest::RenderPage(pdf.path, 1, dpi).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), direct.size());
    shown.save(pdftest::OutputPath(QStringLiteral("canvas-label-scene.png")));
    EXPECT_LT(svgoracle::differingShare(shown, direct, 48, 1), 0.0005);
    EXPECT_EQ(labelscene::unreadBarcodes(shown, dpi), QStringList());

    QString text = PdfText(pdf.path, 1, true);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    for (QString expected : labelscene::texts()) {
        expected.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in " << text.toStdString();
    }
}

// The page fills its left half blue itself; the canvas fills the middle red. With CanvasOver the
// canvas goes beneath the page's own drawing, without it over it, and the content drawn before
// the canvas stays whole at the end or the start.
TEST(MetafileCanvas, CanvasOverPutsTheCanvasBeneathThePageDrawing)
{
    for (const bool over : {true, false}) {
        SCOPED_TRACE(over);
        CanvasDocument pdf(QStringLiteral("canvas-over-%1.pdf").arg(over), 2, 1);
        TPDFPage& page = pdf.page();
        page.SetCanvasOver(over);
        page.SetRGBColorFill(0, 0, 1);
        page.Rectangle(0, 0, 72, 72);
        page.Fill();
        page.SetDash("[4 4] 0");
        const QList<QByteArray> before = page.Content();
        pdf.painter().fillRect(QRectF(48, 0, 96, 96), Qt::red);
        EXPECT_TRUE(page.CloseCanvas().empty());
        const QList<QByteArray> content = page.Content();
        ASSERT_GT(content.size(), before.size());
        EXPECT_EQ(over ? content.mid(content.size() - before.size()) : content.first(before.size()), before);
        // The dash set before the canvas is still in force, so it is not written again.
        page.SetDash("[4 4] 0");
        EXPECT_EQ(page.Content().size(), content.size());
        pdf.end();

        const QImage shown = pdftest::RenderPage(pdf.path, 1, 96);
        EXPECT_EQ(shown.pixelColor(60, 48), over ? QColor(Qt::blue) : QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(120, 48), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(170, 48), QColor(Qt::white));
    }
}

// A deleted canvas and an empty one change nothing: the content, the text and the picture of the
// page are what the page drew itself.
TEST(MetafileCanvas, DeletedOrEmptyCanvasLeavesThePageAsItWas)
{
    CanvasDocument pdf(QStringLiteral("canvas-deleted.pdf"), 2, 1);
    TPDFPage& page = pdf.page();
    page.SetActiveFont(QStringLiteral("Helvetica"), {}, 12);
    page.TextOut(10, 10, 0, "Kept");
    const QList<QByteArray> before = page.Content();
    pdf.painter().setFont(QFont(QStringLiteral("Liberation Sans"), 20));
    pdf.painter().drawText(QPointF(20, 60), QStringLiteral("Dropped"));
    pdf.painter().fillRect(QRectF(100, 10, 50, 50), Qt::red);
    page.DeleteCanvas();
    EXPECT_FALSE(page.HasCanvas());
    EXPECT_EQ(pdf.document.Canvas(), nullptr);
    EXPECT_TRUE(page.CloseCanvas().empty());
    EXPECT_EQ(page.Content(), before);

    page.CreateCanvas();
    EXPECT_TRUE(page.CloseCanvas().empty());
    EXPECT_EQ(page.Content(), before);
    pdf.end();

    EXPECT_EQ(PdfText(pdf.path, 1), QStringLiteral("Kept"));
    EXPECT_EQ(pdftest::RenderPage(pdf.path, 1, 96).pixelColor(125, 35), QColor(Qt::white));
}

// A canvas is made at the page's size in reference pixels and follows the size until it is handed
// out; a page has one canvas at a time.
TEST(MetafileCanvas, ACanvasFollowsThePageSizeUntilHandedOut)
{
    CanvasDocument pdf(QStringLiteral("canvas-size.pdf"), 2, 1);
    TPDFPage& page = pdf.page();
    EXPECT_EQ(pdftest::Message([&page] { page.CreateCanvas(); }), QStringLiteral("Canvas for this page already created"));
    page.SetOrientation(TPDFPageOrientation::poPageLandscape);
    page.SetSize(TPDFPageSize::psA5);
    PageCanvas* canvas = pdf.document.Canvas();
    EXPECT_EQ(MetafileCanvas::Of(canvas)->PixelSize(), QSize(793, 559));  // 595 × 419 points at 96 per inch
    page.SetWidth(144);
    EXPECT_EQ(pdf.document.Canvas(), canvas);
    EXPECT_EQ(MetafileCanvas::Of(canvas)->PixelSize(), QSize(793, 559));
    pdf.end();
}

// Pages left by NewPage and SetCurrentPage, and the last one at EndDoc, have their canvases
// translated; drawing on a page made current again is added to it.
TEST(MetafileCanvas, TheDocumentClosesTheCanvasOfEveryPageItLeaves)
{
    CanvasDocument pdf(QStringLiteral("canvas-pages.pdf"), 3, 1);
    const auto write = [&pdf](const QString& text, double y) {
        pdf.painter().setFont(QFont(QStringLiteral("Liberation Sans"), 14));
        pdf.painter().drawText(QPointF(10, y), text);
    };
    write(QStringLiteral("First page"), 30);
    pdf.document.NewPage();
    write(QStringLiteral("Second page"), 30);
    pdf.document.SetCurrentPage(0);
    write(QStringLiteral("Added later"), 70);
    pdf.end();
    EXPECT_TRUE(pdf.document.CanvasProblems().empty());
    EXPECT_EQ(PdfText(pdf.path, 1), QStringLiteral("First page Added later"));
    EXPECT_EQ(PdfText(pdf.path, 2), QStringLiteral("Second page"));
}

// What a canvas's metafile holds that cannot be drawn is reported by the page and, for the
// canvases the document closes, by the document; a recording that cannot be read raises and
// leaves the content as it was.
TEST(MetafileCanvas, WhatACanvasCannotDrawIsReported)
{
    // The program's English words, as a user reads the problems.
    const oracles::EnglishReasons english;
    using namespace metafilebytes;
    const QByteArray gradient = metafile(record(platform::emf::RecordType::GradientFill, words({0, 0, 10, 10, 0, 0, 1})));
    QByteArray next = gradient;
    TPDFDocument document;
    document.SetFileName(pdftest::OutputPath(QStringLiteral("canvas-problems.pdf")));
    document.SetCanvasFactory([&next](QSize, const TReferenceDevice&) { return std::make_unique<FixedCanvas>(next); });
    document.BeginDoc();
    const std::vector<TDrawingProblem> problems = document.CurrentPage()->CloseCanvas();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].Text().startsWith(QStringLiteral("record 1 (type 118)"))) << problems[0].Text().toStdString();

    document.CurrentPage()->CreateCanvas();
    document.NewPage();
    ASSERT_EQ(document.CanvasProblems().size(), 1);
    EXPECT_TRUE(document.CanvasProblems()[0].Text().startsWith(QStringLiteral("page 1: record 1 (type 118)")));

    next = gradient.left(40);
    TPDFPage& page = *document.CurrentPage();
    page.DeleteCanvas();
    page.CreateCanvas();
    const QList<QByteArray> before = page.Content();
    EXPECT_THROW(page.CloseCanvas(), platform::emf::EEmfError);
    EXPECT_FALSE(page.HasCanvas());
    EXPECT_EQ(page.Content(), before);
    document.Abort();
}

}  // namespace pdf

namespace pdf {
namespace {

struct ScriptLine {
    const char* family;
    QString text;
};

// One line in each script a label shows, in Debian's default fonts: DejaVu Sans (Latin, Greek,
// Cyrillic, Hebrew, Arabic), TLWG Thai, Noto Sans CJK (compact font outlines, CID-keyed) and URW's
// Nimbus Roman (compact font outlines, name-keyed); and lines in DejaVu Sans of the scripts it
// lacks, which faces that have them draw.
const std::vector<ScriptLine>& ScriptLines()
{
    static const std::vector<ScriptLine> lines = {
        {"DejaVu Sans", QStringLiteral("Grüße aus Köln, 50 €")},
        {"DejaVu Sans", QStringLiteral("Καλημέρα κόσμε")},
        {"DejaVu Sans", QStringLiteral("Съешь же ещё этих булок")},
        {"DejaVu Sans", QStringLiteral("שלום עולם")},
        {"DejaVu Sans", QStringLiteral("مرحبا بالعالم")},
        {"Loma", QStringLiteral("ภาษาไทย สวัสดีครับ")},
        {"Noto Sans CJK JP", QStringLiteral("日本語のテキスト")},
        {"Noto Sans CJK SC", QStringLiteral("中文字体测试")},
        {"Noto Sans CJK KR", QStringLiteral("한국어 문장")},
        {"Nimbus Roman", QStringLiteral("Œuvres complètes")},
        {"DejaVu Sans", QStringLiteral("Preis ราคา 価格 가격")},
    };
    return lines;
}

}  // namespace

// Text in every script drawn on the canvas is text in the PDF: each font embedded as a subset with
// a map to Unicode, and every line extracted by poppler and by MuPDF as it was drawn.
TEST(MetafileCanvas, EveryScriptIsTextInAnEmbeddedFont)
{
    CanvasDocument pdf(QStringLiteral("canvas-scripts.pdf"), 5, 6, 300);
    double y = 100;
    for (const ScriptLine& line : ScriptLines()) {
        QFont font(QLatin1String(line.family));
        font.setPixelSize(50);
        pdf.painter().setFont(font);
        pdf.painter().drawText(QPointF(60, y), line.text);
        y += 150;
    }
    pdf.end();
    for (const TCanvasProblem& problem : pdf.document.CanvasProblems())
        ADD_FAILURE() << problem.Text().toStdString();
    pdftest::RenderPage(pdf.path, 1, 100).save(pdftest::OutputPath(QStringLiteral("canvas-scripts.png")));

    bool compact = false;
    for (const pdftest::FontRow& font : pdftest::Fonts(pdf.path)) {
        EXPECT_TRUE(font.embedded && font.subset) << font.name.toStdString();
        if (font.type.startsWith(QLatin1String("CID"))) {
            EXPECT_TRUE(font.unicode) << font.name.toStdString();
        }
        compact |= font.type == QLatin1String("CID Type 0C");
    }
    EXPECT_TRUE(compact);
    const oracles::ToolResult mupdf =
        oracles::runTool(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-F"), QStringLiteral("txt"),
                                                    QStringLiteral("-o"), QStringLiteral("-"), pdf.path});
    ASSERT_TRUE(mupdf.ok()) << mupdf.err.toStdString();
    // poppler marks right-to-left lines with embedding controls.
    const QString poppler = PdfText(pdf.path, 1).remove(QRegularExpression(QStringLiteral("[\u202A-\u202E]")));
    for (const ScriptLine& line : ScriptLines()) {
        EXPECT_TRUE(poppler.contains(line.text)) << line.text.toStdString() << " not in " << poppler.toStdString();
        // MuPDF gives the characters in the order they stand on the page: right-to-left text
        // from its left end.
        QString shown = line.text;
        if (line.text.isRightToLeft())
            std::reverse(shown.begin(), shown.end());
        EXPECT_TRUE(QString::fromUtf8(mupdf.out).contains(shown)) << shown.toStdString() << " not in "
                                                                  << mupdf.out.toStdString();
    }
}

}  // namespace pdf
