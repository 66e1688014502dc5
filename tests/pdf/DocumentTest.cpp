#include "PdfOracles.h"

#include "oracles/SmallDisk.h"
#include "oracles/Tool.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/ValueEncoding.h"
#include "platform/files/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace pdf {
namespace {

using pdftest::Message;

QByteArray WriteToMemory(TPDFDocument& doc, const std::function<void(TPDFDocument&)>& draw = {})
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    if (draw)
        draw(doc);
    doc.EndDoc();
    return buffer.data();
}

QByteArray WriteFile(TPDFDocument& doc, const QString& name, const std::function<void(TPDFDocument&)>& draw = {})
{
    const QString path = pdftest::OutputPath(name);
    doc.SetFileName(path);
    doc.BeginDoc();
    if (draw)
        draw(doc);
    doc.EndDoc();
    return pdftest::ReadAll(path);
}

QByteArray ZeroPadEntry(int value, const char* tail)
{
    return ZeroPad(value, 10) + " " + tail + "\r\n";
}

qsizetype ObjectOffset(const QByteArray& pdf, int id)
{
    return pdf.indexOf("\r\n" + QByteArray::number(id) + " 0 obj\r\n") + 2;
}

TEST(Document, EmptyPageFileStructure)
{
    TPDFDocument doc;
    const QByteArray pdf = WriteFile(doc, "empty-page.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-1.3\r\n3 0 obj\r\n<</Creator (Dravik)\r\n"));
    EXPECT_TRUE(pdf.contains("\r\nendobj\r\n1 0 obj\r\n<</Type /Pages\r\n"));
    EXPECT_TRUE(pdf.contains("\r\n2 0 obj\r\n<</Type /Page\r\n/Parent 1 0 R\r\n"));
    EXPECT_TRUE(pdf.endsWith("%%EOF\r\n"));
    const qsizetype startxref = pdf.lastIndexOf("startxref\r\n");
    const qsizetype xref = pdf.lastIndexOf("\r\nxref\r\n") + 2;
    ASSERT_GT(startxref, 0);
    const QByteArray offsetText = pdf.mid(startxref + 11, pdf.indexOf("\r\n", startxref + 11) - startxref - 11);
    EXPECT_EQ(offsetText.toLongLong(), xref);
    // The table: "0 n", then n entries of exactly 20 bytes, the first the free head of the list.
    const qsizetype countLine = xref + 6;
    const int count = pdf.mid(countLine + 2, pdf.indexOf("\r\n", countLine) - countLine - 2).toInt();
    const qsizetype entries = pdf.indexOf("\r\n", countLine) + 2;
    EXPECT_EQ(pdf.mid(entries, 20), QByteArray("0000000000 65535 f\r\n"));
    for (int id = 1; id < count; ++id) {
        const QByteArray entry = pdf.mid(entries + 20 * id, 20);
        EXPECT_TRUE(entry.endsWith(" 00000 n\r\n")) << entry.toStdString();
        EXPECT_EQ(entry.left(10).toLongLong(), ObjectOffset(pdf, id)) << id;
    }
    EXPECT_EQ(pdf.mid(entries + 20 * count, 9), QByteArray("trailer\r\n"));
    EXPECT_TRUE(pdf.contains("/Size " + QByteArray::number(count) + "\r\n"));
    pdftest::ExpectQpdfClean(pdftest::OutputPath("empty-page.pdf"));
}

TEST(Document, DefaultInformationAsPdfinfoReadsIt)
{
    TPDFDocument doc;
    WriteFile(doc, "information.pdf");
    const QString info = pdftest::PdfInfo(pdftest::OutputPath("information.pdf"));
    const QStringList expected = {"Title:           No Title", "Subject:         None", "Keywords:        Dravik Barcode",
                                  "Author:          Windows 9x/NT/2000/XP User", "Creator:         Dravik",
                                  "Producer:        Torvane 7", "Pages:           1", "Page size:       595 x 842 pts (A4)"};
    for (const QString& line : expected)
        EXPECT_TRUE(info.contains(line)) << line.toStdString() << "\n" << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("CreationDate: +\\S"))) << info.toStdString();
}

// Information given without a creation date has none in the file, also where a file made again
// must be the same; a date given is written as it is, or as the reproducible one.
TEST(Document, AnEmptyCreationDateIsLeftOut)
{
    const QDateTime given(QDate(2026, 3, 14), QTime(15, 9, 26));
    const struct {
        const char* name;
        QDateTime date;
        bool deterministic;
        QByteArray written;
    } cases[] = {
        {"empty", QDateTime(), false, {}},
        {"empty-deterministic", QDateTime(), true, {}},
        {"given", given, false, "/CreationDate (D:20260314150926)"},
        {"given-deterministic", given, true, "/CreationDate (D:19700101000000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPDFDocument doc;
        doc.SetDeterministic(c.deterministic);
        TPDFDocInfo info;
        info.Title = QStringLiteral("Dated");
        info.CreationDate = c.date;
        doc.SetDocumentInfo(info);
        const QString name = QStringLiteral("creation-date-%1.pdf").arg(QLatin1String(c.name));
        const QByteArray pdf = WriteFile(doc, name);
        const QString path = pdftest::OutputPath(name);
        pdftest::ExpectQpdfClean(path);
        const QString shown = pdftest::PdfInfo(path);
        EXPECT_TRUE(shown.contains(QStringLiteral("Title:           Dated"))) << shown.toStdString();
        if (c.written.isEmpty()) {
            EXPECT_FALSE(pdf.contains("/CreationDate")) << pdf.left(300).toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("CreationDate"))) << shown.toStdString();
        } else {
            EXPECT_TRUE(pdf.contains(c.written + "\r\n")) << pdf.left(300).toStdString();
            EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("CreationDate: +\\S")))) << shown.toStdString();
        }
    }
}

TEST(Document, HeaderCatalogAndPreferences)
{
    TPDFDocument doc;
    doc.SetVersion(TPDFVersion::v15);
    doc.SetPageLayout(TPageLayout::plTwoColumnLeft);
    doc.SetPageMode(TPageMode::pmUseThumbs);
    doc.SetViewerPreferences({TViewerPreference::vpFitWindow, TViewerPreference::vpHideToolBar});
    const QByteArray pdf = WriteToMemory(doc);
    EXPECT_TRUE(pdf.startsWith("%PDF-1.5\r\n"));
    EXPECT_TRUE(pdf.contains("<</Type /Catalog\r\n /Pages 1 0 R\r\n/PageLayout /TwoColumnLeft\r\n/ViewerPreferences <<\r\n"
                             "/HideToolbar true\r\n/FitWindow true\r\n>>\r\n/PageMode /UseThumbs\r\n>>\r\n"));
    const std::pair<TPageLayout, const char*> layouts[] = {{TPageLayout::plSinglePage, "/PageLayout /SinglePage"},
                                                           {TPageLayout::plOneColumn, "/PageLayout /OneColumn"},
                                                           {TPageLayout::plTwoColumnRight, "/PageLayout /TwoColumnRight"}};
    for (const auto& [layout, line] : layouts) {
        doc.SetPageLayout(layout);
        EXPECT_TRUE(WriteToMemory(doc).contains(line)) << line;
    }
}

TEST(Document, StateIsChecked)
{
    TPDFDocument doc;
    EXPECT_EQ(Message([&] { doc.NewPage(); }), QStringLiteral("Generation PDF file not activated"));
    EXPECT_EQ(Message([&] { doc.EndDoc(); }), QStringLiteral("Generation PDF file not activated"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    EXPECT_EQ(Message([&] { doc.BeginDoc(); }), QStringLiteral("Generation PDF file in progress"));
    EXPECT_EQ(Message([&] { doc.SetFileName("x.pdf"); }), QStringLiteral("Generation PDF file in progress"));
    EXPECT_EQ(Message([&] { doc.AddNameDestination("a", 1, 0); }), QStringLiteral("Out of range"));
    EXPECT_EQ(Message([&] { doc.AddNameDestination("a", 0, -1); }), QStringLiteral("Top Offset cannot be negative"));
    int beyond = doc.CurID() + 1;
    EXPECT_EQ(Message([&] { doc.StartObj(beyond); }), QStringLiteral("Out of range"));
    doc.Abort();
    EXPECT_TRUE(doc.Aborted());
    EXPECT_FALSE(doc.Printing());
    EXPECT_TRUE(buffer.data().isEmpty());
}

// The partial file is a temporary one; a file of the same name made before is not touched until
// the new one is complete.
TEST(Document, AbortLeavesNoPartialFileAndTheOldFileIntact)
{
    const QString path = pdftest::OutputPath("aborted/aborted.pdf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    platform::WriteFileAtomically(path, "old");
    for (const bool destroy : {false, true}) {
        auto doc = std::make_unique<TPDFDocument>();
        doc->SetFileName(path);
        doc->BeginDoc();
        doc->NewPage();
        if (destroy)
            doc.reset();
        else
            doc->Abort();
        EXPECT_EQ(pdftest::ReadAll(path), "old");
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"aborted.pdf"});
    }
}

// Whether the disk fills up at the first line or at the end, the save raises and the old file stays.
TEST(Document, AFullDiskRaisesAndKeepsTheOldFile)
{
    for (const qint64 leave : {qint64(0), qint64(6000)}) {
        oracles::SmallDisk disk;
        ASSERT_TRUE(disk.Mounted());
        const QString path = disk.FilePath(QStringLiteral("labels.pdf"));
        platform::WriteFileAtomically(path, "old");
        disk.Fill(leave);
        try {
            TPDFDocument doc;
            doc.SetFileName(path);
            doc.BeginDoc();
            for (int i = 0; i < 2000; ++i)
                doc.CurrentPage()->Rectangle(i % 500, i / 4, 10, 10);
            doc.EndDoc();
            ADD_FAILURE() << leave << ": no error";
        } catch (const EStreamError& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Write) << leave;
        }
        EXPECT_EQ(pdftest::ReadAll(path), "old") << leave;
        EXPECT_EQ(disk.Entries(), QStringList{QStringLiteral("labels.pdf")}) << leave;
    }
}

TEST(Document, OnePassWritesPagesBeforeTheTree)
{
    for (const bool onePass : {true, false}) {
        TPDFDocument doc;
        doc.SetOnePass(onePass);
        const QByteArray pdf = WriteToMemory(doc, [&](TPDFDocument& d) {
            d.NewPage();
            d.NewPage();
            if (onePass)
                EXPECT_EQ(Message([&] { d.SetCurrentPage(0); }), QStringLiteral("Cannot change page in one pass mode"));
            else
                d.SetCurrentPage(0);
        });
        const qsizetype tree = ObjectOffset(pdf, 1);
        for (const QByteArray& page : {QByteArray("\r\n2 0 obj\r\n<</Type /Page\r\n"), QByteArray("/Type /Page\r\n/Parent")})
            EXPECT_EQ(pdf.indexOf(page) < tree, onePass);
        EXPECT_TRUE(pdf.contains("/Count 3\r\n"));
    }
}

TEST(Document, NamedDestinationsAreSorted)
{
    TPDFDocument doc;
    const QByteArray pdf = WriteFile(doc, "named-destinations.pdf", [](TPDFDocument& d) {
        d.NewPage();
        d.AddNameDestination("b", 1, 42);
        d.AddNameDestination("a", 0, 0);
    });
    EXPECT_TRUE(pdf.contains("<</Limits [ (a) \r\n (b) \r\n]\r\n/Names [ (a) "));
    EXPECT_TRUE(pdf.contains("/FitH 800]"));
    EXPECT_TRUE(pdf.contains("/FitH 842]"));
    EXPECT_TRUE(pdf.contains("/Names "));
    pdftest::ExpectQpdfClean(pdftest::OutputPath("named-destinations.pdf"));
}

TEST(Document, EmbeddedFilesAreCompressed)
{
    const QString attachment = pdftest::OutputPath("attachment.txt");
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("label data\n").repeated(200));
    file.close();
    TPDFDocument doc;
    const QByteArray pdf =
        WriteFile(doc, "embedded-file.pdf", [&](TPDFDocument& d) { d.AddEmbedFile(attachment, "data"); });
    EXPECT_TRUE(pdf.contains("/Params <</Size 2200>>"));
    EXPECT_TRUE(pdf.contains("/Type /Filespec /F (attachment.txt)"));
    const QString path = pdftest::OutputPath("embedded-file.pdf");
    pdftest::ExpectQpdfClean(path);
    const oracles::ToolResult shown =
        oracles::runTool("qpdf", {"--show-attachment=data", path});
    EXPECT_EQ(shown.out, QByteArray("label data\n").repeated(200));
}

TEST(Document, AFailureWhileEndingAbandonsTheDocument)
{
    TPDFDocument doc;
    const QString path = pdftest::OutputPath("failed-end.pdf");
    doc.SetFileName(path);
    doc.BeginDoc();
    doc.AddEmbedFile(pdftest::OutputPath("no-such-file.txt"), "missing");
    EXPECT_THROW(doc.EndDoc(), EStreamError);
    EXPECT_FALSE(doc.Printing());
    EXPECT_TRUE(doc.Aborted());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Document, UnwrittenNumbersBecomeFreeEntries)
{
    TPDFDocument doc;
    int unused = 0;
    const QByteArray pdf = WriteFile(doc, "free-entry.pdf", [&](TPDFDocument& d) {
        unused = d.GetNextID();
        d.GetNextID();
    });
    const qsizetype entries = pdf.lastIndexOf("\r\nxref\r\n") + 8;
    const qsizetype table = pdf.indexOf("\r\n", entries) + 2;
    EXPECT_EQ(pdf.mid(table, 20), ZeroPadEntry(unused, "65535 f"));
    EXPECT_EQ(pdf.mid(table + 20 * unused, 20), ZeroPadEntry(unused + 1, "00001 f"));
    EXPECT_EQ(pdf.mid(table + 20 * (unused + 1), 20), ZeroPadEntry(0, "00001 f"));
    pdftest::ExpectQpdfClean(pdftest::OutputPath("free-entry.pdf"));
}

TEST(Document, EachGenerationHasItsOwnIdentifierAndTheSameDate)
{
    TPDFDocument doc;
    const QByteArray first = WriteToMemory(doc);
    QThread::msleep(5);
    const QByteArray second = WriteToMemory(doc);
    const QRegularExpression id("/ID \\[<([0-9a-f]{32})><\\1>\\]");
    const QRegularExpressionMatch a = id.match(QString::fromLatin1(first));
    const QRegularExpressionMatch b = id.match(QString::fromLatin1(second));
    ASSERT_TRUE(a.hasMatch() && b.hasMatch());
    EXPECT_NE(a.captured(1), b.captured(1));
    const QRegularExpression date("/CreationDate \\(D:(\\d{14})\\)");
    EXPECT_EQ(date.match(QString::fromLatin1(first)).captured(1), date.match(QString::fromLatin1(second)).captured(1));
    EXPECT_TRUE(date.match(QString::fromLatin1(first)).hasMatch());
}

}  // namespace
}  // namespace pdf
