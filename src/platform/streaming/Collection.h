#pragma once

#include "platform/streaming/Persistent.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class TCollection;

// One item of a collection: a persistent whose published properties are stored per item. The
// collection owns it but is not its object parent: a label holds hundreds of thousands of items,
// and an object parent's child list and child events would cost each of them.
class TCollectionItem : public TPersistent {
    Q_OBJECT

public:
    explicit TCollectionItem(TCollection* collection = nullptr);

    TCollection* Collection() const { return FCollection; }
    // The position of the item in its collection, −1 when it is in none.
    int Index() const;

private:
    friend class TCollection;

    TCollection* FCollection;
};

// An ordered list of items of one class, stored as one collection value. The collection owns
// its items; the factory makes a new item (with its defaults) and is also how the writer learns
// those defaults, which are the same for every collection of a class.
class TCollection : public TPersistent {
    Q_OBJECT

public:
    using TItemFactory = std::function<TCollectionItem*(TCollection* collection)>;

    explicit TCollection(TItemFactory factory, QObject* parent = nullptr);
    ~TCollection() override;

    int Count() const
    {
        MakeInitialItems();
        return static_cast<int>(FItems.size());
    }
    TCollectionItem* Items(int index) const;
    // A new item with its defaults, appended.
    TCollectionItem* Add();
    void Delete(int index);
    // Removes every item; initial items not made yet are never made.
    void Clear();
    // Whether the initial items are still to be made.
    bool InitialItemsPending() const { return static_cast<bool>(FInitialItems); }
    // A new item with its defaults that belongs to no collection; the caller owns it.
    std::unique_ptr<TCollectionItem> CreateDetachedItem() const;

protected:
    // The items a new collection starts with, made when the collection is first used. A reader
    // that replaces them (it clears the collection before its first item) never makes them.
    void SetInitialItems(std::function<void()> make) { FInitialItems = std::move(make); }

private:
    friend class TCollectionItem;

    void MakeInitialItems() const
    {
        if (FInitialItems)
            std::exchange(FInitialItems, nullptr)();
    }

    TItemFactory FFactory;
    // Not part of what the collection holds: the items it holds are made through it on demand.
    mutable std::function<void()> FInitialItems;
    std::vector<TCollectionItem*> FItems;
};

}  // namespace platform
