#pragma once

#include "platform/streaming/BinaryReader.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/StreamLimits.h"

#include <QList>
#include <QMetaProperty>
#include <QPointer>

namespace platform {

class TCollection;
class TComponent;

// Reads a component from the binary form. The root goes into a given component (the class name
// in the stream is then not used) or into a new instance of the registered class it names;
// children are made through the class registry, owned by the root, and linked to their parent
// with SetParentComponent. Every component read is loading until the whole stream has been
// read; then references by name are resolved and each receives Loaded, in reading order.
// On failure the loading state ends without Loaded and the exception propagates. A stream that
// would make more objects below its root than the limit allows raises ETooManyObjects.
class TObjectReader : private TFiler {
public:
    TObjectReader(const QByteArray& data, qsizetype position, TObjectLimit limit = {});

    TComponent* ReadRoot(TComponent* root, TComponent* owner);
    qsizetype Position() const { return FReader.Position(); }

private:
    struct TFixup {
        QPointer<QObject> target;
        QMetaProperty property;
        QString name;
    };

    void ReadHeader(QByteArray& className, QByteArray& objectName);
    void ReadBody(TComponent& component, int depth);
    void ReadProperty(TComponent& component, int depth);
    void ReadValue(TComponent& component, QObject& target, const QMetaProperty& property, const QByteArray& path,
                   int depth);
    QVariant ReadPlainValue(const QMetaProperty& property, TValueType type, bool& isValid);
    void ReadCollection(TComponent& component, TCollection& collection, int depth);
    void ResolveFixups();
    void Enter(int depth) const;
    [[noreturn]] void PropertyError(const TComponent& component, const QByteArray& path, const QString& what) const;

    void DefineProperty(const QByteArray& name, const TReadProc& readData, const TWriteProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QByteArray& name, const TBinaryReadProc& readData,
                              const TBinaryWriteProc& writeData, bool hasData) override;

    TBinaryReader FReader;
    TObjectLimit FLimit;
    TComponent* FRoot = nullptr;
    QList<QPointer<TComponent>> FLoaded;
    QList<TFixup> FFixups;
    QByteArray FWantedProperty;
    bool FPropertyFound = false;
};

}  // namespace platform
