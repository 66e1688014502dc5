#include "barcode/symbologies/GS1_128.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/symbologies/Code128Patterns.h"
#include "barcode/symbologies/Code128Values.h"
#include "barcode/symbologies/GS1ApplicationIdentifiers.h"

#include <QRegularExpression>

namespace barcode {

using namespace Code128Values;
namespace AIs = GS1ApplicationIdentifiers;

namespace {

enum class Set { A, B, C };

constexpr char16_t FirstAiMark = InternalChar::Ai2;
constexpr char16_t LastAiMark = InternalChar::Ai5;

[[noreturn]] void Refuse(const QString& message = QStringLiteral("Invalid code"))
{
    throw EBarcodeError(message);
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

// Values of a text in the encoder's own choice of sets, read from left to right.
class AutomaticSets {
public:
    explicit AutomaticSets(const QString& text) : FText(text) {}

    QList<int> Values()
    {
        // FNC1 as the first data character is the GS1 flag; a mark written there is that FNC1.
        if (!FText.isEmpty() && IsFnc1Mark(FText[0]))
            ++FPos;
        FSet = DigitsAhead(2) ? Set::C : (FPos < FText.size() && FText[FPos].unicode() < 32 ? Set::A : Set::B);
        FValues = {FSet == Set::C ? StartC : (FSet == Set::A ? StartA : StartB), Fnc1};
        while (FPos < FText.size())
            Step();
        return FValues;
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
                FValues.append(Fnc1);
                ++FPos;
            }
            FValues.append((FText[FPos].unicode() - '0') * 10 + (FText[FPos + 1].unicode() - '0'));
            FPos += 2;
        }
    }

    void SwitchTo(Set set, int switchValue)
    {
        FValues.append(switchValue);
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
            FValues.append(Fnc1);
        } else if (IsForcedMark(ch)) {
            // Switch requests belong to forced texts; here the encoder chooses the sets itself.
        } else if (code > 127) {
            Refuse();
        } else if (code < 32) {
            if (FSet != Set::A)
                SwitchTo(Set::A, CodeA);
            FValues.append(code + 64);
        } else if (code > 95 || FSet == Set::C) {
            if (FSet != Set::B)
                SwitchTo(Set::B, CodeB);
            FValues.append(code - 32);
        } else {
            FValues.append(code - 32);
        }
    }

    const QString& FText;
    qsizetype FPos = 0;
    Set FSet = Set::B;
    QList<int> FValues;
};

// Values of a text whose marks say every set: no switch of the encoder's own, no FNC1 added.
QList<int> ForcedValues(const QString& text)
{
    Set set = ForcedSet(text[0]);
    QList<int> values{set == Set::A ? StartA : (set == Set::B ? StartB : StartC)};
    qsizetype i = 1;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (IsForcedMark(ch)) {
            const Set forced = ForcedSet(ch);
            if (forced != set)
                values.append(forced == Set::A ? CodeA : (forced == Set::B ? CodeB : CodeC));
            set = forced;
            ++i;
        } else if (IsFnc1Mark(ch)) {
            values.append(Fnc1);
            ++i;
        } else if (set == Set::C) {
            if (!IsPair(text, i))
                Refuse();
            values.append((text[i].unicode() - '0') * 10 + (text[i + 1].unicode() - '0'));
            i += 2;
        } else {
            const int value = set == Set::A ? InSetA(ch) : InSetB(ch);
            if (value < 0)
                Refuse();
            values.append(value);
            ++i;
        }
    }
    return values;
}

// The AI at the start of a raw element string: its first 2, 3 or 4 characters that the table knows.
QString LeadingAi(const QString& text)
{
    for (int length = 2; length <= 4; ++length)
        if (text.size() >= length && AIs::ElementLength(text.left(length)))
            return text.left(length);
    return {};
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
    const QString data = !formatted.isEmpty() && IsFnc1Mark(formatted[0]) ? formatted.mid(1) : formatted;
    if (!data.isEmpty() && LeadingAi(data).isEmpty())
        Refuse(QStringLiteral("GS1 data must begin with an application identifier."));
    if (data.size() > MaxDataCharacters)
        Refuse(QStringLiteral("GS1-128 holds at most %1 data characters.").arg(MaxDataCharacters));
}

}  // namespace

TUccEan128::TUccEan128()
{
    CodeRegex = QStringLiteral("^[\\x01-\\x7f\\xc8\\xca-\\xcd\\xd2-\\xd4]*$");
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

QList<int> TUccEan128::SymbolValues(const QString& formatted)
{
    QList<int> values;
    if (!formatted.isEmpty() && IsForcedMark(formatted[0]))
        values = ForcedValues(formatted);
    else
        values = AutomaticSets(formatted).Values();
    values.append(CheckValue(values));
    return values;
}

void TUccEan128::Encode()
{
    const QString formatted = FormatCodes(FRealEncodingCode);
    CheckElementStrings(formatted);
    Code128Patterns::Draw(*this, SymbolValues(formatted));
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
        HumanReadableText = FormatNormalText(FormatCodes(Code()));
    }
}

QString TUccEan128::FormatCodes(const QString& code)
{
    QString result;
    if (!code.startsWith(QLatin1Char('('))) {
        result = code;
    } else {
        qsizetype pos = 0;
        while (pos < code.size()) {
            const qsizetype close = code.indexOf(QLatin1Char(')'), pos + 1);
            if (close < 0)
                Refuse();
            const QString ai = code.mid(pos + 1, close - pos - 1);
            const std::optional<int> length = AIs::ElementLength(ai);
            if (ai.size() < 2 || !length)
                Refuse();
            const qsizetype next = code.indexOf(QLatin1Char('('), close + 1);
            const qsizetype end = next < 0 ? code.size() : next;
            const QString data = code.mid(close + 1, end - close - 1);
            result += ai + data;
            if (*length != AIs::VariableLength && ai.size() + data.size() != *length)
                Refuse(QStringLiteral("Error"));
            const bool endsByItself = *length != AIs::VariableLength && AIs::HasPredefinedLength(ai);
            if (next >= 0 && !endsByItself)
                result += QChar(InternalChar::Fnc1);
            pos = end;
        }
    }
    result.removeIf(IsAiMark);
    return result;
}

QString TUccEan128::FormatNormalText(const QString& code)
{
    QString rest = code;
    QString text;
    while (!rest.isEmpty()) {
        while (!rest.isEmpty() && IsFnc1Mark(rest[0]))
            rest.remove(0, 1);
        const QString ai = LeadingAi(rest);
        if (ai.isEmpty())
            break;
        text += QLatin1Char('(') + ai + QLatin1Char(')');
        rest.remove(0, ai.size());
        const int length = *AIs::ElementLength(ai);
        if (length == AIs::VariableLength) {
            const qsizetype fnc1 = rest.indexOf(QChar(InternalChar::Fnc1));
            if (fnc1 < 0)
                break;
            text += rest.left(fnc1);
            rest.remove(0, fnc1 + 1);
        } else {
            const qsizetype dataLength = length - ai.size();
            if (rest.size() <= dataLength)
                break;
            text += DelInvisibleChars(rest.left(dataLength));
            rest.remove(0, dataLength);
        }
    }
    return text + DelInvisibleChars(rest);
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
        const qsizetype count = std::min<qsizetype>(ch.unicode() - 200, code.size() - i);
        text += QLatin1Char('(') + code.mid(i, count) + QLatin1Char(')');
        i += count;
    }
    return text;
}

QString TUccEan128::DelInvisibleChars(const QString& text)
{
    QString visible;
    for (QChar ch : text)
        if (ch.unicode() >= 32 && ch.unicode() <= 126)
            visible += ch;
    return visible;
}

}  // namespace barcode
