// Text strings outside the page content (form values, options and appearances, outline titles,
// document information, JavaScript, addresses) keep every character, read back by pdf.js, MuPDF,
// poppler and qpdf.
#include "PdfOracles.h"

#include "pdf/PDFActions.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFFormFields.h"

#include "oracles/Tool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace pdf {
namespace {

const QString Greek = QStringLiteral("Καλημέρα κόσμε");
const QString Cyrillic = QStringLiteral("Приложение «Ж»");
// Characters of PDFDocEncoding whose bytes differ from Windows-1252 and from Latin-1.
const QString Western = QStringLiteral("Café – 50 € • “fine” ‰");

QString WriteStrings()
{
    const QString path = pdftest::OutputPath(QStringLiteral("text-strings.pdf"));
    TPDFDocument doc;
    doc.SetFileName(path);
    doc.SetDeterministic(true);
    doc.SetCompression(TCompressionType::ctFlate);
    doc.DocumentInfo().Title = Greek;
    doc.DocumentInfo().Author = Western;
    doc.DocumentInfo().Subject = Cyrillic;
    doc.DocumentInfo().Keywords = QStringLiteral("ラベル, 标签");
    doc.BeginDoc();
    TPDFPage& page = *doc.CurrentPage();
    auto& name = page.CreateControl<TPDFEdit>(QStringLiteral("Όνομα"), {50, 50, 300, 70});
    name.SetText(Greek);
    name.Font().SetSize(12);
    auto& city = page.CreateControl<TPDFComboBox>(QStringLiteral("City"), {50, 80, 300, 100});
    city.SetItems({QStringLiteral("Αθήνα"), QStringLiteral("Москва"), Western});
    city.SetText(QStringLiteral("Αθήνα"));
    page.CreateControl<TPDFEdit>(QStringLiteral("Plain"), {50, 110, 300, 130}).SetText(Western);
    page.CreateControl<TPDFButton>(QStringLiteral("Print"), {50, 140, 150, 160}).SetCaption(QStringLiteral("Εκτύπωση"));
    page.SetUrl({50, 170, 300, 190}, QStringLiteral("https://example.org/ετικέτα?ω=1"));
    doc.Outlines().Add(nullptr, Greek);
    doc.Outlines().Add(nullptr, Western);
    doc.AddJSFunction(QStringLiteral("χαιρετισμός"), QStringLiteral("who"), QStringLiteral("app.alert('Γεια ' + who);"));
    doc.EndDoc();
    return path;
}

}  // namespace

TEST(TextStrings, EveryCharacterReadsBack)
{
    const QString path = WriteStrings();
    pdftest::ExpectQpdfClean(path);
    const QJsonObject read = pdftest::ReadByPdfJs(path);

    const QJsonObject info = read["info"].toObject();
    EXPECT_EQ(info["Title"].toString(), Greek);
    EXPECT_EQ(info["Author"].toString(), Western);
    EXPECT_EQ(info["Subject"].toString(), Cyrillic);
    EXPECT_EQ(info["Keywords"].toString(), QStringLiteral("ラベル, 标签"));

    const QJsonObject fields = read["fields"].toObject();
    EXPECT_EQ(fields[QStringLiteral("Όνομα")].toArray()[0].toObject()["value"].toString(), Greek);
    EXPECT_EQ(fields[QStringLiteral("Plain")].toArray()[0].toObject()["value"].toString(), Western);
    const QJsonObject city = fields[QStringLiteral("City")].toArray()[0].toObject();
    EXPECT_EQ(city["value"].toString(), QStringLiteral("Αθήνα"));
    QStringList items;
    for (const QJsonValue item : city["items"].toArray())
        items << item.toObject()["displayValue"].toString();
    EXPECT_EQ(items, QStringList({QStringLiteral("Αθήνα"), QStringLiteral("Москва"), Western}));

    EXPECT_EQ(read["titles"].toArray(), QJsonArray({Greek, Western}));
    EXPECT_EQ(read["javascript"].toObject()[QStringLiteral("χαιρετισμός")].toArray(),
              QJsonArray({QStringLiteral("function χαιρετισμός(who){app.alert('Γεια ' + who);}")}));
    // An address holds ASCII only: the rest as percent-encoded UTF-8, as an IRI becomes a URI.
    EXPECT_EQ(read["links"].toArray(),
              QJsonArray({QStringLiteral("https://example.org/%CE%B5%CF%84%CE%B9%CE%BA%CE%AD%CF%84%CE%B1?%CF%89=1")}));

    // The appearances show the values in an embedded font that has their characters.
    const oracles::ToolResult text = oracles::runTool(
        QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-F"), QStringLiteral("txt"), QStringLiteral("-o"),
                                   QStringLiteral("-"), path});
    ASSERT_TRUE(text.ok()) << text.err.toStdString();
    for (const QString& shown : {Greek, QStringLiteral("Αθήνα"), Western, QStringLiteral("Εκτύπωση")})
        EXPECT_TRUE(QString::fromUtf8(text.out).contains(shown)) << shown.toStdString() << " in " << text.out.toStdString();
    // Text a standard font cannot show is drawn in an embedded composite font with a map to Unicode.
    int composite = 0;
    for (const pdftest::FontRow& font : pdftest::Fonts(path))
        if (font.type.startsWith(QLatin1String("CID"))) {
            EXPECT_TRUE(font.embedded && font.unicode) << font.name.toStdString();
            ++composite;
        }
    EXPECT_GT(composite, 0);
}

}  // namespace pdf
