#include "barcode/AbstractBarcode.h"

#include "barcode/BarcodeText.h"

#include <algorithm>

namespace barcode {

namespace {

constexpr double PostalTallFraction = 0.6666666667;
constexpr double PostalPitchModules = 2.5;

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
    QString text = FilterCharset(code, ValidCharset);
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

void TAbstractBarcode::MakeBarcode()
{
    FRealEncodingCode = FCode;
    Bars.Clear();
    Encode();
}

void TAbstractBarcode::AddBar(bool isBlack, double barWidth)
{
    if (isBlack) {
        const double height = IsGuardBar ? BarHeight + GuardBarHeight : BarHeight;
        Bars.BarList.append(MakeBar(CurrentX, 0, barWidth + BarWidthAdjustment, height));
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

void TAbstractBarcode::AddModuleSquares(const TModuleGrid& modules)
{
    // Counted first, so that the list grows once and the squares are written straight into it.
    qsizetype dark = 0;
    for (int row = 0; row < modules.Rows(); ++row) {
        const std::uint8_t* cells = modules.Row(row);
        dark += std::count(cells, cells + modules.Columns(), std::uint8_t{1});
    }
    // Every position writes a square and only dark ones keep it, so that no branch depends on the
    // colours; the spare square at the end takes the writes after the last dark module.
    TBar* bar = AppendBars(dark + 1);
    for (int row = 0; row < modules.Rows(); ++row) {
        const std::uint8_t* cells = modules.Row(row);
        const double y = row * BarWidth;
        for (int column = 0; column < modules.Columns(); ++column) {
            *bar = TBar{column * BarWidth, y, BarWidth, BarWidth, true};
            bar += cells[column];
        }
    }
    Bars.BarList.removeLast();
}

TBar* TAbstractBarcode::AppendBars(qsizetype count)
{
    const qsizetype start = Bars.BarList.size();
    Bars.BarList.resize(start + count);
    return Bars.BarList.data() + start;
}

void TAbstractBarcode::AddBar(double x, double y, double width, double height, bool isBlack)
{
    TBar bar;
    SetBar(bar, x, y, width, height, isBlack);
    Bars.BarList.append(bar);
}

bool TAbstractBarcode::PatternWidth(QChar widthChar, double& width) const
{
    if (widthChar == QLatin1Char('n'))
        width = BarWidth;
    else if (widthChar == QLatin1Char('w'))
        width = BarWidth * BarRatio;
    else if (widthChar >= QLatin1Char('0') && widthChar <= QLatin1Char('9'))
        width = BarWidth * (widthChar.unicode() - '0');
    else
        return false;
    return true;
}

template <typename Text>
void TAbstractBarcode::AddPattern(Text patternNW, Text patternBW)
{
    const qsizetype count = std::min(patternNW.size(), patternBW.size());
    for (qsizetype i = 0; i < count; ++i) {
        double width = 0;
        if (PatternWidth(patternNW.at(i), width))
            AddBar(patternBW.at(i) == QLatin1Char('b'), width);
    }
}

void TAbstractBarcode::AddBars(const QString& patternNW, const QString& patternBW)
{
    AddPattern(QStringView(patternNW), QStringView(patternBW));
}

void TAbstractBarcode::AddBars(QLatin1StringView patternNW, QLatin1StringView patternBW)
{
    AddPattern(patternNW, patternBW);
}

void TAbstractBarcode::AddBars(const QString& patternNW, const QString& patternBW, double barHeight, double offsetY)
{
    const qsizetype count = std::min(patternNW.size(), patternBW.size());
    for (qsizetype i = 0; i < count; ++i) {
        double width = 0;
        if (PatternWidth(patternNW.at(i), width))
            AddBar(patternBW.at(i) == QLatin1Char('b'), width, barHeight, offsetY);
    }
}

void TAbstractBarcode::AddBar_Char(QChar ch)
{
    const double width = BarWidth + BarWidthAdjustment;
    const double tall = BarHeight * PostalTallFraction;
    switch (ch.unicode()) {
    case '0':
    case 'F':
        Bars.BarList.append(MakeBar(CurrentX, 0, width, BarHeight));
        break;
    case '1':
    case 'A':
        Bars.BarList.append(MakeBar(CurrentX, 0, width, tall));
        break;
    case '2':
    case 'D':
        Bars.BarList.append(MakeBar(CurrentX, BarHeight / 3, width, tall));
        break;
    case '3':
    case 'T':
        Bars.BarList.append(MakeBar(CurrentX, BarHeight / 3, width, BarHeight / 3));
        break;
    default:
        break;
    }
    CurrentX += PostalPitchModules * BarWidth;
}

void TAbstractBarcode::AddBar_Str(const QString& str)
{
    const double width = BarWidth + BarWidthAdjustment;
    for (QChar ch : str) {
        if (ch == QLatin1Char('0'))
            Bars.BarList.append(MakeBar(CurrentX, BarHeight / 2, width, BarHeight / 2));
        else
            Bars.BarList.append(MakeBar(CurrentX, 0, width, BarHeight));
        CurrentX += BarWidth + BarWidth * BarRatio;
    }
}

}  // namespace barcode
