#include "barcode/symbologies/DataBarExpandedBits.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"


#include <algorithm>

namespace barcode {

namespace {

constexpr QChar Fnc1 = u'[';
constexpr int MaxBits = 252;

[[noreturn]] void Invalid()
{
    throw EBarcodeError(QStringLiteral("Invalid code"));
}

int Digit(QChar c)
{
    return c.unicode() - u'0';
}

long long Number(const QString& digits)
{
    long long value = 0;
    for (QChar c : digits)
        value = value * 10 + Digit(c);
    return value;
}

// The compressed part: which method, its header and how many characters of the element string it takes.
struct TMethod {
    int Number = 2;
    int Compressed = 0;
};

TMethod SelectMethod(const QString& d)
{
    const qsizetype length = d.size();
    if (length < 16 || !d.startsWith(QStringLiteral("01")))
        return {2, 0};
    TMethod method{1, 16};
    if (length < 20 || d[2] != u'9' || d[16] != u'3')
        return method;
    const QString ai = d.mid(17, 2);
    const QChar decimals = d[19];
    const bool dated = length == 34 && d[26] == u'1' && QStringLiteral("1357").contains(d[27]);
    const int dateIndex = dated ? QStringLiteral("1357").indexOf(d[27]) : 0;
    if ((ai == QStringLiteral("10") || ai == QStringLiteral("20")) && length >= 26 && d[20] == u'0') {
        const long long weight = Number(d.mid(20, 6));
        const bool kilograms = ai == QStringLiteral("10");
        if (length == 26) {
            if (kilograms)
                return {decimals == u'3' && weight <= 32766 ? 3 : 7, 26};
            const bool fits = (decimals == u'3' && weight <= 22767) || (decimals == u'2' && weight <= 9999);
            return {fits ? 4 : 8, 26};
        }
        if (dated)
            return {(kilograms ? 7 : 8) + 2 * dateIndex, 34};
        return method;
    }
    if ((ai == QStringLiteral("92") || ai == QStringLiteral("93")) && decimals >= u'0' && decimals <= u'3')
        return ai == QStringLiteral("92") ? TMethod{5, 20} : TMethod{6, 23};
    return method;
}

QString Header(int method)
{
    switch (method) {
    case 1:
        return QStringLiteral("1XX");
    case 2:
        return QStringLiteral("00XX");
    case 3:
        return QStringLiteral("0100");
    case 4:
        return QStringLiteral("0101");
    case 5:
        return QStringLiteral("01100XX");
    case 6:
        return QStringLiteral("01101XX");
    default:
        return QStringLiteral("0111") + BinaryDigits(method - 7, 3);
    }
}

void AppendGtinGroups(QString& bits, const QString& d)
{
    for (int i = 3; i < 15; i += 3)
        AppendBinaryDigits(bits, Number(d.mid(i, 3)), 10);
}

void AppendCompressedFields(QString& bits, const QString& d, const TMethod& method)
{
    if (method.Number == 2)
        return;
    if (method.Number == 1) {
        AppendBinaryDigits(bits, Digit(d[2]), 4);
        AppendGtinGroups(bits, d);
        return;
    }
    const int decimals = Digit(d[19]);
    AppendGtinGroups(bits, d);
    switch (method.Number) {
    case 3:
        AppendBinaryDigits(bits, Number(d.mid(20, 6)), 15);
        return;
    case 4:
        AppendBinaryDigits(bits, Number(d.mid(20, 6)) + (decimals == 3 ? 10000 : 0), 15);
        return;
    case 5:
        AppendBinaryDigits(bits, decimals, 2);
        return;
    case 6:
        AppendBinaryDigits(bits, decimals, 2);
        AppendBinaryDigits(bits, Number(d.mid(20, 3)), 10);
        return;
    default: {
        const long long weight = decimals * 100000LL + Number(d.mid(21, 5));
        const long long date = d.size() == 34 ? Number(d.mid(28, 2)) * 384 + (Number(d.mid(30, 2)) - 1) * 32 +
                                                    Number(d.mid(32, 2))
                                              : 38400;
        AppendBinaryDigits(bits, weight, 20);
        AppendBinaryDigits(bits, date, 16);
        return;
    }
    }
}

// The characters the compressed fields take must be digits, and a GTIN's check digit must be its own:
// the symbol leaves it out and a reader computes it anew.
void CheckCompressedPart(const QString& d, const TMethod& method)
{
    const QString part = d.left(method.Compressed);
    if (!std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        Invalid();
    if (method.Number != 2 && CheckDigitMod10(d.mid(2, 13)) != Digit(d[15]))
        Invalid();
}

enum class TMode { Numeric, Alphanumeric, Iso };

bool IsNumeric(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == Fnc1;
}

bool IsAlphanumericOnly(QChar c)
{
    return (c >= u'A' && c <= u'Z') || QStringLiteral("*,-./").contains(c);
}

// Characters that only ISO/IEC 646 mode holds; a character no mode holds makes the data invalid.
bool IsIsoOnly(QChar c)
{
    if (IsNumeric(c) || IsAlphanumericOnly(c))
        return false;
    if (c < u' ' || c > u'z' || QStringLiteral("#$@\\^`]").contains(c))
        Invalid();
    return true;
}

qsizetype NumericRun(const QString& g, qsizetype from)
{
    qsizetype end = from;
    while (end < g.size() && IsNumeric(g[end]))
        ++end;
    return end - from;
}

bool IsoOnlyWithin(const QString& g, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < g.size() && i < from + count; ++i)
        if (IsIsoOnly(g[i]))
            return true;
    return false;
}

void AppendAlphanumericBits(QString& bits, QChar c)
{
    if (c >= u'0' && c <= u'9')
        AppendBinaryDigits(bits, 5 + Digit(c), 5);
    else if (c >= u'A' && c <= u'Z')
        AppendBinaryDigits(bits, 32 + (c.unicode() - u'A'), 6);
    else
        AppendBinaryDigits(bits, 0b111010 + QStringLiteral("*,-./").indexOf(c), 6);
}

void AppendIsoBits(QString& bits, QChar c)
{
    static const QString punctuation = QStringLiteral("!\"%&'()*+,-./:;<=>?_ ");
    if (c >= u'0' && c <= u'9')
        AppendBinaryDigits(bits, 5 + Digit(c), 5);
    else if (c >= u'A' && c <= u'Z')
        AppendBinaryDigits(bits, 64 + (c.unicode() - u'A'), 7);
    else if (c >= u'a' && c <= u'z')
        AppendBinaryDigits(bits, 90 + (c.unicode() - u'a'), 7);
    else
        AppendBinaryDigits(bits, 0b11101000 + punctuation.indexOf(c), 8);
}

int NumericValue(QChar c)
{
    return c == Fnc1 ? 10 : Digit(c);
}

// Bits that fill the last symbol character, or the three that a symbol holds at least.
int PadBits(qsizetype length)
{
    return length < 36 ? static_cast<int>(36 - length) : static_cast<int>((12 - length % 12) % 12);
}


// The general-purpose field, character by character by the encodation rules of ISO/IEC 24724:2011
// 7.2.5.5.1 to 7.2.5.5.3. The field starts in numeric mode, and an FNC1 in alphanumeric or ISO/IEC 646
// mode latches back to it.
class TFieldEncoder {
public:
    TFieldEncoder(QString& bits, const QString& g)
        : m_bits(bits)
        , m_g(g)
    {
    }

    void Encode()
    {
        while (m_at < m_g.size()) {
            switch (m_mode) {
            case TMode::Numeric:
                Numeric();
                break;
            case TMode::Alphanumeric:
                Alphanumeric();
                break;
            case TMode::Iso:
                Iso();
                break;
            }
        }
    }

    TMode Mode() const { return m_mode; }

private:
    QChar At(qsizetype offset = 0) const { return m_g[m_at + offset]; }
    qsizetype Left() const { return m_g.size() - m_at; }

    void Latch(TMode mode, const char* bits)
    {
        m_bits += QLatin1String(bits);
        m_mode = mode;
    }

    // A numeric pair; a digit that ends the field alone goes into the last bits (7.2.5.5.1 c).
    void Numeric()
    {
        if (Left() >= 2 && IsNumeric(At()) && IsNumeric(At(1))) {
            AppendBinaryDigits(m_bits, 11 * NumericValue(At()) + NumericValue(At(1)) + 8, 7);
            m_at += 2;
        } else if (Left() == 1 && IsNumeric(At())) {
            LastDigit(At());
            ++m_at;
        } else {
            Latch(TMode::Alphanumeric, "0000");
        }
    }

    // Four to six bits left in the last symbol character take the digit alone, any other count the
    // digit paired with FNC1.
    void LastDigit(QChar digit)
    {
        if (digit == Fnc1)
            Invalid();
        const int pad = PadBits(m_bits.size());
        if (pad >= 4 && pad <= 6)
            AppendBinaryDigits(m_bits, Digit(digit) + 1, 4);
        else
            AppendBinaryDigits(m_bits, 11 * Digit(digit) + 18, 7);
    }

    void Alphanumeric()
    {
        const qsizetype digits = NumericRun(m_g, m_at);
        if (At() == Fnc1) {
            m_bits += QLatin1String("01111");
            m_mode = TMode::Numeric;
            ++m_at;
        } else if (IsIsoOnly(At())) {
            Latch(TMode::Iso, "00100");
        } else if (digits >= 6 || (digits >= 4 && digits == Left())) {
            Latch(TMode::Numeric, "000");
        } else {
            AppendAlphanumericBits(m_bits, At());
            ++m_at;
        }
    }

    void Iso()
    {
        if (At() == Fnc1) {
            m_bits += QLatin1String("01111");
            m_mode = TMode::Numeric;
            ++m_at;
            return;
        }
        const bool noIsoAhead = !IsoOnlyWithin(m_g, m_at, 10);
        if (noIsoAhead && NumericRun(m_g, m_at) >= 4) {
            Latch(TMode::Numeric, "000");
        } else if (noIsoAhead && Left() >= 5) {
            Latch(TMode::Alphanumeric, "00100");
        } else {
            AppendIsoBits(m_bits, At());
            ++m_at;
        }
    }

    QString& m_bits;
    const QString& m_g;
    qsizetype m_at = 0;
    TMode m_mode = TMode::Numeric;
};

}  // namespace

QString ExpandedBitString(const QString& d, int charactersPerRow)
{
    const TMethod method = SelectMethod(d);
    CheckCompressedPart(d, method);
    QString bits = QStringLiteral("0") + Header(method.Number);
    bits.reserve(MaxBits + 24);
    AppendCompressedFields(bits, d, method);

    const QString g = d.mid(method.Compressed);
    TFieldEncoder field(bits, g);
    field.Encode();
    if (bits.size() > MaxBits)
        Invalid();

    const QString padPattern = field.Mode() == TMode::Numeric
        ? QStringLiteral("0000") + QStringLiteral("00100").repeated(10)
        : QStringLiteral("00100").repeated(10);
    int pad = PadBits(bits.size());
    // ISO/IEC 24724, Expanded Stacked: the last row holds at least two symbol characters; a
    // further data character of padding keeps a single one from standing alone.
    if (charactersPerRow > 1 && ((bits.size() + pad) / 12 + 1) % charactersPerRow == 1)
        pad += 12;
    bits += padPattern.left(pad);
    if (bits.size() > MaxBits)
        Invalid();

    const int characters = static_cast<int>(bits.size() / 12) + 1;
    const int variableAt = method.Number == 1 ? 2 : method.Number == 2 ? 3 : 6;
    if (method.Number <= 2 || method.Number == 5 || method.Number == 6) {
        bits[variableAt] = characters % 2 == 1 ? u'1' : u'0';
        bits[variableAt + 1] = bits.size() > 156 ? u'1' : u'0';
    }
    return bits;
}

}  // namespace barcode
