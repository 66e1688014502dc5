#include "platform/streaming/StringList.h"

#include "platform/streaming/BinaryReader.h"
#include "platform/streaming/BinaryWriter.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/ValueReading.h"

namespace platform {

TStringList::TStringList(QObject* parent) : TPersistent(parent) {}

void TStringList::DefineProperties(TFiler& filer)
{
    const auto* ancestor = qobject_cast<const TStringList*>(filer.Ancestor());
    const bool hasData = ancestor ? ancestor->FStrings != FStrings : !FStrings.isEmpty();
    filer.DefineProperty(
        "Strings",
        [this](TBinaryReader& reader) {
            if (reader.ReadValueType() != TValueType::vaList)
                reader.Fail(QStringLiteral("the lines of a string list are no list"));
            QStringList strings;
            while (!reader.ReadEndOfList())
                strings.append(ReadStringValue(reader));
            FStrings = strings;
        },
        [this](TBinaryWriter& writer) {
            writer.WriteValueType(TValueType::vaList);
            for (const QString& line : FStrings)
                writer.WriteString(line);
            writer.WriteEndOfList();
        },
        hasData);
}

void TStringList::Assign(const TPersistent& source)
{
    if (const auto* other = qobject_cast<const TStringList*>(&source))
        FStrings = other->FStrings;
    else
        TPersistent::Assign(source);
}

}  // namespace platform
