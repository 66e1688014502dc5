#include "barcode/AbstractBarcode.h"

#include "barcode/BarcodeText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace barcode {

namespace {

constexpr double PostalTallFraction = 0.6666666667;
constexpr double PostalPitchModules = 2.5;

// Writes bars straight into the list's storage. Appending bar by bar went through the list's general
// insertion code for every element, which cost more than the bar; the list now grows once by an upper
// bound of what a pattern adds and is cut back to what was written.
class TBarRun {
public:
    TBarRun(TAbstractBarcode& barcode, qsizetype most)
        : FList(barcode.Bars.BarList), FStart(FList.size()), FFirst(barcode.AppendBars(most)), FNext(FFirst)
    {
    }
    ~TBarRun() { FList.resize(FStart + (FNext - FFirst)); }
    TBarRun(const TBarRun&) = delete;
    TBarRun& operator=(const TBarRun&) = delete;

    void Add(double x, double y, double width, double height) { *FNext++ = TBar{x, y, width, height, true}; }

private:
    TBarList& FList;
    qsizetype FStart;
    TBar* FFirst;
    TBar* FNext;
};

// The code of a pattern character of any of the pattern texts.
inline char16_t CodeOf(QChar ch)
{
    return ch.unicode();
}
inline char16_t CodeOf(QLatin1Char ch)
{
    return ch.unicode();
}

// The place of a pattern character in the width table of a run: digits at their value, then 'n'
// and 'w'; -1 for a character that is no width. Looking widths up keeps the loop over the elements
// free of branches on the pattern.
constexpr int NarrowIndex = 10;
constexpr int WideIndex = 11;
constexpr std::array<signed char, 256> WidthIndex = [] {
    std::array<signed char, 256> index{};
    for (auto& entry : index)
        entry = -1;
    for (int digit = 0; digit <= 9; ++digit)
        index['0' + digit] = static_cast<signed char>(digit);
    index['n'] = NarrowIndex;
    index['w'] = WideIndex;
    return index;
}();

inline int WidthIndexOf(char16_t widthChar)
{
    return widthChar < WidthIndex.size() ? WidthIndex[widthChar] : -1;
}

// The same for the width texts of AddElements' writers, every character of which is a width.
constexpr std::array<unsigned char, 128> WidthPlace = [] {
    std::array<unsigned char, 128> place{};
    for (std::size_t i = 0; i < place.size(); ++i)
        place[i] = static_cast<unsigned char>(std::max<int>(WidthIndex[i], 0));
    return place;
}();

inline std::size_t WidthPlaceOf(char widthChar)
{
    return WidthPlace[static_cast<unsigned char>(widthChar) & 127];
}

// The shape of each four-state character: 0 full bar, 1 ascender, 2 descender, 3 tracker, -1 none.
constexpr std::array<signed char, 256> FourStateIndex = [] {
    std::array<signed char, 256> index{};
    for (auto& entry : index)
        entry = -1;
    index['0'] = index['F'] = 0;
    index['1'] = index['A'] = 1;
    index['2'] = index['D'] = 2;
    index['3'] = index['T'] = 3;
    return index;
}();

inline int FourStateIndexOf(char16_t state)
{
    return state < FourStateIndex.size() ? FourStateIndex[state] : -1;
}

// The widths of a run by the places of WidthIndex.
using TWidthTable = std::array<double, 12>;

}  // namespace

void TAbstractBarcode::SetCode(const QString& value)
{
    FCode = GetValidCode(value);
}

void TAbstractBarcode::Encode() {}

bool TAbstractBarcode::IsCodeValid(const QString& code) const
{
    return IsRegexMatch(code, CodeRegex);
}

QString TAbstractBarcode::GetValidCode(const QString& code) const
{
    return WithMinLengths(IsWithinCharset(code) ? code : FilterCharset(code, ValidCharset));
}

bool TAbstractBarcode::IsWithinCharset(const QString& code) const
{
    // The usual data of a digit symbology, digits only, is known without building a table of the charset.
    return ValidCharset == QLatin1StringView("0123456789") && IsDigitText(code);
}

QString TAbstractBarcode::WithMinLengths(QString text) const
{
    const int total = MinCodeLength + MinChecksumLength;
    if (total <= 0)
        return text;
    if (text.size() > total)
        return text.left(total);
    if (text.size() < total) {
        const int leading = MinCodeLength - static_cast<int>(text.size());
        if (leading > 0)
            text.prepend(QString(leading, QLatin1Char('0')));
        if (MinChecksumLength > 0) {
            const QString places(MinChecksumLength, QLatin1Char('0'));
            if (AddChecksum)
                text.append(places);
            else
                text.prepend(places);
        }
    }
    return text;
}

void TAbstractBarcode::ShowWithChecksum(QStringView text)
{
    const bool checked = AddChecksum && DisplayChecksum && !ChecksumCode.isEmpty();
    HumanReadableText = TextInRoom({text, checked ? QStringView(ChecksumCode) : QStringView()});
}

void TAbstractBarcode::ShowWithStartStop(QStringView text, QChar start, QChar stop)
{
    if (!DisplayStartStopChar) {
        ShowWithChecksum(text);
        return;
    }
    const QStringView check = AddChecksum && DisplayChecksum ? QStringView(ChecksumCode) : QStringView();
    HumanReadableText = TextInRoom({QStringView(&start, 1), text, check, QStringView(&stop, 1)});
}

QString TAbstractBarcode::TextInRoom(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    // The room keeps its storage when that is large enough and shared with no other text.
    QString text = std::move(TextRoom);
    text.resize(size);
    QChar* out = text.data();
    for (const QStringView part : parts)
        out = std::copy(part.begin(), part.end(), out);
    return text;
}

void TAbstractBarcode::MakeBarcode()
{
    FRealEncodingCode = FCode;
    Bars.Clear();
    Encode();
}

void TAbstractBarcode::AddBar(bool isBlack, double barWidth)
{
    if (isBlack) {
        Bars.BarList.append(MakeBar(CurrentX, 0, barWidth + BarWidthAdjustment, FullBarHeight()));
        CurrentX += barWidth + BarWidthAdjustment;
    } else {
        CurrentX += barWidth - BarWidthAdjustment;
    }
}

void TAbstractBarcode::AddBar(bool isBlack, double barWidth, double barHeight, double offsetY)
{
    if (isBlack) {
        Bars.BarList.append(MakeBar(CurrentX, offsetY, barWidth + BarWidthAdjustment, barHeight));
        CurrentX += barWidth + BarWidthAdjustment;
    } else {
        CurrentX += barWidth - BarWidthAdjustment;
    }
}

void TAbstractBarcode::AddBar(double x, double y, double width)
{
    Bars.BarList.append(MakeBar(x, y, width, width));
}

TBar* TAbstractBarcode::AppendBars(qsizetype count)
{
    return Bars.BarList.AppendUninitialized(count);
}

void TAbstractBarcode::KeepWrittenBars(qsizetype mostBars, qsizetype written)
{
    Bars.BarList.resize(Bars.BarList.size() - mostBars + written);
}

void TAbstractBarcode::AddBar(double x, double y, double width, double height, bool isBlack)
{
    TBar bar;
    SetBar(bar, x, y, width, height, isBlack);
    Bars.BarList.append(bar);
}

template <typename Widths, typename IsBlack>
void TAbstractBarcode::AddRun(Widths patternNW, qsizetype count, qsizetype blacks, IsBlack isBlack, double barHeight,
                              double offsetY)
{
    const TElementWidths table = ElementWidths();
    double x = CurrentX;
    {
        TBarRun run(*this, blacks);
        for (qsizetype i = 0; i < count; ++i) {
            const int index = WidthIndexOf(CodeOf(patternNW[i]));
            if (index < 0)
                continue;
            const auto place = static_cast<std::size_t>(index);
            if (isBlack(i)) {
                run.Add(x, offsetY, table.Bars[place], barHeight);
                x += table.Bars[place];
            } else {
                x += table.Spaces[place];
            }
        }
    }
    CurrentX = x;
}

template <typename Text>
void TAbstractBarcode::AddPattern(Text patternNW, Text patternBW, double barHeight, double offsetY)
{
    const qsizetype count = std::min(patternNW.size(), patternBW.size());
    qsizetype blacks = 0;
    for (qsizetype i = 0; i < count; ++i)
        blacks += CodeOf(patternBW[i]) == u'b' ? 1 : 0;
    AddRun(patternNW, count, blacks, [patternBW](qsizetype i) { return CodeOf(patternBW[i]) == u'b'; }, barHeight, offsetY);
}

void TAbstractBarcode::AddBars(QLatin1StringView patternNW, QLatin1StringView patternBW, double barHeight,
                               double offsetY)
{
    AddPattern(patternNW, patternBW, barHeight, offsetY);
}

TWidthTable TAbstractBarcode::WidthTable() const
{
    TWidthTable widths{};
    for (int digit = 0; digit <= 9; ++digit)
        widths[static_cast<std::size_t>(digit)] = BarWidth * digit;
    widths[NarrowIndex] = BarWidth;
    widths[WideIndex] = BarWidth * BarRatio;
    return widths;
}

TAbstractBarcode::TElementWidths TAbstractBarcode::ElementWidths() const
{
    // The widths come from three settings that the symbols of a run share, and working them out cost
    // a short symbol more than copying them: the thread keeps the last tables and the settings' bits.
    thread_local std::array<double, 3> madeFrom{};
    thread_local std::optional<TElementWidths> made;
    const std::array<double, 3> settings{BarWidth, BarRatio, BarWidthAdjustment};
    if (!made || std::memcmp(settings.data(), madeFrom.data(), sizeof settings) != 0) {
        // Both tables in one pass over the widths, each entry written once.
        const TWidthTable widths = WidthTable();
        TElementWidths table;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            table.Bars[i] = widths[i] + BarWidthAdjustment;
            table.Spaces[i] = widths[i] - BarWidthAdjustment;
        }
        made = table;
        madeFrom = settings;
    }
    TElementWidths table = *made;
    table.Height = FullBarHeight();
    return table;
}

TAbstractBarcode::TElementPen TAbstractBarcode::DrawWidths(TElementPen pen, std::string_view widths,
                                                           const TElementWidths& table)
{
    double x = pen.X;
    TBar* next = pen.Next;
    const double height = table.Height;
    const char* width = widths.data();
    const char* const end = width + widths.size();
    for (; end - width >= 2; width += 2) {
        const double bar = table.Bars[WidthPlaceOf(width[0])];
        const double space = table.Spaces[WidthPlaceOf(width[1])];
        *next++ = TBar{x, 0, bar, height, true};
        x += bar;
        x += space;
    }
    if (width != end) {
        const double bar = table.Bars[WidthPlaceOf(width[0])];
        *next++ = TBar{x, 0, bar, height, true};
        x += bar;
    }
    return {x, next};
}

void TAbstractBarcode::AddElements(std::string_view patternNW)
{
    AddElements(static_cast<qsizetype>((patternNW.size() + 1) / 2), [patternNW](const auto& add) { add(patternNW); });
}

void TAbstractBarcode::AddBars(const QString& patternNW, const QString& patternBW)
{
    AddPattern(QStringView(patternNW), QStringView(patternBW), FullBarHeight(), 0);
}

void TAbstractBarcode::AddBars(QLatin1StringView patternNW, QLatin1StringView patternBW)
{
    AddPattern(patternNW, patternBW, FullBarHeight(), 0);
}

void TAbstractBarcode::AddBars(const QString& patternNW, const QString& patternBW, double barHeight, double offsetY)
{
    AddPattern(QStringView(patternNW), QStringView(patternBW), barHeight, offsetY);
}

template <typename Text>
void TAbstractBarcode::AddFourStatePattern(Text states)
{
    const double width = BarWidth + BarWidthAdjustment;
    const double tall = BarHeight * PostalTallFraction;
    const double pitch = PostalPitchModules * BarWidth;
    // Top and height of the full bar, the ascender, the descender and the tracker.
    const std::array<std::array<double, 2>, 4> shapes{{
        {0, BarHeight},
        {0, tall},
        {BarHeight / 3, tall},
        {BarHeight / 3, BarHeight / 3},
    }};
    double x = CurrentX;
    {
        TBarRun run(*this, states.size());
        for (const auto state : states) {
            const int shape = FourStateIndexOf(CodeOf(state));
            if (shape >= 0)
                run.Add(x, shapes[static_cast<std::size_t>(shape)][0], width, shapes[static_cast<std::size_t>(shape)][1]);
            x += pitch;
        }
    }
    CurrentX = x;
}

template <typename Text>
void TAbstractBarcode::AddTwoStatePattern(Text bars)
{
    const double width = BarWidth + BarWidthAdjustment;
    const double pitch = BarWidth + BarWidth * BarRatio;
    double x = CurrentX;
    {
        TBarRun run(*this, bars.size());
        // Top and height of the half bar ('0') and of the full one.
        const std::array<std::array<double, 2>, 2> shapes{{{BarHeight / 2, BarHeight / 2}, {0, BarHeight}}};
        for (const auto bar : bars) {
            const auto& shape = shapes[CodeOf(bar) == u'0' ? 0 : 1];
            run.Add(x, shape[0], width, shape[1]);
            x += pitch;
        }
    }
    CurrentX = x;
}

void TAbstractBarcode::AddBar_Char(QChar ch)
{
    AddFourStatePattern(QStringView(&ch, 1));
}

void TAbstractBarcode::AddFourStateBars(QLatin1StringView states)
{
    AddFourStatePattern(states);
}

void TAbstractBarcode::AddFourStateBars(QStringView states)
{
    AddFourStatePattern(states);
}

void TAbstractBarcode::AddBar_Str(const QString& str)
{
    AddTwoStatePattern(QStringView(str));
}

void TAbstractBarcode::AddTwoStateBars(QLatin1StringView bars)
{
    AddTwoStatePattern(bars);
}

}  // namespace barcode
