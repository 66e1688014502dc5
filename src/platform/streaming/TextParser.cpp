#include "platform/streaming/TextParser.h"

#include "platform/streaming/FloatText.h"
#include "platform/streaming/StreamError.h"

#include <limits>

namespace platform {

namespace {

constexpr qsizetype MaxNameBytes = 255;

bool IsIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsIdentChar(char c)
{
    return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '.';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

TTextParser::TTextParser(const QByteArray& text) : FText(text)
{
    if (FText.startsWith("\xEF\xBB\xBF"))
        FPos = 3;
    Next();
}

void TTextParser::Fail(const QString& what) const
{
    throw EReadError(QStringLiteral("Invalid text stream at line %1: %2").arg(FLine).arg(what));
}

bool TTextParser::IsKeyword(const char* keyword) const
{
    return FToken.kind == TTokenKind::Identifier && FToken.text.compare(keyword, Qt::CaseInsensitive) == 0;
}

void TTextParser::ExpectSymbol(char symbol)
{
    if (!IsSymbol(symbol))
        Fail(QStringLiteral("\"%1\" expected").arg(QChar(symbol)));
    Next();
}

QByteArray TTextParser::ExpectIdentifier()
{
    if (FToken.kind != TTokenKind::Identifier)
        Fail(QStringLiteral("a name expected"));
    QByteArray name = FToken.text;
    Next();
    return name;
}

bool TTextParser::NextIsSymbol(char symbol) const
{
    // Asked after every name that could be a keyword: a symbol is a token of one character, so
    // the next character alone tells.
    qsizetype pos = FPos;
    while (pos < FText.size() && IsBlank(FText[pos]))
        ++pos;
    return pos < FText.size() && FText[pos] == symbol;
}

void TTextParser::SkipBlanks()
{
    while (FPos < FText.size()) {
        const char c = FText[FPos];
        if (!IsBlank(c))
            return;
        if (c == '\n')
            ++FLine;
        ++FPos;
    }
}

void TTextParser::Next()
{
    SkipBlanks();
    FToken = TToken();
    if (FPos >= FText.size())
        return;
    ScanToken();
}

void TTextParser::ScanToken()
{
    const char c = FText[FPos];
    if (IsIdentStart(c)) {
        const qsizetype start = FPos;
        while (FPos < FText.size() && IsIdentChar(FText[FPos]))
            ++FPos;
        FToken.kind = TTokenKind::Identifier;
        FToken.text = FText.mid(start, FPos - start);
        if (FToken.text.size() > MaxNameBytes)
            Fail(QStringLiteral("a name is longer than %1 bytes").arg(MaxNameBytes));
    } else if (IsDigit(c) || c == '$') {
        ScanNumber();
    } else if (c == '\'' || c == '#') {
        ScanString();
    } else {
        FToken.kind = TTokenKind::Symbol;
        FToken.symbol = c;
        ++FPos;
    }
}

void TTextParser::ScanNumber()
{
    const qsizetype start = FPos;
    if (FText[FPos] == '$') {
        ++FPos;
        while (FPos < FText.size() && IsHexDigit(FText[FPos]))
            ++FPos;
        bool ok = false;
        const qulonglong value = FText.mid(start + 1, FPos - start - 1).toULongLong(&ok, 16);
        if (!ok)
            Fail(QStringLiteral("a hexadecimal number is invalid or too large"));
        FToken.kind = TTokenKind::Integer;
        FToken.integer = static_cast<std::int64_t>(value);
        return;
    }
    bool isFloat = false;
    while (FPos < FText.size() && IsDigit(FText[FPos]))
        ++FPos;
    if (PeekChar() == '.') {
        isFloat = true;
        ++FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos]))
            ++FPos;
    }
    if (PeekChar() == 'e' || PeekChar() == 'E') {
        isFloat = true;
        ++FPos;
        if (PeekChar() == '+' || PeekChar() == '-')
            ++FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos]))
            ++FPos;
    }
    FToken.text = FText.mid(start, FPos - start);
    const char suffix = static_cast<char>(PeekChar() | 0x20);
    if (suffix == 's' || suffix == 'c' || suffix == 'd') {
        isFloat = true;
        FToken.floatSuffix = suffix;
        ++FPos;
    }
    if (FPos < FText.size() && IsIdentChar(FText[FPos]))
        Fail(QStringLiteral("the number %1 runs into other characters").arg(QString::fromUtf8(FToken.text)));
    if (isFloat) {
        FToken.kind = TTokenKind::Float;
        if (!ParseFloatText(FToken.text.toStdString(), FToken.real))
            Fail(QStringLiteral("%1 is no valid number").arg(QString::fromUtf8(FToken.text)));
        return;
    }
    bool ok = false;
    const qulonglong value = FToken.text.toULongLong(&ok);
    // One more than the largest positive value, so that the negative minimum can be written.
    if (!ok || value > static_cast<qulonglong>(std::numeric_limits<qint64>::max()) + 1)
        Fail(QStringLiteral("the integer %1 is too large").arg(QString::fromUtf8(FToken.text)));
    FToken.kind = TTokenKind::Integer;
    FToken.integer = static_cast<std::int64_t>(value);  // the sign is applied by the caller
}

void TTextParser::ScanString()
{
    FToken.kind = TTokenKind::String;
    for (;;) {
        ScanStringPart();
        // A "+" followed by another quoted or coded run continues the string.
        const qsizetype pos = FPos;
        const int line = FLine;
        SkipBlanks();
        if (PeekChar() == '+') {
            ++FPos;
            SkipBlanks();
            if (PeekChar() == '\'' || PeekChar() == '#')
                continue;
        }
        FPos = pos;
        FLine = line;
        return;
    }
}

void TTextParser::ScanStringPart()
{
    while (PeekChar() == '\'' || PeekChar() == '#') {
        if (FText[FPos] == '\'') {
            ++FPos;
            for (;;) {
                if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                    Fail(QStringLiteral("a string is not closed on its line"));
                if (FText[FPos] == '\'') {
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                        FToken.string += QLatin1Char('\'');
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                // A run of plain ASCII goes in at once.
                if (static_cast<unsigned char>(FText[FPos]) < 0x80) {
                    qsizetype end = FPos + 1;
                    while (end < FText.size() && static_cast<unsigned char>(FText[end]) < 0x80 && FText[end] != '\''
                           && FText[end] != '\n' && FText[end] != '\r')
                        ++end;
                    FToken.string += QLatin1String(FText.constData() + FPos, end - FPos);
                    FPos = end;
                    continue;
                }
                // Text inside quotes is UTF-8: take the whole sequence.
                qsizetype end = FPos + 1;
                while (end < FText.size() && (static_cast<unsigned char>(FText[end]) & 0xC0) == 0x80)
                    ++end;
                FToken.string += QString::fromUtf8(FText.mid(FPos, end - FPos));
                FPos = end;
            }
        } else {
            ++FPos;
            const bool hex = PeekChar() == '$';
            if (hex)
                ++FPos;
            const qsizetype start = FPos;
            while (FPos < FText.size() && (hex ? IsHexDigit(FText[FPos]) : IsDigit(FText[FPos])))
                ++FPos;
            bool ok = false;
            const uint code = FText.mid(start, FPos - start).toUInt(&ok, hex ? 16 : 10);
            if (!ok || code > 0xFFFF)
                Fail(QStringLiteral("a character code after \"#\" is missing or above 65535"));
            FToken.string += QChar(static_cast<char16_t>(code));
        }
    }
}

QByteArray TTextParser::ReadHexBlock()
{
    QByteArray digits;
    for (;;) {
        if (FPos >= FText.size())
            Fail(QStringLiteral("a binary value is not closed with \"}\""));
        const char c = FText[FPos++];
        if (c == '}')
            break;
        if (c == '\n')
            ++FLine;
        if (IsHexDigit(c))
            digits.append(c);
        else if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            Fail(QStringLiteral("a binary value holds a character that is no hexadecimal digit"));
    }
    if (digits.size() % 2 != 0)
        Fail(QStringLiteral("a binary value has an odd number of hexadecimal digits"));
    Next();
    return QByteArray::fromHex(digits);
}

}  // namespace platform
