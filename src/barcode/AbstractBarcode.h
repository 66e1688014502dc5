#pragma once

#include "barcode/Bars.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace barcode {

// The base of every encoder. An encoder object serves one symbol: the caller sets the lengths (inches)
// and options, writes the data text with SetCode, calls MakeBarcode and reads Bars and the texts.
// Linear symbologies are written in the pattern language of AddBars.
class TAbstractBarcode {
public:
    TAbstractBarcode() = default;
    virtual ~TAbstractBarcode() = default;
    TAbstractBarcode(const TAbstractBarcode&) = delete;
    TAbstractBarcode& operator=(const TAbstractBarcode&) = delete;

    // Stores GetValidCode of the value as the data text.
    virtual void SetCode(const QString& value);
    // Writes the bars of FRealEncodingCode; the base class draws nothing.
    virtual void Encode();
    // True when CodeRegex matches somewhere in the text; a bad expression raises EBarcodeError.
    virtual bool IsCodeValid(const QString& code) const;
    // The text normalised to ValidCharset, MinCodeLength and MinChecksumLength; never fails.
    virtual QString GetValidCode(const QString& code) const;
    // Copies Code into FRealEncodingCode, empties the bar list and encodes.
    virtual void MakeBarcode();

    const QString& Code() const { return FCode; }
    const TBars& GetBars() const { return Bars; }

    // The symbol; owned by the encoder.
    TBars Bars;

    QString ChecksumCode;
    QString HumanReadableText;
    // Storage a caller may hand over for a text of the symbol, which TextInRoom then writes into
    // instead of allocating: a caller encoding symbol after symbol hands over the human-readable text
    // of the last one.
    QString TextRoom;
    bool GuardBar = true;
    bool IsGuardBar = false;
    bool AddChecksum = false;
    bool DisplayCode = true;
    bool DisplayChecksum = true;
    bool DisplayStartStopChar = true;
    double CurrentX = 0;
    double BarRatio = 2.0;
    double BarWidth = 1.0 / 96;
    double BarHeight = 0.2;
    double BarWidthAdjustment = 0;
    double GuardBarHeight = 0;
    QString CodeRegex = QStringLiteral("^\\d+$");
    int MinCodeLength = -1;
    int MinChecksumLength = 0;
    QString ValidCharset = QStringLiteral("0123456789");

    // One element at CurrentX, full bar height (longer by GuardBarHeight while IsGuardBar); moves the pen.
    void AddBar(bool isBlack, double barWidth);
    // One element at CurrentX with its own height and top; IsGuardBar does not apply. Moves the pen.
    void AddBar(bool isBlack, double barWidth, double barHeight, double offsetY);
    // A black square of side width at (x, y); the pen neither used nor moved.
    void AddBar(double x, double y, double width);
    // count bars appended to the list, which the caller writes through the pointer returned (valid
    // until the list grows again) before anything reads them: encoders that know their number of bars
    // write them without a capacity check per bar and without the list initialising them first.
    TBar* AppendBars(qsizetype count);
    // A rectangle of the given colour; the pen neither used nor moved.
    void AddBar(double x, double y, double width, double height, bool isBlack);

    // A run of elements: patternBW gives the colours ('b' black, anything else white), patternNW the
    // widths ('n' narrow, 'w' wide = BarRatio modules, a digit d = d modules; any other character draws
    // nothing and leaves the pen). There are as many positions as patternBW has characters.
    void AddBars(const QString& patternNW, const QString& patternBW);
    // The same for patterns from constant tables, drawn without building a string.
    void AddBars(QLatin1StringView patternNW, QLatin1StringView patternBW);
    void AddBars(const QString& patternNW, const QString& patternBW, double barHeight, double offsetY);
    void AddBars(QLatin1StringView patternNW, QLatin1StringView patternBW, double barHeight, double offsetY);
    // A run of elements whose colours alternate, the first one black: the widths of a whole symbol
    // built first and drawn in one go, every character a width ('n', 'w' or a digit).
    void AddElements(std::string_view patternNW);
    // The same without a text of the whole symbol: write(add) hands add the widths of one character
    // after the other, so that an encoder draws in the pass that reads its data (the widths are drawn
    // in runs of a few characters). A character of an odd count of widths must be the last one. At most
    // mostBars bars.
    template <typename Write>
    void AddElements(qsizetype mostBars, Write write);

    // One four-state postal bar: '0'/'F' full, '1'/'A' ascender, '2'/'D' descender, '3'/'T' tracker,
    // anything else no bar; the pen always moves by 2.5 modules.
    void AddBar_Char(QChar ch);
    // Two-state postal bars: '0' a half bar standing on the baseline, anything else a full bar; the pen
    // moves by one bar and one space of BarRatio modules after each.
    void AddBar_Str(const QString& str);
    // The same for whole texts of states or bars, drawn in one go.
    void AddFourStateBars(QLatin1StringView states);
    void AddFourStateBars(QStringView states);
    void AddTwoStateBars(QLatin1StringView bars);

protected:
    // True only for a text that is not empty and holds characters of ValidCharset only, which
    // GetValidCode then keeps whole without building a table of the charset; false when unsure. An
    // encoder whose characters have a table of their own answers from it.
    virtual bool IsWithinCharset(const QString& code) const;
    // IsWithinCharset of an encoder that sets ValidCharset to a character text of its own and has a
    // table of its members: false once ValidCharset is another text (a copy of its own shares its
    // characters), else whether the code is not empty and every character a member.
    template <typename IsMember>
    bool IsWithinOwnCharset(const QString& code, const QString& own, IsMember isMember) const
    {
        return ValidCharset.constData() == own.constData() && !code.isEmpty() &&
               std::all_of(code.begin(), code.end(), isMember);
    }
    // A text of ValidCharset brought to MinCodeLength and MinChecksumLength: GetValidCode after the
    // charset.
    QString WithMinLengths(QString text) const;
    // Makes HumanReadableText the text followed by ChecksumCode when check characters are added and
    // shown: the usual human-readable text.
    void ShowWithChecksum(QStringView text);
    // The same between the start and stop characters when those are shown.
    void ShowWithStartStop(QStringView text, QChar start, QChar stop);
    // The parts joined, written into the storage of TextRoom, which is used up.
    QString TextInRoom(std::initializer_list<QStringView> parts);

    // The text Encode works on; MakeBarcode copies Code into it and encoders may rewrite it.
    QString FRealEncodingCode;

private:
    // The widths of the pattern characters: digits 0 to 9 modules, then narrow and wide.
    std::array<double, 12> WidthTable() const;
    // Where a run of elements stands: the pen and the next bar to write.
    struct TElementPen {
        double X;
        TBar* Next;
    };
    // The widths of the bars (with the adjustment) and of the pen's steps over the spaces, by the
    // places of WidthTable, and the height of the bars.
    struct TElementWidths {
        std::array<double, 12> Bars;
        std::array<double, 12> Spaces;
        double Height;
    };
    TElementWidths ElementWidths() const;
    // Draws widths from the pen on, bar first, and gives the pen after them. Out of line, so that the
    // pen stays in registers over the elements whatever the caller's closures do with it.
    static TElementPen DrawWidths(TElementPen pen, std::string_view widths, const TElementWidths& table);
    // Cuts the list back after the bars a writer wrote into room for mostBars of them.
    void KeepWrittenBars(qsizetype mostBars, qsizetype written);
    // The height of a bar of the pen: longer by GuardBarHeight while IsGuardBar.
    double FullBarHeight() const { return IsGuardBar ? BarHeight + GuardBarHeight : BarHeight; }
    template <typename Text>
    void AddFourStatePattern(Text states);
    template <typename Text>
    void AddTwoStatePattern(Text bars);
    template <typename Text>
    void AddPattern(Text patternNW, Text patternBW, double barHeight, double offsetY);
    // Draws count elements of patternNW, blacks of which at most are black by isBlack(position).
    template <typename Widths, typename IsBlack>
    void AddRun(Widths patternNW, qsizetype count, qsizetype blacks, IsBlack isBlack, double barHeight, double offsetY);

    QString FCode = QStringLiteral("00");
};

template <typename Write>
void TAbstractBarcode::AddElements(qsizetype mostBars, Write write)
{
    const TElementWidths table = ElementWidths();
    TBar* const first = AppendBars(mostBars);
    TElementPen pen{CurrentX, first};
    // The characters' widths are gathered and drawn in runs: a call per character cost more than
    // drawing its elements, and runs of a few characters let the gathering of the next run overlap the
    // pen's additions, which wait on each other. Every character but the last has an even count of
    // widths, so a run always ends after a space.
    constexpr std::size_t RunCapacity = 64;
    std::array<char, RunCapacity> run;
    std::size_t runSize = 0;
    const auto drawRun = [&pen, &table, &run, &runSize] {
        pen = DrawWidths(pen, std::string_view(run.data(), runSize), table);
        runSize = 0;
    };
    const auto add = [&pen, &table, &run, &runSize, &drawRun](std::string_view widths) {
        if (runSize + widths.size() > RunCapacity) {
            drawRun();
            if (widths.size() > RunCapacity) {
                pen = DrawWidths(pen, widths, table);
                return;
            }
        }
        std::memcpy(run.data() + runSize, widths.data(), widths.size());
        runSize += widths.size();
    };
    try {
        write(add);
        drawRun();
    } catch (...) {
        KeepWrittenBars(mostBars, 0);
        throw;
    }
    KeepWrittenBars(mostBars, pen.Next - first);
    CurrentX = pen.X;
}

}  // namespace barcode
