/*
 * Checks TCollection and TCollectionItem by way of an item with a name and a collection that turns
 * its hook calls into text. The collection makes its own items: its base constructor is given
 * CollectionItemOf<NamedItem>, so Add and Insert return NamedItem objects that the helpers can
 * cast. Tests change items or the collection, then compare order, IDs and the log. Adding the
 * starting items writes to the log too, so it is cleared before a sequence whose exact entries
 * matter.
 */
#include "platform/vcl/components/Collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NamedItem final : public TCollectionItem {
 public:
  explicit NamedItem(TCollection* collection) : madeFor(collection) {}
  void Assign(const TPersistent* source) override {
    if (auto item = dynamic_cast<const NamedItem*>(source)) {
      name = item->name;
      return;
    }
    TCollectionItem::Assign(source);
  }
  void Rename(const std::string& value) {
    name = value;
    // Passing false reports a change to this item alone, so outside an update bracket Update
    // receives the item and not null.
    Changed(false);
  }

  TCollection* madeFor;
  std::string name;
};

// Records Update and Notify calls as text.
class LoggedCollection final : public TCollection {
 public:
  LoggedCollection() : TCollection(CollectionItemOf<NamedItem>) {}
  NamedItem* At(int index) const { return static_cast<NamedItem*>(Items(index)); }
  NamedItem* AddNamed(const std::string& name) {
    auto item = static_cast<NamedItem*>(Add());
    // Written straight to the field, not through Rename, so naming adds no update entry of its
    // own.
    item->name = name;
    return item;
  }
  std::vector<std::string> log;

 protected:
  void Update(TCollectionItem* item) override {
    log.push_back(item == nullptr ? "update all" : "update " + static_cast<NamedItem*>(item)->name);
  }
  void Notify(TCollectionItem* item, TCollectionNotification action) override {
    static const char* names[] = {"added", "extracting", "deleting"};
    // The enum value indexes the array, so the texts must stay in enum order. The ID is logged
    // because AddNamed sets the name only after Add has sent its notification.
    log.push_back(std::string(names[action]) + " " + std::to_string(item->ID()));
  }
};

std::vector<std::string> Names(const LoggedCollection& c) {
  std::vector<std::string> names;
  for (int i = 0; i < c.Count(); ++i) names.push_back(c.At(i)->name);
  return names;
}

TEST(CollectionTest, ItemsAreNumberedAndOwned) {
  LoggedCollection c;
  NamedItem* a = c.AddNamed("a");
  c.AddNamed("b");
  EXPECT_EQ(a->madeFor, &c);
  EXPECT_EQ(a->Collection(), &c);
  auto inserted = static_cast<NamedItem*>(c.Insert(0));
  inserted->name = "first";
  EXPECT_EQ(Names(c), (std::vector<std::string>{"first", "a", "b"}));
  // IDs follow creation and not position: a has 0, b has 1, and the item inserted at the front
  // gets 2.
  EXPECT_EQ(inserted->ID(), 2);
  EXPECT_EQ(inserted->Index(), 0);
  EXPECT_EQ(c.FindItemID(1), c.At(2));
  EXPECT_EQ(c.FindItemID(7), nullptr);
  c.Delete(1);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"first", "b"}));
  // An item freed on its own leaves the collection.
  delete c.At(0);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"b"}));
  // IDs are not reused.
  EXPECT_EQ(c.AddNamed("c")->ID(), 3);
  EXPECT_THROW(c.Items(5), EListError);
}

TEST(CollectionTest, NotificationsAndUpdates) {
  LoggedCollection c;
  c.AddNamed("a");
  c.AddNamed("b");
  c.log.clear();
  c.At(1)->Rename("B");
  c.Delete(0);
  EXPECT_EQ(c.log, (std::vector<std::string>{"update B", "deleting 0", "extracting 0", "update all"}));
  c.log.clear();
  // Three changes inside the bracket give one update at EndUpdate. The item with ID 2 is added,
  // the old B becomes y, and x moves to the front.
  c.BeginUpdate();
  c.AddNamed("x");
  c.At(0)->Rename("y");
  c.At(1)->SetIndex(0);
  c.EndUpdate();
  EXPECT_EQ(c.log, (std::vector<std::string>{"added 2", "update all"}));
  EXPECT_EQ(Names(c), (std::vector<std::string>{"x", "y"}));
  c.log.clear();
  c.Clear();
  // Clear works from the end: y with ID 1 stands last and goes first, and no deleting entry is
  // logged.
  EXPECT_EQ(c.log, (std::vector<std::string>{"extracting 1", "extracting 2", "update all"}));
}

TEST(CollectionTest, AssignCopiesItemByItem) {
  LoggedCollection source;
  source.AddNamed("a");
  source.AddNamed("b");
  LoggedCollection target;
  target.AddNamed("old");
  target.Assign(&source);
  EXPECT_EQ(Names(target), (std::vector<std::string>{"a", "b"}));
  // Items that cannot take the source raise, and the update count recovers.
  TCollection plain(CollectionItemOf<TCollectionItem>);
  plain.Add();
  EXPECT_THROW(target.Assign(&plain), EConvertError);
  target.log.clear();
  target.AddNamed("z");
  // Were the update count still raised after the exception, the last entry would be the added one.
  EXPECT_EQ(target.log.back(), "update all");
}

TEST(CollectionTest, SetIndexOutsideRaises) {
  LoggedCollection c;
  c.AddNamed("a");
  EXPECT_THROW(c.At(0)->SetIndex(3), EListError);
}

}  // namespace
