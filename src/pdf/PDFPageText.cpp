// The text operations of a page: font selection, text matrix, single-byte, UTF-16 and glyph text
// with and without advances, decorations and widths.
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFFont.h"
#include "pdf/PDFPage.h"
#include "pdf/ValueEncoding.h"
#include "pdf/WinAnsi.h"

#include "platform/fonts/BidiLine.h"
#include "platform/fonts/TextShaper.h"
#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"
#include "pdf/PdfFailure.h"
#include "pdf/PageProblem.h"

#include <cmath>
#include <limits>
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

// Where the runs of a line start, in text space from the text matrix: the positioning operands
// written add up to each exact position, so that their rounding never adds up.
struct TLinePosition {
    double X = 0;
    double Y = 0;

    // The "Td" that moves the start of the line to (x, y).
    QByteArray MoveTo(double x, double y)
    {
        const double dx = pdf::Written(x - X);
        const double dy = pdf::Written(y - Y);
        X += dx;
        Y += dy;
        return FormatPDFNumber(dx) + " " + FormatPDFNumber(dy) + " Td";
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

// A character drawn with the character before it: a combining mark, a joiner, a selector.
bool Attaches(char32_t c)
{
    return QChar::isMark(c) || QChar::script(c) == QChar::Script_Inherited || platform::IsDefaultIgnorable(c);
}

// A bidirectional level that reads right to left.
bool IsRightToLeftLevel(int level)
{
    return level % 2 != 0;
}

// The language whose look a fallback face should have for a character: Han characters are
// written differently in Japanese, Korean and Chinese, which the text's other characters tell.
QString FallbackLanguage(char32_t c, const QString& text)
{
    switch (QChar::script(c)) {
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana: return QStringLiteral("ja");
    case QChar::Script_Hangul: return QStringLiteral("ko");
    case QChar::Script_Thai: return QStringLiteral("th");
    case QChar::Script_Hebrew: return QStringLiteral("he");
    case QChar::Script_Arabic: return QStringLiteral("ar");
    case QChar::Script_Greek: return QStringLiteral("el");
    case QChar::Script_Cyrillic: return QStringLiteral("ru");
    case QChar::Script_Devanagari: return QStringLiteral("hi");
    case QChar::Script_Han:
    case QChar::Script_Common: {
        bool han = QChar::script(c) == QChar::Script_Han;
        for (const char32_t t : text.toUcs4()) {
            const QChar::Script script = QChar::script(t);
            if (script == QChar::Script_Hiragana || script == QChar::Script_Katakana)
                return QStringLiteral("ja");
            if (script == QChar::Script_Hangul)
                return QStringLiteral("ko");
            han = han || script == QChar::Script_Han;
        }
        return han ? QStringLiteral("zh-cn") : QString();
    }
    default: return {};
    }
}

// Text as the Unicode writers draw it: no-break spaces and control characters as blanks.
QString Drawable(const QString& source)
{
    QString text = source;
    for (QChar& c : text)
        if (c.unicode() < 32 || c == QChar(NoBreakSpace))
            c = u' ';
    return text;
}

// The width of count characters from start by the advances given for them.
std::function<double(qsizetype, qsizetype)> AdvancesWidth(std::span<const float> dx)
{
    return [dx](qsizetype start, qsizetype count) {
        return std::accumulate(dx.begin() + start, dx.begin() + start + count, 0.0);
    };
}

// Whether a corner of a link found in text can be counted in whole page units.
bool CountableCorner(double value)
{
    return std::abs(value) < double(std::numeric_limits<int>::max());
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

// A spacing the content cannot hold is refused and the one before stays, so that later text is
// not refused for it.
void TPDFPage::SetCharacterSpacing(double spacing)
{
    const double length = ToLength(spacing);
    WriteCharSpace(length / FCurrentFontSize);
    FCharSpacing = length;
}

void TPDFPage::SetWordSpacing(double spacing)
{
    const double length = ToLength(spacing);
    WriteWordSpace(length / FCurrentFontSize);
    FWordSpacing = length;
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
    UseFont(FOwner.Fonts().GetFontByInfo(FCurrentFontName, FCurrentFontStyle, unicode));
}

void TPDFPage::UseFont(TPDFFont& font)
{
    if (!FFontIsChanged && FCurrentFont == &font)
        return;
    BeginText();
    FTextUsed = true;
    if (std::find(FLinkedFont.begin(), FLinkedFont.end(), &font) == FLinkedFont.end())
        FLinkedFont.push_back(&font);
    AppendAction("/" + font.AliasName() + " 1 Tf");
    font.SetFontUsed();
    FCurrentFont = &font;
    FFontIsChanged = false;
    FUnicodeUse = font.Unicode();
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
    throw TPDFException(platform::Reason(PdfFailure::TextNotDecodable));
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
            // Text that far out lies beyond any page: it gets no link rather than a wrapped box.
            if (CountableCorner(left) && CountableCorner(y) && CountableCorner(right) && CountableCorner(bottom))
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

// Pieces of text by font

bool TPDFPage::SingleByteDraws(const QByteArray& bytes)
{
    const TPDFFont& font = SingleByteFont();
    if (font.Unicode())
        return false;
    return std::all_of(bytes.begin(), bytes.end(),
                       [&](char c) { return font.HasGlyph(WinAnsiToUnicode(static_cast<std::uint8_t>(c))); });
}

QString TPDFPage::WinAnsiText(const QByteArray& bytes)
{
    QString text;
    for (const char c : bytes)
        text += QChar(WinAnsiToUnicode(static_cast<std::uint8_t>(c)));
    return text;
}

platform::BidiLine TPDFPage::TextLine(const QString& text) const
{
    return platform::LayOutBidi(text, FRightToLeft ? std::optional<bool>(true) : std::nullopt);
}

// Each character goes to the first font that draws it: the single-byte font for the Windows-1252
// repertoire (not in right-to-left text, whose blanks and signs belong to its words, nor in a run
// read right to left), the composite font of the face, then the face fontconfig falls back to for
// it. A mark, a joiner or a selector stays with the character before it. A piece keeps to one
// level of the bidirectional algorithm: it reads one way.
std::vector<TPDFPage::TTextPiece> TPDFPage::TextPieces(const QString& text, const platform::BidiLine& line,
                                                        std::vector<char32_t>* missing)
{
    std::vector<TTextPiece> pieces;
    TPDFFont& simple = SingleByteFont();
    const bool rightToLeft = line.rightToLeft;
    TPDFFont* unicode = nullptr;
    const auto unicodeFont = [&]() -> TPDFFont& {
        if (unicode == nullptr)
            unicode = &FOwner.Fonts().GetFontByInfo(FCurrentFontName, FCurrentFontStyle, true);
        return *unicode;
    };
    for (qsizetype i = 0; i < text.size();) {
        const TCharacter c = CharacterAt(text, i);
        const int level = line.levels[static_cast<std::size_t>(i)];
        TPDFFont* previous = pieces.empty() || pieces.back().Level != level ? nullptr : pieces.back().Font;
        const bool neutral = QChar::script(c.Code) == QChar::Script_Common;
        const bool singleByte = !rightToLeft && !IsRightToLeftLevel(level) && !simple.Unicode();
        TPDFFont* font = nullptr;
        if (previous != nullptr && previous->Unicode() && (Attaches(c.Code) || (rightToLeft && neutral)) &&
            (previous->HasGlyph(c.Code) || platform::IsDefaultIgnorable(c.Code)))
            font = previous;
        else if (singleByte && IsSingleByte(c.Code) && simple.HasGlyph(c.Code))
            font = &simple;
        else if (unicodeFont().HasGlyph(c.Code))
            font = &unicodeFont();
        else if (platform::IsDefaultIgnorable(c.Code))
            font = previous != nullptr && previous->Unicode() ? previous : &unicodeFont();
        else
            font = FOwner.Fonts().FallbackFont(FCurrentFontName, FCurrentFontStyle, c.Code, FallbackLanguage(c.Code, text));
        if (font == nullptr) {
            font = &unicodeFont();
            if (missing != nullptr)
                missing->push_back(c.Code);
        }
        if (previous == font)
            pieces.back().End = i + c.Units;
        else
            pieces.push_back({i, i + c.Units, font, false, level, line.visualPlaces[static_cast<std::size_t>(i)]});
        pieces.back().VisualPlace = std::min(pieces.back().VisualPlace, line.visualPlaces[static_cast<std::size_t>(i)]);
        i += c.Units;
    }
    for (TTextPiece& piece : pieces)
        piece.Shaped = piece.Font->Unicode() && (rightToLeft || IsRightToLeftLevel(piece.Level) ||
                                                 platform::NeedsShaping(text.mid(piece.Start, piece.End - piece.Start)));
    return pieces;
}

// The code of a character in its piece: its byte in a single-byte font (a blank for a control
// character), the hexadecimal of its glyph in a composite one, nothing for a character that takes
// no glyph where the face has none.
QByteArray TPDFPage::PieceCode(const TTextPiece& piece, char32_t character)
{
    if (!piece.Font->Unicode()) {
        const std::uint8_t byte = UnicodeToWinAnsi(static_cast<std::uint16_t>(character));
        return QByteArray(1, static_cast<char>(byte < 32 ? ' ' : byte));
    }
    if (platform::IsDefaultIgnorable(character) && !piece.Font->HasGlyph(character))
        return {};
    return WordToHex(piece.Font->TTFInfo()->GetCharID(character));
}

double TPDFPage::PieceThousandths(const TTextPiece& piece, char32_t character) const
{
    if (!piece.Font->Unicode())
        return piece.Font->GetCharWidth(UnicodeToWinAnsi(static_cast<std::uint16_t>(character)));
    if (platform::IsDefaultIgnorable(character) && !piece.Font->HasGlyph(character))
        return 0;
    return piece.Font->TTFInfo()->GetCharWidth(character);
}

// What one glyph drawn for several characters (a ligature) stands for. Readers take the glyphs
// of a page in the order they are drawn, left to right, and turn a right-to-left run round to
// reading order, characters of one glyph included: in such a run the characters are given in the
// order that turning round puts back into reading order.
namespace {
QString clusterMeaning(QList<uint> characters, bool rightToLeft)
{
    if (rightToLeft)
        std::reverse(characters.begin(), characters.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.data()), characters.size());
}
}  // namespace

// The glyphs a shaper lays a piece out in, left to right from the piece's start (text space, the
// horizontal scaling applied), with its natural width. Each glyph is noted drawn for the
// characters of its cluster: one each when a cluster has as many glyphs as characters, else all of
// them for its first glyph in reading order.
std::vector<TPDFPage::TPlacedGlyph> TPDFPage::PlaceShaped(const QString& text, const TTextPiece& piece, double& width)
{
    TTTFData& data = *piece.Font->TTFInfo();
    const QString run = text.mid(piece.Start, piece.End - piece.Start);
    const std::vector<platform::ShapedGlyph> shaped = data.Shaper().Shape(run, IsRightToLeftLevel(piece.Level));
    std::vector<qsizetype> starts;
    for (const platform::ShapedGlyph& g : shaped)
        starts.push_back(g.cluster);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    const bool reversed = shaped.size() > 1 && shaped.front().cluster > shaped.back().cluster;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const qsizetype end = k + 1 < starts.size() ? starts[k + 1] : run.size();
        const QList<uint> characters = run.mid(starts[k], end - starts[k]).toUcs4();
        std::vector<std::uint16_t> glyphs;
        for (const platform::ShapedGlyph& g : shaped)
            if (g.cluster == starts[k])
                glyphs.push_back(g.glyph);
        if (reversed)
            std::reverse(glyphs.begin(), glyphs.end());
        for (std::size_t n = 0; n < glyphs.size(); ++n) {
            QString meaning;
            if (qsizetype(glyphs.size()) == characters.size())
                meaning = QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[qsizetype(n)]), 1);
            else if (n == 0)
                meaning = clusterMeaning(characters, reversed);
            data.SetGlyphUsed(glyphs[n], meaning);
        }
    }
    const double scaling = FHorizontalScaling > 0 ? FHorizontalScaling / 100 : 1;
    const double perUnit = 1.0 / data.UnitsPerEm();
    std::vector<TPlacedGlyph> placed;
    double pen = 0;
    for (const platform::ShapedGlyph& g : shaped) {
        placed.push_back({g.glyph, pen + g.xOffset * perUnit * scaling, g.yOffset * perUnit,
                          NaturalWidth(data.GetGlyphWidth(g.glyph))});
        pen += g.xAdvance * perUnit * scaling;
    }
    width = pen;
    return placed;
}

// Advances in text space by the fonts' own widths and the spacing asked for; a shaped piece's
// width is given to its first character.
std::vector<double> TPDFPage::NaturalAdvances(const QString& text, const std::vector<TTextPiece>& pieces)
{
    std::vector<double> advances(static_cast<std::size_t>(text.size()), 0.0);
    const double charSpace = FCharSpacing / FCurrentFontSize;
    const double wordSpace = FWordSpacing / FCurrentFontSize;
    for (const TTextPiece& piece : pieces) {
        if (piece.Shaped) {
            double width = 0;
            PlaceShaped(text, piece, width);
            advances[static_cast<std::size_t>(piece.Start)] = width;
            continue;
        }
        for (qsizetype i = piece.Start; i < piece.End;) {
            const TCharacter c = CharacterAt(text, i);
            double a = NaturalWidth(PieceThousandths(piece, c.Code)) + charSpace;
            if (c.Code == ' ' && i + 1 < text.size())
                a += wordSpace;
            advances[static_cast<std::size_t>(i)] = a;
            i += c.Units;
        }
    }
    return advances;
}

void TPDFPage::ReportMissing(const QString& text, const std::vector<char32_t>& missing)
{
    if (missing.empty())
        return;
    QStringList codes;
    for (const char32_t c : missing) {
        const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
        if (!codes.contains(code))
            codes << code;
    }
    constexpr qsizetype Shown = 40;
    const QString shown = text.size() > Shown ? text.left(Shown) + QStringLiteral("…") : text;
    FTextProblems << platform::Reason(PageProblem::MissingCharacters, {codes.join(QStringLiteral(", ")), shown}).Text();
}

QStringList TPDFPage::TakeTextProblems()
{
    return std::exchange(FTextProblems, {});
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
    if (!SingleByteDraws(bytes)) {
        WriteUnicodeText(WinAnsiText(bytes));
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
    const QString text = Drawable(source);
    FTextUsed = true;
    const platform::BidiLine line = TextLine(text);
    std::vector<char32_t> missing;
    const std::vector<TTextPiece> pieces = TextPieces(text, line, &missing);
    const bool shaped = std::any_of(pieces.begin(), pieces.end(), [](const TTextPiece& p) { return p.Shaped; });
    if (line.rightToLeft || shaped) {
        // Shaped glyphs are placed one by one: the pieces are drawn by their natural advances.
        const double total = WritePieces(text, pieces, NaturalAdvances(text, pieces));
        DrawTextDecoration(total * FCurrentFontSize);
    } else {
        for (const TTextPiece& piece : pieces) {
            UseFont(*piece.Font);
            ApplyRequestedSpacing();
            QByteArray run;
            for (qsizetype i = piece.Start; i < piece.End;) {
                const TCharacter c = CharacterAt(text, i);
                run += PieceCode(piece, c.Code);
                i += c.Units;
            }
            if (run.isEmpty())
                continue;
            if (piece.Font->Unicode()) {
                AppendAction("<" + run + "> Tj");
            } else {
                piece.Font->SetCharsUsed(run);
                AppendAction("(" + EscapeLiteral(run) + ") Tj");
            }
        }
        DrawTextDecoration(UnicodeTextWidth(text));
    }
    ReportMissing(text, missing);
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
    if (!SingleByteDraws(bytes)) {
        WriteUnicodeTextAdvances(WinAnsiText(bytes), advances);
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

void TPDFPage::WriteUnicodeTextAdvances(const QString& source, const std::vector<double>& advances)
{
    const QString text = Drawable(source);
    FTextUsed = true;
    std::vector<char32_t> missing;
    const std::vector<TTextPiece> pieces = TextPieces(text, TextLine(text), &missing);
    const double total = WritePieces(text, pieces, advances);
    DrawTextDecoration(total * FCurrentFontSize);
    ReportMissing(text, missing);
}

// The pieces from left to right in the order the bidirectional algorithm shows them, each where
// the advances put it, and every glyph of a piece that reads right to left in the order it shows
// (as poppler reads such text back in its reading order). Runs of characters of a piece
// whose natural widths match their advances share one character spacing that spreads the
// difference; a run ends at the end of its piece or at a character whose advance is far from its
// width. Shaped glyphs are placed where the shaper puts them, stretched to the piece's advances.
// Returns the sum of the advances (text space).
double TPDFPage::WritePieces(const QString& text, const std::vector<TTextPiece>& pieces,
                             const std::vector<double>& advances)
{
    std::vector<const TTextPiece*> shown;
    for (const TTextPiece& piece : pieces)
        shown.push_back(&piece);
    std::sort(shown.begin(), shown.end(), [](const TTextPiece* a, const TTextPiece* b) { return a->VisualPlace < b->VisualPlace; });
    WriteWordSpace(0);
    FWordSpacing = 0;
    const double scaling = FHorizontalScaling > 0 ? FHorizontalScaling / 100 : 1;
    TLinePosition position;
    bool first = true;
    // Each run starts with a move of the line to where it belongs, but for a first one that
    // starts where the text does.
    const auto startRun = [&](double x, double y) {
        if (!first || x != 0 || y != 0)
            AppendAction(position.MoveTo(x, y));
        first = false;
    };
    const auto advanceOf = [&](qsizetype from, qsizetype to) {
        double sum = 0;
        for (qsizetype k = from; k < to; ++k)
            sum += advances[static_cast<std::size_t>(k)];
        return sum;
    };
    double start = 0;
    for (const TTextPiece* shownPiece : shown) {
        const TTextPiece& piece = *shownPiece;
        const double width = advanceOf(piece.Start, piece.End);
        const double pieceStart = start;
        start += width;
        UseFont(*piece.Font);
        if (piece.Shaped) {
            double natural = 0;
            std::vector<TPlacedGlyph> ordered = PlaceShaped(text, piece, natural);
            const double stretch = natural > 0 ? width / natural : 1;
            for (TPlacedGlyph& g : ordered)
                g.X = pieceStart + g.X * stretch;
            WriteCharSpace(0);
            // Glyphs on one height share one "TJ", each moved from where the one before left the
            // pen to where it stands (a number n moves by -n thousandths of the scaled size).
            for (std::size_t g = 0; g < ordered.size();) {
                const double y = ordered[g].Y;
                startRun(ordered[g].X, y);
                QByteArray run = "<" + WordToHex(ordered[g].Glyph) + ">";
                bool moved = false;
                double pen = ordered[g].X + ordered[g].Width;
                for (++g; g < ordered.size() && ordered[g].Y == y; ++g) {
                    const double move = Written(ordered[g].X - pen);
                    if (move != 0) {
                        run += FormatPDFNumber(-move * 1000 / scaling);
                        moved = true;
                    }
                    run += "<" + WordToHex(ordered[g].Glyph) + ">";
                    pen = ordered[g].X + ordered[g].Width;
                }
                AppendAction(moved ? "[" + run + "] TJ" : run.replace("><", "") + " Tj");
            }
            continue;
        }
        double pen = pieceStart;
        qsizetype i = piece.Start;
        while (i < piece.End) {
            QByteArray run;
            TAdvanceRun spacing(RunDrift / FCurrentFontSize, scaling);
            while (i < piece.End) {
                const TCharacter c = CharacterAt(text, i);
                const QByteArray code = PieceCode(piece, c.Code);
                run += code;
                const double width = code.isEmpty() ? 0 : NaturalWidth(PieceThousandths(piece, c.Code));
                const double advance = advanceOf(i, i + c.Units);
                i += c.Units;
                if (!spacing.Add(width, advance))
                    break;
            }
            startRun(pen, 0);
            if (spacing.Count > 0)
                WriteCharSpace(spacing.Operand);
            if (!run.isEmpty()) {
                if (piece.Font->Unicode()) {
                    AppendAction("<" + run + "> Tj");
                } else {
                    piece.Font->SetCharsUsed(run);
                    AppendAction("(" + EscapeLiteral(run) + ") Tj");
                }
            }
            pen += spacing.AdvanceSum;
        }
    }
    return start;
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
    bool firstRun = true;
    while (i < glyphs.size()) {
        QByteArray run;
        TAdvanceRun spacing(RunDrift / FCurrentFontSize, scaling);
        while (i < glyphs.size()) {
            const double width = NaturalWidth(data.GetGlyphWidth(glyphs[i]));
            run += WordToHex(glyphs[i]);
            if (!spacing.Add(width, advances[i++]))
                break;
        }
        if (!firstRun)
            AppendAction(position.MoveTo(total, 0));
        firstRun = false;
        if (spacing.Count > 0)
            WriteCharSpace(spacing.Operand);
        AppendAction("<" + run + "> Tj");
        total += spacing.AdvanceSum;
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

double TPDFPage::UnicodeTextWidth(const QString& source)
{
    if (FHorizontalScaling <= 0 || source.isEmpty())
        return 0;
    const QString text = Drawable(source);
    double sum = 0;
    int blanks = 0;
    int characters = 0;
    double lastWidth = 0;
    for (const TTextPiece& piece : TextPieces(text, TextLine(text), nullptr)) {
        if (piece.Shaped) {
            double width = 0;
            PlaceShaped(text, piece, width);
            sum += width;
            lastWidth = width;
            ++characters;
            continue;
        }
        for (qsizetype i = piece.Start; i < piece.End;) {
            const TCharacter c = CharacterAt(text, i);
            lastWidth = NaturalWidth(PieceThousandths(piece, c.Code));
            sum += lastWidth;
            if (!piece.Font->Unicode() && c.Code == ' ' && i + c.Units < text.size())
                ++blanks;
            ++characters;
            i += c.Units;
        }
    }
    double width = sum * FCurrentFontSize;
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
