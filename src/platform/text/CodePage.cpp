#include "platform/text/CodePage.h"

#include "platform/text/ConvertError.h"

#include <QHash>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <optional>
#include <utility>

namespace platform {

namespace {

QByteArray IconvName(int codePage)
{
    switch (codePage) {
    case CodePage::Utf16LE:
        return "UTF-16LE";
    case CodePage::Utf16BE:
        return "UTF-16BE";
    case CodePage::Utf8:
        return "UTF-8";
    case CodePage::Gb2312:
        return "GB2312";
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

// The whole output, or the input offset of the first sequence iconv could not convert.
struct Conversion {
    QByteArray output;
    std::optional<qsizetype> failedAt;
};

// Opening a converter costs more than most conversions (the INI writer converts line by line), so
// each thread keeps the converters it opened and resets one to its initial state before each use.
class Converters {
public:
    Converters() = default;
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
    ~Converters()
    {
        for (iconv_t cd : std::as_const(m_open))
            iconv_close(cd);
    }

    iconv_t For(int fromCodePage, int toCodePage)
    {
        const std::pair<int, int> key{fromCodePage, toCodePage};
        auto found = m_open.constFind(key);
        if (found == m_open.constEnd()) {
            iconv_t cd = iconv_open(IconvName(toCodePage).constData(), IconvName(fromCodePage).constData());
            if (cd == reinterpret_cast<iconv_t>(-1))
                throw EConvertError(ConvertFailure::CodePageMissing,
                                    {QString::number(fromCodePage == CodePage::Utf16LE ? toCodePage : fromCodePage)});
            found = m_open.insert(key, cd);
        }
        iconv(*found, nullptr, nullptr, nullptr, nullptr);
        return *found;
    }

private:
    QHash<std::pair<int, int>, iconv_t> m_open;
};

Conversion Convert(const QByteArray& input, int fromCodePage, int toCodePage)
{
    thread_local Converters converters;
    iconv_t cd = converters.For(fromCodePage, toCodePage);

    Conversion result;
    result.output.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* out = result.output.data();
    size_t outLeft = static_cast<size_t>(result.output.size());
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
        if (errno != E2BIG) {
            result.failedAt = in - input.constData();
            break;
        }
        const qsizetype written = out - result.output.data();
        result.output.resize(result.output.size() * 2);
        out = result.output.data() + written;
        outLeft = static_cast<size_t>(result.output.size() - written);
    }
    result.output.resize(out - result.output.data());
    return result;
}

QByteArray Utf16Bytes(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Windows-1252 is the hot path of every single-byte file format, so it goes through a table.
// Windows maps the five bytes the code page leaves undefined to the C1 controls of the same
// value; iconv refuses them, and a file holding one must still read and write back unchanged.
class Windows1252Table {
public:
    Windows1252Table()
    {
        for (int byte = 0; byte < 256; ++byte) {
            const Conversion one = Convert(QByteArray(1, static_cast<char>(byte)), CodePage::Windows1252,
                                           CodePage::Utf16LE);
            const char16_t unicode = one.failedAt || one.output.size() != 2
                ? static_cast<char16_t>(byte)
                : static_cast<char16_t>(static_cast<unsigned char>(one.output[0]) |
                                        static_cast<unsigned char>(one.output[1]) << 8);
            FToUnicode[byte] = unicode;
            FFromUnicode.insert(unicode, static_cast<char>(byte));
        }
    }

    QString Decode(const QByteArray& bytes) const
    {
        QString text(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            text[i] = QChar(FToUnicode[static_cast<unsigned char>(bytes[i])]);
        return text;
    }

    std::optional<QByteArray> Encode(const QString& text, qsizetype* failedAt) const
    {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unicode = text[i].unicode();
            if (unicode < 0x80) {  // ASCII is itself, and most text is ASCII
                bytes[i] = static_cast<char>(unicode);
                continue;
            }
            const auto found = FFromUnicode.constFind(unicode);
            if (found == FFromUnicode.constEnd()) {
                *failedAt = i;
                return std::nullopt;
            }
            bytes[i] = *found;
        }
        return bytes;
    }

private:
    std::array<char16_t, 256> FToUnicode{};
    QHash<char16_t, char> FFromUnicode;
};

const Windows1252Table& Windows1252()
{
    static const Windows1252Table table;
    return table;
}

// The UTF-16 index of the first character the code page cannot carry, if any.
std::optional<QByteArray> TryEncode(const QString& text, int codePage, qsizetype* failedAt)
{
    if (codePage == CodePage::Windows1252)
        return Windows1252().Encode(text, failedAt);
    Conversion conversion = Convert(Utf16Bytes(text), CodePage::Utf16LE, codePage);
    if (conversion.failedAt) {
        *failedAt = *conversion.failedAt / 2;
        return std::nullopt;
    }
    return std::move(conversion.output);
}

}  // namespace

int AnsiCodePage()
{
    return CodePage::Windows1252;
}

int CharsetToCodePage(std::uint8_t charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return AnsiCodePage();
    }
}

QByteArray EncodeText(const QString& text, int codePage)
{
    qsizetype failedAt = 0;
    std::optional<QByteArray> bytes = TryEncode(text, codePage, &failedAt);
    if (!bytes)
        throw EConvertError(ConvertFailure::CharacterNotInCodePage,
                            {QString::number(text.at(failedAt).unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')),
                             QString::number(failedAt + 1), QString::number(codePage)});
    return *std::move(bytes);
}

QString DecodeText(const QByteArray& bytes, int codePage)
{
    if (codePage == CodePage::Windows1252)
        return Windows1252().Decode(bytes);
    const Conversion conversion = Convert(bytes, codePage, CodePage::Utf16LE);
    if (conversion.failedAt)
        throw EConvertError(ConvertFailure::ByteNotInCodePage,
                            {QString::number(static_cast<unsigned char>(bytes.at(*conversion.failedAt)), 16)
                                 .toUpper()
                                 .rightJustified(2, QLatin1Char('0')),
                             QString::number(*conversion.failedAt + 1), QString::number(codePage)});
    return QString(reinterpret_cast<const QChar*>(conversion.output.constData()), conversion.output.size() / 2);
}

bool CanEncodeText(const QString& text, int codePage)
{
    qsizetype failedAt = 0;
    return TryEncode(text, codePage, &failedAt).has_value();
}

}  // namespace platform
