#include "App/data/TextDecoding.h"

#include "App/data/DataError.h"
#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"

#include <QStringDecoder>

namespace app {

namespace {

QString DecodeWithoutMark(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless).decode(bytes.mid(2));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    try {
        return platform::DecodeText(bytes, platform::AnsiCodePage());
    } catch (const platform::EConvertError& error) {
        throw EDataError(platform::ErrorKind::Read, QStringLiteral("The file is not readable text: %1").arg(error.Message()));
    }
}

}  // namespace

qsizetype LineNumberAt(const QString& text, qsizetype position)
{
    qsizetype line = 1;
    for (qsizetype i = 0; i < position && i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n') || (text[i] == QLatin1Char('\r') && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))))
            ++line;
    return line;
}

QString DecodeDataText(const QByteArray& bytes)
{
    QString text = DecodeWithoutMark(bytes);
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == QChar(0xFEFF))
        ++marks;
    text.remove(0, marks);
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0) {
        throw EDataError(platform::ErrorKind::Read,
                         QStringLiteral("The file is not a text file: line %1 holds a NUL character.").arg(LineNumberAt(text, nul)));
    }
    return text;
}

}  // namespace app
