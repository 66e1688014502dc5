#include "InteractiveDocument.h"
#include "PdfOracles.h"

#include "oracles/QtPrinters.h"

#include "pdf/PDFException.h"
#include "pdf/PDFFormFields.h"
#include "pdf/PdfFailure.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

namespace pdf {
namespace {

using pdftest::Message;

// Leaves the document under test-output and checks it with qpdf.
void ExpectCleanFile(const QByteArray& pdf, const char* name)
{
    const QString path = pdftest::OutputPath(QLatin1String(name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    pdftest::ExpectQpdfClean(path);
}

// Generates a document into memory; draw runs between BeginDoc and EndDoc.
QByteArray Generate(TPDFDocument& doc, const std::function<void(TPDFDocument&)>& draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    draw(doc);
    doc.EndDoc();
    return buffer.data();
}

// The dictionary of object id as written: everything between "id 0 obj" and "endobj".
QByteArray ObjectText(const QByteArray& pdf, int id)
{
    const QByteArray head = "\r\n" + QByteArray::number(id) + " 0 obj\r\n";
    const qsizetype start = pdf.indexOf(head);
    if (start < 0)
        return {};
    return pdf.mid(start + head.size(), pdf.indexOf("endobj", start) - start - head.size());
}

TEST(Interactive, EveryPartReadsBackThroughQpdf)
{
    const QString path = pdftest::OutputPath("interactive.pdf");
    TPDFDocument doc;
    doc.SetFileName(path);
    doc.SetVersion(TPDFVersion::v14);
    doc.SetCompression(TCompressionType::ctFlate);
    doc.SetPageMode(TPageMode::pmUseOutlines);
    doc.BeginDoc();
    pdftest::DrawInteractiveDocument(doc);
    doc.EndDoc();
    pdftest::ExpectQpdfClean(path);
    pdftest::ExpectInteractiveValues(pdftest::QpdfJson(path), true);
}

TEST(Interactive, TextAnnotationLines)
{
    TPDFDocument doc;
    int id = 0;
    const QByteArray pdf = Generate(doc, [&](TPDFDocument& d) {
        id = d.CurrentPage()
                 ->SetAnnotation({10, 10, 30, 30}, "Note", "Body", 0x00FFFF, {TAnnotationFlag::afPrint}, false, 0)
                 .AnnotID();
    });
    EXPECT_EQ(ObjectText(pdf, id), QByteArray("<</Type /Annot\r\n/Subtype /Text\r\n/Border [0 0 1]\r\n/F 4\r\n"
                                              "/C [1 1 0 ]\r\n/Rect [10 812 30 832]\r\n/T (Note)\r\n"
                                              "/Contents (Body)\r\n/Name /Comment\r\n/Open false\r\n>>\r\n"));
}

TEST(Interactive, GoToPageLinks)
{
    TPDFDocument doc;
    int pageID = 0;
    int keepZoom = 0;
    int fitWidth = 0;
    const QByteArray pdf = Generate(doc, [&](TPDFDocument& d) {
        TPDFPage& page = *d.CurrentPage();
        pageID = page.PageID();
        TPDFActionAnnotation& link = page.SetLinkToPage({0, 0, 10, 10}, 0, 0);
        EXPECT_EQ(link.BorderStyle(), QByteArray("[0 0 0]"));
        keepZoom = link.Action()->ActionID();
        auto& fit = d.CreateAction<TPDFGoToPageAction>();
        fit.SetNoChangeZoom(true);
        fitWidth = page.SetAction({0, 20, 10, 30}, fit).Action()->ActionID();
    });
    const QByteArray page = QByteArray::number(pageID);
    EXPECT_EQ(ObjectText(pdf, keepZoom), "<</S /GoTo /D [" + page + " 0 R /XYZ null 842 null ]\r\n>>\r\n");
    EXPECT_EQ(ObjectText(pdf, fitWidth), "<</S /GoTo /D [" + page + " 0 R /FitH 842]\r\n>>\r\n");
}

TEST(Interactive, OpenActionsChain)
{
    TPDFDocument doc;
    int first = 0;
    int second = 0;
    const QByteArray pdf = Generate(doc, [&](TPDFDocument& d) {
        auto& a = d.CreateAction<TPDFURLAction>();
        a.SetURL("https://example.org/a");
        auto& b = d.CreateAction<TPDFURLAction>();
        b.SetURL("https://example.org/b");
        d.SetOpenDocumentAction(a);
        d.SetOpenDocumentAction(b);
        EXPECT_EQ(Message([&] { d.SetOpenDocumentAction(a); }), QStringLiteral("Actions would run in a circle"));
        first = a.ActionID();
        second = b.ActionID();
    });
    EXPECT_TRUE(pdf.contains("/OpenAction " + QByteArray::number(second) + " 0 R\r\n"));
    EXPECT_EQ(ObjectText(pdf, second), "<</S /URI /URI (https://example.org/b)\r\n/Next " + QByteArray::number(first) +
                                           " 0 R\r\n>>\r\n");
}

TEST(Interactive, JavaScriptNamesAreSorted)
{
    TPDFDocument doc;
    const QByteArray pdf = Generate(doc, [](TPDFDocument& d) {
        d.AddJSFunction("g", "x", "return x;");
        d.AddJSFunction("f", "a, b", "return a * b;");
    });
    const QRegularExpression tree(QStringLiteral(R"(/Names \[ \(f\) (\d+) 0 R \(g\) (\d+) 0 R\]\r\n)"));
    const QRegularExpressionMatch match = tree.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(ObjectText(pdf, match.captured(1).toInt()).toStdString(),
              "<</S /JavaScript /JS (function f\\(a, b\\){return a * b;})\r\n>>\r\n");
}

TEST(Interactive, FormWithOneField)
{
    TPDFDocument doc;
    int fieldID = 0;
    const QByteArray pdf = Generate(doc, [&](TPDFDocument& d) {
        fieldID = d.CurrentPage()->CreateControl<TPDFEdit>("Name", {10, 10, 110, 30}).AnnotID();
    });
    const QRegularExpression form(QStringLiteral(R"(<</Fields \[%1 0 R \]/DR (\d+) 0 R\r\n/CO \[\]>>\r\n)").arg(fieldID));
    EXPECT_TRUE(form.match(QString::fromLatin1(pdf)).hasMatch());
}

TEST(Interactive, OutlineSiblingsAndChildren)
{
    TPDFDocument doc;
    Generate(doc, [](TPDFDocument& d) {
        TPDFOutlines& tree = d.Outlines();
        TPDFOutlineNode& a = tree.Add(nullptr, "A");
        TPDFOutlineNode& b = tree.Add(nullptr, "B");
        TPDFOutlineNode& c = tree.AddChild(&a, "C");
        EXPECT_EQ(a.GetNextSibling(), &b);
        EXPECT_EQ(b.GetPrevSibling(), &a);
        EXPECT_EQ(c.Parent(), &a);
        TPDFOutlineNode& first = tree.AddChildFirst(&a, "first");
        EXPECT_EQ(a.GetFirstChild(), &first);
        EXPECT_EQ(c.GetPrevSibling(), &first);
        EXPECT_EQ(a.Count(), 2);
        TPDFOutlineNode& last = tree.AddFirst(&a, "after B");
        EXPECT_EQ(b.GetNextSibling(), &last);
        TPDFOutlineNode& between = tree.Insert(&a, "between");
        EXPECT_EQ(a.GetNextSibling(), &between);
        EXPECT_EQ(between.GetNextSibling(), &b);
        // Deleting the middle sibling joins its neighbours, whatever was made in between.
        between.Delete();
        EXPECT_EQ(a.GetNextSibling(), &b);
        EXPECT_EQ(b.GetPrevSibling(), &a);
        EXPECT_EQ(tree.Count(), 5);
        EXPECT_EQ(tree.GetFirstNode(), &a);
        EXPECT_EQ(a.GetNext(), &b);
        // The child list keeps creation order, whatever the sibling order.
        EXPECT_EQ(a.GetNextChild(&c), &first);
        EXPECT_EQ(a.GetPrevChild(&c), nullptr);
        a.DeleteChildren();
        EXPECT_FALSE(a.HasChildren());
        EXPECT_EQ(tree.Count(), 3);
    });
}

TEST(Interactive, OutlineCountsFollowTheStandard)
{
    TPDFDocument doc;
    const QByteArray pdf = Generate(doc, [](TPDFDocument& d) {
        TPDFOutlines& tree = d.Outlines();
        TPDFOutlineNode& a = tree.Add(nullptr, "A");
        tree.Add(nullptr, "B");
        tree.AddChild(&a, "C");
    });
    // A is closed, so the root shows A and B only, and A would show its one child when opened.
    EXPECT_TRUE(pdf.contains("<</Type /Outlines\r\n/Count 2\r\n"));
    EXPECT_TRUE(pdf.contains("/Count -1\r\n"));
}

TEST(Interactive, OutlineColourAndStyleFromPdf14On)
{
    const auto outline = [](TPDFVersion version) {
        TPDFDocument doc;
        doc.SetVersion(version);
        return Generate(doc, [](TPDFDocument& d) {
            TPDFOutlineNode& node = d.Outlines().Add(nullptr, "Red");
            node.SetColor(0x0000FF);
            node.SetStyle(fsBold | fsUnderline);
        });
    };
    for (const TPDFVersion version : {TPDFVersion::v14, TPDFVersion::v15, TPDFVersion::v16}) {
        const QByteArray pdf = outline(version);
        EXPECT_TRUE(pdf.contains("/C [1 0 0 ]\r\n/F 2\r\n"));
    }
    EXPECT_FALSE(outline(TPDFVersion::v13).contains("/C [1 0 0 ]"));
}

TEST(Interactive, AnnotationBoxAtAnotherResolution)
{
    TPDFDocument doc;
    doc.SetResolution(144);
    Generate(doc, [](TPDFDocument& d) {
        TPDFTextAnnotation& note = d.CurrentPage()->SetAnnotation({200, 100, 20, 40}, "", "", 0, {}, false, 0);
        const TRect box = note.Box();
        EXPECT_EQ(box.Left, 20);
        EXPECT_EQ(box.Top, 40);
        EXPECT_EQ(box.Right, 200);
        EXPECT_EQ(box.Bottom, 100);
    });
}

// The address and box of the automatic link at index on the page.
std::pair<QString, TRect> Link(const TPDFPage& page, int index)
{
    const auto& link = dynamic_cast<const TPDFActionAnnotation&>(page.Annotations(index));
    return {dynamic_cast<const TPDFURLAction*>(link.Action())->URL(), link.Box()};
}

TEST(Interactive, AddressesInTextBecomeLinks)
{
    TPDFDocument doc;
    const QByteArray pdf = Generate(doc, [](TPDFDocument& d) {
        TPDFPage& page = *d.CurrentPage();
        page.SetActiveFont(QStringLiteral("Helvetica"), {}, 12);
        const QByteArray line = "see HTTP://example.com/a xhttp://skipped mailto:me@example.com";
        page.TextOut(100, 100, 0, line);
        ASSERT_EQ(page.AnnotationCount(), 2);
        auto [address, box] = Link(page, 0);
        EXPECT_EQ(address, QStringLiteral("HTTP://example.com/a"));
        const double left = 100 + page.GetTextWidth("see ");
        EXPECT_EQ(box.Left, static_cast<int>(left));
        EXPECT_EQ(box.Right, static_cast<int>(left + page.GetTextWidth("HTTP://example.com/a")));
        EXPECT_EQ(box.Top, 100);
        EXPECT_EQ(box.Bottom, 108);  // the top plus Helvetica's ascent, 0.728 of the size
        EXPECT_EQ(Link(page, 1).first, QStringLiteral("mailto:me@example.com"));

        // Advances give the widths; in baseline mode the box lies above the point.
        page.TextFromBaseLine(true);
        const std::vector<float> dx(12, 10);
        page.ExtUnicodeTextOut(100, 200, 0, QStringLiteral("Ж ftp://h/ Ж"), dx);
        ASSERT_EQ(page.AnnotationCount(), 3);
        std::tie(address, box) = Link(page, 2);
        EXPECT_EQ(address, QStringLiteral("ftp://h/"));
        EXPECT_EQ(box.Left, 120);
        EXPECT_EQ(box.Right, 200);
        EXPECT_EQ(box.Top, 188);
        EXPECT_EQ(box.Bottom, 200);

        // Turned text, and text with the property off, get no links.
        page.TextOut(100, 300, 90, "http://turned");
        d.SetAutoCreateURL(false);
        page.UnicodeTextOut(100, 400, 0, QStringLiteral("http://off"));
        EXPECT_EQ(page.AnnotationCount(), 3);
    });
    EXPECT_TRUE(pdf.contains("/S /URI /URI (HTTP://example.com/a)"));
    ExpectCleanFile(pdf, "automatic-links.pdf");
}

TEST(Interactive, Refusals)
{
    TPDFDocument doc;
    EXPECT_EQ(Message([&] { doc.CreateAction<TPDFURLAction>(); }), QStringLiteral("Generation PDF file not activated"));
    Generate(doc, [](TPDFDocument& d) {
        TPDFPage& page = *d.CurrentPage();
        EXPECT_EQ(Message([&] { page.SetUrl({}, {}); }), QStringLiteral("URL cannot be empty"));
        EXPECT_EQ(Message([&] { page.SetLinkToPage({}, -1, 0); }), QStringLiteral("PageIndex cannot be negative"));
        EXPECT_EQ(Message([&] { page.SetLinkToPage({}, 0, -1); }), QStringLiteral("Top Offset cannot be negative"));
        EXPECT_EQ(page.AnnotationCount(), 0);
        TPDFEdit& edit = page.CreateControl<TPDFEdit>("E", {});
        EXPECT_EQ(Message([&] { edit.Font().SetSize(-1); }), QStringLiteral("Cannot set negative size"));
        EXPECT_EQ(Message([&] { edit.SetBorderStyle("[]"); }).left(12), QStringLiteral("Border style"));
        TPDFPage& mark = d.WaterMarks(d.CreateWaterMark());
        EXPECT_EQ(Message([&] { mark.SetAnnotation({}, "", "", 0, {}, false, 0); }),
                  QStringLiteral("Cannot create annotation to watermark"));
        EXPECT_EQ(Message([&] { mark.SetUrl({}, "https://example.org"); }), QStringLiteral("Cannot create URL to watermark"));
        auto& action = d.CreateAction<TPDFURLAction>();
        action.SetURL("https://example.org");
        EXPECT_EQ(Message([&] { mark.SetAction({}, action); }), QStringLiteral("Cannot create URL to watermark"));
        EXPECT_EQ(Message([&] { mark.SetLinkToPage({}, 0, 0); }),
                  QStringLiteral("Cannot create \"Link To Page\" to watermark"));
        EXPECT_NO_THROW(mark.CreateControl<TPDFCheckBox>("OnMark", {0, 0, 10, 10}));
        TPDFDocument other;
        QBuffer elsewhere;
        elsewhere.open(QIODevice::WriteOnly);
        other.SetOutputStream(&elsewhere);
        other.BeginDoc();
        auto& foreign = other.CreateAction<TPDFURLAction>();
        EXPECT_EQ(Message([&] { page.SetAction({}, foreign); }), QStringLiteral("Action belongs to another document"));
        other.Abort();
    });
}

// A rectangle whose corners a document cannot hold as numbers (they would wrap round) is refused
// for every kind of annotation, and leaves nothing on the page; text that far out gets no link.
TEST(Interactive, RectanglesBeyondWhatADocumentHoldsAreRefused)
{
    constexpr int Least = std::numeric_limits<int>::min();
    constexpr int Most = std::numeric_limits<int>::max();
    const std::vector<TRect> refused = {{Least, 0, 10, 10}, {0, Least, 10, 10}, {0, -Most, 10, 10}, {0, 0, 10, Least}};
    TPDFDocument doc;
    const QByteArray pdf = Generate(doc, [&](TPDFDocument& d) {
        TPDFPage& page = *d.CurrentPage();
        TPDFRadioGroup& group = d.CreateRadioGroup(QStringLiteral("R"));
        for (const TRect& rect : refused) {
            SCOPED_TRACE(testing::Message() << rect.Left << " " << rect.Top << " " << rect.Right << " " << rect.Bottom);
            EXPECT_THROW(page.SetUrl(rect, QStringLiteral("https://example.org")), TPDFException);
            EXPECT_THROW(page.SetLinkToPage(rect, 0, 0), TPDFException);
            EXPECT_THROW(page.SetAnnotation(rect, "", "", 0, {}, false, 0), TPDFException);
            EXPECT_THROW(page.CreateControl<TPDFEdit>(QStringLiteral("E"), rect), TPDFException);
            EXPECT_THROW(group.Add(page, QStringLiteral("A"), rect), TPDFException);
        }
        EXPECT_EQ(page.AnnotationCount(), 0);
        EXPECT_EQ(d.AcroForm().Fields().Count(), 0);
        // The widest rectangle a document holds at this resolution is kept as it is.
        const int far = Most - page.HeightPoints();
        const TRect box = page.SetUrl({-far, -far, far, far}, QStringLiteral("https://example.org")).Box();
        EXPECT_EQ(box.Left, -far);
        EXPECT_EQ(box.Top, -far);
        EXPECT_EQ(box.Right, far);
        EXPECT_EQ(box.Bottom, far);
        page.SetActiveFont(QStringLiteral("Helvetica"), {}, 12);
        page.TextOut(2147483600.0, 100, 0, "http://example.org/far-out");
        EXPECT_EQ(page.AnnotationCount(), 1);
    });
    EXPECT_EQ(pdf.count("/Rect ["), 1);
    EXPECT_FALSE(pdf.contains("-2147483648")) << pdf.toStdString();
    ExpectCleanFile(pdf, "refused-rectangles.pdf");
}

// A refused link leaves no action object behind; a link to a page the document does not have,
// and a current page beyond the last, raise the library's own error.
TEST(Interactive, RefusedAndMisdirectedLinksLeaveNothingBehind)
{
    TPDFDocument doc;
    const QByteArray pdf = Generate(doc, [](TPDFDocument& d) {
        TPDFPage& page = *d.CurrentPage();
        EXPECT_THROW(page.SetUrl({0, 0, 10, 10}, {}), TPDFException);
        EXPECT_THROW(page.SetLinkToPage({0, 0, 10, 10}, -1, 0), TPDFException);
        EXPECT_THROW(page.SetLinkToPage({0, 0, 10, 10}, 0, -1), TPDFException);
        EXPECT_EQ(Message([&] { d.SetCurrentPage(1); }), platform::Reason(PdfFailure::NoPage, {QStringLiteral("2"), QStringLiteral("1")}).Text());
        EXPECT_THROW(d.SetCurrentPage(-1), TPDFException);
    });
    EXPECT_FALSE(pdf.contains("/URI")) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains("/GoTo")) << pdf.toStdString();
    ExpectCleanFile(pdf, "refused-links.pdf");

    TPDFDocument missing;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    missing.SetOutputStream(&buffer);
    missing.BeginDoc();
    missing.CurrentPage()->SetLinkToPage({0, 0, 10, 10}, 4, 0);
    EXPECT_EQ(Message([&] { missing.EndDoc(); }), platform::Reason(PdfFailure::NoPage, {QStringLiteral("5"), QStringLiteral("1")}).Text());
    EXPECT_FALSE(missing.Printing());
}

}  // namespace
}  // namespace pdf
