#pragma once

#include <QList>
#include <QMetaProperty>
#include <QVariant>

#include <cstdint>

class QObject;

namespace platform {

// How a published property is stored, from its type.
enum class TPropertyKind {
    Integer,       // every integer width, signed or not
    Boolean,
    Enumeration,   // Q_ENUM: the value's name
    Set,           // Q_FLAG with one bit per member (1 << ordinal): the members' names
    Float,         // double or float
    String,
    Char,
    IdentInteger,  // an integer type with named values (TColor, TFontCharset)
    Object,        // a persistent held by the object: nested properties, or a collection value
    Reference,     // a component: stored as its name
    Unsupported,
};

TPropertyKind PropertyKind(const QMetaProperty& property);

// The published properties of a class in stream order: declaration order, base class first,
// without those of QObject itself.
QList<QMetaProperty> PublishedProperties(const QMetaObject& metaObject);
// The published property of that name, ignoring letter case; an invalid property when none.
QMetaProperty FindPublishedProperty(const QMetaObject& metaObject, const QByteArray& name);

// Integer-like values (integers, enumerations, sets, named integers) through their bytes, so that
// every width and every enumeration type goes the same way.
std::int64_t IntegerValue(const QVariant& value);
QVariant IntegerVariant(QMetaType type, std::int64_t value);
// Whether the value fits the type's width, read as signed or as unsigned.
bool IntegerFits(QMetaType type, std::int64_t value);

// The object held by an object-typed property value, or nullptr.
QObject* ObjectValue(const QVariant& value);

// Whether two values of a property are the same for the purpose of storing (exact floats,
// exact text).
bool SameValue(TPropertyKind kind, const QVariant& a, const QVariant& b);

}  // namespace platform
