#include "pdf/PDFForm.h"

#include "pdf/PDFActions.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFFont.h"
#include "pdf/PDFFormFields.h"
#include "pdf/StandardFonts.h"
#include "pdf/ValueEncoding.h"
#include "pdf/WinAnsi.h"

#include <algorithm>

namespace pdf {

namespace {

QByteArray ColorArray(TColor color)
{
    return "[" + RGBOperands(color) + "]";
}

// The standard font that stands in for a field's font family and style; Helvetica for a family
// that has no standard form.
int StandardFontFor(const QString& name, TFontStyles style)
{
    const bool bold = style.testFlag(fsBold);
    const bool italic = style.testFlag(fsItalic);
    return StandardFontID(name.toUpper(), bold, italic, true).value_or(StandardFontID("HELVETICA", bold, italic).value());
}

// The width of the border drawn by an appearance: the third number of the /Border array.
double BorderWidth(const QByteArray& style)
{
    QByteArray numbers = style;
    numbers.replace('[', ' ').replace(']', ' ');
    const QList<QByteArray> parts = numbers.simplified().split(' ');
    return parts.size() >= 3 ? parts[2].toDouble() : 1;
}

}  // namespace

void TPDFControlFont::SetSize(int value)
{
    if (value < 0)
        throw TPDFException(QStringLiteral("Cannot set negative size"));
    FSize = value;
}

// Fields

TPDFControl::TPDFControl(TPDFPage& owner, const QString& name) : TPDFControl(owner, name, true) {}

TPDFControl::TPDFControl(TPDFPage& owner, const QString& name, bool listed)
    : TPDFCustomAnnotation(owner), FListed(listed), FName(name)
{
    SetFlags({TAnnotationFlag::afPrint});
    SetBorderColor(clBlack);
    if (FListed)
        Document().AcroForm().Fields().Add(*this);
}

TPDFControl::~TPDFControl()
{
    if (FListed)
        Document().AcroForm().Fields().Delete(this);
}

void TPDFControl::Chain(TPDFAction*& slot, TPDFAction& action)
{
    Document().ChainAction(slot, action);
}

TPDFFont& TPDFControl::TextFont(const QString& text)
{
    TPDFFonts& fonts = Document().Fonts();
    const bool winAnsi = std::all_of(text.begin(), text.end(), [](QChar c) { return IsWinAnsiChar(c.unicode()); });
    return winAnsi ? fonts.Standard(StandardFontFor(FFont.Name(), FFont.Style()))
                   : fonts.GetFontByInfo(FFont.Name(), FFont.Style(), true);
}

QByteArray TPDFControl::FontAlias(const QString& text)
{
    return Document().AcroForm().FontResource(TextFont(text));
}

QByteArray TPDFControl::DefaultAppearance(const QString& text)
{
    return "/" + FontAlias(text) + " " + QByteArray::number(FFont.Size()) + " Tf " + RGBOperands(FFont.Color()) + " rg";
}

QByteArray TPDFControl::BackgroundAndBorder() const
{
    const QByteArray w = QByteArray::number(WidthPoints());
    const QByteArray h = QByteArray::number(HeightPoints());
    QByteArray content = RGBOperands(FColor) + " rg\r\n0 0 " + w + " " + h + " re f\r\n";
    const double width = BorderWidth(BorderStyle());
    if (width > 0)
        content += RGBOperands(BorderColor()) + " RG\r\n" + FormatPDFNumber(width) + " w\r\n" +
                   FormatPDFNumber(width / 2) + " " + FormatPDFNumber(width / 2) + " " +
                   FormatPDFNumber(WidthPoints() - width) + " " + FormatPDFNumber(HeightPoints() - width) + " re S\r\n";
    return content;
}

QByteArray TPDFControl::ShowText(const QString& text)
{
    TPDFFont& font = TextFont(text);
    if (!font.Unicode()) {
        QByteArray bytes;
        for (const QChar c : text)
            bytes += static_cast<char>(UnicodeToWinAnsi(c.unicode()));
        return "(" + EscapeLiteral(bytes) + ") Tj\r\n";
    }
    QByteArray shown;
    TPDFFont* current = &font;
    QByteArray glyphs;
    const auto flush = [&] {
        if (!glyphs.isEmpty())
            shown += "<" + glyphs + "> Tj\r\n";
        glyphs.clear();
    };
    for (const char32_t c : text.toUcs4()) {
        TPDFFont* wanted = &font;
        if (!font.HasGlyph(c))
            if (TPDFFont* fallback = Document().Fonts().FallbackFont(FFont.Name(), FFont.Style(), c, {}))
                wanted = fallback;
        if (wanted != current) {
            flush();
            shown += "/" + Document().AcroForm().FontResource(*wanted) + " " + QByteArray::number(FFont.Size()) + " Tf\r\n";
            current = wanted;
        }
        glyphs += WordToHex(current->TTFInfo()->GetCharID(c));
    }
    flush();
    return shown;
}

QByteArray TPDFControl::TextLine(const QString& text, double x, double y)
{
    return "BT\r\n" + DefaultAppearance(text) + "\r\n" + FormatPDFNumber(x) + " " + FormatPDFNumber(y) + " Td\r\n" +
           ShowText(text) + "ET\r\n";
}

QByteArray TPDFControl::TextBoxContent(const QString& shown, TControlJustify justify, bool multiline)
{
    // Without the font's metrics here, centred and right-aligned text is placed by an average
    // character width of half the size; a reader rebuilds the appearance when the field is edited.
    const double size = FFont.Size();
    const double width = shown.size() * size / 2;
    double x = 2;
    if (justify == TControlJustify::cjCenter)
        x = (WidthPoints() - width) / 2;
    else if (justify == TControlJustify::cjRight)
        x = WidthPoints() - 2 - width;
    const double y = multiline ? HeightPoints() - 2 - size : (HeightPoints() - size * 0.7) / 2;
    return BackgroundAndBorder() + "/Tx BMC\r\nq\r\n1 1 " + QByteArray::number(WidthPoints() - 2) + " " +
           QByteArray::number(HeightPoints() - 2) + " re W n\r\n" + TextLine(shown, x, y) + "Q\r\nEMC\r\n";
}

void TPDFControl::SaveWidget(const std::function<QList<QByteArray>()>& kindLines,
                             const std::vector<TAppearance>& appearances, bool withFieldName)
{
    TPDFDocument& doc = Document();
    std::vector<int> appearanceIDs;
    for (std::size_t i = 0; i < appearances.size(); ++i)
        appearanceIDs.push_back(doc.GetNextID());
    const int resourcesID = doc.AcroForm().ResourcesID();
    StartAnnotation("/Widget");
    if (!Owner().IsForm())
        doc.WriteLine("/P " + Ref(Owner().PageID()));
    if (withFieldName)
        doc.WriteLine("/T " + doc.TextString(FName));
    if (!FHint.Caption.isEmpty())
        doc.WriteLine("/TU " +
                      (FHint.Charset == 0 ? doc.TextString(FHint.Caption) : doc.UnicodeString(FHint.Caption)));
    doc.WriteLine("/MK <</BG " + ColorArray(FColor) + " /BC " + ColorArray(BorderColor()) + ">>");
    for (const QByteArray& line : kindLines())
        doc.WriteLine(line);
    const std::pair<TPDFAction*, const char*> events[] = {{FOnMouseDown, "/D "}, {FOnMouseUp, "/U "},
                                                          {FOnMouseEnter, "/E "}, {FOnMouseExit, "/X "},
                                                          {FOnSetFocus, "/Fo "}, {FOnLostFocus, "/Bl "}};
    QByteArray additional;
    for (const auto& [action, key] : events)
        if (action != nullptr)
            additional += key + Ref(action->ActionID()) + " ";
    if (!additional.isEmpty())
        doc.WriteLine("/AA <<" + additional + ">>");
    if (appearances.size() == 1) {
        doc.WriteLine("/AP <</N " + Ref(appearanceIDs[0]) + ">>");
    } else if (!appearances.empty()) {
        QByteArray states;
        for (std::size_t i = 0; i < appearances.size(); ++i)
            states += "/" + appearances[i].State + " " + Ref(appearanceIDs[i]) + " ";
        doc.WriteLine("/AP <</N <<" + states + ">> >>");
    }
    doc.CloseHObj();
    doc.CloseObj();
    for (std::size_t i = 0; i < appearances.size(); ++i) {
        doc.StartObj(appearanceIDs[i]);
        doc.WriteLine("/Type /XObject");
        doc.WriteLine("/Subtype /Form");
        doc.WriteLine("/BBox [0 0 " + QByteArray::number(WidthPoints()) + " " + QByteArray::number(HeightPoints()) +
                      "]");
        doc.WriteLine("/Resources " + Ref(resourcesID));
        doc.WriteLine("/Length " + QByteArray::number(appearances[i].Content.size()));
        doc.CloseHObj();
        doc.StartStream();
        doc.WriteText(appearances[i].Content, true);
        doc.CloseStream();
        doc.CloseObj();
    }
}

// Lists

int TPDFControls::Add(TPDFControl& control)
{
    FControls.push_back(&control);
    return Count() - 1;
}

int TPDFControls::IndexOf(const TPDFControl* control) const
{
    const auto found = std::find(FControls.begin(), FControls.end(), control);
    return found == FControls.end() ? -1 : static_cast<int>(found - FControls.begin());
}

void TPDFControls::Delete(const TPDFControl* control)
{
    std::erase(FControls, control);
}

// The form

QByteArray TPDFAcroForm::FontResource(int stdID)
{
    return FontResource(FOwner.Fonts().Standard(stdID));
}

QByteArray TPDFAcroForm::FontResource(TPDFFont& font)
{
    font.SetFontUsed();
    if (font.FontID <= 0)
        font.FontID = FOwner.GetNextID();
    if (std::find(FFonts.begin(), FFonts.end(), &font) == FFonts.end())
        FFonts.push_back(&font);
    return font.AliasName();
}

int TPDFAcroForm::ResourcesID()
{
    if (FResourcesID == 0)
        FResourcesID = FOwner.GetNextID();
    return FResourcesID;
}

void TPDFAcroForm::Clear()
{
    FFields.Clear();
    FFonts.clear();
    FRadioGroups.clear();
    FResourcesID = 0;
}

int TPDFAcroForm::Save()
{
    int resourcesID = ResourcesID();
    FOwner.StartObj(resourcesID);
    QByteArray fonts;
    for (const TPDFFont* font : FFonts)
        fonts += "/" + font->AliasName() + " " + Ref(font->FontID) + " ";
    FOwner.WriteLine("/Font <<" + fonts + ">>");
    FOwner.CloseHObj();
    FOwner.CloseObj();
    int formID = 0;
    FOwner.StartObj(formID);
    QByteArray fields;
    for (int i = 0; i < FFields.Count(); ++i)
        fields += Ref(FFields[i].AnnotID()) + " ";
    for (const TPDFRadioGroup* group : FRadioGroups)
        fields += Ref(group->GroupID()) + " ";
    FOwner.WriteLine("/Fields [" + fields + "]/DR " + Ref(resourcesID));
    FOwner.WriteText("/CO []", false);
    FOwner.CloseHObj();
    FOwner.CloseObj();
    return formID;
}

}  // namespace pdf
