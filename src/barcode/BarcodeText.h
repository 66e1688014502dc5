#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace barcode {

// The marks through which control escapes reach the Code 128 family: FNC1, the code-set switches
// of Code 128, the AI marks and forced start sets of GS1-128. They lie in the private use area, so
// that no character a user types (È, É, Ê, Ë are letters) is taken for one of them.
namespace InternalChar {
constexpr char16_t Fnc1 = 0xE0C8;
constexpr char16_t SwitchToA = 0xE0C9;
constexpr char16_t SwitchToB = 0xE0CA;
constexpr char16_t SwitchToC = 0xE0CB;
constexpr char16_t Ai2 = 0xE0CA;
constexpr char16_t Ai3 = 0xE0CB;
constexpr char16_t Ai4 = 0xE0CC;
constexpr char16_t Ai5 = 0xE0CD;
constexpr char16_t ForcedA = 0xE0D2;
constexpr char16_t ForcedB = 0xE0D3;
constexpr char16_t ForcedC = 0xE0D4;

// Label files write a mark as the decimal escape of a Latin-1 code ("<200>" for FNC1): that code.
constexpr int EscapeCode(char16_t mark)
{
    return mark - 0xE000;
}
}  // namespace InternalChar

// The marks Code 128 reads, and those GS1-128 reads; a symbology that reads none has no marks.
extern const std::array<char16_t, 4> Code128Marks;
extern const std::array<char16_t, 8> Gs1_128Marks;

inline bool IsFnc1Mark(QChar ch)
{
    return ch.unicode() == InternalChar::Fnc1;
}

// "0" to "9" only (QChar::isDigit also takes the digits of other scripts).
inline bool IsAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// A text as an array of characters, for encoders that edit it in place.
using TChars = QList<QChar>;

// One byte per character: the low eight bits of its code.
QByteArray StringToBytes(const QString& text);

// A byte below 127 is one code; a byte of 127 or more is joined with the byte after it
// (first * 256 + second). A lead byte at the very end stands alone.
QList<int> BytesToCodes(const QByteArray& bytes);

// The text in the given code page, double-byte characters joined into single codes. A character the
// code page cannot carry raises platform::EConvertError.
QList<int> StringToCodePageCodes(const QString& text, int codePage);

// Replaces every decimal escape between the opening and closing character ("<13>") by the character
// with that code when it is below 256; anything else between them stays as typed. The escape of one
// of the marks given ("<200>" when FNC1 is among them) gives that mark.
QString DecodeCharEscapes(const QString& text, QChar opening, QChar closing, std::span<const char16_t> marks = {});

// Replaces the control mnemonics ("<GS>", "<FNC1>", "<AI3>", ...) by their characters, ignoring case.
// A mnemonic of one of the marks given gives that mark; that of another mark the Latin-1 character
// of its escape code, as before the marks had characters of their own.
QString ReplaceControlMnemonics(const QString& text, std::span<const char16_t> marks = {});

// The characters of the text that occur in charset, in order; "0" when none is left.
QString FilterCharset(const QString& text, const QString& charset);

// The ASCII characters of a set as bits: made once for a constant set, it tells whether a character
// belongs without searching the set.
class TAsciiSet {
public:
    explicit TAsciiSet(QStringView characters);

    // True for a character below 128 that the set holds.
    bool Contains(char16_t code) const { return code < 128 && (FBits[code / 64] >> (code % 64) & 1) != 0; }
    bool HoldsAllAscii() const { return FBits[0] == ~std::uint64_t{0} && FBits[1] == ~std::uint64_t{0}; }

private:
    std::array<std::uint64_t, 2> FBits{};
};

// The set of all 128 ASCII characters.
const TAsciiSet& WholeAscii();

// The characters of the text that are in the set or beyond ASCII, in order; "0" when none is left.
// An encoder of an ASCII symbology then refuses a character beyond ASCII instead of losing it.
QString FilterCharsetKeepingNonAscii(const QString& text, const TAsciiSet& charset);

// The place of each ASCII character in the text (its first one), -1 for those the text lacks: a table
// for encoders that look characters up for every character of their data.
std::array<int, 128> AsciiPositions(QStringView characters);

// Raises EBarcodeError "Item not found": a character an encoder's table lacks.
[[noreturn]] void ThrowItemNotFound();

// The place of a character in a table of AsciiPositions; raises "Item not found" for one the table
// lacks. Inline, so that an encoder's loop keeps its check sums in registers.
inline int AsciiPosition(const std::array<int, 128>& positions, QChar c)
{
    const int position = c.unicode() < 128 ? positions[c.unicode()] : -1;
    if (position < 0)
        ThrowItemNotFound();
    return position;
}

// The 128 ASCII characters, codes 0 to 127.
const QString& AsciiCharset();

// The text of one character. ASCII characters come from a table built once, so that a check
// character kept as a text costs no allocation per symbol.
QString CharacterText(QChar ch);

// The texts of two characters of an alphabet of Size, over a constant table of every pair: for two
// check characters kept as a text, which then cost no allocation per symbol. An object of static
// storage only, since its texts point into it.
template <std::size_t Size>
class TCharacterPairs {
public:
    // alphabet: the Size characters as a literal, its terminating zero included.
    constexpr explicit TCharacterPairs(const char16_t (&alphabet)[Size + 1])
    {
        for (std::size_t first = 0; first < Size; ++first) {
            for (std::size_t second = 0; second < Size; ++second) {
                FPairs[2 * (first * Size + second)] = alphabet[first];
                FPairs[2 * (first * Size + second) + 1] = alphabet[second];
            }
        }
    }

    // The characters at the places first and second of the alphabet.
    QString Text(std::size_t first, std::size_t second) const
    {
        return QString::fromRawData(reinterpret_cast<const QChar*>(&FPairs[2 * (first * Size + second)]), 2);
    }

private:
    std::array<char16_t, 2 * Size * Size> FPairs{};
};

// True when the text is empty or holds white space only.
bool IsBlank(QStringView text);

// Whether the text is not empty and holds ASCII digits only.
bool IsDigitText(QStringView text);

// EAN-13 data of an ISBN: more than ten digits stand as they are; an ISBN-10 (its check character
// may be X) becomes "978" and its digits, the old check character standing where the EAN one goes.
QString IsbnToEan(const QString& text);
// Whether IsbnToEan of the text ends in an ISBN-10's check character, which is never the EAN-13
// check digit: the symbol's own check digit must then be worked out, whatever AddChecksum says.
bool IsbnHasNoEanCheckDigit(const QString& text);

// True when the expression matches somewhere in the text; a bad expression raises EBarcodeError.
bool IsRegexMatch(const QString& text, const QString& expression);

// Index of the first element equal to the text (case-sensitive), -1 when none.
int IndexOfText(std::span<const QString> items, const QString& text);
// Index of the first element whose decimal text equals the text, -1 when none.
int IndexOfNumberText(std::span<const int> items, const QString& text);
// Index of the first element equal to the value, -1 when none.
int IndexOfNumber(std::span<const int> items, int value);

// base multiplied exponent times; 1 for an exponent of 0 or less. Wraps like 32-bit arithmetic.
int IntPow(int base, int exponent);

// The value (>= 0) in base 2 to 36 with upper-case digits, zeros in front up to width characters.
QString IntToBaseText(int value, int base, int width);

// The low `count` bits of the value as "0" and "1", the most significant first.
QString BinaryDigits(long long value, int count);
// The same bits appended to a text, for bit strings built field by field without a text per field.
void AppendBinaryDigits(QString& text, long long value, int count);

// The text read in the base, case-insensitive; a character that is no digit counts as -1.
int BaseTextToInt(const QString& text, int base);

}  // namespace barcode
