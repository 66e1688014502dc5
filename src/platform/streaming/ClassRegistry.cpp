#include "platform/streaming/ClassRegistry.h"

#include "platform/streaming/StreamError.h"

#include <QHash>

namespace platform {

namespace {

struct TRegisteredClass {
    const QMetaObject* metaObject;
    TComponentFactory factory;
};

// Keyed by the lower-case class name: names in streams are matched without regard to case.
QHash<QString, TRegisteredClass>& Registry()
{
    static QHash<QString, TRegisteredClass> registry;
    return registry;
}

QString Key(const QString& className)
{
    return className.toLower();
}

}  // namespace

void RegisterClass(const QMetaObject& metaObject, TComponentFactory factory)
{
    Registry().insert(Key(StreamClassName(metaObject)), {&metaObject, std::move(factory)});
}

void UnRegisterClass(const QMetaObject& metaObject)
{
    Registry().remove(Key(StreamClassName(metaObject)));
}

bool IsClassRegistered(const QString& className)
{
    return Registry().contains(Key(className));
}

const QMetaObject* GetClass(const QString& className)
{
    const auto found = Registry().constFind(Key(className));
    return found == Registry().constEnd() ? nullptr : found->metaObject;
}

TComponent* CreateComponent(const QString& className, TComponent* owner)
{
    const auto found = Registry().constFind(Key(className));
    if (found == Registry().constEnd())
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(className));
    return found->factory(owner);
}

TComponent* CreateComponent(const QMetaObject& metaObject, TComponent* owner)
{
    const auto found = Registry().constFind(Key(StreamClassName(metaObject)));
    if (found == Registry().constEnd() || found->metaObject != &metaObject)
        return nullptr;
    return found->factory(owner);
}

}  // namespace platform
