#include "pdf/PDFFormFields.h"

#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/StandardFonts.h"
#include "pdf/ValueEncoding.h"

#include <algorithm>

namespace pdf {

namespace {

// ISO 32000-1, Table 226 and 228: field flags of text, button and choice fields.
constexpr int MultilineFlag = 1 << 12;
constexpr int PasswordFlag = 1 << 13;
constexpr int NoToggleToOffFlag = 1 << 14;
constexpr int RadioFlag = 1 << 15;
constexpr int PushButtonFlag = 1 << 16;
constexpr int ComboFlag = 1 << 17;
constexpr int EditFlag = 1 << 18;

// ZapfDingbats' check mark (character a20).
constexpr char CheckMark = '4';
constexpr double BezierK = 0.5522847498;

// The check mark's width as a fraction of the font size.
double CheckMarkWidth()
{
    return StandardFontWidths[ZapfDingbatsID][static_cast<unsigned char>(CheckMark)] / 1000.0;
}

QByteArray Number(double value)
{
    return FormatPDFNumber(value);
}

QByteArray Circle(double cx, double cy, double r, const char* paint)
{
    const double k = BezierK * r;
    const auto point = [](double x, double y) { return Number(x) + " " + Number(y) + " "; };
    return point(cx + r, cy) + "m\r\n" + point(cx + r, cy + k) + point(cx + k, cy + r) + point(cx, cy + r) + "c\r\n" +
           point(cx - k, cy + r) + point(cx - r, cy + k) + point(cx - r, cy) + "c\r\n" + point(cx - r, cy - k) +
           point(cx - k, cy - r) + point(cx, cy - r) + "c\r\n" + point(cx + k, cy - r) + point(cx + r, cy - k) +
           point(cx + r, cy) + "c\r\n" + paint + "\r\n";
}

}  // namespace

QByteArray PDFName(const QByteArray& text)
{
    // ISO 32000-1, 7.3.5: delimiters, '#' and bytes outside 0x21..0x7E are written as #xx.
    static const QByteArray delimiters = "()<>[]{}/%#";
    QByteArray name = "/";
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x21 || byte > 0x7E || delimiters.contains(c))
            name += "#" + ByteToHex(byte);
        else
            name += c;
    }
    return name;
}

void TPDFEdit::SetMaxLength(int value)
{
    if (value < 0)
        throw TPDFException(QStringLiteral("Max length cannot be negative"));
    FMaxLength = value;
}

void TPDFEdit::Save()
{
    TPDFDocument& doc = Document();
    const int flags = CommonFieldFlags() | (FMultiline ? MultilineFlag : 0) | (FIsPassword ? PasswordFlag : 0);
    const QString shown = FIsPassword ? QString(FText.size(), u'*') : FText;
    const QByteArray appearance = DefaultAppearance(shown);
    const auto lines = [&] {
        QList<QByteArray> kind{"/FT /Tx", "/Ff " + QByteArray::number(flags), "/V " + doc.TextString(FText),
                               "/DA " + doc.LiteralBytes(appearance),
                               "/Q " + QByteArray::number(static_cast<int>(FJustification))};
        if (FMaxLength > 0)
            kind << "/MaxLen " + QByteArray::number(FMaxLength);
        return kind;
    };
    SaveWidget(lines, {{{}, TextBoxContent(shown, FJustification, FMultiline)}});
}

void TPDFCheckBox::Save()
{
    TPDFDocument& doc = Document();
    const QByteArray dingbats = doc.AcroForm().FontResource(ZapfDingbatsID);
    const QByteArray state = FChecked ? "/Yes" : "/Off";
    const QByteArray appearance = "/" + dingbats + " 0 Tf " + RGBOperands(Font().Color()) + " rg";
    const auto lines = [&] {
        return QList<QByteArray>{"/FT /Btn", "/Ff " + QByteArray::number(CommonFieldFlags()), "/V " + state,
                                 "/AS " + state, "/DA " + doc.LiteralBytes(appearance)};
    };
    const double size = std::min(WidthPoints(), HeightPoints()) * 0.8;
    const QByteArray mark = "BT\r\n/" + dingbats + " " + Number(size) + " Tf " + RGBOperands(Font().Color()) +
                            " rg\r\n" + Number((WidthPoints() - CheckMarkWidth() * size) / 2) + " " +
                            Number((HeightPoints() - 0.7 * size) / 2) + " Td\r\n(" + CheckMark + ") Tj\r\nET\r\n";
    SaveWidget(lines, {{"Yes", BackgroundAndBorder() + mark}, {"Off", BackgroundAndBorder()}});
}

void TPDFButton::Save()
{
    TPDFDocument& doc = Document();
    const QByteArray appearance = DefaultAppearance(FCaption);
    const auto lines = [&] {
        return QList<QByteArray>{"/FT /Btn", "/Ff " + QByteArray::number(CommonFieldFlags() | PushButtonFlag),
                                 "/DA " + doc.LiteralBytes(appearance)};
    };
    const double size = Font().Size();
    const QByteArray caption =
        TextLine(FCaption, (WidthPoints() - FCaption.size() * size / 2) / 2, (HeightPoints() - size * 0.7) / 2);
    SaveWidget(lines, {{{}, BackgroundAndBorder() + caption}});
}

void TPDFComboBox::Save()
{
    TPDFDocument& doc = Document();
    const int flags = CommonFieldFlags() | ComboFlag | (FEditEnabled ? EditFlag : 0);
    const QByteArray appearance = DefaultAppearance(FText + FItems.join(QString()));
    const auto lines = [&] {
        QByteArray options;
        for (const QString& item : FItems)
            options += doc.TextString(item) + " ";
        return QList<QByteArray>{"/FT /Ch", "/Ff " + QByteArray::number(flags), "/Opt [" + options + "]",
                                 "/V " + doc.TextString(FText), "/DA " + doc.LiteralBytes(appearance)};
    };
    SaveWidget(lines, {{{}, TextBoxContent(FText, TControlJustify::cjLeft, false)}});
}

// Radio groups

const QString& TPDFRadioButton::CheckedExportValue(const QString& exportValue)
{
    if (exportValue.isEmpty())
        throw TPDFException(QStringLiteral("Radio button needs an export value"));
    return exportValue;
}

TPDFRadioButton::TPDFRadioButton(TPDFPage& owner, TPDFRadioGroup& group, const QString& exportValue)
    : TPDFControl(owner, CheckedExportValue(exportValue), false), FGroup(group)
{
    FGroup.FButtons.push_back(this);
}

TPDFRadioButton::~TPDFRadioButton()
{
    std::erase(FGroup.FButtons, this);
}

void TPDFRadioButton::Save()
{
    const QByteArray exportName = PDFName(ExportValue().toUtf8());
    const auto lines = [&] {
        return QList<QByteArray>{"/Parent " + Ref(FGroup.GroupID()), "/AS " + (FChecked ? exportName : "/Off")};
    };
    const double cx = WidthPoints() / 2.0;
    const double cy = HeightPoints() / 2.0;
    const double r = std::min(WidthPoints(), HeightPoints()) / 2.0 - 0.5;
    const QByteArray ring = RGBOperands(Color()) + " rg\r\n" + RGBOperands(BorderColor()) + " RG\r\n1 w\r\n" +
                            Circle(cx, cy, r, "B");
    const QByteArray dot = RGBOperands(Font().Color()) + " rg\r\n" + Circle(cx, cy, r / 2, "f");
    SaveWidget(lines, {{exportName.mid(1), ring + dot}, {"Off", ring}}, false);
}

TPDFRadioGroup::TPDFRadioGroup(TPDFDocument& owner, const QString& name)
    : FOwner(owner), FName(name), FGroupID(owner.GetNextID())
{
}

TPDFRadioButton& TPDFRadioGroup::Add(TPDFPage& page, const QString& exportValue, const TRect& box)
{
    auto button = std::make_unique<TPDFRadioButton>(page, *this, exportValue);
    button->SetBox(box);
    return page.AddAnnotation(std::move(button));
}

void TPDFRadioGroup::Save()
{
    FOwner.AcroForm().AddRadioGroup(*this);
    FOwner.StartObj(FGroupID);
    FOwner.WriteLine("/FT /Btn");
    FOwner.WriteLine("/T " + FOwner.TextString(FName));
    const auto checked = std::find_if(FButtons.begin(), FButtons.end(), [](const auto* b) { return b->Checked(); });
    if (checked != FButtons.end()) {
        const QByteArray value = PDFName((*checked)->ExportValue().toUtf8());
        FOwner.WriteLine("/V " + value);
        FOwner.WriteLine("/DV " + value);
    }
    QByteArray kids;
    for (const TPDFRadioButton* button : FButtons)
        kids += Ref(button->AnnotID()) + " ";
    FOwner.WriteText("/Kids [" + kids, false);
    FOwner.WriteLine("]");
    int flags = RadioFlag;
    if (!FButtons.empty())
        flags |= (FButtons.front()->ReadOnly() ? 1 : 0) | (FButtons.front()->Required() ? 2 : 0);
    if (FButtons.size() > 1)
        flags |= NoToggleToOffFlag;
    FOwner.WriteLine("/Ff " + QByteArray::number(flags));
    FOwner.CloseHObj();
    FOwner.CloseObj();
}

}  // namespace pdf
