#include "pdf/PDFPage.h"

#include "pdf/CompressionStream.h"
#include "pdf/EMWParser.h"
#include "pdf/PDFActions.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFFont.h"
#include "pdf/PDFImage.h"
#include "pdf/ValueEncoding.h"

#include "platform/emf/EmfReader.h"
#include "platform/text/NumberText.h"
#include "pdf/PdfFailure.h"
#include "pdf/PageProblem.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <numbers>
#include <utility>

namespace pdf {

namespace {

// Control-point distance of a quarter circle of radius 1.
constexpr double BezierK = 0.5522847498;
// Sweeps closer than this to a quarter turn count as one.
constexpr double SweepTolerance = 1e-9;
constexpr double ArcOffset = 0.0001;

struct TSizePoints {
    int Width;
    int Height;
};

TSizePoints PaperSize(TPDFPageSize size)
{
    switch (size) {
    case TPDFPageSize::psLetter: return {612, 792};
    case TPDFPageSize::psA4: return {595, 842};
    case TPDFPageSize::psA3: return {842, 1190};
    case TPDFPageSize::psLegal: return {612, 1008};
    case TPDFPageSize::psB5: return {516, 728};
    case TPDFPageSize::psC5: return {459, 649};
    case TPDFPageSize::ps8x11: return {595, 792};
    case TPDFPageSize::psB4: return {728, 1031};
    case TPDFPageSize::psA5: return {419, 595};
    case TPDFPageSize::psFolio: return {612, 936};
    case TPDFPageSize::psExecutive: return {522, 756};
    case TPDFPageSize::psEnvB4: return {728, 1031};
    case TPDFPageSize::psEnvB5: return {499, 708};
    case TPDFPageSize::psEnvC6: return {323, 459};
    case TPDFPageSize::psEnvDL: return {312, 623};
    case TPDFPageSize::psEnvMonarch: return {279, 540};
    case TPDFPageSize::psEnv9: return {279, 639};
    case TPDFPageSize::psEnv10: return {297, 684};
    case TPDFPageSize::psEnv11: return {324, 747};
    case TPDFPageSize::psUserDefined: break;
    }
    return {0, 0};
}

int RoundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

TPDFPage::TPDFPage(TPDFDocument& owner, bool isForm)
    : FOwner(owner), FIsForm(isForm), D2P(owner.Resolution() / 72.0)
{
    FPageID = owner.GetNextID();
    SetSize(TPDFPageSize::psA4);
    AppendAction("q");
}

// Geometry

void TPDFPage::CheckResizable() const
{
    if (Factions)
        throw TPDFException(QStringLiteral("Page in progress"));
}

void TPDFPage::ApplyOrientation()
{
    const bool portrait = FOrientation == TPDFPageOrientation::poPagePortrait;
    if ((portrait && FHeight < FWidth) || (!portrait && FWidth < FHeight))
        std::swap(FWidth, FHeight);
}

void TPDFPage::SetOrientation(TPDFPageOrientation value)
{
    CheckResizable();
    FOrientation = value;
    ApplyOrientation();
    FitCanvas();
}

void TPDFPage::SetSize(TPDFPageSize value)
{
    CheckResizable();
    FPageSize = value;
    if (value != TPDFPageSize::psUserDefined) {
        const TSizePoints size = PaperSize(value);
        FWidth = size.Width;
        FHeight = size.Height;
    }
    ApplyOrientation();
    FitCanvas();
}

int TPDFPage::Width() const
{
    return RoundEven(FWidth * D2P);
}

int TPDFPage::Height() const
{
    return RoundEven(FHeight * D2P);
}

// ISO 32000-1, Annex C.2: readers take pages from 3 to 14,400 units on a side.
int TPDFPage::SidePoints(int value) const
{
    const double points = std::nearbyint(value / D2P);
    if (FIsForm)
        return static_cast<int>(std::clamp(points, -double(kMaxPageSide), double(kMaxPageSide)));
    if (points < kMinPageSide || points > kMaxPageSide)
        throw TPDFException(platform::Reason(PdfFailure::PageSize, {QString::number(kMinPageSide), QString::number(kMaxPageSide),
                                                                    QString::number(points, 'f', 0)}));
    return static_cast<int>(points);
}

void TPDFPage::SetWidth(int value)
{
    CheckResizable();
    const int points = SidePoints(value);
    if (points != FWidth) {
        FWidth = points;
        FPageSize = TPDFPageSize::psUserDefined;
        FitCanvas();
    }
}

void TPDFPage::SetHeight(int value)
{
    CheckResizable();
    const int points = SidePoints(value);
    if (points != FHeight) {
        FHeight = points;
        FPageSize = TPDFPageSize::psUserDefined;
        FitCanvas();
    }
}

void TPDFPage::SetWaterMark(int value)
{
    if (value >= 0 && FIsForm)
        throw TPDFException(QStringLiteral("Watermark cannot have watermark"));
    if (value >= 0 && value >= FOwner.WaterMarkCount())
        throw TPDFException(QStringLiteral("WaterMark with such index not created yet for this document"));
    FWaterMark = value < 0 ? -1 : value;
}

void TPDFPage::SetThumbnail(int value)
{
    if (value >= 0 && FIsForm)
        throw TPDFException(QStringLiteral("Watermark cannot have thumbnail"));
    if (value >= 0 && value >= FOwner.Images().Count())
        throw TPDFException(QStringLiteral("Image with such index not created yet for this document"));
    FThumbnail = value < 0 ? -1 : value;
    FThumbnailImage = value < 0 ? nullptr : FOwner.Images().Hold(value);
}

// Conversions and lines

double TPDFPage::ToX(double x)
{
    Factions = true;
    return x / D2P;
}

double TPDFPage::ToY(double y)
{
    Factions = true;
    return FHeight - y / D2P;
}

double TPDFPage::ToLength(double value)
{
    Factions = true;
    return value / D2P;
}

void TPDFPage::Line(std::initializer_list<double> operands, const char* op)
{
    // Content is mostly numbers: the line is formatted in place and copied once.
    constexpr std::size_t kMaxOperands = 6;
    std::array<char, kMaxOperands * (kMaxPDFNumberLength + 1) + 10> buffer;
    if (operands.size() > kMaxOperands || std::strlen(op) > 7)
        throw TPDFException(QStringLiteral("Too many operands for one content line"));
    char* out = buffer.data();
    for (const double operand : operands) {
        out = WritePDFNumber(out, operand);
        *out++ = ' ';
    }
    for (const char* c = op; *c != '\0'; ++c)
        *out++ = *c;
    *out++ = '\r';
    *out++ = '\n';
    FContent.append(buffer.data(), out - buffer.data());
}

void TPDFPage::Point(double x, double y, const char* op)
{
    Line({x, y}, op);
}

void TPDFPage::AppendAction(const QByteArray& action)
{
    FContent.append(action).append("\r\n");
}

QList<QByteArray> TPDFPage::Content() const
{
    QList<QByteArray> lines = FContent.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1);
    return lines;
}

void TPDFPage::Comment(const QString& text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    AppendAction("% " + line.toUtf8());
}

void TPDFPage::BeginText()
{
    if (FTextInited)
        return;
    AppendAction("BT");
    TP = {0, 0};
    FTextInited = true;
}

void TPDFPage::EndText()
{
    if (!FTextInited)
        return;
    AppendAction("ET");
    FTextInited = false;
}

// Graphics state and colour

void TPDFPage::GStateSave()
{
    EndText();
    AppendAction("q");
    FSavedStates.push_back({FCurrentDash, FHorizontalScaling, FCharSpace, FWordSpace, FRender});
    ++FSaveCount;
}

void TPDFPage::GStateRestore()
{
    if (FSaveCount <= 1)
        return;
    EndText();
    AppendAction("Q");
    --FSaveCount;
    if (FSaveCount < FCurrentFontIndex)
        FFontIsChanged = true;
    // "Q" brings back what "q" saved, so the remembered values must follow, or a later setting
    // equal to a value set inside the pair would be left out.
    if (!FSavedStates.empty()) {
        const TRemembered& saved = FSavedStates.back();
        FCurrentDash = saved.Dash;
        FHorizontalScaling = saved.HorizontalScaling;
        FCharSpace = saved.CharSpace;
        FWordSpace = saved.WordSpace;
        FRender = saved.Render;
        FSavedStates.pop_back();
    }
}

void TPDFPage::SetLineWidth(double lw)
{
    EndText();
    Line({ToLength(lw)}, "w");
}

void TPDFPage::SetMiterLimit(double miterLimit)
{
    EndText();
    Line({miterLimit}, "M");
}

void TPDFPage::SetLineCap(TPDFLineCap lineCap)
{
    EndText();
    AppendAction(QByteArray::number(static_cast<int>(lineCap)) + " J");
}

void TPDFPage::SetLineJoin(TPDFLineJoin lineJoin)
{
    EndText();
    AppendAction(QByteArray::number(static_cast<int>(lineJoin)) + " j");
}

void TPDFPage::SetDash(const QByteArray& dashSpec)
{
    EndText();
    if (dashSpec == FCurrentDash)
        return;
    AppendAction(dashSpec + " d");
    FCurrentDash = dashSpec;
}

void TPDFPage::SetFlat(int flatness)
{
    EndText();
    AppendAction(QByteArray::number(flatness) + " i");
}

void TPDFPage::SetGrayFill(double gray) { Line({gray}, "g"); }

void TPDFPage::SetGrayStroke(double gray) { Line({gray}, "G"); }

void TPDFPage::SetGray(double gray)
{
    SetGrayFill(gray);
    SetGrayStroke(gray);
}

void TPDFPage::SetRGBColorFill(double r, double g, double b) { Line({r, g, b}, "rg"); }

void TPDFPage::SetRGBColorStroke(double r, double g, double b) { Line({r, g, b}, "RG"); }

void TPDFPage::SetRGBColor(double r, double g, double b)
{
    SetRGBColorFill(r, g, b);
    SetRGBColorStroke(r, g, b);
}

void TPDFPage::SetCMYKColorFill(double c, double m, double y, double k) { Line({c, m, y, k}, "k"); }

void TPDFPage::SetCMYKColorStroke(double c, double m, double y, double k) { Line({c, m, y, k}, "K"); }

void TPDFPage::SetCMYKColor(double c, double m, double y, double k)
{
    SetCMYKColorFill(c, m, y, k);
    SetCMYKColorStroke(c, m, y, k);
}

// Text state

void TPDFPage::SetTextRenderingMode(int mode)
{
    BeginText();
    AppendAction(QByteArray::number(mode) + " Tr");
    FRender = mode;
}

// Paths

void TPDFPage::MoveTo(double x, double y)
{
    EndText();
    Point(ToX(x), ToY(y), "m");
    MarkPath();
}

void TPDFPage::LineTo(double x, double y)
{
    EndText();
    Point(ToX(x), ToY(y), "l");
    MarkPath();
}

void TPDFPage::Curveto(double x1, double y1, double x2, double y2, double x3, double y3)
{
    EndText();
    Line({ToX(x1), ToY(y1), ToX(x2), ToY(y2), ToX(x3), ToY(y3)}, "c");
    MarkPath();
}

void TPDFPage::Rectangle(double x1, double y1, double x2, double y2)
{
    EndText();
    NormalizeExtCoords(x1, y1, x2, y2);
    Line({ToX(x1), ToY(y2), ToLength(x2 - x1), ToLength(y2 - y1)}, "re");
    MarkPath();
}

void TPDFPage::RectangleAlong(double x1, double y1, double x2, double y2)
{
    EndText();
    const double left = ToX(x1);
    const double top = ToY(y1);
    Line({left, top, ToX(x2) - left, ToY(y2) - top}, "re");
    MarkPath();
}

void TPDFPage::WriteEllipse(double cx, double cy, double a, double b)
{
    const double ka = BezierK * a;
    const double kb = BezierK * b;
    Point(cx + a, cy, "m");
    Line({cx + a, cy + kb, cx + ka, cy + b, cx, cy + b}, "c");
    Line({cx - ka, cy + b, cx - a, cy + kb, cx - a, cy}, "c");
    Line({cx - a, cy - kb, cx - ka, cy - b, cx, cy - b}, "c");
    Line({cx + ka, cy - b, cx + a, cy - kb, cx + a, cy}, "c");
    MarkPath();
}

void TPDFPage::Circle(double x, double y, double r)
{
    EndText();
    WriteEllipse(ToX(x), ToY(y), ToLength(r), ToLength(r));
}

void TPDFPage::Ellipse(double x1, double y1, double x2, double y2)
{
    EndText();
    const double px1 = ToX(x1);
    const double py1 = ToY(y1);
    const double px2 = ToX(x2);
    const double py2 = ToY(y2);
    WriteEllipse((px1 + px2) / 2, (py1 + py2) / 2, (px2 - px1) / 2, (py2 - py1) / 2);
}

TPDFPage::TArcFrame TPDFPage::ArcFrame(double x1, double y1, double x2, double y2)
{
    const double px1 = ToX(x1);
    const double py1 = ToY(y1);
    const double px2 = ToX(x2);
    const double py2 = ToY(y2);
    // The rectangle is a device rectangle whose right and bottom edges lie outside it.
    return {(px1 + px2) / 2, (py1 + py2) / 2, std::max(0.0, (std::abs(px1 - px2) - 1) / 2),
            std::max(0.0, (std::abs(py1 - py2) - 1) / 2)};
}

void TPDFPage::ArcPiece(double cx, double cy, double rx, double ry, double theta, double delta, bool first)
{
    if (delta <= 0) {
        const double x = cx + rx * std::cos(theta);
        const double y = cy - ry * std::sin(theta);
        if (first)
            Point(x, y, "m");
        Point(x, y, "l");
        return;
    }
    const double phi = delta / 2;
    const double beta = theta + phi;
    const double t = 4 * (1 - std::cos(phi)) / 3;
    const double handle = std::sin(phi) - t * std::cos(phi) / std::sin(phi);
    const double unit[4][2] = {{std::cos(phi), std::sin(phi)},
                               {std::cos(phi) + t, handle},
                               {std::cos(phi) + t, -handle},
                               {std::cos(phi), -std::sin(phi)}};
    double mapped[4][2];
    for (int i = 0; i < 4; ++i) {
        const double ux = unit[i][0];
        const double uy = unit[i][1];
        mapped[i][0] = cx + rx * (ux * std::cos(beta) + uy * std::sin(beta)) - ArcOffset;
        mapped[i][1] = cy + ry * (-ux * std::sin(beta) + uy * std::cos(beta)) - ArcOffset;
    }
    if (first)
        Point(mapped[0][0], mapped[0][1], "m");
    Line({mapped[1][0], mapped[1][1], mapped[2][0], mapped[2][1], mapped[3][0], mapped[3][1]}, "c");
}

TDoublePoint TPDFPage::WriteArc(double cx, double cy, double rx, double ry, double theta0, double sweep)
{
    double theta = theta0;
    double remaining = sweep;
    bool first = true;
    while (remaining > std::numbers::pi / 2 + SweepTolerance) {
        ArcPiece(cx, cy, rx, ry, theta, std::numbers::pi / 2, first);
        first = false;
        theta += std::numbers::pi / 2;
        remaining -= std::numbers::pi / 2;
    }
    ArcPiece(cx, cy, rx, ry, theta, remaining, first);
    MarkPath();
    const double startX = cx + rx * std::cos(theta0);
    const double startY = cy - ry * std::sin(theta0);
    return {startX * D2P, (FHeight - startY) * D2P};
}

TDoublePoint TPDFPage::Arc(double x1, double y1, double x2, double y2, double begAngle, double endAngle)
{
    EndText();
    const TArcFrame f = ArcFrame(x1, y1, x2, y2);
    const double theta0 = -endAngle * std::numbers::pi / 180;
    double sweep = (endAngle - begAngle) * std::numbers::pi / 180;
    if (sweep < 0)
        sweep += 2 * std::numbers::pi;
    return WriteArc(f.cx, f.cy, f.rx, f.ry, theta0, sweep);
}

TDoublePoint TPDFPage::Arc(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    EndText();
    const TArcFrame f = ArcFrame(x1, y1, x2, y2);
    const auto parameter = [&](double x, double y) { return std::atan2(f.rx * (f.cy - y), f.ry * (x - f.cx)); };
    const double theta0 = parameter(ToX(x4), ToY(y4));
    double sweep = parameter(ToX(x3), ToY(y3)) - theta0;
    if (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    return WriteArc(f.cx, f.cy, f.rx, f.ry, theta0, sweep);
}

void TPDFPage::Pie(double x1, double y1, double x2, double y2, double begAngle, double endAngle)
{
    const TDoublePoint start = Arc(x1, y1, x2, y2, begAngle, endAngle);
    LineTo((x1 + x2) / 2, (y1 + y2) / 2);
    MoveTo(start.x, start.y);
    LineTo((x1 + x2) / 2, (y1 + y2) / 2);
}

void TPDFPage::Pie(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    const TDoublePoint start = Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    LineTo((x1 + x2) / 2, (y1 + y2) / 2);
    MoveTo(start.x, start.y);
    LineTo((x1 + x2) / 2, (y1 + y2) / 2);
}

void TPDFPage::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    NormalizeCoords(x1, y1, x2, y2);
    const double a = x3 / 2.0;
    const double b = y3 / 2.0;
    const double ka = BezierK * a;
    const double kb = BezierK * b;
    MoveTo(x1 + a, y1);
    LineTo(x2 - a, y1);
    Curveto(x2 - a + ka, y1, x2, y1 + b - kb, x2, y1 + b);
    LineTo(x2, y2 - b);
    Curveto(x2, y2 - b + kb, x2 - a + ka, y2, x2 - a, y2);
    LineTo(x1 + a, y2);
    Curveto(x1 + a - ka, y2, x1, y2 - b + kb, x1, y2 - b);
    LineTo(x1, y1 + b);
    Curveto(x1, y1 + b - kb, x1 + a - ka, y1, x1 + a, y1);
    ClosePath();
}

void TPDFPage::RectRotated(double x, double y, double w, double h, double angle)
{
    EndText();
    const TDoublePoint p0 = {ToX(x), ToY(y)};
    const double pw = ToLength(w);
    const double ph = -ToLength(h);
    const auto corner = [&](double u, double v) {
        const TDoublePoint r = RotatePoint(angle, u, v);
        return TDoublePoint{p0.x + r.x, p0.y + r.y};
    };
    Point(p0.x, p0.y, "m");
    for (const TDoublePoint p : {corner(pw, 0), corner(pw, ph), corner(0, ph), p0})
        Point(p.x, p.y, "l");
    MarkPath();
}

void TPDFPage::ClosePath()
{
    EndText();
    AppendAction("h");
}

void TPDFPage::NewPath()
{
    EndText();
    AppendAction("n");
}

void TPDFPage::Paint(const char* op)
{
    EndText();
    AppendAction(op);
    FPathInited = false;
}

void TPDFPage::Stroke() { Paint("S"); }

void TPDFPage::Fill() { Paint("f"); }

void TPDFPage::EoFill() { Paint("f*"); }

void TPDFPage::FillAndStroke() { Paint("B"); }

void TPDFPage::EoFillAndStroke() { Paint("B*"); }

void TPDFPage::Clip()
{
    EndText();
    if (FPathInited)
        AppendAction("W");
}

void TPDFPage::EoClip()
{
    EndText();
    if (FPathInited)
        AppendAction("W*");
}

// Transformations

void TPDFPage::Scale(double sx, double sy)
{
    EndText();
    Line({sx, 0, 0, sy, 0, 0}, "cm");
}

void TPDFPage::Rotate(double angle)
{
    EndText();
    const double a = angle * std::numbers::pi / 180;
    Line({std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0}, "cm");
}

void TPDFPage::Translate(double xt, double yt)
{
    EndText();
    Line({1, 0, 0, 1, ToX(xt), ToY(yt)}, "cm");
}

// Images

void TPDFPage::ShowImage(int imageIndex, double x, double y, double w, double h, double angle)
{
    if (w == 0 || h == 0)
        return;
    if (imageIndex < 0 || imageIndex >= FOwner.Images().Count())
        throw TPDFException(QStringLiteral("Out of range"));
    const std::shared_ptr<TPDFImage> held = FOwner.Images().Hold(imageIndex);
    TPDFImage& image = *held;
    (image.IsIndexed() ? FIndexedUsed : image.IsGray() ? FGrayUsed : FColorUsed) = true;
    const double pw = ToLength(w);
    const double ph = ToLength(h);
    const double px = ToX(x);
    const double py = ToY(y) - ph;
    GStateSave();
    Line({1, 0, 0, 1, px, py}, "cm");
    if (std::abs(angle) > 0.001)
        Rotate(angle);
    Line({pw, 0, 0, ph, 0, 0}, "cm");
    AppendAction("/" + image.ImageName() + " Do");
    GStateRestore();
    if (std::find(FLinkedImages.begin(), FLinkedImages.end(), held) == FLinkedImages.end())
        FLinkedImages.push_back(held);
}

// Annotations

TPDFTextAnnotation& TPDFPage::SetAnnotation(const TRect& rect, const QString& title, const QString& text, TColor color,
                                            const TAnnotationFlags& flags, bool opened, std::uint8_t charset)
{
    if (FIsForm)
        throw TPDFException(QStringLiteral("Cannot create annotation to watermark"));
    auto annotation = std::make_unique<TPDFTextAnnotation>(*this);
    annotation->SetCaption(title);
    annotation->SetText(text);
    annotation->SetBorderColor(color);
    annotation->SetBox(rect);
    annotation->SetFlags(flags);
    annotation->SetCharset(charset);
    annotation->SetOpened(opened);
    return AddAnnotation(std::move(annotation));
}

TPDFActionAnnotation& TPDFPage::AddLink(const TRect& rect, TPDFAction& action, const char* refusal)
{
    if (FIsForm)
        throw TPDFException(QString::fromLatin1(refusal));
    auto link = std::make_unique<TPDFActionAnnotation>(*this);
    link->SetBox(rect);
    // ISO 32000-1, 12.5.2 (/Border): zero width draws no border around the link.
    link->SetBorderStyle("[0 0 0]");
    link->SetAction(action);
    return AddAnnotation(std::move(link));
}

TPDFActionAnnotation& TPDFPage::SetUrl(const TRect& rect, const QString& url)
{
    if (FIsForm)
        throw TPDFException(QStringLiteral("Cannot create URL to watermark"));
    // Filled before the document takes it, so that a refused URL leaves no action behind.
    auto action = std::make_unique<TPDFURLAction>();
    action->SetURL(url);
    return AddLink(rect, FOwner.AdoptAction(std::move(action)), "Cannot create URL to watermark");
}

TPDFActionAnnotation& TPDFPage::SetLinkToPage(const TRect& rect, int pageIndex, int topOffset)
{
    const char* refusal = "Cannot create \"Link To Page\" to watermark";
    if (FIsForm)
        throw TPDFException(QString::fromLatin1(refusal));
    auto action = std::make_unique<TPDFGoToPageAction>();
    action->SetPageIndex(pageIndex);
    action->SetTopOffset(topOffset);
    action->SetNoChangeZoom(false);
    return AddLink(rect, FOwner.AdoptAction(std::move(action)), refusal);
}

TPDFActionAnnotation& TPDFPage::SetAction(const TRect& rect, TPDFAction& action)
{
    return AddLink(rect, action, "Cannot create URL to watermark");
}

// Metafiles

QStringList TPDFPage::PlayMetaFile(const platform::emf::EmfDocument& metafile, double x, double y, double xScale,
                                   double yScale)
{
    auto form = std::make_unique<TPDFPage>(FOwner, true);
    TEMWParser parser(*form);
    parser.LoadMetaFile(metafile);
    const QSize extent = parser.GetMax();
    if (extent.width() == 0 || extent.height() == 0)
        return {};
    const double widest = std::max(std::abs(extent.width()), std::abs(extent.height())) / D2P;
    if (widest > kMaxPageSide)
        return {platform::Reason(PageProblem::MetafileBounds, {QString::number(widest, 'f', 0), QString::number(kMaxPageSide)})
                    .Text()};
    form->SetWidth(std::abs(extent.width()));
    form->SetHeight(std::abs(extent.height()));
    parser.Execute();
    EndText();
    Factions = true;
    AppendAction("q /IF" + QByteArray::number(FForms.size()) + " Do Q");
    form->FMatrix = {xScale, 0, 0, yScale, x / D2P, (Height() - yScale * form->Height() - y) / D2P};
    FForms.push_back(std::move(form));
    QStringList lines;
    for (const TDrawingProblem& problem : parser.Problems())
        lines << problem.Text();
    return lines;
}

// The canvas

std::unique_ptr<PageCanvas> TPDFPage::NewCanvas() const
{
    const PageCanvasFactory& factory = FOwner.CanvasFactory();
    const TReferenceDevice& device = FOwner.UsedDC();
    std::unique_ptr<PageCanvas> canvas;
    if (factory)
        canvas = factory(QSize(platform::MulDiv(FWidth, device.PixelsPerInchX, 72),
                               platform::MulDiv(FHeight, device.PixelsPerInchY, 72)),
                         device);
    if (!canvas)
        throw TPDFException(QStringLiteral("This document has no canvases"));
    return canvas;
}

void TPDFPage::CreateCanvas()
{
    if (FCanvas)
        throw TPDFException(QStringLiteral("Canvas for this page already created"));
    FCanvas = NewCanvas();
    FAskCanvas = false;
}

// Nothing can have been drawn on a canvas that was not handed out, so it is made anew.
void TPDFPage::FitCanvas()
{
    if (FCanvas && !FAskCanvas)
        FCanvas = NewCanvas();
}

PageCanvas* TPDFPage::Canvas()
{
    if (FCanvas)
        FAskCanvas = true;
    return FCanvas.get();
}

void TPDFPage::DeleteCanvas()
{
    FCanvas.reset();
    FAskCanvas = false;
}

TPDFPage::TContentState TPDFPage::ContentState() const
{
    return {FCurrentDash,    FHorizontalScaling, FCharSpace, FWordSpace,   FRender,
            FCurrentFont,    FUnicodeUse,        FFontIsChanged, FCurrentFontIndex, FCurrentFontName,
            FCurrentFontStyle, FCurrentFontSize, FCharset,   FBaseLine,    FCharSpacing,
            FWordSpacing};
}

void TPDFPage::SetContentState(const TContentState& state)
{
    FCurrentDash = state.Dash;
    FHorizontalScaling = state.HorizontalScaling;
    FCharSpace = state.CharSpace;
    FWordSpace = state.WordSpace;
    FRender = state.Render;
    FCurrentFont = state.Font;
    FUnicodeUse = state.UnicodeUse;
    FFontIsChanged = state.FontIsChanged;
    FCurrentFontIndex = state.FontIndex;
    FCurrentFontName = state.FontName;
    FCurrentFontStyle = state.FontStyle;
    FCurrentFontSize = state.FontSize;
    FCharset = state.Charset;
    FBaseLine = state.BaseLine;
    FCharSpacing = state.CharSpacing;
    FWordSpacing = state.WordSpacing;
}

// The translation is written between a "q" and a "Q" of its own, and the page's memory of the
// content is put back afterwards: the drawing around it, before or after, sees the state it saw.
std::vector<TDrawingProblem> TPDFPage::CloseCanvas()
{
    if (!FCanvas)
        return {};
    const std::unique_ptr<PageCanvas> canvas = std::move(FCanvas);
    FAskCanvas = false;
    const platform::emf::EmfDocument metafile = platform::emf::ReadEmf(canvas->Finish());
    TEMWParser parser(*this);
    parser.LoadMetaFile(metafile);
    const QSize extent = parser.GetMax();
    if (extent.width() < 1 || extent.height() < 1)
        return {};
    EndText();
    const TContentState around = ContentState();
    const int depth = FSaveCount;
    const std::size_t saved = FSavedStates.size();
    QByteArray earlier = std::exchange(FContent, {});
    // Drawn first, the translation starts from the state every content stream starts with.
    if (FCanvasOver)
        SetContentState({});
    try {
        GStateSave();
        parser.Execute();
        while (FSaveCount > depth)
            GStateRestore();
    } catch (...) {
        FContent = std::move(earlier);
        FTextInited = false;
        FSaveCount = depth;
        FSavedStates.resize(saved);
        SetContentState(around);
        throw;
    }
    SetContentState(around);
    if (FCanvasOver)
        FContent += earlier;
    else
        FContent = earlier + FContent;
    return parser.Problems();
}

// Saving

void TPDFPage::PrepareIDs()
{
    for (TPDFFont* font : FLinkedFont)
        if (font->FontUsed() && font->FontID <= 0)
            font->FontID = FOwner.GetNextID();
    for (const auto& image : FLinkedImages)
        image->Save(FOwner);
    if (FThumbnailImage)
        FThumbnailImage->Save(FOwner);
}

void TPDFPage::WriteResources()
{
    FOwner.StartObj(ResourceID);
    QByteArray procSet = " /ProcSet [/PDF ";
    if (FTextUsed)
        procSet += "/Text ";
    if (FGrayUsed)
        procSet += "/ImageB ";
    if (FColorUsed)
        procSet += "/ImageC ";
    if (FIndexedUsed)
        procSet += "/ImageI ";
    FOwner.WriteLine(procSet + "]");
    if (!FLinkedFont.empty()) {
        FOwner.WriteLine("/Font <<");
        for (const TPDFFont* font : FLinkedFont)
            if (font->FontUsed())
                FOwner.WriteLine("/" + font->AliasName() + " " + Ref(font->FontID));
        FOwner.WriteLine(">>");
    }
    if (!FLinkedImages.empty() || FWaterMark >= 0 || !FForms.empty()) {
        FOwner.WriteLine(" /XObject <<");
        for (const auto& image : FLinkedImages)
            FOwner.WriteLine("/" + image->ImageName() + " " + Ref(image->PictureID()));
        for (std::size_t i = 0; i < FForms.size(); ++i)
            FOwner.WriteLine("/IF" + QByteArray::number(i) + " " + Ref(FForms[i]->PageID()));
        if (FWaterMark >= 0)
            FOwner.WriteLine("/Form" + QByteArray::number(FWaterMark) + " " +
                             Ref(FOwner.WaterMarks(FWaterMark).PageID()));
        FOwner.WriteLine(">>");
    }
    FOwner.CloseHObj();
    FOwner.CloseObj();
}

void TPDFPage::WriteStreamPart()
{
    const QByteArray& text = FContent;
    if (FOwner.Compression() == TCompressionType::ctFlate) {
        const QByteArray compressed = CompressBytes(text, TCompressionLevel::clDefault, TDeflateData::PageContent);
        FOwner.WriteLine("/Length " + QByteArray::number(compressed.size()));
        FOwner.WriteLine("/Filter /FlateDecode");
        FOwner.CloseHObj();
        FOwner.StartStream();
        FOwner.WriteText(compressed, true);
    } else {
        FOwner.WriteLine("/Length " + QByteArray::number(text.size()));
        FOwner.CloseHObj();
        FOwner.StartStream();
        FOwner.WriteText(text, true);
    }
    FOwner.CloseStream();
    // The document keeps its pages until it ends; a written page gives its content's memory back
    // (clear() would keep the buffer's capacity), so that a long one-pass run stays flat.
    FContent = QByteArray();
}

void TPDFPage::Save()
{
    for (const std::unique_ptr<TPDFPage>& form : FForms)
        form->Save();
    while (FSaveCount > 1)
        GStateRestore();
    PrepareIDs();
    ResourceID = FOwner.GetNextID();
    if (!FIsForm)
        ContentID = FOwner.GetNextID();
    EndText();
    AppendAction("Q");
    for (const auto& annotation : FAnnot)
        annotation->Save();
    WriteResources();
    if (FIsForm) {
        FOwner.StartObj(FPageID);
        FOwner.WriteLine("/Type /XObject");
        FOwner.WriteLine("/Subtype /Form");
        FOwner.WriteLine("/Resources " + Ref(ResourceID));
        FOwner.WriteLine("/Matrix [" + FormatPDFNumber(FMatrix.a) + " " + FormatPDFNumber(FMatrix.b) + " " +
                         FormatPDFNumber(FMatrix.c) + " " + FormatPDFNumber(FMatrix.d) + " " +
                         FormatPDFNumber(FMatrix.x) + " " + FormatPDFNumber(FMatrix.y) + " ]");
        FOwner.WriteLine("/BBox [0 0 " + QByteArray::number(FWidth) + " " + QByteArray::number(FHeight) + "]");
        WriteStreamPart();
        FOwner.CloseObj();
        return;
    }
    if (FWaterMark >= 0)
        FContent.prepend("q /Form" + QByteArray::number(FWaterMark) + " Do   Q\r\n");
    FOwner.StartObj(ContentID);
    WriteStreamPart();
    FOwner.CloseObj();
    FOwner.StartObj(FPageID);
    FOwner.WriteLine("/Type /Page");
    FOwner.WriteLine("/Parent " + Ref(FOwner.PagesID()));
    FOwner.WriteLine("/Resources " + Ref(ResourceID));
    FOwner.WriteLine("/Contents [" + Ref(ContentID) + "]");
    if (FThumbnailImage)
        FOwner.WriteLine("/Thumb " + Ref(FThumbnailImage->PictureID()));
    FOwner.WriteLine("/MediaBox [0 0 " + QByteArray::number(FWidth) + " " + QByteArray::number(FHeight) + "]");
    switch (FRotate) {
    case TPDFPageRotate::pr90: FOwner.WriteLine("/Rotate 90"); break;
    case TPDFPageRotate::pr180: FOwner.WriteLine("/Rotate 180"); break;
    case TPDFPageRotate::pr270: FOwner.WriteLine("/Rotate 270"); break;
    case TPDFPageRotate::pr0: break;
    }
    if (!FAnnot.empty()) {
        FOwner.WriteLine("/Annots [");
        for (const auto& annotation : FAnnot)
            FOwner.WriteLine(Ref(annotation->AnnotID()));
        FOwner.WriteLine("]");
    }
    FOwner.CloseHObj();
    FOwner.CloseObj();
}

}  // namespace pdf
