#include "platform/streaming/ValueReading.h"

#include "platform/streaming/BinaryReader.h"
#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"

namespace platform {

QString ReadStringValue(TBinaryReader& reader)
{
    return ReadStringData(reader, reader.ReadValueType());
}

QString ReadStringData(TBinaryReader& reader, TValueType type)
{
    try {
        switch (type) {
        case TValueType::vaString:
            return DecodeText(reader.ReadShortString(), AnsiCodePage());
        case TValueType::vaLString:
            return DecodeText(reader.ReadLongBytes(), AnsiCodePage());
        case TValueType::vaUTF8String:
            return QString::fromUtf8(reader.ReadLongBytes());
        case TValueType::vaWString:
            return reader.ReadWideData();
        default:
            reader.Fail(QStringLiteral("a text value expected, value tag %1 found").arg(static_cast<int>(type)));
        }
    } catch (const EConvertError& error) {
        reader.Fail(error.Message());
    }
}

std::int64_t ReadIntegerValue(TBinaryReader& reader)
{
    const TValueType type = reader.ReadValueType();
    if (type != TValueType::vaInt8 && type != TValueType::vaInt16 && type != TValueType::vaInt32
        && type != TValueType::vaInt64)
        reader.Fail(QStringLiteral("an integer value expected, value tag %1 found").arg(static_cast<int>(type)));
    return reader.ReadIntegerData(type);
}

}  // namespace platform
