#include "platform/streaming/PropertyAccess.h"

#include "platform/streaming/Component.h"
#include "platform/streaming/IdentMapping.h"

#include <QObject>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace platform {

namespace {

bool IsSigned(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return false;
    default:
        return !(type.flags() & QMetaType::IsUnsignedEnumeration);
    }
}

bool IsIntegerType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Property names are matched ignoring letter case. The names of published properties are C++
// identifiers, plain ASCII, so hashing the ASCII lower case agrees with that match.
struct TNameHash {
    std::size_t operator()(QByteArrayView name) const noexcept
    {
        std::size_t hash = 14695981039346656037ULL;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            hash *= 1099511628211ULL;
        }
        return hash;
    }
};

struct TNameEqual {
    bool operator()(QByteArrayView a, QByteArrayView b) const noexcept
    {
        return qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
    }
};

// The keys are the names in the meta-object's own string data, which lives as long as the class.
using TPropertyIndex = std::unordered_map<QByteArrayView, QMetaProperty, TNameHash, TNameEqual>;

// A stream names a property for every value it holds; walking the meta-object for each would
// build a QMetaProperty (and look up its enumeration) per candidate. Each class is indexed once
// per thread, the first property of a name winning as in the walk.
const TPropertyIndex& PropertyIndexOf(const QMetaObject& metaObject)
{
    thread_local std::unordered_map<const QMetaObject*, TPropertyIndex> indexes;
    const auto [found, isNew] = indexes.try_emplace(&metaObject);
    if (isNew)
        for (const QMetaProperty& property : PublishedProperties(metaObject))
            found->second.try_emplace(QByteArrayView(property.name()), property);
    return found->second;
}

}  // namespace

TPropertyKind PropertyKind(const QMetaProperty& property)
{
    const QMetaType type = property.metaType();
    if (!IdentMappingFor(type).empty())
        return TPropertyKind::IdentInteger;
    if (property.isFlagType())
        return TPropertyKind::Set;
    if (property.isEnumType())
        return TPropertyKind::Enumeration;
    if (type.flags() & QMetaType::PointerToQObject) {
        const QMetaObject* metaObject = type.metaObject();
        return metaObject && metaObject->inherits(&TComponent::staticMetaObject) ? TPropertyKind::Reference
                                                                                 : TPropertyKind::Object;
    }
    if (IsIntegerType(type))
        return TPropertyKind::Integer;
    switch (type.id()) {
    case QMetaType::Bool:
        return TPropertyKind::Boolean;
    case QMetaType::Double:
    case QMetaType::Float:
        return TPropertyKind::Float;
    case QMetaType::QString:
        return TPropertyKind::String;
    case QMetaType::QChar:
        return TPropertyKind::Char;
    default:
        return TPropertyKind::Unsupported;
    }
}

QList<QMetaProperty> PublishedProperties(const QMetaObject& metaObject)
{
    // Listed once per class and thread: a writer asks for every object it stores.
    thread_local std::unordered_map<const QMetaObject*, QList<QMetaProperty>> lists;
    const auto [found, isNew] = lists.try_emplace(&metaObject);
    if (isNew)
        for (int i = QObject::staticMetaObject.propertyCount(); i < metaObject.propertyCount(); ++i)
            found->second.append(metaObject.property(i));
    return found->second;
}

QMetaProperty FindPublishedProperty(const QMetaObject& metaObject, const QByteArray& name)
{
    const TPropertyIndex& index = PropertyIndexOf(metaObject);
    const auto found = index.find(QByteArrayView(name));
    return found == index.end() ? QMetaProperty() : found->second;
}

std::int64_t IntegerValue(const QVariant& value)
{
    const QMetaType type = value.metaType();
    const auto size = static_cast<std::size_t>(type.sizeOf());
    if (size == 0 || size > 8)
        return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, value.constData(), size);  // little-endian host
    if (size < 8 && IsSigned(type) && (bits >> (8 * size - 1)) & 1)
        bits |= ~std::uint64_t(0) << (8 * size);
    return static_cast<std::int64_t>(bits);
}

QVariant IntegerVariant(QMetaType type, std::int64_t value)
{
    const auto size = static_cast<std::size_t>(type.sizeOf());
    if (size == 0 || size > 8)
        return {};
    unsigned char bytes[8] = {};
    std::memcpy(bytes, &value, size);  // little-endian host: the low bytes
    return QVariant(type, bytes);
}

bool IntegerFits(QMetaType type, std::int64_t value)
{
    const auto size = type.sizeOf();
    if (size >= 8)
        return true;
    const int bits = 8 * static_cast<int>(size);
    const std::int64_t signedMin = -(std::int64_t(1) << (bits - 1));
    const std::int64_t unsignedMax = (std::int64_t(1) << bits) - 1;
    return value >= signedMin && value <= unsignedMax;
}

QObject* ObjectValue(const QVariant& value)
{
    if (!(value.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return *static_cast<QObject* const*>(value.constData());
}

bool SameValue(TPropertyKind kind, const QVariant& a, const QVariant& b)
{
    switch (kind) {
    case TPropertyKind::Integer:
    case TPropertyKind::Enumeration:
    case TPropertyKind::Set:
    case TPropertyKind::IdentInteger:
        return IntegerValue(a) == IntegerValue(b);
    case TPropertyKind::Boolean:
        return a.toBool() == b.toBool();
    case TPropertyKind::Float: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case TPropertyKind::String:
        return a.toString() == b.toString();
    case TPropertyKind::Char:
        return a.toChar() == b.toChar();
    case TPropertyKind::Reference:
        return ObjectValue(a) == ObjectValue(b);
    default:
        return false;
    }
}

}  // namespace platform
