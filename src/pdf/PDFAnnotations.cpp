#include "pdf/PDFAnnotations.h"

#include "pdf/PDFActions.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/ValueEncoding.h"
#include "pdf/PdfFailure.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pdf {

namespace {

// A value back in page units, held to what an int can hold.
int SaturatedRound(double value)
{
    return static_cast<int>(std::clamp(std::nearbyint(value), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// A corner in points, refused when the document could not hold it as a number.
int CornerPoints(double points)
{
    const double rounded = std::nearbyint(points);
    if (!(std::abs(rounded) <= kMaxPDFNumber))
        throw TPDFException(platform::Reason(PdfFailure::AnnotationOutside,
                                             {QString::number(kMaxPDFNumber, 'f', 0), QString::number(points, 'f', 0)}));
    return static_cast<int>(rounded);
}

QByteArray IconName(TTextAnnotationIcon icon)
{
    switch (icon) {
    case TTextAnnotationIcon::taiKey: return "/Name /Key";
    case TTextAnnotationIcon::taiNote: return "/Name /Note";
    case TTextAnnotationIcon::taiHelp: return "/Name /Help";
    case TTextAnnotationIcon::taiNewParagraph: return "/Name /NewParagraph";
    case TTextAnnotationIcon::taiParagraph: return "/Name /Paragraph";
    case TTextAnnotationIcon::taiInsert: return "/Name /Insert";
    case TTextAnnotationIcon::taiComment: break;
    }
    return "/Name /Comment";
}

}  // namespace

QByteArray RGBOperands(TColor color)
{
    return FormatPDFNumber(RedOf(color) / 255.0) + " " + FormatPDFNumber(GreenOf(color) / 255.0) + " " +
           FormatPDFNumber(BlueOf(color) / 255.0);
}

int AnnotationFlagsValue(const TAnnotationFlags& flags)
{
    int value = 0;
    for (const TAnnotationFlag flag : flags)
        value |= 1 << static_cast<int>(flag);
    return value;
}

TPDFCustomAnnotation::TPDFCustomAnnotation(TPDFPage& owner) : FOwner(owner), FAnnotID(owner.Owner().GetNextID()) {}

TPDFDocument& TPDFCustomAnnotation::Document() const
{
    return FOwner.Owner();
}

TRect TPDFCustomAnnotation::Box() const
{
    const double f = FOwner.ResolutionFactor();
    const int height = FOwner.HeightPoints();
    return {SaturatedRound(FLeft * f), SaturatedRound((height - double(FTop)) * f), SaturatedRound(FRight * f),
            SaturatedRound((height - double(FBottom)) * f)};
}

void TPDFCustomAnnotation::SetBox(const TRect& value)
{
    TRect box = value;
    NormalizeRect(box);
    const double f = FOwner.ResolutionFactor();
    const int height = FOwner.HeightPoints();
    const int left = CornerPoints(box.Left / f);
    const int right = CornerPoints(box.Right / f);
    const int top = CornerPoints(height - box.Top / f);
    const int bottom = CornerPoints(height - box.Bottom / f);
    FLeft = left;
    FRight = right;
    FTop = top;
    FBottom = bottom;
}

void TPDFCustomAnnotation::SetBorderStyle(const QByteArray& value)
{
    // ISO 32000-1, 12.5.2, Table 164 (/Border): three numbers, optionally a dash array.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\[\s*(\d+(\.\d+)?\s+){2}\d+(\.\d+)?\s*(\[\s*(\d+(\.\d+)?\s*)*\]\s*)?\]$)"));
    if (!pattern.match(QString::fromLatin1(value)).hasMatch())
        throw TPDFException(QStringLiteral("Border style must be [horizontal-radius vertical-radius width] with an "
                                           "optional dash array"));
    FBorderStyle = value;
}

void TPDFCustomAnnotation::WriteRect()
{
    Document().WriteLine("/Rect [" + QByteArray::number(FLeft) + " " + QByteArray::number(FBottom) + " " +
                         QByteArray::number(FRight) + " " + QByteArray::number(FTop) + "]");
}

void TPDFCustomAnnotation::StartAnnotation(const QByteArray& subtype)
{
    TPDFDocument& doc = Document();
    doc.StartObj(FAnnotID);
    doc.WriteLine("/Type /Annot");
    doc.WriteLine("/Subtype " + subtype);
    doc.WriteLine("/Border " + FBorderStyle);
    doc.WriteLine("/F " + QByteArray::number(AnnotationFlagsValue(FFlags)));
    doc.WriteLine("/C [" + RGBOperands(FBorderColor) + " ]");
    WriteRect();
}

void TPDFTextAnnotation::Save()
{
    TPDFDocument& doc = Document();
    StartAnnotation("/Text");
    const auto text = [&](const QString& value) {
        return FCharset == 0 ? doc.TextString(value) : doc.UnicodeString(value);
    };
    doc.WriteLine("/T " + text(FCaption));
    doc.WriteLine("/Contents " + text(FText));
    doc.WriteLine(IconName(FTextAnnotationIcon));
    doc.WriteLine(FOpened ? "/Open true" : "/Open false");
    doc.CloseHObj();
    doc.CloseObj();
}

void TPDFActionAnnotation::SetAction(TPDFAction& value)
{
    Document().AppendAction(value);
    FAction = &value;
}

void TPDFActionAnnotation::Save()
{
    TPDFDocument& doc = Document();
    StartAnnotation("/Link");
    if (FAction != nullptr)
        doc.WriteLine("/A " + Ref(FAction->ActionID()));
    doc.CloseHObj();
    doc.CloseObj();
}

}  // namespace pdf
