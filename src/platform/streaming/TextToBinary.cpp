#include "platform/streaming/TextToBinary.h"

#include "platform/streaming/BinaryWriter.h"
#include "platform/streaming/Extended.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/StreamLimits.h"
#include "platform/streaming/TextParser.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr std::uint8_t FilerFlagsMarker = 0xF0;
constexpr std::uint8_t FlagInherited = 1;
constexpr std::uint8_t FlagChildPos = 2;
constexpr std::uint8_t FlagInline = 4;
constexpr std::uint64_t NegativeLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;

class TTextToBinary {
public:
    TTextToBinary(const QByteArray& text, TObjectLimit limit) : FParser(text), FLimit(limit) {}

    QByteArray Convert()
    {
        FWriter.WriteSignature();
        ConvertObject(0);
        if (FParser.Current().kind != TTokenKind::End)
            FParser.Fail(QStringLiteral("text follows the end of the object"));
        return FWriter.Data();
    }

private:
    void Enter(int level)
    {
        if (level > MaxStreamNesting)
            FParser.Fail(QStringLiteral("objects and values nested more than %1 levels deep").arg(MaxStreamNesting));
    }

    bool AtObjectKeyword()
    {
        return (FParser.IsKeyword("object") || FParser.IsKeyword("inherited") || FParser.IsKeyword("inline"))
               && !FParser.NextIsSymbol('=');
    }

    void ConvertObject(int level)
    {
        Enter(level);
        if (!AtObjectKeyword())
            FParser.Fail(QStringLiteral("\"object\" expected"));
        // Counted here too, so that a text of too many objects is refused before one is made.
        if (level > 0 && ++FObjects > FLimit.Objects + FLimit.Frame)
            throw ETooManyObjects(FLimit.Objects);
        std::uint8_t flags = FParser.IsKeyword("inherited") ? FlagInherited : FParser.IsKeyword("inline") ? FlagInline : 0;
        FParser.Next();
        QByteArray objectName;
        QByteArray className = FParser.ExpectIdentifier();
        if (FParser.IsSymbol(':')) {
            FParser.Next();
            objectName = className;
            className = FParser.ExpectIdentifier();
        }
        std::int64_t childPos = 0;
        if (FParser.IsSymbol('[')) {
            FParser.Next();
            childPos = ReadSignedInteger();
            FParser.ExpectSymbol(']');
            flags |= FlagChildPos;
        }
        if (flags != 0) {
            FWriter.WriteByte(FilerFlagsMarker | flags);
            if (flags & FlagChildPos)
                FWriter.WriteInteger(childPos);
        }
        FWriter.WriteShortString(className);
        FWriter.WriteShortString(objectName);
        while (!AtObjectKeyword() && !AtEnd()) {
            if (FParser.Current().kind == TTokenKind::End)
                FParser.Fail(QStringLiteral("\"end\" expected"));
            ConvertProperty(level + 1);
        }
        FWriter.WriteEndOfList();
        while (AtObjectKeyword())
            ConvertObject(level + 1);
        FWriter.WriteEndOfList();
        if (!AtEnd())
            FParser.Fail(QStringLiteral("\"end\" expected"));
        FParser.Next();
    }

    bool AtEnd() { return FParser.IsKeyword("end") && !FParser.NextIsSymbol('='); }

    void ConvertProperty(int level)
    {
        FWriter.WriteShortString(FParser.ExpectIdentifier());
        FParser.ExpectSymbol('=');
        ConvertValue(level);
    }

    std::int64_t ReadSignedInteger()
    {
        const bool negative = FParser.IsSymbol('-');
        if (negative)
            FParser.Next();
        if (FParser.Current().kind != TTokenKind::Integer)
            FParser.Fail(QStringLiteral("an integer expected"));
        const std::uint64_t magnitude = static_cast<std::uint64_t>(FParser.Current().integer);
        if (!negative && magnitude >= NegativeLimit)
            FParser.Fail(QStringLiteral("the integer is too large"));
        FParser.Next();
        return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    }

    void ConvertValue(int level)
    {
        Enter(level);
        const TToken& token = FParser.Current();
        if (FParser.IsSymbol('-') || token.kind == TTokenKind::Integer || token.kind == TTokenKind::Float) {
            ConvertNumber();
        } else if (token.kind == TTokenKind::String) {
            FWriter.WriteString(token.string);
            FParser.Next();
        } else if (token.kind == TTokenKind::Identifier) {
            ConvertIdentifier();
        } else if (FParser.IsSymbol('[')) {
            ConvertSet();
        } else if (FParser.IsSymbol('(')) {
            ConvertList(level);
        } else if (FParser.IsSymbol('{')) {
            FWriter.WriteBinary(FParser.ReadHexBlock());
        } else if (FParser.IsSymbol('<')) {
            ConvertCollection(level);
        } else {
            FParser.Fail(QStringLiteral("a value expected"));
        }
    }

    void ConvertNumber()
    {
        const bool negative = FParser.IsSymbol('-');
        if (negative)
            FParser.Next();
        const TToken& token = FParser.Current();
        if (token.kind == TTokenKind::Integer) {
            const std::uint64_t magnitude = static_cast<std::uint64_t>(token.integer);
            if (!negative && magnitude >= NegativeLimit)
                FParser.Fail(QStringLiteral("the integer is too large"));
            FWriter.WriteInteger(static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude));
        } else if (token.kind == TTokenKind::Float) {
            WriteFloat(negative ? -token.real : token.real, token.floatSuffix);
        } else if (negative && token.kind == TTokenKind::Identifier && token.text == "INF") {
            FWriter.WriteExtended(-std::numeric_limits<long double>::infinity());
        } else {
            FParser.Fail(QStringLiteral("a number expected after \"-\""));
        }
        FParser.Next();
    }

    void WriteFloat(long double value, char suffix)
    {
        switch (suffix) {
        case 's':
            FWriter.WriteSingle(DoubleToSingle(ExtendedToDouble(value)));
            break;
        case 'd':
            FWriter.WriteDate(ExtendedToDouble(value));
            break;
        case 'c': {
            const long double scaled = std::round(value * 10000);
            // 2^63 is exact in a long double: anything at or above it does not fit.
            if (!(std::fabs(scaled) < 9223372036854775808.0L))
                FParser.Fail(QStringLiteral("a currency value is out of range"));
            FWriter.WriteCurrency(static_cast<std::int64_t>(scaled));
            break;
        }
        default:
            FWriter.WriteExtended(value);
            break;
        }
    }

    void ConvertIdentifier()
    {
        const QByteArray& name = FParser.Current().text;
        if (name.compare("True", Qt::CaseInsensitive) == 0)
            FWriter.WriteBoolean(true);
        else if (name.compare("False", Qt::CaseInsensitive) == 0)
            FWriter.WriteBoolean(false);
        else if (name.compare("nil", Qt::CaseInsensitive) == 0)
            FWriter.WriteNil();
        else if (name == "INF")
            FWriter.WriteExtended(std::numeric_limits<long double>::infinity());
        else if (name == "NAN")
            FWriter.WriteExtended(std::numeric_limits<long double>::quiet_NaN());
        else
            FWriter.WriteIdent(name);
        FParser.Next();
    }

    void ConvertSet()
    {
        FParser.Next();
        QByteArrayList names;
        if (!FParser.IsSymbol(']')) {
            names.append(FParser.ExpectIdentifier());
            while (FParser.IsSymbol(',')) {
                FParser.Next();
                names.append(FParser.ExpectIdentifier());
            }
        }
        FParser.ExpectSymbol(']');
        FWriter.WriteSet(names);
    }

    void ConvertList(int level)
    {
        FParser.Next();
        FWriter.WriteValueType(TValueType::vaList);
        while (!FParser.IsSymbol(')')) {
            if (FParser.Current().kind == TTokenKind::End)
                FParser.Fail(QStringLiteral("a list is not closed with \")\""));
            ConvertValue(level + 1);
        }
        FParser.Next();
        FWriter.WriteEndOfList();
    }

    void ConvertCollection(int level)
    {
        FParser.Next();
        FWriter.WriteValueType(TValueType::vaCollection);
        while (!FParser.IsSymbol('>')) {
            if (!FParser.IsKeyword("item"))
                FParser.Fail(QStringLiteral("\"item\" or \">\" expected"));
            FParser.Next();
            FWriter.WriteValueType(TValueType::vaList);
            while (!AtEnd()) {
                if (FParser.Current().kind == TTokenKind::End)
                    FParser.Fail(QStringLiteral("a collection item is not closed with \"end\""));
                ConvertProperty(level + 2);
            }
            FParser.Next();
            FWriter.WriteEndOfList();
        }
        FParser.Next();
        FWriter.WriteEndOfList();
    }

    TTextParser FParser;
    TBinaryWriter FWriter;
    TObjectLimit FLimit;
    // The objects below the root.
    int FObjects = 0;
};

}  // namespace

QByteArray ObjectTextToBinary(const QByteArray& text, TObjectLimit limit)
{
    return TTextToBinary(text, limit).Convert();
}

}  // namespace platform
