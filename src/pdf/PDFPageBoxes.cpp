// Text wrapped into the rows of a box, and the rows text needs.
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFFont.h"
#include "pdf/PDFPage.h"
#include "pdf/WinAnsi.h"

#include "platform/fonts/BidiLine.h"

#include <cmath>

namespace pdf {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

bool IsBreak(QChar c)
{
    return c == QLatin1Char(CR) || c == QLatin1Char(LF);
}

}  // namespace

// The advance of one character in a box, in points: its width with the character spacing, and
// the word spacing for a blank that is not the last character.
double TPDFPage::BoxAdvance(double thousandths, bool blank, bool last) const
{
    double w = NaturalWidth(thousandths) * FCurrentFontSize;
    w = w > 0 ? w + FCharSpacing : 0;
    if (blank && !last && FWordSpacing > 0)
        w += FWordSpacing;
    return w;
}

// The width of the UTF-16 code unit at i in thousandths of an em, in the font that draws it (as
// the text output chooses it); the low half of a surrogate pair has none, its high half carrying
// the whole character.
double TPDFPage::CharacterThousandths(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
        return 0;
    if (IsWinAnsiChar(c.unicode()) && SingleByteFont().HasGlyph(c.unicode()))
        return SingleByteFont().GetCharWidth(UnicodeToWinAnsi(c.unicode()));
    const qsizetype units = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.mid(i, units);
    const std::vector<TTextPiece> pieces = TextPieces(character, platform::LayOutBidi(character, false), nullptr);
    return PieceThousandths(pieces.front(), character.toUcs4().front());
}

int TPDFPage::TextOutBox(int x, int y, int interval, int boxWidth, int boxHeight, const QByteArray& text)
{
    if (text.isEmpty())
        return 0;
    if (FCharset != 0)
        return UnicodeTextOutBox(x, y, interval, boxWidth, boxHeight, DecodeCharset(text));
    BeginText();
    SelectFont(false);
    TPDFFont& font = *FCurrentFont;
    const double limit = ToLength(boxWidth);
    int row = 0;
    QByteArray finished;
    double finishedWidth = 0;
    QByteArray word;
    double wordWidth = 0;
    const auto writeRow = [&](const QByteArray& bytes) { TextOut(x, y + row * interval, 0, bytes); };
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char c = text[i];
        const bool last = i == length - 1;
        const double w = BoxAdvance(font.GetCharWidth(static_cast<unsigned char>(c)), c == ' ', last);
        if (c == CR && !last) {
            if (text[i + 1] == LF)
                ++i;
            writeRow(finished + word);
            finished.clear();
            word.clear();
            finishedWidth = 0;
            ++row;
            continue;
        }
        if (limit > finishedWidth + wordWidth + w && !last && c != LF && c != CR) {
            word += c;
            wordWidth += w;
            if (c == ' ') {
                finished += word;
                finishedWidth += wordWidth;
                word.clear();
                wordWidth = 0;
            }
            continue;
        }
        if (last) {
            word += c;
            finishedWidth = 0;
        }
        if (finishedWidth == 0) {
            writeRow(finished + word);
            word = QByteArray(1, c);
            wordWidth = w;
        } else {
            writeRow(finished);
            word += c;
            wordWidth += w;
        }
        finished.clear();
        finishedWidth = 0;
        ++row;
        if (boxHeight < row * interval + FCurrentFontSize)
            return static_cast<int>(i + 1);
    }
    return static_cast<int>(length + 1);
}

int TPDFPage::GetTextRowCount(int boxWidth, const QString& text)
{
    TPDFFont& font = SingleByteFont();
    const double limit = ToLength(boxWidth);
    int count = 0;
    double finishedWidth = 0;
    double wordWidth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool last = i == text.size() - 1;
        const double w = BoxAdvance(font.GetCharWidth(c.unicode() & 0xFF), c == u' ', last);
        if (limit > finishedWidth + wordWidth + w && !last && !IsBreak(c)) {
            wordWidth += w;
            if (c == u' ') {
                finishedWidth += wordWidth;
                wordWidth = 0;
            }
            continue;
        }
        if (c == QLatin1Char(CR) && !last && text[i + 1] == QLatin1Char(LF))
            ++i;
        wordWidth = last ? w : wordWidth + w;
        finishedWidth = 0;
        ++count;
    }
    return count;
}

// The walk of UnicodeTextOutBox and GetUnicodeTextRowCount: writeRow gets the row number, the
// first code unit and the count of each row; a box height below 0 means no height limit.
int TPDFPage::UnicodeRows(int interval, int boxWidth, int boxHeight, const QString& text,
                          const std::function<void(int, qsizetype, qsizetype)>& writeRow)
{
    const bool limited = boxHeight >= 0;
    if (limited && interval <= 0)
        throw TPDFException(QStringLiteral("The row interval must be positive"));
    const int lastRow = limited ? static_cast<int>(std::trunc((boxHeight - FCurrentFontSize) / interval)) : 0;
    const double limit = ToLength(boxWidth);
    int row = 0;
    qsizetype start = 0;
    qsizetype n = 0;
    double finishedWidth = 0;
    double wordWidth = 0;
    qsizetype blankCount = 0;
    qsizetype afterBlank = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text[i];
        const bool last = i == length - 1;
        const bool blank = c == u' ';
        const double w = BoxAdvance(CharacterThousandths(text, i), blank, last);
        if (limit > finishedWidth + wordWidth + w && !IsBreak(c) && !last) {
            ++n;
            if (blank) {
                finishedWidth += wordWidth + w;
                wordWidth = 0;
                blankCount = n;
                afterBlank = i + 1;
            } else {
                wordWidth += w;
            }
        } else if (IsBreak(c) || blank || last) {
            const bool over = finishedWidth + wordWidth + w > limit && last;
            if (c == QLatin1Char(CR) && !last && text[i + 1] == QLatin1Char(LF))
                ++i;
            if (last && !IsBreak(c) && !blank && !over)
                ++n;
            if (n > 0)
                writeRow(row, start, n);
            ++row;
            start = over ? i : i + 1;
            n = over ? 1 : 0;
            finishedWidth = 0;
            wordWidth = 0;
            blankCount = 0;
        } else if (blankCount > 0) {
            writeRow(row, start, blankCount - 1);
            n = n - blankCount + 1;
            start = afterBlank;
            wordWidth += w;
            finishedWidth = 0;
            blankCount = 0;
            ++row;
        } else {
            if (n > 0)
                writeRow(row, start, n);
            ++row;
            start = i;
            n = 1;
            wordWidth = w;
            finishedWidth = 0;
        }
        if (limited && row > lastRow)
            return static_cast<int>(i + 1);
    }
    if (n > 0)
        writeRow(row, start, n);
    return static_cast<int>(length + 1);
}

int TPDFPage::UnicodeTextOutBox(int x, int y, int interval, int boxWidth, int boxHeight, const QString& text)
{
    if (text.isEmpty() || FCurrentFontSize > boxHeight)
        return 0;
    return UnicodeRows(interval, boxWidth, boxHeight, text, [&](int row, qsizetype start, qsizetype count) {
        UnicodeTextOut(x, y + row * interval, 0, text.mid(start, count));
    });
}

int TPDFPage::GetUnicodeTextRowCount(int boxWidth, const QString& text)
{
    if (text.isEmpty())
        return 0;
    int rows = 0;
    UnicodeRows(1, boxWidth, -1, text, [&](int, qsizetype, qsizetype) { ++rows; });
    return rows;
}

}  // namespace pdf
