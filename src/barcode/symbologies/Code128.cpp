#include "barcode/symbologies/Code128.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/symbologies/Code128Patterns.h"
#include "barcode/symbologies/Code128Values.h"

#include <QRegularExpression>

namespace barcode {

using namespace Code128Values;

namespace {

enum class Set { A, B, C };

[[noreturn]] void Refuse()
{
    throw EBarcodeError(QStringLiteral("Invalid code"));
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

// Appends the value of one character of set A or B; a character outside the set is refused.
void AppendCharacter(QList<int>& values, Set set, QChar ch)
{
    const int value = set == Set::A ? InSetA(ch) : InSetB(ch);
    if (value < 0)
        Refuse();
    values.append(value);
}

// Appends the value of the digit pair at the position of a set C text; a lone digit or a
// non-digit would make a reader see other data, so it is refused.
void AppendPair(QList<int>& values, const QString& text, qsizetype at)
{
    if (!AreDigits(text, at, 2))
        Refuse();
    values.append(PairValue(text, at));
}

// The encoder's own choice of sets: set C for runs of digits, A for control characters, B otherwise.
QList<int> AutomaticValues(const QString& text)
{
    const qsizetype n = text.size();
    Set set = Set::B;
    if (n > 0 && text[0].unicode() < 32)
        set = Set::A;
    if (AreDigits(text, 0, 4))
        set = Set::C;
    QList<int> values{StartValue(set)};

    qsizetype i = 0;
    while (i < n) {
        const bool fourDigitsAndMore = i + 4 < n && AreDigits(text, i, 4);
        const bool pairInSetC = set == Set::C && AreDigits(text, i, 2);
        if (fourDigitsAndMore || pairInSetC) {
            if (set != Set::C) {
                values.append(CodeC);
                set = Set::C;
            }
            values.append(PairValue(text, i));
            i += 2;
            continue;
        }
        const QChar ch = text[i];
        const int code = ch.unicode();
        if (IsFnc1Mark(ch)) {
            values.append(Fnc1);
        } else if (code < 32 || (set == Set::A && code <= 95)) {
            if (set != Set::A) {
                values.append(CodeA);
                set = Set::A;
            }
            values.append(InSetA(ch));
        } else if (code <= 127) {
            if (set != Set::B) {
                values.append(CodeB);
                set = Set::B;
            }
            values.append(InSetB(ch));
        } else if (!IsSetMark(ch)) {
            Refuse();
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
QList<int> MarkedValues(const QString& text)
{
    Set set = MarkedSet(text[0]);
    QList<int> values{StartValue(set)};
    qsizetype i = 1;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (IsSetMark(ch)) {
            const Set marked = MarkedSet(ch);
            if (marked != set) {
                values.append(SwitchValue(marked));
                set = marked;
            }
            ++i;
        } else if (IsFnc1Mark(ch)) {
            values.append(Fnc1);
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
    QString kept;
    for (QChar ch : code)
        if (keeps(ch.unicode()))
            kept.append(ch);
    return kept.isEmpty() ? QStringLiteral("0") : kept;
}

QString ExpressionOf(TCode128CodeSet codeSet)
{
    switch (codeSet) {
    case c128Auto:
        return QStringLiteral("^[\\x01-\\x7f\\xC8-\\xCB]*$");
    case c128CodeA:
        return QStringLiteral("^[\\x01-\\x5f]*$");
    case c128CodeB:
        return QStringLiteral("^[\\x20-\\x7f]*$");
    case c128CodeC:
        return QStringLiteral("^(([0-9]{2})+?)*$");
    }
    return {};
}

}  // namespace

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
    case c128Auto:
        return Keep(code, [](char16_t c) { return c <= 127 || (c >= InternalChar::Fnc1 && c <= InternalChar::SwitchToC); });
    case c128CodeA:
        return Keep(code, [](char16_t c) { return c <= 95; });
    case c128CodeB:
        return Keep(code, [](char16_t c) { return c >= 32 && c <= 127; });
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
    if (expression.isEmpty() || !QRegularExpression(expression).match(code).hasMatch())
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

QList<int> TCode128::FixedSetValues(const QString& text) const
{
    const Set set = FixedSet(CodeSet);
    QList<int> values{StartValue(set)};
    qsizetype i = 0;
    while (i < text.size()) {
        if (IsFnc1Mark(text[i])) {
            values.append(Fnc1);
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

QList<int> TCode128::SymbolValues(const QString& text) const
{
    QList<int> values;
    if (CodeSet != c128Auto)
        values = FixedSetValues(text);
    else if (!text.isEmpty() && IsSetMark(text[0]))
        values = MarkedValues(text);
    else
        values = AutomaticValues(text);
    values.append(CheckValue(values));
    return values;
}

void TCode128::Encode()
{
    Code128Patterns::Draw(*this, SymbolValues(FRealEncodingCode));
    if (DisplayCode) {
        QString text = FRealEncodingCode;
        text.removeIf([](QChar ch) { return ch.unicode() >= InternalChar::Fnc1 && ch.unicode() <= InternalChar::SwitchToC; });
        HumanReadableText = text;
    }
}

}  // namespace barcode
