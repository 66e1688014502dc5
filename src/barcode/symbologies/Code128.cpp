#include "barcode/symbologies/Code128.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/symbologies/Code128Patterns.h"
#include "barcode/symbologies/Code128Values.h"


#include <algorithm>

namespace barcode {

using namespace Code128Values;

namespace {

enum class Set { A, B, C };

[[noreturn]] void Refuse()
{
    throw EBarcodeError(BarcodeFailure::InvalidCode);
}

bool IsSetMark(QChar ch)
{
    return ch.unicode() >= InternalChar::SwitchToA && ch.unicode() <= InternalChar::SwitchToC;
}

int StartValue(Set set)
{
    switch (set) {
    case Set::A:
        return StartA;
    case Set::B:
        return StartB;
    case Set::C:
        break;
    }
    return StartC;
}

int SwitchValue(Set set)
{
    switch (set) {
    case Set::A:
        return CodeA;
    case Set::B:
        return CodeB;
    case Set::C:
        break;
    }
    return CodeC;
}

bool AreDigits(const QString& text, qsizetype from, qsizetype count)
{
    if (from + count > text.size())
        return false;
    for (qsizetype i = from; i < from + count; ++i)
        if (!IsAsciiDigit(text[i]))
            return false;
    return true;
}

int PairValue(const QString& text, qsizetype at)
{
    return (text[at].unicode() - '0') * 10 + (text[at + 1].unicode() - '0');
}

// ISO/IEC 15417 4.3.4.2: FNC4 adds 128 to the character that follows it (ISO/IEC 8859-1 by default).
int Fnc4Value(Set set)
{
    return set == Set::A ? CodeA : CodeB;
}

bool IsExtended(QChar ch)
{
    return ch.unicode() >= 128 && ch.unicode() <= 255;
}

QChar LowHalf(QChar ch)
{
    return QChar(ch.unicode() - 128);
}

// Appends the value of one character of set A or B, an upper-half character as FNC4 and its lower
// half; a character outside the set is refused.
void AppendCharacter(TValues& values, Set set, QChar ch)
{
    const bool extended = IsExtended(ch);
    const QChar carried = extended ? LowHalf(ch) : ch;
    const int value = set == Set::A ? InSetA(carried) : InSetB(carried);
    if (value < 0 || ch.unicode() > 255)
        Refuse();
    if (extended)
        values.push_back(Fnc4Value(set));
    values.push_back(value);
}

// Appends the value of the digit pair at the position of a set C text; a lone digit or a
// non-digit would make a reader see other data, so it is refused.
void AppendPair(TValues& values, const QString& text, qsizetype at)
{
    if (!AreDigits(text, at, 2))
        Refuse();
    values.push_back(PairValue(text, at));
}

// The encoder's own choice of sets: set C for runs of digits, A for control characters, B otherwise.
TValues AutomaticValues(const QString& text)
{
    const qsizetype n = text.size();
    Set set = Set::B;
    if (n > 0 && text[0].unicode() < 32)
        set = Set::A;
    if (AreDigits(text, 0, 4))
        set = Set::C;
    TValues values = StartedValues(StartValue(set), n);

    qsizetype i = 0;
    while (i < n) {
        const bool fourDigitsAndMore = i + 4 < n && AreDigits(text, i, 4);
        const bool pairInSetC = set == Set::C && AreDigits(text, i, 2);
        if (fourDigitsAndMore || pairInSetC) {
            if (set != Set::C) {
                values.push_back(CodeC);
                set = Set::C;
            }
            values.push_back(PairValue(text, i));
            i += 2;
            continue;
        }
        const QChar ch = text[i];
        if (IsFnc1Mark(ch)) {
            values.push_back(Fnc1);
        } else if (!IsSetMark(ch)) {
            // An upper-half character goes by the set of its lower half.
            const int code = IsExtended(ch) ? LowHalf(ch).unicode() : ch.unicode();
            const Set wanted = code < 32 || (set == Set::A && code <= 95) ? Set::A : Set::B;
            if (set != wanted) {
                values.push_back(SwitchValue(wanted));
                set = wanted;
            }
            AppendCharacter(values, set, ch);
        }
        ++i;
    }
    return values;
}

Set MarkedSet(QChar mark)
{
    if (mark.unicode() == InternalChar::SwitchToA)
        return Set::A;
    if (mark.unicode() == InternalChar::SwitchToB)
        return Set::B;
    return Set::C;
}

// The sets exactly as the marks of the text say; the first mark chooses the start character.
TValues MarkedValues(const QString& text)
{
    Set set = MarkedSet(text[0]);
    TValues values = StartedValues(StartValue(set), text.size());
    qsizetype i = 1;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (IsSetMark(ch)) {
            const Set marked = MarkedSet(ch);
            if (marked != set) {
                values.push_back(SwitchValue(marked));
                set = marked;
            }
            ++i;
        } else if (IsFnc1Mark(ch)) {
            values.push_back(Fnc1);
            ++i;
        } else if (set == Set::C) {
            AppendPair(values, text, i);
            i += 2;
        } else {
            AppendCharacter(values, set, ch);
            ++i;
        }
    }
    return values;
}

Set FixedSet(TCode128CodeSet codeSet)
{
    switch (codeSet) {
    case c128CodeA:
        return Set::A;
    case c128CodeC:
        return Set::C;
    default:
        return Set::B;
    }
}

QString Keep(const QString& code, bool (*keeps)(char16_t))
{
    // A text that keeps every character is shared, not copied.
    const auto dropped = std::find_if(code.cbegin(), code.cend(), [keeps](QChar ch) { return !keeps(ch.unicode()); });
    if (dropped == code.cend())
        return code.isEmpty() ? QStringLiteral("0") : code;
    QString kept;
    kept.reserve(code.size());
    for (QChar ch : code)
        if (keeps(ch.unicode()))
            kept.append(ch);
    return kept.isEmpty() ? QStringLiteral("0") : kept;
}

}  // namespace

// Sets A and B carry the upper half of ISO/IEC 8859-1 through FNC4 where the set holds the lower half;
// set C is pairs of digits, matched without nested repetition so that a long text is answered at once.
// The FNC1 mark goes in every set, the set marks in the automatic mode, which they turn into the
// marked one.
QString TCode128::ExpressionOf(TCode128CodeSet codeSet)
{
    switch (codeSet) {
    case c128Auto:
        return QStringLiteral("^[\\x00-\\xff\\x{e0c8}-\\x{e0cb}]*$");
    case c128CodeA:
        return QStringLiteral("^[\\x00-\\x5f\\x80-\\xdf\\x{e0c8}]*$");
    case c128CodeB:
        return QStringLiteral("^[\\x20-\\x7f\\xa0-\\xff\\x{e0c8}]*$");
    case c128CodeC:
        return QStringLiteral("^([0-9]{2})*$");
    }
    return {};
}

TCode128::TCode128()
{
    AddChecksum = true;
    CodeRegex = ExpressionOf(c128Auto);
}

QString TCode128::GetValidCode(const QString& code) const
{
    return ValidCodeFor(CodeSet, code);
}

QString TCode128::ValidCodeFor(TCode128CodeSet codeSet, const QString& code)
{
    switch (codeSet) {
    // Characters beyond ASCII stay: FNC4 carries most of them, and the encoding refuses the others.
    case c128Auto:
        return Keep(code, [](char16_t) { return true; });
    case c128CodeA:
        return Keep(code, [](char16_t c) { return c <= 95 || c > 127; });
    case c128CodeB:
        return Keep(code, [](char16_t c) { return c >= 32; });
    case c128CodeC: {
        const QString digits = Keep(code, [](char16_t c) { return c >= '0' && c <= '9'; });
        return digits.size() % 2 == 1 ? QLatin1Char('0') + digits : digits;
    }
    }
    return code;
}

bool TCode128::IsCodeValid(const QString& code) const
{
    const QString expression = ExpressionOf(CodeSet);
    if (expression.isEmpty() || !IsRegexMatch(code, expression))
        return false;
    if (CodeSet != c128Auto)
        return true;
    try {
        SymbolValues(code);
    } catch (const EBarcodeError&) {
        return false;
    }
    return true;
}

TValues TCode128::FixedSetValues(const QString& text) const
{
    const Set set = FixedSet(CodeSet);
    TValues values = StartedValues(StartValue(set), text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (IsFnc1Mark(text[i])) {
            values.push_back(Fnc1);
            ++i;
        } else if (set == Set::C) {
            AppendPair(values, text, i);
            i += 2;
        } else {
            AppendCharacter(values, set, text[i]);
            ++i;
        }
    }
    return values;
}

TValues TCode128::DataValues(const QString& text) const
{
    if (CodeSet != c128Auto)
        return FixedSetValues(text);
    if (!text.isEmpty() && IsSetMark(text[0]))
        return MarkedValues(text);
    return AutomaticValues(text);
}

QList<int> TCode128::SymbolValues(const QString& text) const
{
    return WithCheckValue(DataValues(text));
}

void TCode128::Encode()
{
    TValues values = DataValues(FRealEncodingCode);
    values.push_back(CheckValue(values));
    Code128Patterns::Draw(*this, values);
    if (DisplayCode) {
        QString text = FRealEncodingCode;
        text.removeIf([](QChar ch) { return ch.unicode() >= InternalChar::Fnc1 && ch.unicode() <= InternalChar::SwitchToC; });
        HumanReadableText = text;
    }
}

}  // namespace barcode
