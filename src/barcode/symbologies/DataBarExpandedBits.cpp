#include "barcode/symbologies/DataBarExpandedBits.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/CheckDigits.h"

#include <QList>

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

QString GtinGroups(const QString& d)
{
    QString bits;
    for (int i = 3; i < 15; i += 3)
        bits += BinaryDigits(Number(d.mid(i, 3)), 10);
    return bits;
}

QString CompressedFields(const QString& d, const TMethod& method)
{
    if (method.Number == 2)
        return {};
    if (method.Number == 1)
        return BinaryDigits(Digit(d[2]), 4) + GtinGroups(d);
    const int decimals = Digit(d[19]);
    switch (method.Number) {
    case 3:
        return GtinGroups(d) + BinaryDigits(Number(d.mid(20, 6)), 15);
    case 4:
        return GtinGroups(d) + BinaryDigits(Number(d.mid(20, 6)) + (decimals == 3 ? 10000 : 0), 15);
    case 5:
        return GtinGroups(d) + BinaryDigits(decimals, 2);
    case 6:
        return GtinGroups(d) + BinaryDigits(decimals, 2) + BinaryDigits(Number(d.mid(20, 3)), 10);
    default: {
        const long long weight = decimals * 100000LL + Number(d.mid(21, 5));
        const long long date = d.size() == 34 ? Number(d.mid(28, 2)) * 384 + (Number(d.mid(30, 2)) - 1) * 32 +
                                                    Number(d.mid(32, 2))
                                              : 38400;
        return GtinGroups(d) + BinaryDigits(weight, 20) + BinaryDigits(date, 16);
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

enum class TClass { Numeric, Alphanumeric, Iso };
enum class TMode { NumericCapable, AlphanumericCapable, Numeric, Alphanumeric, Iso };

bool IsAlphanumericOnly(QChar c)
{
    return (c >= u'A' && c <= u'Z') || QStringLiteral("*,-./").contains(c);
}

TClass ClassOf(QChar c)
{
    if ((c >= u'0' && c <= u'9') || c == Fnc1)
        return TClass::Numeric;
    if (IsAlphanumericOnly(c))
        return TClass::Alphanumeric;
    if (c < u' ' || c > u'z' || QStringLiteral("#$@\\^`]").contains(c))
        Invalid();
    return TClass::Iso;
}

struct TBlock {
    TMode Mode;
    qsizetype Length;
};

QList<TClass> Classes(const QString& g)
{
    QList<TClass> classes;
    for (QChar c : g)
        classes.append(ClassOf(c));
    // An FNC1 takes the mode of the character before it where that one cannot be numeric.
    for (qsizetype i = 1; i < g.size(); ++i)
        if (g[i] == Fnc1 && classes[i - 1] == TClass::Iso)
            classes[i] = TClass::Iso;
    for (qsizetype i = 1; i < g.size(); ++i)
        if (g[i] == Fnc1 && classes[i - 1] == TClass::Alphanumeric)
            classes[i] = TClass::Alphanumeric;
    return classes;
}

QList<TBlock> Blocks(const QList<TClass>& classes)
{
    QList<TBlock> blocks;
    for (TClass c : classes) {
        const TMode mode = c == TClass::Numeric        ? TMode::NumericCapable
                           : c == TClass::Alphanumeric ? TMode::AlphanumericCapable
                                                       : TMode::Iso;
        if (!blocks.isEmpty() && blocks.back().Mode == mode)
            ++blocks.back().Length;
        else
            blocks.append({mode, 1});
    }
    return blocks;
}

// Decides the mode of every block, looking one block ahead, then joins blocks of one mode.
QList<TBlock> EncodationModes(QList<TBlock> blocks)
{
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const bool last = i + 1 == blocks.size();
        TBlock& block = blocks[i];
        if (block.Mode == TMode::Iso && !last) {
            TBlock& next = blocks[i + 1];
            if (next.Mode == TMode::NumericCapable)
                next.Mode = next.Length >= 4 ? TMode::Numeric : TMode::Iso;
            else if (next.Mode == TMode::AlphanumericCapable)
                next.Mode = next.Length >= 5 ? TMode::Alphanumeric : TMode::Iso;
        } else if (block.Mode == TMode::AlphanumericCapable) {
            block.Mode = TMode::Alphanumeric;
        } else if (block.Mode == TMode::Alphanumeric && !last) {
            TBlock& next = blocks[i + 1];
            const bool nextLast = i + 2 == blocks.size();
            if (next.Mode == TMode::NumericCapable)
                next.Mode = next.Length >= 6 || (next.Length >= 4 && nextLast) ? TMode::Numeric : TMode::Alphanumeric;
        } else if (block.Mode == TMode::NumericCapable) {
            block.Mode = TMode::Numeric;
        }
    }
    QList<TBlock> joined;
    for (const TBlock& block : blocks) {
        if (!joined.isEmpty() && joined.back().Mode == block.Mode)
            joined.back().Length += block.Length;
        else
            joined.append(block);
    }
    return joined;
}

// The mode of every character; a numeric block of odd length hands its last character on to the next
// block, and the last one of the field, when numeric and odd, is left for the padding step.
QList<TMode> CharacterModes(const QList<TBlock>& blocks, bool& holdsBackLast)
{
    QList<TMode> modes;
    bool carried = false;
    holdsBackLast = false;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        qsizetype length = blocks[i].Length + (carried ? 1 : 0);
        carried = false;
        if (blocks[i].Mode == TMode::Numeric && length % 2 == 1) {
            --length;
            if (i + 1 == blocks.size())
                holdsBackLast = true;
            else
                carried = true;
        }
        for (qsizetype k = 0; k < length; ++k)
            modes.append(blocks[i].Mode);
    }
    return modes;
}

QString AlphanumericBits(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return BinaryDigits(5 + Digit(c), 5);
    if (c >= u'A' && c <= u'Z')
        return BinaryDigits(32 + (c.unicode() - u'A'), 6);
    if (c == Fnc1)
        return QStringLiteral("01111");
    return BinaryDigits(0b111010 + QStringLiteral("*,-./").indexOf(c), 6);
}

QString IsoBits(QChar c)
{
    static const QString punctuation = QStringLiteral("!\"%&'()*+,-./:;<=>?_ ");
    if (c >= u'0' && c <= u'9')
        return BinaryDigits(5 + Digit(c), 5);
    if (c >= u'A' && c <= u'Z')
        return BinaryDigits(64 + (c.unicode() - u'A'), 7);
    if (c >= u'a' && c <= u'z')
        return BinaryDigits(90 + (c.unicode() - u'a'), 7);
    if (c == Fnc1)
        return QStringLiteral("01111");
    return BinaryDigits(0b11101000 + punctuation.indexOf(c), 8);
}

int NumericValue(QChar c)
{
    return c == Fnc1 ? 10 : Digit(c);
}

// The general-purpose field starts in numeric mode, and an FNC1 in alphanumeric or ISO/IEC 646 mode
// returns to it.
struct TFieldEncoder {
    QString Bits;
    TMode Current = TMode::Numeric;

    void LatchTo(TMode mode)
    {
        if (mode == Current)
            return;
        if (mode == TMode::Numeric)
            Bits += QStringLiteral("000");
        else if (Current == TMode::Numeric)
            Bits += mode == TMode::Alphanumeric ? QStringLiteral("0000") : QStringLiteral("000000100");
        else
            Bits += QStringLiteral("00100");
        Current = mode;
    }

    void Add(const QString& g, const QList<TMode>& modes)
    {
        for (qsizetype i = 0; i < modes.size(); ++i) {
            const QChar c = g[i];
            LatchTo(modes[i]);
            if (modes[i] == TMode::Numeric) {
                Bits += BinaryDigits(11 * NumericValue(c) + NumericValue(g[i + 1]) + 8, 7);
                ++i;
                continue;
            }
            Bits += modes[i] == TMode::Alphanumeric ? AlphanumericBits(c) : IsoBits(c);
            if (c == Fnc1)
                Current = TMode::Numeric;
        }
    }
};

int PadBits(qsizetype length)
{
    return length < 36 ? static_cast<int>(36 - length) : static_cast<int>((12 - length % 12) % 12);
}

}  // namespace

QString ExpandedBitString(const QString& d)
{
    const TMethod method = SelectMethod(d);
    CheckCompressedPart(d, method);
    QString bits = QStringLiteral("0") + Header(method.Number) + CompressedFields(d, method);

    const QString g = d.mid(method.Compressed);
    bool holdsBackLast = false;
    const QList<TMode> modes = CharacterModes(EncodationModes(Blocks(Classes(g))), holdsBackLast);
    TFieldEncoder field;
    field.Add(g, modes);
    bits += field.Bits;

    if (holdsBackLast) {
        const QChar last = g.back();
        if (last == Fnc1)
            Invalid();
        const int pad = PadBits(bits.size());
        bits += pad >= 4 && pad <= 6 ? BinaryDigits(Digit(last) + 1, 4) : BinaryDigits(11 * Digit(last) + 18, 7);
    }
    if (bits.size() > MaxBits)
        Invalid();

    const QString padPattern = g.isEmpty() || field.Current == TMode::Numeric
        ? QStringLiteral("0000") + QStringLiteral("00100").repeated(8)
        : QStringLiteral("00100").repeated(8);
    bits += padPattern.left(PadBits(bits.size()));

    const int characters = static_cast<int>(bits.size() / 12) + 1;
    const int variableAt = method.Number == 1 ? 2 : method.Number == 2 ? 3 : 6;
    if (method.Number <= 2 || method.Number == 5 || method.Number == 6) {
        bits[variableAt] = characters % 2 == 1 ? u'1' : u'0';
        bits[variableAt + 1] = bits.size() > 156 ? u'1' : u'0';
    }
    return bits;
}

}  // namespace barcode
