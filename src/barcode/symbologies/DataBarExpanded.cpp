#include "barcode/symbologies/DataBarExpanded.h"

#include "barcode/BarcodeText.h"
#include "barcode/symbologies/DataBarExpandedBits.h"
#include "barcode/symbologies/GS1_128.h"

#include <algorithm>
#include <array>

namespace barcode {

namespace {

constexpr QChar Fnc1 = u'[';
constexpr int Modulus = 211;
constexpr int CodeblockModules = 49;

struct TCharacterGroup {
    int Start;
    int EvenDivisor;
    int OddModules;
    int EvenModules;
    int WidestOdd;
    int WidestEven;
};

constexpr std::array<TCharacterGroup, 5> Groups{{
    {0, 4, 12, 5, 7, 2},
    {348, 20, 10, 7, 5, 4},
    {1388, 52, 8, 9, 4, 5},
    {2948, 104, 6, 11, 3, 6},
    {3988, 204, 4, 13, 1, 8},
}};

// Finder patterns A to F; the second of each pair (A2, B2, …) is the mirror image of the first.
const char* const FinderWidths[6] = {"18411", "36411", "34611", "32811", "26511", "22911"};

// The finder patterns of a symbol with 2 to 11 of them, numbered A1 = 1, A2 = 2, B1 = 3, … F2 = 12.
const QList<QList<int>> FinderSequences = {
    {1, 2},
    {1, 4, 3},
    {1, 6, 3, 8},
    {1, 10, 3, 8, 5},
    {1, 10, 3, 8, 7, 12},
    {1, 10, 3, 8, 9, 12, 11},
    {1, 2, 3, 4, 5, 6, 7, 8},
    {1, 2, 3, 4, 5, 6, 7, 10, 9},
    {1, 2, 3, 4, 5, 6, 7, 10, 11, 12},
    {1, 2, 3, 4, 5, 8, 7, 10, 9, 12, 11},
};

QString FinderPattern(int number)
{
    const QString widths = QString::fromLatin1(FinderWidths[(number - 1) / 2]);
    return number % 2 == 1 ? widths : TRss14::Reversed(widths);
}

// Each weight row holds eight successive powers of 3 modulo 211; the row of a symbol character is
// fixed by the finder pattern it stands next to and its side of it (the check character, left of
// A1, has none).
int WeightRow(int finder, int side)
{
    return 2 * (finder - 1) + side - 1;
}

// The weights of all rows, 3 to the power of the position modulo 211, computed once.
constexpr int WeightRows = 24;
const std::array<int, WeightRows * 8>& Weights()
{
    static const auto weights = [] {
        std::array<int, WeightRows * 8> table{};
        int weight = 1;
        for (int& entry : table) {
            entry = weight;
            weight = weight * 3 % Modulus;
        }
        return table;
    }();
    return weights;
}

// Every character from 1 to 255, the data characters the encoder takes.
const QString& ByteCharset()
{
    static const QString charset = [] {
        QString all;
        for (char16_t c = 1; c <= 0xFF; ++c)
            all += QChar(c);
        return all;
    }();
    return charset;
}

int ModuleCount(const QString& widths)
{
    int modules = 0;
    for (QChar w : widths)
        modules += w.unicode() - u'0';
    return modules;
}

QList<int> SymbolValues(const QString& bits)
{
    QList<int> values;
    values.reserve(bits.size() / 12);
    for (qsizetype i = 0; i + 12 <= bits.size(); i += 12) {
        int value = 0;
        for (qsizetype bit = i; bit < i + 12; ++bit)
            value = value * 2 + (bits.at(bit) == u'1' ? 1 : 0);
        values.append(value);
    }
    return values;
}

}  // namespace

TRssExpanded::TRssExpanded()
{
    CodeRegex = QStringLiteral("^[\\x01-\\xff]*$");
    ValidCharset = ByteCharset();
}

QString TRssExpanded::ElementString(const QString& code)
{
    QString d = TUccEan128::FormatCodes(code);
    d.replace(QChar(InternalChar::Fnc1), Fnc1);
    return d;
}

QString TRssExpanded::CharacterWidths(int value) const
{
    int group = static_cast<int>(Groups.size()) - 1;
    while (group > 0 && value < Groups[group].Start)
        --group;
    const TCharacterGroup& g = Groups[group];
    const int odd = (value - g.Start) / g.EvenDivisor;
    const int even = (value - g.Start) % g.EvenDivisor;
    const QString oddWidths = GetWidths(odd, g.OddModules, g.WidestOdd, false);
    const QString evenWidths = GetWidths(even, g.EvenModules, g.WidestEven, true);
    QString widths(8, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i) {
        widths[2 * i] = oddWidths.at(i);
        widths[2 * i + 1] = evenWidths.at(i);
    }
    return widths;
}

QList<QString> TRssExpanded::Codeblocks(const QString& elementString, int charactersPerRow) const
{
    const QList<int> values = SymbolValues(ExpandedBitString(elementString, charactersPerRow));
    const int dataCount = static_cast<int>(values.size());
    const int finderCount = (dataCount + 2) / 2;
    const QList<int>& sequence = FinderSequences[finderCount - 2];

    QList<QString> characters{QString()};
    int sum = 0;
    for (int p = 1; p <= dataCount; ++p) {
        const QString widths = CharacterWidths(values[p - 1]);
        const int row = WeightRow(sequence[p / 2], p % 2);
        const int* const weights = Weights().data() + row * 8;
        for (int j = 0; j < 8; ++j)
            sum += TRss14::CharToDigit(widths[j]) * weights[j];
        characters.append(widths);
    }
    characters[0] = CharacterWidths(Modulus * (dataCount - 3) + sum % Modulus);

    QList<QString> codeblocks;
    for (int c = 0; c < finderCount; ++c) {
        QString block = characters[2 * c] + FinderPattern(sequence[c]);
        if (2 * c + 1 < characters.size())
            block += Reversed(characters[2 * c + 1]);
        codeblocks.append(block);
    }
    return codeblocks;
}

void TRssExpanded::AddLightExtent(double width, double height)
{
    // The light guard module that opens the symbol is part of it: a light rectangle over the whole
    // symbol keeps it in the symbol's size, so that nothing is cut at the right.
    AddBar(0, 0, width, height, false);
}

void TRssExpanded::Encode()
{
    const QString elementString = ElementString(FRealEncodingCode);
    const QString widths = QStringLiteral("11") + Codeblocks(elementString).join(QString()) + QStringLiteral("11");
    AddLightExtent(ModuleCount(widths) * BarWidth, BarHeight);
    AddBars(widths, Colours(widths.size(), false));
    if (DisplayCode) {
        QString marked = elementString;
        marked.replace(Fnc1, QChar(InternalChar::Fnc1));
        HumanReadableText = TUccEan128::FormatNormalText(marked);
    }
}

struct TRssExpandedStacked::TRow {
    QString Widths;
    bool StartDark = false;
    bool LeftToRight = true;
    // The first module of every finder pattern of the row, as drawn.
    QList<int> FinderStarts;
    // The separator is the row's complement from this module on.
    int ComplementFrom = 4;
};

namespace {

constexpr int CharacterElements = 8;
constexpr int FinderElements = 5;

}  // namespace

TRssExpandedStacked::TRow TRssExpandedStacked::MakeRow(const QList<QString>& codeblocks, int number, int perRow,
                                                       bool last) const
{
    TRow row;
    const QList<QString> blocks = codeblocks.mid((number - 1) * perRow, perRow);
    // ISO/IEC 24724, Expanded Stacked: an even last row of an odd number of codeblocks (with an even number per
    // row) runs left to right, one module further right, so that its finders keep their colours.
    const bool special = last && number % 2 == 0 && perRow % 2 == 0 && blocks.size() % 2 == 1;
    row.LeftToRight = number % 2 == 1 || perRow % 2 == 1 || special;
    const QString leftGuard = special ? QStringLiteral("21") : QStringLiteral("11");
    const QString widths = leftGuard + blocks.join(QString()) + QStringLiteral("11");
    int at = ModuleCount(leftGuard);
    for (const QString& block : blocks) {
        const int finder = at + ModuleCount(block.left(CharacterElements));
        const int finderWidth = ModuleCount(block.mid(CharacterElements, FinderElements));
        row.FinderStarts.append(row.LeftToRight ? finder : ModuleCount(widths) - finder - finderWidth);
        at += ModuleCount(block);
    }
    row.ComplementFrom = special ? 5 : 4;
    row.StartDark = !row.LeftToRight;
    row.Widths = row.LeftToRight ? widths : Reversed(widths);
    return row;
}

void TRssExpandedStacked::DrawRow(const TRow& row, double top)
{
    CurrentX = 0;
    AddBars(row.Widths, Colours(row.Widths.size(), row.StartDark), BarHeight, top);
}

void TRssExpandedStacked::DrawModules(const QString& modules, double y)
{
    for (qsizetype m = 0; m < modules.size(); ++m)
        if (modules[m] == u'1')
            AddBar(m * BarWidth, y, BarWidth, BarWidth, true);
}

namespace {

// The complement of the row between its guards; over each finder pattern, in reading direction, a
// module under two light row modules is made light after a dark one, so that the separator does not
// run dark along the finder's wide light element.
template <typename Row>
QString SeparatorOf(const Row& row)
{
    const QString modules = TRss14::WidthsToModules(row.Widths, row.StartDark);
    const qsizetype width = modules.size();
    QString separator(width, QLatin1Char('0'));
    for (qsizetype m = row.ComplementFrom; m <= width - 5; ++m)
        separator[m] = modules[m] == u'1' ? u'0' : u'1';
    const int step = row.LeftToRight ? 1 : -1;
    for (const int start : row.FinderStarts) {
        const int first = row.LeftToRight ? start : start + 14;
        for (int k = 0; k < 15; ++k) {
            const int at = first + step * k;
            const int before = at - step;
            if (before < 0 || before >= width || at < 0 || at >= width)
                continue;
            if (modules[before] == u'0' && modules[at] == u'0' && separator[before] == u'1')
                separator[at] = u'0';
        }
    }
    return separator;
}

}  // namespace

void TRssExpandedStacked::Encode()
{
    const int perRow = FSegmentsPerRow >= 1 && FSegmentsPerRow <= 10 ? FSegmentsPerRow : 2;
    const QList<QString> codeblocks = Codeblocks(ElementString(FRealEncodingCode), 2 * perRow);
    const int rows = static_cast<int>((codeblocks.size() + perRow - 1) / perRow);
    const double rowPitch = BarHeight + 3 * BarWidth;
    QList<TRow> made;
    for (int n = 1; n <= rows; ++n)
        made.append(MakeRow(codeblocks, n, perRow, n == rows));
    AddLightExtent(ModuleCount(made.front().Widths) * BarWidth, rows * rowPitch - 3 * BarWidth);
    for (int n = 1; n <= rows; ++n) {
        const double top = rowPitch * (n - 1);
        DrawRow(made[n - 1], top);
        if (n == rows)
            break;
        const double y = top + BarHeight;
        DrawModules(SeparatorOf(made[n - 1]), y);
        QString middle(CodeblockModules * perRow, QLatin1Char('0'));
        for (int m = 5; m < middle.size(); m += 2)
            middle[m] = u'1';
        DrawModules(middle, y + BarWidth);
        DrawModules(SeparatorOf(made[n]), y + 2 * BarWidth);
    }
}

TEncoderPtr CreateRssExpanded(const TEncoderSettings& settings)
{
    return CreateEncoder<TRssExpanded>(settings);
}

TEncoderPtr CreateRssExpandedStacked(const TEncoderSettings& settings)
{
    return CreateEncoder<TRssExpandedStacked>(settings);
}

}  // namespace barcode
