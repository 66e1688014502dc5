#pragma once

#include "platform/streaming/BinaryWriter.h"
#include "platform/streaming/Filer.h"

#include <QMetaProperty>

#include <map>
#include <memory>

namespace platform {

class TCollection;
class TCollectionItem;
class TComponent;

// Writes components in the binary form: the object header (class name, component name), the
// published properties in stream order with nested persistents under their path, the defined
// properties, an end marker, the children the component yields, an end marker.
// A child's property is written when its value differs from the one the class's constructor
// gives it: the reader makes every child new, so nothing else can be lost. The writer makes one
// default instance per registered class to compare with (a class that is not registered has every
// stored property written). The root is read back into an existing object (a document, the
// barcode of a barcode object) whose values need not be its constructor's, so every stored
// property of the root is written.
class TObjectWriter : private TFiler {
public:
    TObjectWriter();
    ~TObjectWriter() override;

    // The signature and the root component with everything it holds.
    QByteArray WriteRoot(const TComponent& root);

private:
    void WriteComponent(const TComponent& component, bool isRoot);
    void WriteProperties(const QObject& object, const QObject* ancestor, const QByteArray& prefix);
    void WriteProperty(const QObject& object, const QObject* ancestor, const QMetaProperty& property,
                       const QByteArray& prefix);
    void WriteObjectProperty(const QObject& object, const QObject* ancestor, const QMetaProperty& property,
                             const QByteArray& prefix);
    void WriteCollection(const TCollection& collection);
    void WriteValue(const QMetaProperty& property, const QVariant& value);
    const QObject* DefaultInstance(const QMetaObject& metaObject);
    // A new item of the collection's class, made once per class: its values are the defaults
    // an item's values are compared with.
    const TCollectionItem* ItemDefaults(const TCollection& collection);

    void DefineProperty(const QByteArray& name, const TReadProc& readData, const TWriteProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QByteArray& name, const TBinaryReadProc& readData,
                              const TBinaryWriteProc& writeData, bool hasData) override;
    const QObject* Ancestor() const override { return FAncestor; }

    TBinaryWriter FWriter;
    const TComponent* FRoot = nullptr;
    const QObject* FAncestor = nullptr;
    QByteArray FPrefix;
    std::map<const QMetaObject*, std::unique_ptr<QObject>> FDefaults;
    std::map<const QMetaObject*, std::unique_ptr<TCollectionItem>> FItemDefaults;
};

}  // namespace platform
