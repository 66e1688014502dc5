#include "barcode/BarcodeText.h"

#include "barcode/BarcodeError.h"
#include "platform/text/CodePage.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>

namespace barcode {

namespace {

const QString BaseDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

struct Mnemonic {
    const char* name;
    char16_t character;
};

// In the order they are replaced: "<^B>" and "<AI2>" share their character.
constexpr Mnemonic ControlMnemonics[] = {
    {"<SOH>", 0x01}, {"<STX>", 0x02}, {"<ETX>", 0x03}, {"<EOT>", 0x04}, {"<ENQ>", 0x05}, {"<ACK>", 0x06},
    {"<BEL>", 0x07}, {"<BS>", 0x08},  {"<HT>", 0x09},  {"<LF>", 0x0A},  {"<VT>", 0x0B},  {"<FF>", 0x0C},
    {"<CR>", 0x0D},  {"<SO>", 0x0E},  {"<SI>", 0x0F},  {"<DLE>", 0x10}, {"<DC1>", 0x11}, {"<DC2>", 0x12},
    {"<DC3>", 0x13}, {"<DC4>", 0x14}, {"<NAK>", 0x15}, {"<SYN>", 0x16}, {"<ETB>", 0x17}, {"<CAN>", 0x18},
    {"<EM>", 0x19},  {"<SUB>", 0x1A}, {"<ESC>", 0x1B}, {"<FS>", 0x1C},  {"<GS>", 0x1D},  {"<RS>", 0x1E},
    {"<US>", 0x1F},  {"<DEL>", 0x7F},
    {"<^A>", InternalChar::SwitchToA}, {"<^B>", InternalChar::SwitchToB}, {"<^C>", InternalChar::SwitchToC},
    {"<FNC1>", InternalChar::Fnc1},
    {"<AI2>", InternalChar::Ai2}, {"<AI3>", InternalChar::Ai3}, {"<AI4>", InternalChar::Ai4},
    {"<AI5>", InternalChar::Ai5},
};

bool IsAmong(std::span<const char16_t> marks, char16_t mark)
{
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

// The character a mnemonic or escape of the mark gives: the mark where the symbology reads it.
QChar MarkOrLetter(std::span<const char16_t> marks, char16_t mark)
{
    return IsAmong(marks, mark) ? QChar(mark) : QChar(InternalChar::EscapeCode(mark));
}

// The character of a decimal escape: a mark the symbology reads, else the Latin-1 character.
QChar EscapedCharacter(std::span<const char16_t> marks, int code)
{
    for (const char16_t mark : marks)
        if (InternalChar::EscapeCode(mark) == code)
            return QChar(mark);
    return QChar(code);
}

// The code of an escape's inside when it is plain decimal digits, leading zeros allowed, below 256.
bool EscapeCode(QStringView inside, int& code)
{
    if (inside.isEmpty())
        return false;
    code = 0;
    for (QChar ch : inside) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        code = code * 10 + (ch.unicode() - '0');
        if (code > 255)
            return false;
    }
    return true;
}

// Membership in a character set, looked up in a bit table for ASCII. Searching the set for every
// character of the text was the largest cost of normalising long data.
class TCharsetMembers {
public:
    explicit TCharsetMembers(const QString& charset) : FCharset(charset), FAscii(AsciiMembers(charset)) {}

    bool Contains(QChar ch) const
    {
        const char16_t code = ch.unicode();
        return code < 128 ? FAscii.Contains(code) : FCharset.contains(ch);
    }

private:
    // The whole ASCII set, which many encoders pass (copies of it share its characters), needs no
    // look at them.
    static TAsciiSet AsciiMembers(const QString& charset)
    {
        return charset.constData() == AsciiCharset().constData() ? WholeAscii() : TAsciiSet(charset);
    }

    const QString& FCharset;
    TAsciiSet FAscii;
};

// True for a text of a few characters that are all members: those are looked for in the set itself,
// since building the table costs more.
template <typename IsMember>
bool IsFewMembers(const QString& text, IsMember isMember)
{
    constexpr qsizetype FewCharacters = 4;
    return !text.isEmpty() && text.size() <= FewCharacters && std::all_of(text.begin(), text.end(), isMember);
}

// The members of the text, in order; "0" when none is left. A text that is all members is shared,
// not copied.
template <typename Members>
QString KeepMembers(const QString& text, const Members& members)
{
    qsizetype first = 0;
    while (first < text.size() && members.Contains(text.at(first)))
        ++first;
    if (first == text.size())
        return text.isEmpty() ? QStringLiteral("0") : text;
    QString result;
    result.reserve(text.size());
    result.append(QStringView(text).left(first));
    for (qsizetype i = first + 1; i < text.size(); ++i)
        if (members.Contains(text.at(i)))
            result.append(text.at(i));
    return result.isEmpty() ? QStringLiteral("0") : result;
}

}  // namespace

const std::array<char16_t, 4> Code128Marks = {InternalChar::Fnc1, InternalChar::SwitchToA, InternalChar::SwitchToB,
                                              InternalChar::SwitchToC};
const std::array<char16_t, 8> Gs1_128Marks = {InternalChar::Fnc1,    InternalChar::Ai2,     InternalChar::Ai3,
                                              InternalChar::Ai4,     InternalChar::Ai5,     InternalChar::ForcedA,
                                              InternalChar::ForcedB, InternalChar::ForcedC};

QByteArray StringToBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text)
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
    return bytes;
}

QList<int> BytesToCodes(const QByteArray& bytes)
{
    QList<int> codes;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int first = static_cast<std::uint8_t>(bytes.at(i));
        if (first >= 127 && i + 1 < bytes.size()) {
            codes.append(first * 256 + static_cast<std::uint8_t>(bytes.at(i + 1)));
            ++i;
        } else {
            codes.append(first);
        }
    }
    return codes;
}

QList<int> StringToCodePageCodes(const QString& text, int codePage)
{
    return BytesToCodes(platform::EncodeText(text, codePage));
}

QString DecodeCharEscapes(const QString& text, QChar opening, QChar closing, std::span<const char16_t> marks)
{
    if (!text.contains(opening) || !text.contains(closing))
        return text;
    QString result;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype open = rest.indexOf(opening);
        const qsizetype close = rest.indexOf(closing);
        if (open < 0 || close <= open + 1) {
            result += rest;
            break;
        }
        result += rest.left(open);
        const QStringView inside = rest.mid(open + 1, close - open - 1);
        int code = 0;
        if (EscapeCode(inside, code))
            result += EscapedCharacter(marks, code);
        else
            result += rest.mid(open, close - open + 1);
        rest = rest.mid(close + 1);
    }
    return result;
}

QString ReplaceControlMnemonics(const QString& text, std::span<const char16_t> marks)
{
    QString result = text;
    for (const Mnemonic& mnemonic : ControlMnemonics) {
        const char16_t ch = mnemonic.character;
        const QChar replacement = ch < 128 ? QChar(ch) : MarkOrLetter(marks, ch);
        result.replace(QLatin1String(mnemonic.name), QString(replacement), Qt::CaseInsensitive);
    }
    return result;
}

QString FilterCharsetKeepingNonAscii(const QString& text, const TAsciiSet& charset)
{
    // Of the whole ASCII set every character is kept, which needs no look at them.
    if (charset.HoldsAllAscii())
        return text.isEmpty() ? QStringLiteral("0") : text;
    struct TKept {
        const TAsciiSet& Ascii;
        bool Contains(QChar ch) const { return ch.unicode() >= 128 || Ascii.Contains(ch.unicode()); }
    };
    return KeepMembers(text, TKept{charset});
}

TAsciiSet::TAsciiSet(QStringView characters)
{
    // Gathered in registers: bits or-ed into the table in memory wait on each other's stores.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (QChar ch : characters) {
        const char16_t code = ch.unicode();
        const std::uint64_t bit = std::uint64_t{1} << (code % 64);
        low |= code < 64 ? bit : 0;
        high |= code >= 64 && code < 128 ? bit : 0;
    }
    FBits = {low, high};
}

const TAsciiSet& WholeAscii()
{
    static const TAsciiSet whole(AsciiCharset());
    return whole;
}

std::array<int, 128> AsciiPositions(QStringView characters)
{
    std::array<int, 128> positions{};
    positions.fill(-1);
    for (qsizetype i = characters.size() - 1; i >= 0; --i)
        if (characters.at(i).unicode() < 128)
            positions[characters.at(i).unicode()] = static_cast<int>(i);
    return positions;
}

void ThrowItemNotFound()
{
    throw EBarcodeError(BarcodeFailure::ItemNotFound);
}

const QString& AsciiCharset()
{
    static const QString ascii = [] {
        QString all;
        for (char16_t code = 0; code < 128; ++code)
            all += QChar(code);
        return all;
    }();
    return ascii;
}

QString CharacterText(QChar ch)
{
    // Texts over constant characters: a copy of such a text shares no counted data, so handing one
    // out and letting it go costs no atomic operations, as a copy of an allocated text would.
    static constexpr std::array<char16_t, 128> Characters = [] {
        std::array<char16_t, 128> characters{};
        for (char16_t code = 0; code < 128; ++code)
            characters[code] = code;
        return characters;
    }();
    return ch.unicode() < 128 ? QString::fromRawData(reinterpret_cast<const QChar*>(&Characters[ch.unicode()]), 1)
                              : QString(ch);
}

bool IsBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isSpace(); });
}

bool IsDigitText(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

QString FilterCharset(const QString& text, const QString& charset)
{
    if (IsFewMembers(text, [&charset](QChar ch) { return charset.contains(ch); }))
        return text;
    return KeepMembers(text, TCharsetMembers(charset));
}

namespace {

// The ASCII digits of an ISBN, with a 0 standing in the check place of an ISBN-10 whose check
// character is X.
QString isbnDigits(const QString& text)
{
    QString digits;
    for (QChar ch : text)
        if (ch.isDigit() && ch.unicode() < 128)
            digits += ch;
    // An ISBN-10 whose check character is X: its nine digits are the data, and the check place is
    // kept so that the EAN check digit lands after them instead of the data moving one place right.
    const QString trimmed = text.trimmed();
    if (digits.size() == 9 && trimmed.endsWith(QLatin1Char('X'), Qt::CaseInsensitive))
        digits += QLatin1Char('0');
    return digits;
}

}  // namespace

QString IsbnToEan(const QString& text)
{
    const QString digits = isbnDigits(text);
    if (digits.size() > 10)
        return digits;
    return QStringLiteral("978") + QString(10 - digits.size(), QLatin1Char('0')) + digits;
}

bool IsbnHasNoEanCheckDigit(const QString& text)
{
    return isbnDigits(text).size() <= 10;
}

bool IsRegexMatch(const QString& text, const QString& expression)
{
    // Compiling costs far more than matching, and a run of labels checks code after code against
    // the same few expressions: the compiled ones are kept, per thread.
    constexpr qsizetype kMaxKept = 64;
    thread_local QHash<QString, QRegularExpression> kept;
    auto found = kept.find(expression);
    if (found == kept.end()) {
        if (kept.size() >= kMaxKept)
            kept.clear();
        found = kept.insert(expression, QRegularExpression(expression));
    }
    const QRegularExpression& regex = *found;
    if (!regex.isValid())
        throw EBarcodeError(BarcodeFailure::InvalidRegularExpression, {expression, regex.errorString()});
    return regex.match(text).hasMatch();
}

int IndexOfText(std::span<const QString> items, const QString& text)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    return -1;
}

int IndexOfNumberText(std::span<const int> items, const QString& text)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (QString::number(items[i]) == text)
            return static_cast<int>(i);
    return -1;
}

int IndexOfNumber(std::span<const int> items, int value)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == value)
            return static_cast<int>(i);
    return -1;
}

int IntPow(int base, int exponent)
{
    std::uint32_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= static_cast<std::uint32_t>(base);
    return static_cast<int>(result);
}

QString IntToBaseText(int value, int base, int width)
{
    QString text;
    unsigned remaining = static_cast<unsigned>(value < 0 ? 0 : value);
    const unsigned radix = static_cast<unsigned>(qBound(2, base, 36));
    while (remaining >= radix) {
        text.prepend(BaseDigits.at(remaining % radix));
        remaining /= radix;
    }
    text.prepend(BaseDigits.at(remaining));
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}

QString BinaryDigits(long long value, int count)
{
    QString bits;
    AppendBinaryDigits(bits, value, count);
    return bits;
}

void AppendBinaryDigits(QString& text, long long value, int count)
{
    const qsizetype at = text.size();
    text.resize(at + std::max(count, 0), QLatin1Char('0'));
    for (int i = count - 1; i >= 0 && value > 0; --i, value >>= 1)
        if (value & 1)
            text[at + i] = u'1';
}

int BaseTextToInt(const QString& text, int base)
{
    const QString upper = text.toUpper();
    std::uint32_t result = 0;
    std::uint32_t weight = 1;
    for (qsizetype i = upper.size() - 1; i >= 0; --i) {
        const auto digit = static_cast<std::uint32_t>(static_cast<int>(BaseDigits.indexOf(upper.at(i))));
        result += digit * weight;
        weight *= static_cast<std::uint32_t>(base);
    }
    return static_cast<int>(result);
}

}  // namespace barcode
