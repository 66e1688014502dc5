#include "pdf/ValueEncoding.h"

#include "pdf/PDFException.h"

#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"
#include "pdf/PdfFailure.h"

#include <charconv>
#include <cmath>

namespace pdf {

namespace {

const char HexDigits[] = "0123456789ABCDEF";

int AnsiHexCodePage(std::uint8_t charset)
{
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 186: return 1257;
    case 204: return 1251;
    case 238: return 1250;
    default: return 1252;
    }
}

}  // namespace

namespace {

// Most numbers of a page are small: rounded through an integer they are written far quicker than
// by decimal conversion. A number within a hair of halfway between two outputs is left to the
// exact conversion, since the product may have rounded across the midpoint. Null when left.
char* WriteSmallNumber(char* out, double value)
{
    if (!(std::abs(value) < 1e7))
        return nullptr;
    const double scaled = value * 10000;
    const double rounded = platform::RoundHalfAway(scaled);
    if (std::abs(scaled - rounded) > 0.499)
        return nullptr;
    auto units = static_cast<std::int64_t>(rounded);
    if (units < 0) {
        *out++ = '-';
        units = -units;
    }
    const auto digits = [](char* at, std::uint64_t number) {
        char buffer[20];
        int count = 0;
        do {
            buffer[count++] = char('0' + number % 10);
            number /= 10;
        } while (number > 0);
        while (count > 0)
            *at++ = buffer[--count];
        return at;
    };
    out = digits(out, std::uint64_t(units / 10000));
    int fraction = int(units % 10000);
    if (fraction == 0)
        return out;
    *out++ = '.';
    for (int divisor = 1000; fraction > 0; divisor /= 10) {
        *out++ = char('0' + fraction / divisor);
        fraction %= divisor;
    }
    return out;
}

}  // namespace

char* WritePDFNumber(char* out, double value)
{
    if (char* end = WriteSmallNumber(out, value))
        return end;
    const auto zero = [out] {
        *out = '0';
        return out + 1;
    };
    if (!(std::abs(value) <= kMaxPDFNumber))
        throw TPDFException(platform::Reason(
            PdfFailure::NumberTooLarge, {QString::number(value), QString::number(kMaxPDFNumber, 'f', 0)}));
    const auto [written, error] = std::to_chars(out, out + kMaxPDFNumberLength, value, std::chars_format::fixed, 4);
    if (error != std::errc())
        return zero();
    char* end = written;
    while (end > out && end[-1] == '0')
        --end;
    if (end > out && end[-1] == '.')
        --end;
    if (end - out == 2 && out[0] == '-' && out[1] == '0')
        return zero();
    return end;
}

QByteArray FormatPDFNumber(double value)
{
    char buffer[kMaxPDFNumberLength];
    return QByteArray(buffer, WritePDFNumber(buffer, value) - buffer);
}

QByteArray Ref(int id)
{
    return QByteArray::number(id) + " 0 R";
}

QByteArray UriBytes(const QString& uri)
{
    QByteArray bytes;
    for (const char c : uri.toUtf8()) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte > 0x20 && byte < 0x7F)
            bytes += c;
        else
            bytes += "%" + ByteToHex(byte);
    }
    return bytes;
}

QString EscapeLiteral(const QString& text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n': result += QLatin1String("\\n"); break;
        case u'\r': result += QLatin1String("\\r"); break;
        case u'(': result += QLatin1String("\\("); break;
        case u')': result += QLatin1String("\\)"); break;
        case u'\\': result += QLatin1String("\\\\"); break;
        default: result += c; break;
        }
    }
    return result;
}

QByteArray EscapeLiteral(const QByteArray& bytes)
{
    QByteArray result;
    result.reserve(bytes.size() + 8);
    for (const char c : bytes) {
        switch (c) {
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '(': result += "\\("; break;
        case ')': result += "\\)"; break;
        case '\\': result += "\\\\"; break;
        default: result += c; break;
        }
    }
    return result;
}

QByteArray ZeroPad(std::int64_t value, int width)
{
    QByteArray text = QByteArray::number(static_cast<qlonglong>(value));
    if (text.size() < width)
        text.prepend(QByteArray(width - text.size(), '0'));
    return text;
}

QByteArray ByteToHex(std::uint8_t value)
{
    const char digits[2] = {HexDigits[value >> 4], HexDigits[value & 15]};
    return QByteArray(digits, 2);
}

QByteArray WordToHex(std::uint16_t value)
{
    return ByteToHex(static_cast<std::uint8_t>(value >> 8)) + ByteToHex(static_cast<std::uint8_t>(value & 0xFF));
}

QByteArray AnsiToUTF16Hex(const QByteArray& text, std::uint8_t charset)
{
    if (text.isEmpty())
        return {};
    QString decoded;
    try {
        decoded = platform::DecodeText(text, AnsiHexCodePage(charset));
    } catch (const platform::EConvertError&) {
        return {};
    }
    if (decoded.isEmpty())
        return {};
    QByteArray result("FEFF");
    for (const QChar c : decoded)
        result += WordToHex(c.unicode());
    return result;
}

}  // namespace pdf
