#include "platform/streaming/ObjectWriter.h"

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/IdentMapping.h"
#include "platform/streaming/PropertyAccess.h"
#include "platform/streaming/StreamError.h"

#include <QMetaEnum>

namespace platform {

namespace {

QByteArrayList SetMemberNames(const QMetaEnum& enumerator, std::int64_t value)
{
    QByteArrayList names;
    for (int bit = 0; bit < 32; ++bit) {
        const int member = 1 << bit;
        if (!(value & member))
            continue;
        const char* key = enumerator.valueToKey(member);
        if (!key)
            throw EWriteError(QStringLiteral("The set %1 holds a member without a name (bit %2)")
                                  .arg(QString::fromLatin1(enumerator.name()))
                                  .arg(bit));
        names.append(key);
    }
    return names;
}

const QObject* SameClassOrNull(const QObject* candidate, const QObject& object)
{
    return candidate && candidate->metaObject() == object.metaObject() ? candidate : nullptr;
}

}  // namespace

TObjectWriter::TObjectWriter() = default;
TObjectWriter::~TObjectWriter() = default;

QByteArray TObjectWriter::WriteRoot(const TComponent& root)
{
    FRoot = &root;
    FWriter.WriteSignature();
    WriteComponent(root, true);
    return FWriter.Data();
}

void TObjectWriter::WriteComponent(const TComponent& component, bool isRoot)
{
    FWriter.WriteShortString(component.ClassName().toUtf8());
    FWriter.WriteShortString(component.Name().toUtf8());
    WriteProperties(component, isRoot ? nullptr : DefaultInstance(*component.metaObject()), {});
    FWriter.WriteEndOfList();
    component.GetChildren([this](TComponent* child) { WriteComponent(*child, false); }, FRoot);
    FWriter.WriteEndOfList();
}

const QObject* TObjectWriter::DefaultInstance(const QMetaObject& metaObject)
{
    auto found = FDefaults.find(&metaObject);
    if (found == FDefaults.end())
        found = FDefaults.emplace(&metaObject, std::unique_ptr<QObject>(CreateComponent(metaObject, nullptr))).first;
    return found->second.get();
}

const TCollectionItem* TObjectWriter::ItemDefaults(const TCollection& collection)
{
    auto found = FItemDefaults.find(collection.metaObject());
    if (found == FItemDefaults.end())
        found = FItemDefaults.emplace(collection.metaObject(), collection.CreateDetachedItem()).first;
    return found->second.get();
}

void TObjectWriter::WriteProperties(const QObject& object, const QObject* ancestor, const QByteArray& prefix)
{
    for (const QMetaProperty& property : PublishedProperties(*object.metaObject()))
        WriteProperty(object, ancestor, property, prefix);
    if (auto* persistent = qobject_cast<TPersistent*>(const_cast<QObject*>(&object))) {
        FAncestor = ancestor;
        FPrefix = prefix;
        persistent->DefineProperties(*this);
        FAncestor = nullptr;
    }
}

void TObjectWriter::WriteProperty(const QObject& object, const QObject* ancestor, const QMetaProperty& property,
                                  const QByteArray& prefix)
{
    if (!property.isStored())
        return;
    const TPropertyKind kind = PropertyKind(property);
    if (kind == TPropertyKind::Object) {
        WriteObjectProperty(object, ancestor, property, prefix);
        return;
    }
    if (!property.isWritable())
        return;
    if (kind == TPropertyKind::Unsupported)
        throw EWriteError(QStringLiteral("The property %1.%2 has a type that streams cannot store (%3)")
                              .arg(StreamClassName(*object.metaObject()), QString::fromLatin1(property.name()),
                                   QString::fromLatin1(property.typeName())));
    const QVariant value = property.read(&object);
    if (ancestor && SameValue(kind, value, property.read(ancestor)))
        return;
    if (kind == TPropertyKind::Reference) {
        // Only a component with a name can be found again; one without a name is not written.
        const auto* component = qobject_cast<const TComponent*>(ObjectValue(value));
        if (component && component->Name().isEmpty())
            return;
        if (!component && !ancestor)
            return;
    }
    FWriter.WriteShortString(prefix + property.name());
    WriteValue(property, value);
}

void TObjectWriter::WriteObjectProperty(const QObject& object, const QObject* ancestor,
                                        const QMetaProperty& property, const QByteArray& prefix)
{
    const QObject* nested = ObjectValue(property.read(&object));
    if (!nested)
        return;
    const QObject* nestedAncestor = ancestor ? SameClassOrNull(ObjectValue(property.read(ancestor)), *nested) : nullptr;
    if (const auto* collection = qobject_cast<const TCollection*>(nested)) {
        FWriter.WriteShortString(prefix + property.name());
        WriteCollection(*collection);
        return;
    }
    WriteProperties(*nested, nestedAncestor, prefix + property.name() + ".");
}

void TObjectWriter::WriteCollection(const TCollection& collection)
{
    FWriter.WriteValueType(TValueType::vaCollection);
    const TCollectionItem* defaults = ItemDefaults(collection);
    for (int i = 0; i < collection.Count(); ++i) {
        const TCollectionItem* item = collection.Items(i);
        FWriter.WriteValueType(TValueType::vaList);
        WriteProperties(*item, SameClassOrNull(defaults, *item), {});
        FWriter.WriteEndOfList();
    }
    FWriter.WriteEndOfList();
}

void TObjectWriter::WriteValue(const QMetaProperty& property, const QVariant& value)
{
    switch (PropertyKind(property)) {
    case TPropertyKind::Integer: {
        std::int64_t number = IntegerValue(value);
        // 32-bit unsigned values are stored as their signed reading ($FF000000 is -16777216).
        if (property.metaType().sizeOf() == 4)
            number = static_cast<std::int32_t>(number);
        FWriter.WriteInteger(number);
        break;
    }
    case TPropertyKind::Boolean:
        FWriter.WriteBoolean(value.toBool());
        break;
    case TPropertyKind::Enumeration: {
        const char* key = property.enumerator().valueToKey(static_cast<int>(IntegerValue(value)));
        if (!key)
            throw EWriteError(QStringLiteral("The property %1 holds %2, which is no value of its enumeration")
                                  .arg(QString::fromLatin1(property.name()))
                                  .arg(IntegerValue(value)));
        FWriter.WriteIdent(key);
        break;
    }
    case TPropertyKind::Set:
        FWriter.WriteSet(SetMemberNames(property.enumerator(), IntegerValue(value)));
        break;
    case TPropertyKind::Float:
        FWriter.WriteExtended(value.toDouble());
        break;
    case TPropertyKind::String:
        FWriter.WriteString(value.toString());
        break;
    case TPropertyKind::Char:
        FWriter.WriteString(QString(value.toChar()));
        break;
    case TPropertyKind::IdentInteger: {
        const auto number = static_cast<std::int32_t>(IntegerValue(value));
        QByteArray name;
        if (IntToIdent(IdentMappingFor(property.metaType()), number, name))
            FWriter.WriteIdent(name);
        else
            FWriter.WriteInteger(number);
        break;
    }
    case TPropertyKind::Reference:
        if (const auto* component = qobject_cast<const TComponent*>(ObjectValue(value)))
            FWriter.WriteIdent(component->Name().toUtf8());
        else
            FWriter.WriteNil();
        break;
    case TPropertyKind::Object:
    case TPropertyKind::Unsupported:
        break;
    }
}

void TObjectWriter::DefineProperty(const QByteArray& name, const TReadProc&, const TWriteProc& writeData, bool hasData)
{
    if (!hasData)
        return;
    FWriter.WriteShortString(FPrefix + name);
    writeData(FWriter);
}

void TObjectWriter::DefineBinaryProperty(const QByteArray& name, const TBinaryReadProc&,
                                         const TBinaryWriteProc& writeData, bool hasData)
{
    if (!hasData)
        return;
    FWriter.WriteShortString(FPrefix + name);
    FWriter.WriteBinary(writeData());
}

}  // namespace platform
