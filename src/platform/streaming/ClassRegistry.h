#pragma once

#include "platform/streaming/Component.h"

#include <QString>

#include <functional>

namespace platform {

// The classes a stream may name, found by class name (ignoring case) and made with their
// virtual constructor and an owner.
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

void RegisterClass(const QMetaObject& metaObject, TComponentFactory factory);
void UnRegisterClass(const QMetaObject& metaObject);

template <class T>
void RegisterClass()
{
    RegisterClass(T::staticMetaObject, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

template <class T>
void UnRegisterClass()
{
    UnRegisterClass(T::staticMetaObject);
}

bool IsClassRegistered(const QString& className);

// The meta-object of a registered class, or nullptr.
const QMetaObject* GetClass(const QString& className);

// A new instance of the registered class; raises EClassNotFound "Class <name> not found".
TComponent* CreateComponent(const QString& className, TComponent* owner);

// A new instance of the class of that meta-object, or nullptr when it is not registered.
TComponent* CreateComponent(const QMetaObject& metaObject, TComponent* owner);

}  // namespace platform
