#pragma once

#include "platform/streaming/Persistent.h"

#include <QString>

#include <functional>

namespace platform {

// A named object with an owner. The owner is the QObject parent and frees the component;
// a component freed earlier leaves its owner's list by itself. While a stream is read into a
// component it is loading: property writers should only store, and Loaded runs once the whole
// stream has been read.
class TComponent : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName STORED false)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TComponent(TComponent* owner = nullptr);

    TComponent* Owner() const;
    QString Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // The components this one owns, in the order they were made.
    QList<TComponent*> Components() const;
    // The owned component of that name (ignoring case), or nullptr.
    TComponent* FindComponent(const QString& name) const;

    bool IsLoading() const { return FLoading; }
    // Marks the component as being read from a stream (called by the reader).
    void BeginLoading() { FLoading = true; }
    // Ends the loading state; the after-loading work of a class goes into overrides, which call
    // this first.
    virtual void Loaded();
    // Ends the loading state without the after-loading work, when reading failed.
    void AbortLoading() { FLoading = false; }

    // Streaming hooks: the child components written inside this one, whether the component is
    // the child of another component in a stream, and the link to that parent.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const;
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* parent);

private:
    QString FName;
    int FTag = 0;
    bool FLoading = false;
};

}  // namespace platform
