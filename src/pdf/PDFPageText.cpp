// The text operations of a page: font selection, text matrix, single-byte, UTF-16 and glyph text
// with and without advances, decorations and widths.
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFFont.h"
#include "pdf/PDFPage.h"
#include "pdf/ValueEncoding.h"
#include "pdf/WinAnsi.h"

#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"

#include <cmath>
#include <numeric>
#include <numbers>

namespace pdf {

namespace {

// A character whose advance differs from its natural width by more than this (text-space units)
// ends its run.
constexpr double RunTolerance = 0.1;
constexpr char16_t NoBreakSpace = 0x00A0;
// Farthest a character of a run may stand from where its advances put it, in points.
constexpr double RunDrift = 0.01;

// A value as the content will hold it: four decimals.
double Written(double value)
{
    return std::nearbyint(value * 10000) / 10000;
}

// A run of characters drawn with one character spacing. Its characters' natural widths match
// their advances, and the spacing (the first character's difference) keeps every one of them
// within RunDrift of where the advances put it. The character that breaks either rule ends the
// run: it is drawn in it, and the next run starts where its advance ends.
class TAdvanceRun {
public:
    // scaling: the horizontal scaling factor, which the character spacing is multiplied by.
    TAdvanceRun(double driftLimit, double scaling) : FDriftLimit(driftLimit), FScaling(scaling) {}

    bool Add(double width, double advance)
    {
        AdvanceSum += advance;
        if (std::abs(width - advance) > RunTolerance)
            return false;
        if (Count == 0)
            Operand = Written((advance - width) / FScaling);
        const double drift = FDrift + width + Operand * FScaling - advance;
        if (std::abs(drift) > FDriftLimit)
            return false;
        FDrift = drift;
        ++Count;
        return true;
    }

    int Count = 0;
    // The character spacing operand, as written.
    double Operand = 0;
    double AdvanceSum = 0;

private:
    double FDriftLimit;
    double FScaling;
    double FDrift = 0;
};

// Where each run of a line starts: the exact sum of the advances so far, and the sum of the
// positioning operands written, so that their rounding never adds up.
struct TLinePosition {
    double Exact = 0;
    double Written = 0;

    double Next(double advanceSum)
    {
        Exact += advanceSum;
        const double operand = pdf::Written(Exact - Written);
        Written += operand;
        return operand;
    }
};

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// One character of UTF-16 text: a code point with the code units it took.
struct TCharacter {
    char32_t Code;
    qsizetype Units;
};

TCharacter CharacterAt(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

bool IsSingleByte(char32_t code)
{
    return code <= 0xFFFF && IsWinAnsiChar(static_cast<std::uint16_t>(code));
}

// The width of count characters from start by the advances given for them.
std::function<double(qsizetype, qsizetype)> AdvancesWidth(std::span<const float> dx)
{
    return [dx](qsizetype start, qsizetype count) {
        return std::accumulate(dx.begin() + start, dx.begin() + start + count, 0.0);
    };
}

}  // namespace

// Text state

void TPDFPage::SetActiveFont(const QString& fontName, TFontStyles fontStyle, double fontSize, std::uint8_t fontCharset)
{
    if (fontName != FCurrentFontName || fontStyle != FCurrentFontStyle || fontSize != FCurrentFontSize) {
        FCurrentFontName = fontName;
        FCurrentFontStyle = fontStyle;
        FCurrentFontSize = fontSize;
        FFontIsChanged = true;
        FUnicodeUse = false;
    }
    FCharset = fontCharset == 1 ? DefaultCharsetValue : fontCharset;
}

void TPDFPage::WriteTextState(double& current, double value, const char* op)
{
    value = Written(value);
    if (value == current)
        return;
    BeginText();
    Line({value}, op);
    current = value;
}

void TPDFPage::WriteCharSpace(double value)
{
    WriteTextState(FCharSpace, value, "Tc");
}

void TPDFPage::WriteWordSpace(double value)
{
    WriteTextState(FWordSpace, value, "Tw");
}

void TPDFPage::SetHorizontalScaling(double scale)
{
    WriteTextState(FHorizontalScaling, scale, "Tz");
}

// The font size lives in the text matrix, so text space is one font size wide: spacing in
// points is written divided by the size to land on the page at the size asked for.
void TPDFPage::ApplyRequestedSpacing()
{
    WriteCharSpace(FCharSpacing / FCurrentFontSize);
    WriteWordSpace(FWordSpacing / FCurrentFontSize);
}

void TPDFPage::SetCharacterSpacing(double spacing)
{
    FCharSpacing = ToLength(spacing);
    WriteCharSpace(FCharSpacing / FCurrentFontSize);
}

void TPDFPage::SetWordSpacing(double spacing)
{
    FWordSpacing = ToLength(spacing);
    WriteWordSpace(FWordSpacing / FCurrentFontSize);
}

// Font selection and placing

TPDFFont& TPDFPage::SingleByteFont()
{
    if (FCurrentFont != nullptr && !FFontIsChanged && !FUnicodeUse)
        return *FCurrentFont;
    return FOwner.Fonts().GetFontByInfo(FCurrentFontName, FCurrentFontStyle, false);
}

void TPDFPage::SelectFont(bool unicode)
{
    if (!FFontIsChanged && FCurrentFont != nullptr && FUnicodeUse == unicode)
        return;
    BeginText();
    FTextUsed = true;
    TPDFFont& font = FOwner.Fonts().GetFontByInfo(FCurrentFontName, FCurrentFontStyle, unicode);
    if (std::find(FLinkedFont.begin(), FLinkedFont.end(), &font) == FLinkedFont.end())
        FLinkedFont.push_back(&font);
    AppendAction("/" + font.AliasName() + " 1 Tf");
    font.SetFontUsed();
    FCurrentFont = &font;
    FFontIsChanged = false;
    FUnicodeUse = unicode;
    FCurrentFontIndex = FSaveCount;
}

void TPDFPage::SetTextMatrix(double x, double y, double angle)
{
    BeginText();
    const double s = FCurrentFontSize;
    const double a = Radians(angle);
    Line({s * std::cos(a), s * std::sin(a), -s * std::sin(a), s * std::cos(a), x, y}, "Tm");
    TP = {x, y};
    FRealAngle = angle;
}

double TPDFPage::BaselineOffset()
{
    if (FBaseLine)
        return 0;
    return SingleByteFont().GetAbscent() * FCurrentFontSize / 1000;
}

void TPDFPage::PlaceText(double x, double y, double orientation)
{
    const double x0 = ToX(x);
    const double y0 = ToY(y);
    const double d = BaselineOffset();
    if (orientation == 0) {
        SetTextMatrix(x0, y0 - d, 0);
        return;
    }
    const double a = Radians(orientation);
    SetTextMatrix(x0 + d * std::sin(a), y0 - d * std::cos(a), orientation);
}

QString TPDFPage::DecodeCharset(const QByteArray& bytes) const
{
    try {
        const QString text = platform::DecodeText(bytes, CharsetToCodePage(FCharset));
        if (!text.isEmpty() || bytes.isEmpty())
            return text;
    } catch (const platform::EConvertError&) {
    }
    throw TPDFException(QStringLiteral("Cannot convert text to unicode"));
}

std::vector<double> TPDFPage::TextSpaceAdvances(std::span<const float> dx) const
{
    std::vector<double> advances;
    advances.reserve(dx.size());
    for (const float value : dx)
        advances.push_back(value / D2P / FCurrentFontSize);
    return advances;
}

void TPDFPage::CreateAutoLinks(double x, double y, double orientation, const QString& text,
                               const std::function<double(qsizetype start, qsizetype count)>& width)
{
    if (orientation != 0 || FIsForm || !FOwner.AutoCreateURL())
        return;
    const QString lower = text.toLower();
    for (const QLatin1String prefix : {QLatin1String("http://"), QLatin1String("ftp://"), QLatin1String("mailto:")}) {
        qsizetype from = lower.indexOf(prefix);
        while (from >= 0) {
            if (from > 0 && lower[from - 1] != u' ') {
                from = lower.indexOf(prefix, from + 1);
                continue;
            }
            qsizetype end = lower.indexOf(u' ', from);
            if (end < 0)
                end = lower.size();
            const double left = x + width(0, from);
            const double right = left + width(from, end - from);
            const double bottom = FBaseLine ? y - FCurrentFontSize * D2P : y + BaselineOffset() * D2P;
            SetUrl({static_cast<int>(left), static_cast<int>(y), static_cast<int>(right), static_cast<int>(bottom)},
                   text.mid(from, end - from));
            from = lower.indexOf(prefix, end);
        }
    }
}

double TPDFPage::NaturalWidth(double thousandths) const
{
    const double width = thousandths / 1000;
    return FHorizontalScaling != 100 ? width * FHorizontalScaling / 100 : width;
}

// Output

void TPDFPage::TextOut(double x, double y, double orientation, const QByteArray& text)
{
    if (text.isEmpty())
        return;
    FTextUsed = true;
    QByteArray bytes = text;
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    PlaceText(x, y, orientation);
    WriteAnsiText(bytes);
    CreateAutoLinks(x, y, orientation, QString::fromLatin1(bytes),
                    [&](qsizetype start, qsizetype count) { return GetTextWidth(bytes.mid(start, count)); });
}

void TPDFPage::WriteAnsiText(QByteArray bytes)
{
    if (FCharset != 0) {
        WriteUnicodeText(DecodeCharset(bytes));
        return;
    }
    SelectFont(false);
    if (!FCurrentFont->Standart())
        bytes.replace('\xA0', ' ');
    FCurrentFont->SetCharsUsed(bytes);
    ApplyRequestedSpacing();
    AppendAction("(" + EscapeLiteral(bytes) + ") Tj");
    DrawTextDecoration(AnsiTextWidth(bytes));
}

void TPDFPage::UnicodeTextOut(double x, double y, double orientation, const QString& text)
{
    if (text.isEmpty())
        return;
    PlaceText(x, y, orientation);
    WriteUnicodeText(text);
    CreateAutoLinks(x, y, orientation, text,
                    [&](qsizetype start, qsizetype count) { return GetUnicodeWidth(text.mid(start, count)); });
}

void TPDFPage::WriteUnicodeText(const QString& source)
{
    QString text = source;
    text.replace(NoBreakSpace, u' ');
    FTextUsed = true;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool singleByte = IsSingleByte(CharacterAt(text, i).Code);
        SelectFont(!singleByte);
        ApplyRequestedSpacing();
        QByteArray run;
        while (i < text.size()) {
            const TCharacter c = CharacterAt(text, i);
            if (IsSingleByte(c.Code) != singleByte)
                break;
            if (singleByte)
                run += static_cast<char>(UnicodeToWinAnsi(static_cast<std::uint16_t>(c.Code)));
            else
                run += WordToHex(FCurrentFont->TTFInfo()->GetCharID(c.Code));
            i += c.Units;
        }
        if (singleByte) {
            FCurrentFont->SetCharsUsed(run);
            AppendAction("(" + EscapeLiteral(run) + ") Tj");
        } else {
            AppendAction("<" + run + "> Tj");
        }
    }
    DrawTextDecoration(UnicodeTextWidth(text));
}

void TPDFPage::ExtTextOut(double x, double y, double orientation, const QByteArray& text, std::span<const float> dx)
{
    if (dx.empty()) {
        TextOut(x, y, orientation, text);
        return;
    }
    if (text.isEmpty())
        return;
    if (dx.size() < static_cast<std::size_t>(text.size()))
        throw TPDFException(QStringLiteral("Text advances must have one entry per character"));
    FTextUsed = true;
    SetWordSpacing(0);
    SetCharacterSpacing(0);
    const std::vector<double> advances = TextSpaceAdvances(dx);
    PlaceText(x, y, orientation);
    WriteAnsiTextAdvances(text, advances);
    CreateAutoLinks(x, y, orientation, QString::fromLatin1(text), AdvancesWidth(dx));
}

void TPDFPage::WriteAnsiTextAdvances(QByteArray bytes, const std::vector<double>& advances)
{
    if (FCharset != 0) {
        // A character of a double-byte code page takes the advances of all its bytes.
        const QString text = DecodeCharset(bytes);
        const int codePage = CharsetToCodePage(FCharset);
        std::vector<double> perUnit;
        std::size_t at = 0;
        for (const QChar c : text) {
            const auto length = static_cast<std::size_t>(platform::EncodeText(QString(c), codePage).size());
            double sum = 0;
            for (std::size_t k = 0; k < length && at < advances.size(); ++k)
                sum += advances[at++];
            perUnit.push_back(sum);
        }
        WriteUnicodeTextAdvances(text, perUnit);
        return;
    }
    SelectFont(false);
    if (!FCurrentFont->Standart())
        bytes.replace('\xA0', ' ');
    FCurrentFont->SetCharsUsed(bytes);
    double total = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const double a = advances[static_cast<std::size_t>(i)];
        AppendAction("(" + EscapeLiteral(bytes.mid(i, 1)) + ") Tj " + FormatPDFNumber(a) + " 0 Td");
        total += a;
    }
    DrawTextDecoration(total * FCurrentFontSize);
}

void TPDFPage::ExtUnicodeTextOut(double x, double y, double orientation, const QString& text,
                                 std::span<const float> dx)
{
    if (dx.empty()) {
        UnicodeTextOut(x, y, orientation, text);
        return;
    }
    if (text.isEmpty())
        return;
    if (dx.size() < static_cast<std::size_t>(text.size()))
        throw TPDFException(QStringLiteral("Text advances must have one entry per character"));
    const std::vector<double> advances = TextSpaceAdvances(dx);
    PlaceText(x, y, orientation);
    WriteUnicodeTextAdvances(text, advances);
    CreateAutoLinks(x, y, orientation, text, AdvancesWidth(dx));
}

// Runs of characters of one font variant whose natural widths match their advances share one
// character spacing that spreads the difference; a run ends at a character of the other variant
// or at one whose advance is far from its width, and the next run starts where the advances say.
void TPDFPage::WriteUnicodeTextAdvances(const QString& source, const std::vector<double>& advances)
{
    QString text = source;
    text.replace(NoBreakSpace, u' ');
    FTextUsed = true;
    WriteWordSpace(0);
    FWordSpacing = 0;
    const double scaling = FHorizontalScaling > 0 ? FHorizontalScaling / 100 : 1;
    qsizetype i = 0;
    double total = 0;
    TLinePosition position;
    while (i < text.size()) {
        const bool singleByte = IsSingleByte(CharacterAt(text, i).Code);
        SelectFont(!singleByte);
        QByteArray run;
        TAdvanceRun spacing(RunDrift / FCurrentFontSize, scaling);
        while (i < text.size()) {
            const TCharacter c = CharacterAt(text, i);
            if (IsSingleByte(c.Code) != singleByte)
                break;
            double width = 0;
            if (singleByte) {
                const std::uint8_t byte = UnicodeToWinAnsi(static_cast<std::uint16_t>(c.Code));
                run += static_cast<char>(byte < 32 ? ' ' : byte);
                FCurrentFont->SetCharUsed(byte < 32 ? ' ' : byte);
                width = NaturalWidth(FCurrentFont->GetCharWidth(byte));
            } else {
                run += WordToHex(FCurrentFont->TTFInfo()->GetCharID(c.Code));
                width = NaturalWidth(FCurrentFont->TTFInfo()->GetCharWidth(c.Code));
            }
            double advance = 0;
            for (qsizetype k = 0; k < c.Units; ++k)
                advance += advances[static_cast<std::size_t>(i + k)];
            i += c.Units;
            if (!spacing.Add(width, advance))
                break;
        }
        if (spacing.Count > 0)
            WriteCharSpace(spacing.Operand);
        if (!run.isEmpty())
            AppendAction(singleByte ? "(" + EscapeLiteral(run) + ") Tj" : "<" + run + "> Tj");
        total += spacing.AdvanceSum;
        if (i < text.size())
            AppendAction(FormatPDFNumber(position.Next(spacing.AdvanceSum)) + " 0 Td");
    }
    DrawTextDecoration(total * FCurrentFontSize);
}

void TPDFPage::ExtGlyphTextOut(double x, double y, double orientation, std::span<const std::uint16_t> glyphs,
                               std::span<const float> dx)
{
    if (glyphs.empty())
        return;
    if (!dx.empty() && dx.size() < glyphs.size())
        throw TPDFException(QStringLiteral("Text advances must have one entry per glyph"));
    PlaceText(x, y, orientation);
    SelectFont(true);
    if (FCurrentFont->Standart())
        return;
    TTTFData& data = *FCurrentFont->TTFInfo();
    for (const std::uint16_t glyph : glyphs)
        data.SetGlyphUsed(glyph);
    WriteGlyphs(glyphs, dx.empty() ? std::vector<double>{} : TextSpaceAdvances(dx));
}

void TPDFPage::WriteGlyphs(std::span<const std::uint16_t> glyphs, const std::vector<double>& advances)
{
    TTTFData& data = *FCurrentFont->TTFInfo();
    if (advances.empty()) {
        ApplyRequestedSpacing();
        QByteArray hex;
        double width = 0;
        for (const std::uint16_t glyph : glyphs) {
            hex += WordToHex(glyph);
            width += NaturalWidth(data.GetGlyphWidth(glyph)) * FCurrentFontSize + FCharSpacing;
        }
        AppendAction("<" + hex + "> Tj");
        DrawTextDecoration(width);
        return;
    }
    WriteWordSpace(0);
    FWordSpacing = 0;
    const double scaling = FHorizontalScaling > 0 ? FHorizontalScaling / 100 : 1;
    std::size_t i = 0;
    double total = 0;
    TLinePosition position;
    while (i < glyphs.size()) {
        QByteArray run;
        TAdvanceRun spacing(RunDrift / FCurrentFontSize, scaling);
        while (i < glyphs.size()) {
            const double width = NaturalWidth(data.GetGlyphWidth(glyphs[i]));
            run += WordToHex(glyphs[i]);
            if (!spacing.Add(width, advances[i++]))
                break;
        }
        if (spacing.Count > 0)
            WriteCharSpace(spacing.Operand);
        AppendAction("<" + run + "> Tj");
        total += spacing.AdvanceSum;
        if (i < glyphs.size())
            AppendAction(FormatPDFNumber(position.Next(spacing.AdvanceSum)) + " 0 Td");
    }
    DrawTextDecoration(total * FCurrentFontSize);
}

void TPDFPage::TextBox(TRect rect, const QByteArray& text, THorJust hor, TVertJust vert)
{
    NormalizeRect(rect);
    const double width = GetTextWidth(text);
    double x = rect.Left;
    if (hor == THorJust::hjCenter)
        x = rect.Left + (rect.Right - rect.Left - width) / 2;
    else if (hor == THorJust::hjRight)
        x = rect.Right - width;
    double y = rect.Top;
    if (vert == TVertJust::vjCenter)
        y = rect.Top + (rect.Bottom - rect.Top - FCurrentFontSize) / 2;
    else if (vert == TVertJust::vjDown)
        y = rect.Bottom - FCurrentFontSize;
    TextOut(x, y, 0, text);
}

// Decoration and widths

void TPDFPage::DrawTextDecoration(double width)
{
    const bool underline = FCurrentFontStyle.testFlag(fsUnderline);
    const bool strikeOut = FCurrentFontStyle.testFlag(fsStrikeOut);
    if (!underline && !strikeOut)
        return;
    const double s = FCurrentFontSize;
    const double a = Radians(FRealAngle);
    const TDoublePoint origin = TP;
    EndText();
    const auto bar = [&](double x, double y, double height) {
        if (FRealAngle == 0) {
            Line({x, y, width, height}, "re");
            return;
        }
        const auto corner = [&](double u, double v) {
            const TDoublePoint r = RotatePoint(FRealAngle, u, v);
            return TDoublePoint{x + r.x, y + r.y};
        };
        Point(x, y, "m");
        for (const TDoublePoint p : {corner(width, 0), corner(width, height), corner(0, height), TDoublePoint{x, y}})
            Point(p.x, p.y, "l");
    };
    if (underline) {
        if (FRealAngle == 0)
            bar(origin.x, origin.y - 0.05 * s, -0.05 * s);
        else
            bar(origin.x + 3 * std::sin(a), origin.y - 3 * std::cos(a), -0.05 * s);
    }
    if (strikeOut) {
        if (FRealAngle == 0)
            bar(origin.x, origin.y + s / 4, 0.05 * s);
        else
            bar(origin.x - s / 4 * std::sin(a), origin.y + s / 4 * std::cos(a), 0.05 * s);
    }
    Paint(FRender == 1 ? "S" : FRender == 2 ? "B" : "f");
}

double TPDFPage::AnsiTextWidth(const QByteArray& bytes)
{
    if (FHorizontalScaling <= 0 || bytes.isEmpty())
        return 0;
    if (FCharset != 0)
        return UnicodeTextWidth(DecodeCharset(bytes));
    TPDFFont& font = SingleByteFont();
    double sum = 0;
    int blanks = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        sum += font.GetCharWidth(static_cast<unsigned char>(bytes[i]));
        if (bytes[i] == ' ' && i + 1 < bytes.size())
            ++blanks;
    }
    double width = NaturalWidth(sum) * FCurrentFontSize;
    if (FWordSpacing > 0)
        width += blanks * FWordSpacing;
    if (FCharSpacing > 0) {
        const bool lastEmpty = font.GetCharWidth(static_cast<unsigned char>(bytes.back())) == 0;
        width += static_cast<double>(bytes.size() - (lastEmpty ? 1 : 0)) * FCharSpacing;
    }
    return width;
}

double TPDFPage::UnicodeTextWidth(const QString& text)
{
    if (FHorizontalScaling <= 0 || text.isEmpty())
        return 0;
    double sum = 0;
    int blanks = 0;
    int characters = 0;
    double lastWidth = 0;
    for (qsizetype i = 0; i < text.size();) {
        const TCharacter c = CharacterAt(text, i);
        if (IsSingleByte(c.Code)) {
            lastWidth = SingleByteFont().GetCharWidth(UnicodeToWinAnsi(static_cast<std::uint16_t>(c.Code)));
            if ((c.Code == ' ' || c.Code == NoBreakSpace) && i + c.Units < text.size())
                ++blanks;
        } else {
            const bool current = FCurrentFont != nullptr && FUnicodeUse && !FFontIsChanged;
            TPDFFont& font = current ? *FCurrentFont
                                     : FOwner.Fonts().GetFontByInfo(FCurrentFontName, FCurrentFontStyle, true);
            lastWidth = font.TTFInfo()->GetCharWidth(c.Code);
        }
        sum += lastWidth;
        ++characters;
        i += c.Units;
    }
    double width = NaturalWidth(sum) * FCurrentFontSize;
    if (FWordSpacing > 0)
        width += blanks * FWordSpacing;
    if (FCharSpacing > 0)
        width += (characters - (lastWidth == 0 ? 1 : 0)) * FCharSpacing;
    return width;
}

double TPDFPage::GetTextWidth(const QByteArray& text)
{
    return AnsiTextWidth(text) * D2P;
}

double TPDFPage::GetUnicodeWidth(const QString& text)
{
    return UnicodeTextWidth(text) * D2P;
}

}  // namespace pdf
