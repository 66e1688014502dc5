#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// The tokens of the text form of an object stream.
enum class TTokenKind { End, Symbol, Identifier, Integer, Float, String };

struct TToken {
    TTokenKind kind = TTokenKind::End;
    char symbol = 0;
    QByteArray text;         // identifier (UTF-8) or number text
    std::int64_t integer = 0;
    long double real = 0;
    char floatSuffix = 0;    // 0, 's', 'c' or 'd'
    QString string;
};

// Splits the text into tokens. Strings are assembled whole: quoted runs, doubled apostrophes,
// "#" codes and "+" joins across lines. Errors raise EReadError with the line number.
class TTextParser {
public:
    explicit TTextParser(const QByteArray& text);

    const TToken& Current() const { return FToken; }
    void Next();

    bool IsSymbol(char symbol) const { return FToken.kind == TTokenKind::Symbol && FToken.symbol == symbol; }
    bool IsKeyword(const char* keyword) const;
    void ExpectSymbol(char symbol);
    QByteArray ExpectIdentifier();
    // The hexadecimal digits up to "}" (the "{" already read), as bytes.
    QByteArray ReadHexBlock();
    // Whether the token after the current one is that symbol (a character that starts no name,
    // number or string), without moving. A malformed token there is left for Next to report.
    bool NextIsSymbol(char symbol) const;

    [[noreturn]] void Fail(const QString& what) const;

private:
    void SkipBlanks();
    void ScanToken();
    void ScanNumber();
    void ScanString();
    void ScanStringPart();
    char PeekChar() const { return FPos < FText.size() ? FText[FPos] : '\0'; }

    const QByteArray FText;
    qsizetype FPos = 0;
    int FLine = 1;
    TToken FToken;
};

}  // namespace platform
