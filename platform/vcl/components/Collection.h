// Collections: owned, numbered items of one item class.
#pragma once

#include <type_traits>

#include "platform/vcl/components/Persistent.h"
#include "platform/vcl/core/List.h"

class TCollection;

class TCollectionItem : public TPersistent {
 public:
  TCollectionItem() = default;
  // Leaves its collection.
  ~TCollectionItem() override;

  TCollection* Collection() const { return collection_; }
  // Leaves the former collection and joins the new one (nil: none).
  void SetCollection(TCollection* collection);
  // Numbered from 0 in order of joining; never reused within a collection.
  int ID() const { return id_; }
  // -1 outside a collection.
  int Index() const;
  // Moves the item; EListError for an index outside the collection.
  virtual void SetIndex(int index);

 protected:
  // Tells the collection: of this item, or of all items.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  int id_ = 0;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
 public:
  // Makes a new item of the collection's item class; it joins the
  // collection only once it is whole.
  using TCollectionItemClass = TCollectionItem* (*)(TCollection* collection);

  explicit TCollection(TCollectionItemClass itemClass) : itemClass_(itemClass) {}
  ~TCollection() override;

  TCollectionItem* Add();
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int Count() const { return items_.Count(); }
  TCollectionItem* Items(int index) const { return static_cast<TCollectionItem*>(items_.Items(index)); }
  // Assigns value to the item at index.
  void SetItems(int index, const TCollectionItem* value) { Items(index)->Assign(value); }
  TCollectionItem* FindItemID(int id) const;
  // Update runs once, at the outermost EndUpdate.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  void Assign(const TPersistent* source) override;

 protected:
  // After a change of item (nil: of the collection or of all items).
  virtual void Update(TCollectionItem* item) {}
  virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
  void Changed();
  int UpdateCount() const { return updateCount_; }

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);

  TCollectionItemClass itemClass_;
  TList items_;
  int nextID_ = 0;
  int updateCount_ = 0;
};

// The item class of a collection of T: T is made with the collection when
// it takes one, else without.
template <class T>
TCollectionItem* CollectionItemOf(TCollection* collection) {
  if constexpr (std::is_constructible_v<T, TCollection*>) {
    return new T(collection);
  } else {
    return new T();
  }
}
