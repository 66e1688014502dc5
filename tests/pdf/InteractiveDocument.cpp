#include "InteractiveDocument.h"

#include "PdfOracles.h"

#include "oracles/Tool.h"
#include "pdf/PDFFormFields.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace pdftest {

using namespace pdf;

void DrawInteractiveDocument(TPDFDocument& doc)
{
    TPDFPage& first = *doc.CurrentPage();
    first.SetRGBColorFill(0.2, 0.4, 0.8);
    first.Rectangle(50, 50, 250, 120);
    first.Fill();
    TPDFBitmap picture(4, 3, TPixelFormat::pf24bit);
    picture.FillRect(0, 0, 4, 3, RGBColor(200, 30, 30));
    first.ShowImage(doc.AddImage(picture, TImageCompressionType::itcFlate), 300, 50, 40, 30, 0);

    first.SetAnnotation({50, 150, 70, 170}, QStringLiteral("Note"), QStringLiteral("Checked (twice) \\ by QA"),
                        0x00FFFF, {TAnnotationFlag::afPrint}, false, 0);
    first.SetAnnotation({80, 150, 100, 170}, QStringLiteral("Заметка"), QStringLiteral("Ελληνικά"), 0x0000FF,
                        {TAnnotationFlag::afPrint, TAnnotationFlag::afNoZoom}, true, 204);
    first.SetUrl({50, 200, 250, 220}, QStringLiteral("https://example.org/labels?id=7"));
    first.SetLinkToPage({50, 230, 250, 250}, 1, 100);
    auto& alert = doc.CreateAction<TPDFJavaScriptAction>();
    alert.SetJavaScript(QStringLiteral("app.alert(\"Hello (label)\");"));
    first.SetAction({50, 260, 250, 280}, alert);

    auto& name = first.CreateControl<TPDFEdit>(QStringLiteral("CustomerName"), {50, 300, 250, 320});
    name.SetText(QStringLiteral("Ada Lovelace"));
    name.SetMaxLength(40);
    name.SetRequired(true);
    name.Hint().Caption = QStringLiteral("Name on the label");
    name.Font().SetSize(10);
    auto& urgent = first.CreateControl<TPDFCheckBox>(QStringLiteral("Urgent"), {50, 330, 64, 344});
    urgent.SetChecked(true);
    auto& size = first.CreateControl<TPDFComboBox>(QStringLiteral("LabelSize"), {50, 360, 250, 380});
    size.SetItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
    size.SetText(QStringLiteral("Medium"));
    auto& print = first.CreateControl<TPDFButton>(QStringLiteral("PrintNow"), {50, 390, 150, 410});
    print.SetCaption(QStringLiteral("Print"));
    print.SetReadOnly(true);
    auto& printScript = doc.CreateAction<TPDFJavaScriptAction>();
    printScript.SetJavaScript(QStringLiteral("print(true);"));
    print.SetOnMouseUp(printScript);
    TPDFRadioGroup& shipping = doc.CreateRadioGroup(QStringLiteral("Shipping"));
    shipping.Add(first, QStringLiteral("Post"), {50, 420, 64, 434});
    shipping.Add(first, QStringLiteral("Courier"), {80, 420, 94, 434}).SetChecked(true);
    shipping.Add(first, QStringLiteral("Pick up"), {110, 420, 124, 434});

    doc.NewPage();
    TPDFPage& second = *doc.CurrentPage();
    second.SetGray(0.5);
    second.Circle(200, 200, 50);
    second.Stroke();

    TPDFOutlines& outlines = doc.Outlines();
    TPDFOutlineNode& chapter = outlines.Add(nullptr, QStringLiteral("Chapter (one)"));
    chapter.SetExpanded(true);
    auto& toSecond = doc.CreateAction<TPDFGoToPageAction>();
    toSecond.SetPageIndex(1);
    TPDFOutlineNode& section = outlines.AddChild(&chapter, QStringLiteral("Section 1.1"), &toSecond);
    outlines.AddChild(&section, QStringLiteral("Paragraph 1.1.1"));
    outlines.AddChild(&section, QStringLiteral("Paragraph 1.1.2"));
    outlines.AddChild(&chapter, QStringLiteral("Section 1.2"));
    TPDFOutlineNode& appendix = outlines.Add(nullptr, QStringLiteral("Приложение"), nullptr, 204);
    appendix.SetColor(0x0000FF);
    appendix.SetStyle(fsBold);
    outlines.AddChild(&appendix, QStringLiteral("Closed child"));

    doc.AddJSFunction(QStringLiteral("greet"), QStringLiteral("who"), QStringLiteral("app.alert('Hi ' + who);"));
    doc.AddJSFunction(QStringLiteral("add"), QStringLiteral("a, b"), QStringLiteral("return a + b;"));
    auto& opening = doc.CreateAction<TPDFGoToPageAction>();
    opening.SetNoChangeZoom(true);
    doc.SetOpenDocumentAction(opening);
    doc.AddNameDestination(QStringLiteral("back"), 0, 0);
    const QString attachment = OutputPath(QStringLiteral("attachment.txt"));
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Label data\nrow 1\n");
    file.close();
    doc.AddEmbedFile(attachment, QStringLiteral("Data rows"));
}

namespace {

QStringList Texts(const QJsonArray& array)
{
    QStringList texts;
    for (const QJsonValue& value : array)
        texts << JsonText(value);
    return texts;
}

}  // namespace

void ExpectInteractiveValues(const QJsonObject& json, bool pdf14)
{
    const auto object = [&](const QJsonValue& reference) { return JsonObject(json, reference); };
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    const QJsonObject trailer = json[key("qpdf")][1][key("trailer")][key("value")].toObject();
    const QJsonObject catalog = object(trailer[key("/Root")]);
    EXPECT_EQ(JsonText(object(trailer[key("/Info")])[key("/Title")]), key("No Title"));

    // Outline: counts of visible entries, open and closed entries, a jump to the second page.
    const QJsonObject root = object(catalog[key("/Outlines")]);
    EXPECT_EQ(root[key("/Count")].toInt(), 4);
    const QJsonArray outlines = json[key("outlines")].toArray();
    ASSERT_EQ(outlines.size(), 2);
    EXPECT_EQ(JsonText(outlines[0][key("title")]), key("Chapter (one)"));
    EXPECT_TRUE(outlines[0][key("open")].toBool());
    const QJsonArray sections = outlines[0][key("kids")].toArray();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(JsonText(sections[0][key("title")]), key("Section 1.1"));
    EXPECT_FALSE(sections[0][key("open")].toBool());
    EXPECT_EQ(sections[0][key("destpageposfrom1")].toInt(), 2);
    EXPECT_EQ(Texts(QJsonArray{sections[0][key("kids")][0][key("title")], sections[0][key("kids")][1][key("title")]}),
              (QStringList{key("Paragraph 1.1.1"), key("Paragraph 1.1.2")}));
    EXPECT_EQ(object(sections[0][key("object")])[key("/Count")].toInt(), -2);
    EXPECT_EQ(object(outlines[0][key("object")])[key("/Count")].toInt(), 2);
    EXPECT_EQ(JsonText(outlines[1][key("title")]), QStringLiteral("Приложение"));
    EXPECT_FALSE(outlines[1][key("open")].toBool());
    const QJsonObject appendix = object(outlines[1][key("object")]);
    EXPECT_EQ(appendix[key("/F")].toInt(), pdf14 ? 2 : 0);
    EXPECT_EQ(appendix[key("/C")].toArray(), pdf14 ? (QJsonArray{1, 0, 0}) : QJsonArray());

    // Annotations of the first page, in the order they were made.
    const QJsonObject firstPage = object(object(catalog[key("/Pages")])[key("/Kids")][0]);
    const QJsonArray annotations = firstPage[key("/Annots")].toArray();
    ASSERT_EQ(annotations.size(), 12);
    const QJsonObject note = object(annotations[0]);
    EXPECT_EQ(note[key("/Subtype")].toString(), key("/Text"));
    EXPECT_EQ(JsonText(note[key("/T")]), key("Note"));
    EXPECT_EQ(JsonText(note[key("/Contents")]), key("Checked (twice) \\ by QA"));
    EXPECT_EQ(note[key("/C")].toArray(), (QJsonArray{1, 1, 0}));
    EXPECT_EQ(note[key("/Rect")].toArray(), (QJsonArray{50, 672, 70, 692}));
    const QJsonObject unicodeNote = object(annotations[1]);
    EXPECT_EQ(JsonText(unicodeNote[key("/T")]), QStringLiteral("Заметка"));
    EXPECT_EQ(JsonText(unicodeNote[key("/Contents")]), QStringLiteral("Ελληνικά"));
    EXPECT_EQ(unicodeNote[key("/F")].toInt(), 12);
    EXPECT_TRUE(unicodeNote[key("/Open")].toBool());
    const QJsonObject url = object(annotations[2]);
    EXPECT_EQ(url[key("/Subtype")].toString(), key("/Link"));
    EXPECT_EQ(url[key("/Border")].toArray(), (QJsonArray{0, 0, 0}));
    EXPECT_EQ(JsonText(object(url[key("/A")])[key("/URI")]), key("https://example.org/labels?id=7"));
    const QJsonArray jump = object(object(annotations[3])[key("/A")])[key("/D")].toArray();
    EXPECT_EQ(jump, (QJsonArray{object(catalog[key("/Pages")])[key("/Kids")][1], key("/XYZ"), QJsonValue(), 742,
                                QJsonValue()}));
    EXPECT_EQ(JsonText(object(object(annotations[4])[key("/A")])[key("/JS")]), key("app.alert(\"Hello (label)\");"));

    // Form fields as qpdf's form reader sees them.
    const QJsonArray fields = json[key("acroform")][key("fields")].toArray();
    ASSERT_EQ(fields.size(), 7);
    const auto field = [&](int i, const char* name) { return JsonText(fields[i][key(name)]); };
    EXPECT_EQ(field(0, "fullname"), key("CustomerName"));
    EXPECT_EQ(field(0, "fieldtype"), key("/Tx"));
    EXPECT_EQ(field(0, "value"), key("Ada Lovelace"));
    EXPECT_EQ(field(0, "alternativename"), key("Name on the label"));
    EXPECT_EQ(fields[0][key("fieldflags")].toInt(), 2);
    EXPECT_EQ(object(fields[0][key("object")])[key("/MaxLen")].toInt(), 40);
    EXPECT_TRUE(fields[1][key("ischeckbox")].toBool());
    EXPECT_EQ(field(1, "value"), key("/Yes"));
    EXPECT_TRUE(fields[2][key("ischoice")].toBool());
    EXPECT_EQ(Texts(fields[2][key("choices")].toArray()), (QStringList{key("Small"), key("Medium"), key("Large")}));
    EXPECT_EQ(field(2, "value"), key("Medium"));
    EXPECT_EQ(field(3, "fullname"), key("PrintNow"));
    EXPECT_EQ(fields[3][key("fieldflags")].toInt(), 65536 + 1);
    const QJsonObject pressed = object(object(fields[3][key("object")])[key("/AA")][key("/U")]);
    EXPECT_EQ(JsonText(pressed[key("/JS")]), key("print(true);"));
    QStringList states;
    for (int i = 4; i < 7; ++i) {
        EXPECT_TRUE(fields[i][key("isradiobutton")].toBool());
        EXPECT_EQ(field(i, "fullname"), key("Shipping"));
        EXPECT_EQ(field(i, "value"), key("/Courier"));
        states << JsonText(fields[i][key("annotation")][key("appearancestate")]);
    }
    EXPECT_EQ(states, (QStringList{key("/Off"), key("/Courier"), key("/Off")}));

    // Document JavaScript, sorted by name, and the open action.
    const QJsonObject names = object(catalog[key("/Names")]);
    const QJsonArray scripts = object(names[key("/JavaScript")])[key("/Names")].toArray();
    ASSERT_EQ(scripts.size(), 4);
    EXPECT_EQ(JsonText(scripts[0]), key("add"));
    EXPECT_EQ(JsonText(object(scripts[1])[key("/JS")]), key("function add(a, b){return a + b;}"));
    EXPECT_EQ(JsonText(scripts[2]), key("greet"));
    EXPECT_EQ(JsonText(object(scripts[3])[key("/JS")]), key("function greet(who){app.alert('Hi ' + who);}"));
    EXPECT_EQ(object(catalog[key("/OpenAction")])[key("/D")][1].toString(), key("/FitH"));
    const QJsonArray files = object(names[key("/EmbeddedFiles")])[key("/Names")].toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(JsonText(files[0]), key("Data rows"));
    EXPECT_EQ(JsonText(object(files[1])[key("/F")]), key("attachment.txt"));
}

QJsonObject QpdfJson(const QString& path, const QString& password)
{
    QStringList arguments{QStringLiteral("--json=2"), QStringLiteral("--decode-level=none")};
    if (!password.isEmpty())
        arguments << QStringLiteral("--password=") + password;
    arguments << path;
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("qpdf"), arguments);
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(result.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json.object();
}

QJsonObject JsonObject(const QJsonObject& json, const QJsonValue& reference)
{
    const QJsonObject object = json[QStringLiteral("qpdf")][1][QStringLiteral("obj:") + reference.toString()].toObject();
    if (object.contains(QStringLiteral("stream")))
        return object[QStringLiteral("stream")][QStringLiteral("dict")].toObject();
    return object[QStringLiteral("value")].toObject();
}

QString JsonText(const QJsonValue& value)
{
    const QString text = value.toString();
    if (text.startsWith(QLatin1String("u:")))
        return text.mid(2);
    return text;
}

}  // namespace pdftest
