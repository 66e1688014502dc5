#include "platform/streaming/Component.h"

namespace platform {

TComponent::TComponent(TComponent* owner) : TPersistent(owner) {}

TComponent* TComponent::Owner() const
{
    return qobject_cast<TComponent*>(parent());
}

QList<TComponent*> TComponent::Components() const
{
    QList<TComponent*> components;
    for (QObject* child : children())
        if (auto* component = qobject_cast<TComponent*>(child))
            components.append(component);
    return components;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* component : Components())
        if (component->Name().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

void TComponent::Loaded()
{
    FLoading = false;
}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, const TComponent*) const {}

void TComponent::SetParentComponent(TComponent*) {}

}  // namespace platform
