#pragma once

#include "platform/streaming/Persistent.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class TCollection;

// One item of a collection: a persistent whose published properties are stored per item.
class TCollectionItem : public TPersistent {
    Q_OBJECT

public:
    explicit TCollectionItem(TCollection* collection = nullptr);

    TCollection* Collection() const;
    // The position of the item in its collection, −1 when it is in none.
    int Index() const;
};

// An ordered list of items of one class, stored as one collection value. The collection owns
// its items; the factory makes a new item (with its defaults) and is also how the writer learns
// those defaults.
class TCollection : public TPersistent {
    Q_OBJECT

public:
    using TItemFactory = std::function<TCollectionItem*(TCollection* collection)>;

    explicit TCollection(TItemFactory factory, QObject* parent = nullptr);
    ~TCollection() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const;
    // A new item with its defaults, appended.
    TCollectionItem* Add();
    void Delete(int index);
    void Clear();
    // A new item with its defaults that belongs to no collection; the caller owns it.
    std::unique_ptr<TCollectionItem> CreateDetachedItem() const;

private:
    friend class TCollectionItem;

    TItemFactory FFactory;
    std::vector<TCollectionItem*> FItems;
};

}  // namespace platform
