#include "barcode/symbologies/GS1_128.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/symbologies/Code128Patterns.h"
#include "barcode/symbologies/Code128Values.h"
#include "barcode/symbologies/GS1ApplicationIdentifiers.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace barcode {

using namespace Code128Values;
namespace AIs = GS1ApplicationIdentifiers;

namespace {

enum class Set { A, B, C };

constexpr char16_t FirstAiMark = InternalChar::Ai2;
constexpr char16_t LastAiMark = InternalChar::Ai5;

[[noreturn]] void Refuse(BarcodeFailure failure = BarcodeFailure::InvalidCode, QStringList values = {})
{
    throw EBarcodeError(failure, std::move(values));
}

bool IsAiMark(QChar ch)
{
    return ch.unicode() >= FirstAiMark && ch.unicode() <= LastAiMark;
}

bool IsForcedMark(QChar ch)
{
    return ch.unicode() >= TUccEan128::ForcedAMark && ch.unicode() <= TUccEan128::ForcedCMark;
}

Set ForcedSet(QChar mark)
{
    if (mark.unicode() == TUccEan128::ForcedAMark)
        return Set::A;
    if (mark.unicode() == TUccEan128::ForcedBMark)
        return Set::B;
    return Set::C;
}

bool IsPair(const QString& text, qsizetype at)
{
    return at + 1 < text.size() && IsAsciiDigit(text[at]) && IsAsciiDigit(text[at + 1]);
}

// The values of a symbol: on the stack for the usual lengths of GS1 data, on the heap for a longer
// text in forced sets.
class TValueBuffer {
public:
    // Room for the values of a text of the given length: two per character at most, with a shift,
    // and the start and check values.
    explicit TValueBuffer(qsizetype characters)
    {
        const auto most = static_cast<std::size_t>(2 * characters + 3);
        if (most > FLocal.size()) {
            FHeap.resize(most);
            FData = FHeap.data();
        }
    }
    TValueBuffer(const TValueBuffer&) = delete;
    TValueBuffer& operator=(const TValueBuffer&) = delete;

    // Appends a value and adds it to the check sum: the start value once, every later value times
    // its position.
    void push_back(int value)
    {
        FWeighted += static_cast<long long>(value) * static_cast<long long>(std::max<std::size_t>(FCount, 1));
        FData[FCount++] = value;
    }
    std::span<const int> View() const { return {FData, FCount}; }
    // The modulo-103 check value of the values so far.
    int CheckValue() const { return static_cast<int>(FWeighted % 103); }

private:
    std::array<int, 128> FLocal;
    std::vector<int> FHeap;
    int* FData = FLocal.data();
    std::size_t FCount = 0;
    long long FWeighted = 0;
};

// Values of a text in the encoder's own choice of sets, read from left to right.
class AutomaticSets {
public:
    AutomaticSets(const QString& text, TValueBuffer& values) : FText(text), FValues(values) {}

    void Write()
    {
        // FNC1 as the first data character is the GS1 flag; a mark written there is that FNC1.
        if (!FText.isEmpty() && IsFnc1Mark(FText[0]))
            ++FPos;
        FSet = DigitsAhead(2) ? Set::C : (FPos < FText.size() && FText[FPos].unicode() < 32 ? Set::A : Set::B);
        FValues.push_back(FSet == Set::C ? StartC : (FSet == Set::A ? StartA : StartB));
        FValues.push_back(Fnc1);
        while (FPos < FText.size())
            Step();
    }

private:
    // Whether count digits follow in pairs, with FNC1 marks allowed before a pair but not inside one.
    bool DigitsAhead(int count) const
    {
        qsizetype at = FPos;
        for (int pair = 0; pair < count / 2; ++pair) {
            while (at < FText.size() && IsFnc1Mark(FText[at]))
                ++at;
            if (!IsPair(FText, at))
                return false;
            at += 2;
        }
        return true;
    }

    void TakePairs(int count)
    {
        for (int pair = 0; pair < count / 2; ++pair) {
            while (IsFnc1Mark(FText[FPos])) {
                FValues.push_back(Fnc1);
                ++FPos;
            }
            FValues.push_back((FText[FPos].unicode() - '0') * 10 + (FText[FPos + 1].unicode() - '0'));
            FPos += 2;
        }
    }

    void SwitchTo(Set set, int switchValue)
    {
        FValues.push_back(switchValue);
        FSet = set;
    }

    void Step()
    {
        if (FSet != Set::C && DigitsAhead(4)) {
            SwitchTo(Set::C, CodeC);
            TakePairs(4);
            return;
        }
        if (FSet == Set::C && DigitsAhead(2)) {
            TakePairs(2);
            return;
        }
        const QChar ch = FText[FPos++];
        const int code = ch.unicode();
        if (IsFnc1Mark(ch)) {
            FValues.push_back(Fnc1);
        } else if (IsForcedMark(ch)) {
            // Switch requests belong to forced texts; here the encoder chooses the sets itself.
        } else if (code > 127) {
            Refuse();
        } else if (code < 32) {
            if (FSet != Set::A)
                SwitchTo(Set::A, CodeA);
            FValues.push_back(code + 64);
        } else if (code > 95 || FSet == Set::C) {
            if (FSet != Set::B)
                SwitchTo(Set::B, CodeB);
            FValues.push_back(code - 32);
        } else {
            FValues.push_back(code - 32);
        }
    }

    const QString& FText;
    TValueBuffer& FValues;
    qsizetype FPos = 0;
    Set FSet = Set::B;
};

// Values of a text whose marks say every set: no switch of the encoder's own, no FNC1 added.
void WriteForcedValues(const QString& text, TValueBuffer& values)
{
    Set set = ForcedSet(text[0]);
    values.push_back(set == Set::A ? StartA : (set == Set::B ? StartB : StartC));
    qsizetype i = 1;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (IsForcedMark(ch)) {
            const Set forced = ForcedSet(ch);
            if (forced != set)
                values.push_back(forced == Set::A ? CodeA : (forced == Set::B ? CodeB : CodeC));
            set = forced;
            ++i;
        } else if (IsFnc1Mark(ch)) {
            values.push_back(Fnc1);
            ++i;
        } else if (set == Set::C) {
            if (!IsPair(text, i))
                Refuse();
            values.push_back((text[i].unicode() - '0') * 10 + (text[i + 1].unicode() - '0'));
            i += 2;
        } else {
            const int value = set == Set::A ? InSetA(ch) : InSetB(ch);
            if (value < 0)
                Refuse();
            values.push_back(value);
            ++i;
        }
    }
}

bool IsVisible(QChar ch)
{
    return ch.unicode() >= 32 && ch.unicode() <= 126;
}

// Appends the characters with codes 32 to 126.
void AppendVisible(QString& text, QStringView part)
{
    if (std::all_of(part.begin(), part.end(), IsVisible)) {
        text += part;
        return;
    }
    for (QChar ch : part)
        if (IsVisible(ch))
            text += ch;
}

// Texts of a known greatest length written through a pointer into storage allocated once, then cut
// to what was written: the formatting steps append a few characters at a time, each append a call.
class TTextWriter {
public:
    explicit TTextWriter(qsizetype most) : FText(most, Qt::Uninitialized), FFirst(FText.data()), FNext(FFirst) {}

    void Add(QChar ch) { *FNext++ = ch; }
    void Add(QStringView part) { FNext = std::copy(part.begin(), part.end(), FNext); }
    void AddVisible(QStringView part) { FNext = std::copy_if(part.begin(), part.end(), FNext, IsVisible); }
    QString Take()
    {
        FText.resize(FNext - FFirst);
        return std::move(FText);
    }

private:
    QString FText;
    QChar* FFirst;
    QChar* FNext;
};

// The position of the character at or after from, -1 when there is none.
qsizetype Find(QStringView text, qsizetype from, char16_t ch)
{
    const auto found = std::find(text.begin() + from, text.end(), QChar(ch));
    return found == text.end() ? -1 : found - text.begin();
}

// GS1 General Specifications 5.4.1: a GS1-128 symbol holds at most 48 data characters, application
// identifiers and the FNC1 that end fields included, the leading FNC1 not.
constexpr qsizetype MaxDataCharacters = 48;

// What a reader takes for GS1 data: the text starts with an application identifier and fits. A text
// in forced sets is the user's own arrangement and is taken as it stands.
void CheckElementStrings(const QString& formatted)
{
    if (!formatted.isEmpty() && IsForcedMark(formatted[0]))
        return;
    const QStringView data = !formatted.isEmpty() && IsFnc1Mark(formatted[0]) ? QStringView(formatted).sliced(1)
                                                                              : QStringView(formatted);
    if (!data.isEmpty() && AIs::LeadingAi(data).Digits == 0)
        Refuse(BarcodeFailure::Gs1NoLeadingAi);
    if (data.size() > MaxDataCharacters)
        Refuse(BarcodeFailure::Gs1TooLong, {QString::number(MaxDataCharacters)});
}

}  // namespace

TUccEan128::TUccEan128()
{
    CodeRegex = QStringLiteral("^[\\x01-\\x7f\\x{e0c8}\\x{e0ca}-\\x{e0cd}\\x{e0d2}-\\x{e0d4}]*$");
}

QString TUccEan128::GetValidCode(const QString& code) const
{
    return code;
}

bool TUccEan128::IsCodeValid(const QString& code) const
{
    if (!TAbstractBarcode::IsCodeValid(code))
        return false;
    try {
        const QString formatted = FormatCodes(code);
        CheckElementStrings(formatted);
        SymbolValues(formatted);
    } catch (const EBarcodeError&) {
        return false;
    }
    return true;
}

namespace {

// The start and data values of a formatted text, then its check value.
void WriteSymbolValues(const QString& formatted, TValueBuffer& values)
{
    if (!formatted.isEmpty() && IsForcedMark(formatted[0]))
        WriteForcedValues(formatted, values);
    else
        AutomaticSets(formatted, values).Write();
    values.push_back(values.CheckValue());
}

}  // namespace

QList<int> TUccEan128::SymbolValues(const QString& formatted)
{
    TValueBuffer values(formatted.size());
    WriteSymbolValues(formatted, values);
    return QList<int>(values.View().begin(), values.View().end());
}

void TUccEan128::Encode()
{
    const QString formatted = FormatCodes(FRealEncodingCode);
    CheckElementStrings(formatted);
    TValueBuffer values(formatted.size());
    WriteSymbolValues(formatted, values);
    Code128Patterns::Draw(*this, values.View());
    // The human-readable text formats the data text again unless a variant encodes another one.
    FFormattedCode = FRealEncodingCode == Code() ? formatted : QString();
    MakeHumanReadableText();
}

void TUccEan128::MakeHumanReadableText()
{
    if (!DisplayCode)
        return;
    if (std::any_of(Code().begin(), Code().end(), IsAiMark)) {
        QString text = Code();
        text.removeIf(IsFnc1Mark);
        HumanReadableText = FormatSpecialText(text);
    } else {
        HumanReadableText = FormatNormalText(FFormattedCode.isNull() ? FormatCodes(Code()) : FFormattedCode);
    }
}

QString TUccEan128::FormatCodes(const QString& code)
{
    QString result;
    if (!code.startsWith(QLatin1Char('('))) {
        result = code;
    } else {
        // Every element string loses its two brackets and gains an FNC1 at most: the result is no
        // longer than the text.
        const QStringView text(code);
        TTextWriter formatted(text.size());
        qsizetype pos = 0;
        while (pos < text.size()) {
            const qsizetype close = Find(text, pos + 1, u')');
            if (close < 0)
                Refuse();
            const QStringView ai = text.sliced(pos + 1, close - pos - 1);
            const int length = AIs::ListedLength(ai);
            if (ai.size() < 2 || length == AIs::NotListed)
                Refuse();
            const qsizetype next = Find(text, close + 1, u'(');
            const qsizetype end = next < 0 ? text.size() : next;
            const QStringView data = text.sliced(close + 1, end - close - 1);
            formatted.Add(ai);
            formatted.Add(data);
            if (length != AIs::VariableLength && ai.size() + data.size() != length)
                Refuse(BarcodeFailure::Gs1AiLength);
            const bool endsByItself = length != AIs::VariableLength && AIs::HasPredefinedLength(ai);
            if (next >= 0 && !endsByItself)
                formatted.Add(QChar(InternalChar::Fnc1));
            pos = end;
        }
        result = formatted.Take();
    }
    if (std::any_of(result.cbegin(), result.cend(), IsAiMark))
        result.removeIf(IsAiMark);
    return result;
}

QString TUccEan128::FormatNormalText(const QString& code)
{
    const QStringView rest(code);
    // Each AI of two digits or more gains its two brackets: at most twice the text and two more.
    TTextWriter text(2 * rest.size() + 2);
    qsizetype pos = 0;
    while (pos < rest.size()) {
        while (pos < rest.size() && IsFnc1Mark(rest[pos]))
            ++pos;
        const AIs::TLeadingAi ai = AIs::LeadingAi(rest.sliced(pos));
        if (ai.Digits == 0)
            break;
        text.Add(QLatin1Char('('));
        text.Add(rest.sliced(pos, ai.Digits));
        text.Add(QLatin1Char(')'));
        pos += ai.Digits;
        if (ai.Length == AIs::VariableLength) {
            const qsizetype fnc1 = Find(rest, pos, InternalChar::Fnc1);
            if (fnc1 < 0)
                break;
            text.Add(rest.sliced(pos, fnc1 - pos));
            pos = fnc1 + 1;
        } else {
            const qsizetype dataLength = ai.Length - ai.Digits;
            if (rest.size() - pos <= dataLength)
                break;
            text.AddVisible(rest.sliced(pos, dataLength));
            pos += dataLength;
        }
    }
    text.AddVisible(rest.sliced(pos));
    return text.Take();
}

QString TUccEan128::FormatSpecialText(const QString& code)
{
    QString text;
    qsizetype i = 0;
    while (i < code.size()) {
        const QChar ch = code[i++];
        if (!IsAiMark(ch)) {
            text += ch;
            continue;
        }
        const qsizetype count = std::min<qsizetype>(ch.unicode() - FirstAiMark + 2, code.size() - i);
        text += QLatin1Char('(') + code.mid(i, count) + QLatin1Char(')');
        i += count;
    }
    return text;
}

QString TUccEan128::DelInvisibleChars(const QString& text)
{
    QString visible;
    AppendVisible(visible, text);
    return visible;
}

}  // namespace barcode
