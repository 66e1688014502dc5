#include "platform/ini/IniText.h"

#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"

namespace platform::ini {

namespace {

QString DecodeUtf16(const QByteArray& bytes, bool bigEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text += QChar(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return text;
}

QString DecodeWith(const QByteArray& bytes, int codePage)
{
    switch (codePage) {
    case CodePage::Utf8:
        return QString::fromUtf8(bytes);
    case CodePage::Utf16LE:
        return DecodeUtf16(bytes, false);
    case CodePage::Utf16BE:
        return DecodeUtf16(bytes, true);
    default:
        try {
            return DecodeText(bytes, codePage);
        } catch (const EConvertError&) {
            return QString::fromLatin1(bytes);
        }
    }
}

}  // namespace

QByteArray ByteOrderMark(int codePage)
{
    switch (codePage) {
    case CodePage::Utf8:
        return QByteArray("\xEF\xBB\xBF");
    case CodePage::Utf16LE:
        return QByteArray("\xFF\xFE");
    case CodePage::Utf16BE:
        return QByteArray("\xFE\xFF");
    default:
        return {};
    }
}

DecodedText DecodeIniBytes(const QByteArray& bytes, std::optional<int> codePage)
{
    int chosen = codePage.value_or(0);
    if (!codePage) {
        chosen = AnsiCodePage();
        for (int candidate : {CodePage::Utf8, CodePage::Utf16LE, CodePage::Utf16BE}) {
            if (bytes.startsWith(ByteOrderMark(candidate))) {
                chosen = candidate;
                break;
            }
        }
    }
    const QByteArray mark = ByteOrderMark(chosen);
    const QByteArray body = !mark.isEmpty() && bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes;
    return {DecodeWith(body, chosen), chosen};
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace platform::ini
