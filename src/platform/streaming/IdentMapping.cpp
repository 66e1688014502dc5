#include "platform/streaming/IdentMapping.h"

#include "platform/streaming/Color.h"
#include "platform/streaming/Font.h"

namespace platform {

bool IntToIdent(TIdentMapping mapping, std::int32_t value, QByteArray& name)
{
    for (const TIdentEntry& entry : mapping) {
        if (entry.value == value) {
            name = entry.name;
            return true;
        }
    }
    return false;
}

bool IdentToInt(TIdentMapping mapping, const QByteArray& name, std::int32_t& value)
{
    for (const TIdentEntry& entry : mapping) {
        if (name.compare(entry.name, Qt::CaseInsensitive) == 0) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

TIdentMapping IdentMappingFor(QMetaType type)
{
    if (type == QMetaType::fromType<TColor>())
        return ColorIdents();
    if (type == QMetaType::fromType<TFontCharset>())
        return CharsetIdents();
    return {};
}

}  // namespace platform
