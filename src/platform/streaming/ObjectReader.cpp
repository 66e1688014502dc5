#include "platform/streaming/ObjectReader.h"

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/Extended.h"
#include "platform/streaming/IdentMapping.h"
#include "platform/streaming/PropertyAccess.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/StreamLimits.h"
#include "platform/streaming/ValueReading.h"

#include <QMetaEnum>

#include <memory>

namespace platform {

namespace {

constexpr std::uint8_t FilerFlagsMarker = 0xF0;
constexpr std::uint8_t FlagChildPos = 2;

// Component streams nest inside binary properties ("BarcodeX"); their readers count together.
thread_local int NestedReaders = 0;

class TNestingGuard {
public:
    TNestingGuard()
    {
        if (++NestedReaders > MaxStreamNesting) {
            --NestedReaders;
            throw EReadError(QStringLiteral("Invalid stream format: component streams nested more than %1 deep")
                                 .arg(MaxStreamNesting));
        }
    }
    ~TNestingGuard() { --NestedReaders; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;
};

bool IsIntegerTag(TValueType type)
{
    return type == TValueType::vaInt8 || type == TValueType::vaInt16 || type == TValueType::vaInt32
           || type == TValueType::vaInt64;
}

bool IsStringTag(TValueType type)
{
    return type == TValueType::vaString || type == TValueType::vaLString || type == TValueType::vaWString
           || type == TValueType::vaUTF8String;
}

bool LookupKey(const QMetaEnum& enumerator, const QByteArray& name, int& value)
{
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (name.compare(enumerator.key(i), Qt::CaseInsensitive) == 0) {
            value = enumerator.value(i);
            return true;
        }
    }
    return false;
}

}  // namespace

TObjectReader::TObjectReader(const QByteArray& data, qsizetype position, TObjectLimit limit)
    : FReader(data, position), FLimit(limit)
{
}

void TObjectReader::Enter(int depth) const
{
    if (depth > MaxStreamNesting)
        FReader.Fail(QStringLiteral("objects nested more than %1 levels deep").arg(MaxStreamNesting));
}

TComponent* TObjectReader::ReadRoot(TComponent* root, TComponent* owner)
{
    TNestingGuard guard;
    FReader.ReadSignature();
    QByteArray className;
    QByteArray objectName;
    ReadHeader(className, objectName);
    std::unique_ptr<TComponent> created;
    if (!root) {
        created.reset(CreateComponent(QString::fromUtf8(className), owner));
        root = created.get();
    }
    FRoot = root;
    try {
        root->BeginLoading();
        FLoaded.append(root);
        root->SetName(QString::fromUtf8(objectName));
        ReadBody(*root, 0);
        ResolveFixups();
    } catch (...) {
        for (const QPointer<TComponent>& component : FLoaded)
            if (component)
                component->AbortLoading();
        throw;
    }
    for (const QPointer<TComponent>& component : FLoaded)
        if (component)
            component->Loaded();
    created.release();
    return root;
}

void TObjectReader::ReadHeader(QByteArray& className, QByteArray& objectName)
{
    if ((FReader.PeekByte() & 0xF0) == FilerFlagsMarker) {
        const std::uint8_t flags = FReader.ReadByte() & 0x0F;
        if (flags & FlagChildPos)
            ReadIntegerValue(FReader);
    }
    className = FReader.ReadShortString();
    objectName = FReader.ReadShortString();
    if (className.isEmpty())
        FReader.Fail(QStringLiteral("an object has no class name"));
    // Names are kept as text: bytes that are no UTF-8 would come back as longer replacement
    // characters, and a name the writer cannot write again would make the label unsavable.
    if (!className.isValidUtf8() || !objectName.isValidUtf8())
        FReader.Fail(QStringLiteral("the name of an object is not UTF-8 text"));
}

void TObjectReader::ReadBody(TComponent& component, int depth)
{
    Enter(depth);
    while (!FReader.ReadEndOfList())
        ReadProperty(component, depth);
    while (!FReader.ReadEndOfList()) {
        QByteArray className;
        QByteArray objectName;
        ReadHeader(className, objectName);
        if (FLoaded.size() - 1 >= FLimit.Objects + FLimit.Frame)  // the root and the objects made below it
            throw ETooManyObjects(FLimit.Objects);
        TComponent* child = CreateComponent(QString::fromUtf8(className), FRoot);
        child->BeginLoading();
        FLoaded.append(child);
        child->SetName(QString::fromUtf8(objectName));
        child->SetParentComponent(&component);
        ReadBody(*child, depth + 1);
    }
}

void TObjectReader::PropertyError(const TComponent& component, const QByteArray& path, const QString& what) const
{
    throw EReadError(QStringLiteral("Error reading %1.%2: %3")
                         .arg(component.Name().isEmpty() ? component.ClassName() : component.Name(),
                              QString::fromUtf8(path), what));
}

void TObjectReader::ReadProperty(TComponent& component, int depth)
{
    const QByteArray path = FReader.ReadShortString();
    const QString missing = QStringLiteral("Property %1 does not exist").arg(QString::fromUtf8(path));
    const QByteArrayList parts = path.split('.');
    QObject* target = &component;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QMetaProperty property = FindPublishedProperty(*target->metaObject(), parts[i]);
        if (!property.isValid() || PropertyKind(property) != TPropertyKind::Object)
            PropertyError(component, path, missing);
        target = ObjectValue(property.read(target));
        if (!target)
            PropertyError(component, path, missing);
    }
    const QMetaProperty property = FindPublishedProperty(*target->metaObject(), parts.last());
    if (property.isValid()) {
        ReadValue(component, *target, property, path, depth);
        return;
    }
    auto* persistent = qobject_cast<TPersistent*>(target);
    FWantedProperty = parts.last();
    FPropertyFound = false;
    if (persistent)
        persistent->DefineProperties(*this);
    if (!FPropertyFound)
        PropertyError(component, path, missing);
}

void TObjectReader::ReadValue(TComponent& component, QObject& target, const QMetaProperty& property,
                              const QByteArray& path, int depth)
{
    const TPropertyKind kind = PropertyKind(property);
    const TValueType type = FReader.ReadValueType();
    if (kind == TPropertyKind::Object) {
        auto* collection = qobject_cast<TCollection*>(ObjectValue(property.read(&target)));
        if (!collection || type != TValueType::vaCollection)
            PropertyError(component, path, QStringLiteral("Invalid property value"));
        ReadCollection(component, *collection, depth + 1);
        return;
    }
    if (kind == TPropertyKind::Reference && type == TValueType::vaIdent) {
        FFixups.append({&target, property, QString::fromUtf8(FReader.ReadShortString())});
        return;
    }
    bool isValid = false;
    const QVariant value = ReadPlainValue(property, type, isValid);
    if (!isValid)
        PropertyError(component, path, QStringLiteral("Invalid property value"));
    if (!property.isWritable())
        PropertyError(component, path, QStringLiteral("Property %1 is read-only").arg(QString::fromUtf8(path)));
    if (!property.write(&target, value))
        PropertyError(component, path, QStringLiteral("Invalid property value"));
}

QVariant TObjectReader::ReadPlainValue(const QMetaProperty& property, TValueType type, bool& isValid)
{
    const QMetaType metaType = property.metaType();
    isValid = true;
    switch (PropertyKind(property)) {
    case TPropertyKind::Integer:
        if (IsIntegerTag(type)) {
            const std::int64_t value = FReader.ReadIntegerData(type);
            isValid = IntegerFits(metaType, value);
            return IntegerVariant(metaType, value);
        }
        break;
    case TPropertyKind::Boolean:
        if (type == TValueType::vaFalse || type == TValueType::vaTrue)
            return QVariant(type == TValueType::vaTrue);
        break;
    case TPropertyKind::Float: {
        double value = 0;
        if (IsIntegerTag(type))
            value = static_cast<double>(FReader.ReadIntegerData(type));
        else if (type == TValueType::vaExtended)
            value = ExtendedToDouble(FReader.ReadExtendedData());
        else if (type == TValueType::vaSingle)
            value = FReader.ReadSingleData();
        else if (type == TValueType::vaDouble || type == TValueType::vaDate)
            value = FReader.ReadDoubleData();
        else if (type == TValueType::vaCurrency)
            value = static_cast<double>(FReader.ReadInt64Data()) / 10000;
        else
            break;
        return metaType.id() == QMetaType::Float ? QVariant(DoubleToSingle(value)) : QVariant(value);
    }
    case TPropertyKind::String:
        if (IsStringTag(type))
            return QVariant(ReadStringData(FReader, type));
        break;
    case TPropertyKind::Char:
        if (IsStringTag(type)) {
            const QString text = ReadStringData(FReader, type);
            isValid = text.size() == 1;
            return QVariant(text.isEmpty() ? QChar() : text[0]);
        }
        break;
    case TPropertyKind::Enumeration:
        if (type == TValueType::vaIdent) {
            int value = 0;
            isValid = LookupKey(property.enumerator(), FReader.ReadShortString(), value);
            return IntegerVariant(metaType, value);
        }
        break;
    case TPropertyKind::Set:
        if (type == TValueType::vaSet) {
            std::int64_t members = 0;
            for (QByteArray name = FReader.ReadShortString(); !name.isEmpty(); name = FReader.ReadShortString()) {
                int member = 0;
                isValid = LookupKey(property.enumerator(), name, member) && isValid;
                members |= member;
            }
            return IntegerVariant(metaType, members);
        }
        break;
    case TPropertyKind::IdentInteger:
        if (type == TValueType::vaIdent) {
            std::int32_t value = 0;
            isValid = IdentToInt(IdentMappingFor(metaType), FReader.ReadShortString(), value);
            return IntegerVariant(metaType, value);
        }
        if (IsIntegerTag(type)) {
            const std::int64_t value = FReader.ReadIntegerData(type);
            isValid = IntegerFits(metaType, value);
            return IntegerVariant(metaType, value);
        }
        break;
    case TPropertyKind::Reference:
        if (type == TValueType::vaNil) {
            QObject* none = nullptr;
            return QVariant(metaType, &none);
        }
        break;
    default:
        break;
    }
    isValid = false;
    return {};
}

void TObjectReader::ReadCollection(TComponent& component, TCollection& collection, int depth)
{
    Enter(depth);
    bool cleared = false;
    while (!FReader.ReadEndOfList()) {
        if (FReader.ReadValueType() != TValueType::vaList)
            FReader.Fail(QStringLiteral("a collection item does not start with a list tag"));
        // An empty stored collection keeps the items the constructor made; any item replaces them.
        if (!cleared) {
            collection.Clear();
            cleared = true;
        }
        TCollectionItem* item = collection.Add();
        while (!FReader.ReadEndOfList()) {
            const QByteArray name = FReader.ReadShortString();
            const QMetaProperty property = FindPublishedProperty(*item->metaObject(), name);
            if (!property.isValid())
                PropertyError(component, name, QStringLiteral("Property %1 does not exist").arg(QString::fromUtf8(name)));
            ReadValue(component, *item, property, name, depth);
        }
    }
}

void TObjectReader::ResolveFixups()
{
    for (const TFixup& fixup : FFixups) {
        if (!fixup.target)
            continue;
        TComponent* found = FRoot->Name().compare(fixup.name, Qt::CaseInsensitive) == 0
                                ? FRoot
                                : FRoot->FindComponent(fixup.name);
        if (!found || !found->metaObject()->inherits(fixup.property.metaType().metaObject()))
            continue;
        QObject* object = found;
        fixup.property.write(fixup.target, QVariant(fixup.property.metaType(), &object));
    }
}

void TObjectReader::DefineProperty(const QByteArray& name, const TReadProc& readData, const TWriteProc&, bool)
{
    if (FPropertyFound || name.compare(FWantedProperty, Qt::CaseInsensitive) != 0)
        return;
    FPropertyFound = true;
    readData(FReader);
}

void TObjectReader::DefineBinaryProperty(const QByteArray& name, const TBinaryReadProc& readData,
                                         const TBinaryWriteProc&, bool)
{
    if (FPropertyFound || name.compare(FWantedProperty, Qt::CaseInsensitive) != 0)
        return;
    FPropertyFound = true;
    if (FReader.ReadValueType() != TValueType::vaBinary)
        FReader.Fail(QStringLiteral("the property %1 holds no binary value").arg(QString::fromUtf8(name)));
    readData(FReader.ReadLongBytes());
}

}  // namespace platform
