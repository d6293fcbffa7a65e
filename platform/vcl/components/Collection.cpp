/*
 * Keeps a collection's list and its items' back pointers in step. Joining and leaving go through
 * InsertItem and RemoveItem, whichever side starts them, and an item's destructor leaves the
 * collection, so deleting an item is enough to take it out. Changes end in Update, which is held
 * back while updateCount_ is not zero.
 */
#include "platform/vcl/components/Collection.h"

#include "platform/vcl/core/UpdateScope.h"

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* collection) {
  if (collection_ == collection) return;
  if (collection_ != nullptr) collection_->RemoveItem(this);
  if (collection != nullptr) collection->InsertItem(this);
}

int TCollectionItem::Index() const { return collection_ != nullptr ? collection_->items_.IndexOf(this) : -1; }

void TCollectionItem::SetIndex(int index) {
  int current = Index();
  if (current < 0 || current == index) return;
  collection_->items_.Move(current, index);
  Changed(true);
}

void TCollectionItem::Changed(bool allItems) {
  if (collection_ != nullptr && collection_->updateCount_ == 0)
    collection_->Update(allItems ? nullptr : this);
}

TCollection::~TCollection() {
  // A count above zero keeps Changed from calling Update while the items are deleted.
  updateCount_ = 1;
  Clear();
}

void TCollection::InsertItem(TCollectionItem* item) {
  items_.Add(item);
  item->collection_ = this;
  item->id_ = nextID_++;
  Notify(item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  // Sent while the item is still listed, so a handler can read its index.
  Notify(item, cnExtracting);
  items_.Remove(item);
  item->collection_ = nullptr;
  Changed();
}

TCollectionItem* TCollection::Add() {
  TCollectionItem* item = itemClass_(this);
  InsertItem(item);
  return item;
}

TCollectionItem* TCollection::Insert(int index) {
  // The item joins at the end first, so cnAdded sees it there and not yet at index.
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) {
  TCollectionItem* item = Items(index);
  // Comes before the delete, while the item is whole. The destructor then sends cnExtracting, when
  // the derived part of the item is already gone.
  Notify(item, cnDeleting);
  delete item;
}

void TCollection::Clear() {
  if (Count() == 0) return;
  UpdateScope<TCollection> scope(*this);
  while (Count() > 0) delete Items(Count() - 1);
}

TCollectionItem* TCollection::FindItemID(int id) const {
  for (int i = 0; i < Count(); ++i) {
    if (Items(i)->ID() == id) return Items(i);
  }
  return nullptr;
}

void TCollection::EndUpdate() {
  --updateCount_;
  Changed();
}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

void TCollection::Assign(const TPersistent* source) {
  auto collection = dynamic_cast<const TCollection*>(source);
  // Any other source, null included, is left to the base class, which asks the source to assign
  // itself or throws.
  if (collection == nullptr) return TPersistent::Assign(source);
  UpdateScope<TCollection> scope(*this);
  Clear();
  for (int i = 0; i < collection->Count(); ++i) Add()->Assign(collection->Items(i));
}
