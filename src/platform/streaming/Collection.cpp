#include "platform/streaming/Collection.h"

#include <algorithm>

namespace platform {

TCollectionItem::TCollectionItem(TCollection* collection) : FCollection(collection) {}

int TCollectionItem::Index() const
{
    const TCollection* collection = Collection();
    if (!collection)
        return -1;
    const auto found = std::find(collection->FItems.begin(), collection->FItems.end(), this);
    return found == collection->FItems.end() ? -1 : static_cast<int>(found - collection->FItems.begin());
}

TCollection::TCollection(TItemFactory factory, QObject* parent) : TPersistent(parent), FFactory(std::move(factory)) {}

TCollection::~TCollection()
{
    Clear();
}

TCollectionItem* TCollection::Items(int index) const
{
    MakeInitialItems();
    return index >= 0 && index < Count() ? FItems[static_cast<std::size_t>(index)] : nullptr;
}

TCollectionItem* TCollection::Add()
{
    MakeInitialItems();
    std::unique_ptr<TCollectionItem> item(FFactory(this));
    item->FCollection = this;
    FItems.push_back(item.get());
    return item.release();
}

void TCollection::Delete(int index)
{
    MakeInitialItems();
    if (index < 0 || index >= Count())
        return;
    TCollectionItem* item = FItems[static_cast<std::size_t>(index)];
    FItems.erase(FItems.begin() + index);
    delete item;
}

void TCollection::Clear()
{
    FInitialItems = nullptr;
    std::vector<TCollectionItem*> items;
    items.swap(FItems);
    for (TCollectionItem* item : items)
        delete item;
}

std::unique_ptr<TCollectionItem> TCollection::CreateDetachedItem() const
{
    std::unique_ptr<TCollectionItem> item(FFactory(nullptr));
    return item;
}

}  // namespace platform
