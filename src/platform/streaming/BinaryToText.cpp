#include "platform/streaming/BinaryToText.h"

#include "platform/streaming/BinaryReader.h"
#include "platform/streaming/FloatText.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/StreamLimits.h"
#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"

namespace platform {

namespace {

constexpr qsizetype StringLineLength = 64;
constexpr qsizetype BinaryLineBytes = 32;
constexpr std::uint8_t FilerFlagsMarker = 0xF0;
constexpr std::uint8_t FlagInherited = 1;
constexpr std::uint8_t FlagChildPos = 2;
constexpr std::uint8_t FlagInline = 4;

bool IsPureAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            return false;
    return true;
}

bool IsQuotable(char16_t c)
{
    return c >= 32 && c <= 126 && c != '\'';
}

QByteArray CurrencyText(std::int64_t tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // The magnitude as unsigned, so that the most negative value has one as well.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    QByteArray fraction = QByteArray::number(static_cast<qulonglong>(magnitude % 10000));
    fraction = QByteArray(4 - fraction.size(), '0') + fraction;
    return (negative ? "-" : "") + QByteArray::number(static_cast<qulonglong>(magnitude / 10000)) + "." + fraction;
}

class TBinaryToText {
public:
    TBinaryToText(const QByteArray& binary, qsizetype position) : FReader(binary, position) {}

    QByteArray Convert()
    {
        FReader.ReadSignature();
        ConvertObject(0);
        return FNeedsBom ? QByteArray("\xEF\xBB\xBF") + FText : FText;
    }

    qsizetype Position() const { return FReader.Position(); }

private:
    void Indent(int level) { FText.append(QByteArray(2 * level, ' ')); }
    void NewLine(int level)
    {
        FText.append("\r\n");
        Indent(level);
    }

    void Name(const QByteArray& utf8)
    {
        FNeedsBom = FNeedsBom || !IsPureAscii(utf8);
        FText.append(utf8);
    }

    void Enter(int level)
    {
        if (level > MaxStreamNesting)
            FReader.Fail(QStringLiteral("objects and values nested more than %1 levels deep").arg(MaxStreamNesting));
    }

    void ConvertObject(int level)
    {
        Enter(level);
        std::uint8_t flags = 0;
        qint64 childPos = 0;
        if ((FReader.PeekByte() & 0xF0) == FilerFlagsMarker) {
            flags = FReader.ReadByte() & 0x0F;
            if (flags & FlagChildPos)
                childPos = FReader.ReadIntegerData(FReader.ReadValueType());
        }
        const QByteArray className = FReader.ReadShortString();
        const QByteArray objectName = FReader.ReadShortString();
        Indent(level);
        FText.append((flags & FlagInherited) ? "inherited " : (flags & FlagInline) ? "inline " : "object ");
        if (!objectName.isEmpty()) {
            Name(objectName);
            FText.append(": ");
        }
        Name(className);
        if (flags & FlagChildPos)
            FText.append(" [" + QByteArray::number(childPos) + "]");
        FText.append("\r\n");
        while (!FReader.ReadEndOfList())
            ConvertProperty(level + 1);
        while (!FReader.ReadEndOfList())
            ConvertObject(level + 1);
        Indent(level);
        FText.append("end\r\n");
    }

    void ConvertProperty(int level)
    {
        Indent(level);
        Name(FReader.ReadShortString());
        FText.append(" = ");
        ConvertValue(level);
        FText.append("\r\n");
    }

    void ConvertValue(int level)
    {
        Enter(level);
        const TValueType type = FReader.ReadValueType();
        switch (type) {
        case TValueType::vaList:
            ConvertList(level);
            break;
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        case TValueType::vaInt64:
            FText.append(QByteArray::number(static_cast<qlonglong>(FReader.ReadIntegerData(type))));
            break;
        case TValueType::vaExtended:
            FText.append(FormatFloatText(FReader.ReadExtendedData()));
            break;
        case TValueType::vaSingle:
            FText.append(FormatFloatText(FReader.ReadSingleData()) + "s");
            break;
        case TValueType::vaCurrency:
            FText.append(CurrencyText(FReader.ReadInt64Data()) + "c");
            break;
        case TValueType::vaDate:
            FText.append(FormatFloatText(FReader.ReadDoubleData()) + "d");
            break;
        case TValueType::vaDouble:
            FText.append(FormatFloatText(FReader.ReadDoubleData()));
            break;
        case TValueType::vaString:
            ConvertString(DecodeAnsi(FReader.ReadShortString()), level);
            break;
        case TValueType::vaLString:
            ConvertString(DecodeAnsi(FReader.ReadLongBytes()), level);
            break;
        case TValueType::vaUTF8String:
            ConvertString(QString::fromUtf8(FReader.ReadLongBytes()), level);
            break;
        case TValueType::vaWString:
            ConvertString(FReader.ReadWideData(), level);
            break;
        case TValueType::vaIdent:
            Name(FReader.ReadShortString());
            break;
        case TValueType::vaFalse:
            FText.append("False");
            break;
        case TValueType::vaTrue:
            FText.append("True");
            break;
        case TValueType::vaNil:
            FText.append("nil");
            break;
        case TValueType::vaBinary:
            ConvertBinary(FReader.ReadLongBytes(), level);
            break;
        case TValueType::vaSet:
            ConvertSet();
            break;
        case TValueType::vaCollection:
            ConvertCollection(level);
            break;
        case TValueType::vaNull:
            FReader.Fail(QStringLiteral("a value is missing"));
        }
    }

    QString DecodeAnsi(const QByteArray& bytes)
    {
        try {
            return DecodeText(bytes, AnsiCodePage());
        } catch (const EConvertError& error) {
            FReader.Fail(error.Message());
        }
    }

    void ConvertList(int level)
    {
        FText.append("(");
        while (!FReader.ReadEndOfList()) {
            NewLine(level + 1);
            ConvertValue(level + 1);
        }
        FText.append(")");
    }

    void ConvertSet()
    {
        FText.append("[");
        for (bool first = true;; first = false) {
            const QByteArray name = FReader.ReadShortString();
            if (name.isEmpty())
                break;
            if (!first)
                FText.append(", ");
            Name(name);
        }
        FText.append("]");
    }

    void ConvertCollection(int level)
    {
        FText.append("<");
        while (!FReader.ReadEndOfList()) {
            if (FReader.ReadValueType() != TValueType::vaList)
                FReader.Fail(QStringLiteral("a collection item does not start with a list tag"));
            NewLine(level + 1);
            FText.append("item\r\n");
            while (!FReader.ReadEndOfList())
                ConvertProperty(level + 2);
            Indent(level + 1);
            FText.append("end");
        }
        FText.append(">");
    }

    void ConvertBinary(const QByteArray& bytes, int level)
    {
        FText.append("{");
        if (bytes.size() < BinaryLineBytes) {
            FText.append(bytes.toHex().toUpper());
        } else {
            for (qsizetype i = 0; i < bytes.size(); i += BinaryLineBytes) {
                NewLine(level + 1);
                FText.append(bytes.mid(i, BinaryLineBytes).toHex().toUpper());
            }
        }
        FText.append("}");
    }

    // Quoted runs of printable ASCII and #codes for everything else, broken into lines of 64
    // characters when the text is longer than that.
    void ConvertString(const QString& text, int level)
    {
        if (text.isEmpty()) {
            FText.append("''");
            return;
        }
        const bool broken = text.size() > StringLineLength;
        if (broken)
            NewLine(level + 1);
        qsizetype lineLength = 0;
        bool quoted = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (IsQuotable(c) != quoted) {
                FText.append('\'');
                quoted = !quoted;
            }
            if (quoted)
                FText.append(static_cast<char>(c));
            else
                FText.append("#" + QByteArray::number(c));
            if (++lineLength >= StringLineLength && i + 1 < text.size()) {
                if (quoted)
                    FText.append('\'');
                quoted = false;
                FText.append(" +");
                NewLine(level + 1);
                lineLength = 0;
            }
        }
        if (quoted)
            FText.append('\'');
    }

    TBinaryReader FReader;
    QByteArray FText;
    bool FNeedsBom = false;
};

}  // namespace

QByteArray ObjectBinaryToText(const QByteArray& binary, qsizetype& position)
{
    TBinaryToText converter(binary, position);
    QByteArray text = converter.Convert();
    position = converter.Position();
    return text;
}

QByteArray ObjectBinaryToText(const QByteArray& binary)
{
    qsizetype position = 0;
    return ObjectBinaryToText(binary, position);
}

}  // namespace platform
