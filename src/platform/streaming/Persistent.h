#pragma once

#include <QObject>

namespace platform {

class TFiler;

// Base of every object whose published properties (Q_PROPERTY, in declaration order, base class
// first) are its stored state. A persistent that is not a component is stored inside the object
// that holds it, under the property's path ("Fill.Color").
class TPersistent : public QObject {
    Q_OBJECT

public:
    explicit TPersistent(QObject* parent = nullptr);

    // Defines the properties a class stores beyond its published ones; nothing by default.
    virtual void DefineProperties(TFiler& filer);

    // Copies the state of another object; the base class knows no way and raises EConvertError
    // "Cannot assign a <source class> to a <this class>".
    virtual void Assign(const TPersistent& source);

    // The class name as streams know it: the C++ class name without namespace.
    QString ClassName() const;
};

// The class name of a meta-object without its namespace.
QString StreamClassName(const QMetaObject& metaObject);

}  // namespace platform
