#include "barcode/symbologies/DataBarExpandedBits.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"


#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace barcode {

namespace {

constexpr QChar Fnc1 = u'[';
constexpr int MaxBits = 252;

[[noreturn]] void Invalid()
{
    throw EBarcodeError(BarcodeFailure::InvalidCode);
}

int Digit(QChar c)
{
    return c.unicode() - u'0';
}

// The bits packed into words, the first bit the highest of the first word, in a buffer of fixed
// size: a symbol holds at most 252 of them and the padding after them. Bits beyond the buffer are
// counted but not kept, so that a text too long for a symbol is refused by its size as before.
class TBits {
public:
    // Appends "0" and "1" characters; the "X" of a header is a zero that is set later.
    void operator+=(std::string_view bits)
    {
        for (const char bit : bits)
            Put(bit == '1' ? 1 : 0, 1);
    }
    // Appends the count low bits of value, highest first; a value below 1 appends zeros.
    void Append(long long value, int count)
    {
        if (count <= 0)
            return;
        if (count > MostAtOnce) {
            for (int bit = count - 1; bit >= 0; --bit)
                Put(value > 0 && bit < 63 && (value >> bit & 1) != 0 ? 1 : 0, 1);
            return;
        }
        const std::uint64_t mask = (std::uint64_t{1} << count) - 1;
        Put(value > 0 ? static_cast<std::uint64_t>(value) & mask : 0, count);
    }
    std::size_t size() const { return FSize; }
    void Set(std::size_t at, bool bit)
    {
        const std::uint64_t mask = std::uint64_t{1} << (WordBits - 1 - at % WordBits);
        FWords[at / WordBits] = bit ? FWords[at / WordBits] | mask : FWords[at / WordBits] & ~mask;
    }
    // The twelve bits from at on as a number; they must lie within the buffer.
    int Value12(std::size_t at) const
    {
        const std::size_t word = at / WordBits;
        const std::size_t offset = at % WordBits;
        std::uint64_t high = FWords[word] << offset;
        if (offset + 12 > WordBits)
            high |= FWords[word + 1] >> (WordBits - offset);
        return static_cast<int>(high >> (WordBits - 12));
    }
    std::string String() const
    {
        std::string text(std::min(FSize, Capacity), '0');
        for (std::size_t at = 0; at < text.size(); ++at)
            if ((FWords[at / WordBits] >> (WordBits - 1 - at % WordBits) & 1) != 0)
                text[at] = '1';
        return text;
    }

private:
    static constexpr std::size_t WordBits = 64;
    static constexpr std::size_t Capacity = 320;
    static constexpr int MostAtOnce = 32;

    // Appends the count low bits of bits (no others set), highest first.
    void Put(std::uint64_t bits, int count)
    {
        const auto n = static_cast<std::size_t>(count);
        if (FSize + n <= Capacity) {
            const std::size_t word = FSize / WordBits;
            const std::size_t offset = FSize % WordBits;
            if (offset + n <= WordBits) {
                FWords[word] |= bits << (WordBits - offset - n);
            } else {
                FWords[word] |= bits >> (offset + n - WordBits);
                FWords[word + 1] |= bits << (2 * WordBits - offset - n);
            }
        } else {
            for (std::size_t bit = 0; bit < n; ++bit)
                if (FSize + bit < Capacity && (bits >> (n - 1 - bit) & 1) != 0)
                    Set(FSize + bit, true);
        }
        FSize += n;
    }

    std::array<std::uint64_t, Capacity / WordBits> FWords{};
    std::size_t FSize = 0;
};

void AppendBits(TBits& bits, long long value, int count)
{
    bits.Append(value, count);
}

long long Number(QStringView digits)
{
    long long value = 0;
    for (QChar c : digits)
        value = value * 10 + Digit(c);
    return value;
}

bool AllDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A date YYMMDD that the compressed methods carry unchanged: their date field counts months 1 to 12
// and days 0 ("no day") to 31, so any other month or day would read back as another date.
bool IsCompressibleDate(QStringView date)
{
    if (!AllDigits(date))
        return false;
    const long long month = Number(date.mid(2, 2));
    return month >= 1 && month <= 12 && Number(date.mid(4, 2)) <= 31;
}

// The compressed part: which method, its header and how many characters of the element string it takes.
struct TMethod {
    int Number = 2;
    int Compressed = 0;
};

TMethod SelectMethod(QStringView d)
{
    const qsizetype length = d.size();
    if (length < 16 || !d.startsWith(u"01"))
        return {2, 0};
    TMethod method{1, 16};
    if (length < 20 || d[2] != u'9' || d[16] != u'3')
        return method;
    const QStringView ai = d.mid(17, 2);
    const QChar decimals = d[19];
    constexpr QStringView dateDigits = u"1357";
    const bool dated = length == 34 && d[26] == u'1' && dateDigits.contains(d[27]) && IsCompressibleDate(d.mid(28, 6));
    const int dateIndex = dated ? static_cast<int>(dateDigits.indexOf(d[27])) : 0;
    if ((ai == u"10" || ai == u"20") && length >= 26 && d[20] == u'0') {
        const long long weight = Number(d.mid(20, 6));
        const bool kilograms = ai == u"10";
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
    if ((ai == u"92" || ai == u"93") && decimals >= u'0' && decimals <= u'3')
        return ai == u"92" ? TMethod{5, 20} : TMethod{6, 23};
    return method;
}

void AppendHeader(TBits& bits, int method)
{
    switch (method) {
    case 1:
        bits += "1XX";
        return;
    case 2:
        bits += "00XX";
        return;
    case 3:
        bits += "0100";
        return;
    case 4:
        bits += "0101";
        return;
    case 5:
        bits += "01100XX";
        return;
    case 6:
        bits += "01101XX";
        return;
    default:
        bits += "0111";
        AppendBits(bits, method - 7, 3);
        return;
    }
}

void AppendGtinGroups(TBits& bits, QStringView d)
{
    for (int i = 3; i < 15; i += 3)
        AppendBits(bits, Number(d.mid(i, 3)), 10);
}

void AppendCompressedFields(TBits& bits, QStringView d, const TMethod& method)
{
    if (method.Number == 2)
        return;
    if (method.Number == 1) {
        AppendBits(bits, Digit(d[2]), 4);
        AppendGtinGroups(bits, d);
        return;
    }
    const int decimals = Digit(d[19]);
    AppendGtinGroups(bits, d);
    switch (method.Number) {
    case 3:
        AppendBits(bits, Number(d.mid(20, 6)), 15);
        return;
    case 4:
        AppendBits(bits, Number(d.mid(20, 6)) + (decimals == 3 ? 10000 : 0), 15);
        return;
    case 5:
        AppendBits(bits, decimals, 2);
        return;
    case 6:
        AppendBits(bits, decimals, 2);
        AppendBits(bits, Number(d.mid(20, 3)), 10);
        return;
    default: {
        const long long weight = decimals * 100000LL + Number(d.mid(21, 5));
        const long long date = d.size() == 34 ? Number(d.mid(28, 2)) * 384 + (Number(d.mid(30, 2)) - 1) * 32 +
                                                    Number(d.mid(32, 2))
                                              : 38400;
        AppendBits(bits, weight, 20);
        AppendBits(bits, date, 16);
        return;
    }
    }
}

// The characters the compressed fields take must be digits, and a GTIN's check digit must be its own:
// the symbol leaves it out and a reader computes it anew.
void CheckCompressedPart(QStringView d, const TMethod& method)
{
    if (!AllDigits(d.left(method.Compressed)))
        Invalid();
    if (method.Number != 2 && CheckDigitMod10(d.mid(2, 13)) != Digit(d[15]))
        Invalid();
}

enum class TMode { Numeric, Alphanumeric, Iso };

bool IsNumeric(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == Fnc1;
}

// The place of the character in a set of characters, -1 when it is not one of them; read without a
// string of the library, since the field's modes ask it for every character.
int IndexIn(std::u16string_view characters, QChar c)
{
    const std::size_t at = characters.find(c.unicode());
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

constexpr std::u16string_view AlphanumericPunctuation = u"*,-./";

bool IsAlphanumericOnly(QChar c)
{
    return (c >= u'A' && c <= u'Z') || IndexIn(AlphanumericPunctuation, c) >= 0;
}

// Characters that only ISO/IEC 646 mode holds; a character no mode holds makes the data invalid.
bool IsIsoOnly(QChar c)
{
    if (IsNumeric(c) || IsAlphanumericOnly(c))
        return false;
    if (c < u' ' || c > u'z' || IndexIn(u"#$@\\^`]", c) >= 0)
        Invalid();
    return true;
}

qsizetype NumericRun(QStringView g, qsizetype from)
{
    qsizetype end = from;
    while (end < g.size() && IsNumeric(g[end]))
        ++end;
    return end - from;
}

bool IsoOnlyWithin(QStringView g, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < g.size() && i < from + count; ++i)
        if (IsIsoOnly(g[i]))
            return true;
    return false;
}

void AppendAlphanumericBits(TBits& bits, QChar c)
{
    if (c >= u'0' && c <= u'9')
        AppendBits(bits, 5 + Digit(c), 5);
    else if (c >= u'A' && c <= u'Z')
        AppendBits(bits, 32 + (c.unicode() - u'A'), 6);
    else
        AppendBits(bits, 0b111010 + IndexIn(AlphanumericPunctuation, c), 6);
}

void AppendIsoBits(TBits& bits, QChar c)
{
    constexpr std::u16string_view punctuation = u"!\"%&'()*+,-./:;<=>?_ ";
    if (c >= u'0' && c <= u'9')
        AppendBits(bits, 5 + Digit(c), 5);
    else if (c >= u'A' && c <= u'Z')
        AppendBits(bits, 64 + (c.unicode() - u'A'), 7);
    else if (c >= u'a' && c <= u'z')
        AppendBits(bits, 90 + (c.unicode() - u'a'), 7);
    else
        AppendBits(bits, 0b11101000 + IndexIn(punctuation, c), 8);
}

int NumericValue(QChar c)
{
    return c == Fnc1 ? 10 : Digit(c);
}

// Bits that fill the last symbol character, or the three that a symbol holds at least. With
// charactersPerRow (Expanded Stacked) the last row holds at least two symbol characters (ISO/IEC
// 24724): a further data character of padding keeps a single one from standing alone.
int PadBits(qsizetype length, int charactersPerRow)
{
    int pad = length < 36 ? static_cast<int>(36 - length) : static_cast<int>((12 - length % 12) % 12);
    if (charactersPerRow > 1 && ((length + pad) / 12 + 1) % charactersPerRow == 1)
        pad += 12;
    return pad;
}


// The general-purpose field, character by character by the encodation rules of ISO/IEC 24724:2011
// 7.2.5.5.1 to 7.2.5.5.3. The field starts in numeric mode, and an FNC1 in alphanumeric or ISO/IEC 646
// mode latches back to it.
class TFieldEncoder {
public:
    TFieldEncoder(TBits& bits, QStringView g, int charactersPerRow)
        : m_bits(bits)
        , m_g(g)
        , m_charactersPerRow(charactersPerRow)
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
        m_bits += bits;
        m_mode = mode;
    }

    // A numeric pair; a digit that ends the field alone goes into the last bits (7.2.5.5.1 c).
    void Numeric()
    {
        if (Left() >= 2 && IsNumeric(At()) && IsNumeric(At(1))) {
            AppendBits(m_bits, 11 * NumericValue(At()) + NumericValue(At(1)) + 8, 7);
            m_at += 2;
        } else if (Left() == 1 && IsNumeric(At())) {
            LastDigit(At());
            ++m_at;
        } else {
            Latch(TMode::Alphanumeric, "0000");
        }
    }

    // Four to six bits left before the symbol ends take the digit alone, any other count the digit
    // paired with FNC1: a reader takes the digit alone only where fewer than seven bits remain, so
    // the count is that of the whole padding, the stacked form's further character included.
    void LastDigit(QChar digit)
    {
        if (digit == Fnc1)
            Invalid();
        const int pad = PadBits(static_cast<qsizetype>(m_bits.size()), m_charactersPerRow);
        if (pad >= 4 && pad <= 6)
            AppendBits(m_bits, Digit(digit) + 1, 4);
        else
            AppendBits(m_bits, 11 * Digit(digit) + 18, 7);
    }

    void Alphanumeric()
    {
        const qsizetype digits = NumericRun(m_g, m_at);
        if (At() == Fnc1) {
            m_bits += "01111";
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
            m_bits += "01111";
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

    TBits& m_bits;
    QStringView m_g;
    int m_charactersPerRow;
    qsizetype m_at = 0;
    TMode m_mode = TMode::Numeric;
};

}  // namespace

namespace {

TBits BitsOf(const QString& elementString, int charactersPerRow)
{
    const QStringView d(elementString);
    const TMethod method = SelectMethod(d);
    CheckCompressedPart(d, method);
    TBits bits;
    bits += "0";
    AppendHeader(bits, method.Number);
    AppendCompressedFields(bits, d, method);

    TFieldEncoder field(bits, d.mid(method.Compressed), charactersPerRow);
    field.Encode();
    if (bits.size() > MaxBits)
        Invalid();

    const int pad = PadBits(static_cast<qsizetype>(bits.size()), charactersPerRow);
    // Padding is the alphanumeric latch repeated, after a latch out of numeric mode where the field ends in it.
    const std::string_view padPattern = field.Mode() == TMode::Numeric
        ? "000000100001000010000100001000010000100001000010000100"
        : "00100001000010000100001000010000100001000010000100";
    bits += padPattern.substr(0, static_cast<std::size_t>(pad));
    if (bits.size() > MaxBits)
        Invalid();

    const int characters = static_cast<int>(bits.size() / 12) + 1;
    const std::size_t variableAt = method.Number == 1 ? 2 : method.Number == 2 ? 3 : 6;
    if (method.Number <= 2 || method.Number == 5 || method.Number == 6) {
        bits.Set(variableAt, characters % 2 == 1);
        bits.Set(variableAt + 1, bits.size() > 156);
    }
    return bits;
}

}  // namespace

std::string ExpandedBits(const QString& elementString, int charactersPerRow)
{
    return BitsOf(elementString, charactersPerRow).String();
}

TExpandedValues ExpandedValues(const QString& elementString, int charactersPerRow)
{
    // The bits are at most 252 once checked, which is what the values have room for.
    const TBits bits = BitsOf(elementString, charactersPerRow);
    TExpandedValues values;
    for (std::size_t i = 0; i + 12 <= bits.size(); i += 12)
        values.Values[static_cast<std::size_t>(values.Count++)] = bits.Value12(i);
    return values;
}

QString ExpandedBitString(const QString& elementString, int charactersPerRow)
{
    return QString::fromStdString(ExpandedBits(elementString, charactersPerRow));
}

}  // namespace barcode
