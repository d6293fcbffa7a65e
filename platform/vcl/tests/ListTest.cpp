/*
 * Checks a list of untyped pointers: editing, growth, index errors and sorting. Small integers
 * stand in for the pointers and are converted on the way in and out, so whole lists can be
 * compared as numbers. They are not addresses, so nothing may dereference an item.
 */
#include "platform/vcl/core/List.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

void* P(std::intptr_t value) { return reinterpret_cast<void*>(value); }
std::intptr_t V(void* item) { return reinterpret_cast<std::intptr_t>(item); }

std::vector<std::intptr_t> Values(const TList& list) {
  std::vector<std::intptr_t> values;
  for (int i = 0; i < list.Count(); ++i) values.push_back(V(list.Items(i)));
  return values;
}

// Appends to what the list already holds; it does not clear it first.
TList& Fill(TList& list, std::initializer_list<std::intptr_t> values) {
  for (std::intptr_t value : values) list.Add(P(value));
  return list;
}

TEST(ListTest, EditingOperations) {
  TList list;
  Fill(list, {1, 2, 3});
  list.Insert(0, P(9));
  // An index equal to the count is allowed and appends: the insertion before made the count 4.
  list.Insert(4, P(8));
  EXPECT_EQ(Values(list), (std::vector<std::intptr_t>{9, 1, 2, 3, 8}));
  list.Delete(1);
  // Remove answers the index the item had. After Delete(1) the list is 9, 2, 3, 8, so 3 is found
  // at 2; a missing item gives -1 and changes nothing.
  EXPECT_EQ(list.Remove(P(3)), 2);
  EXPECT_EQ(list.Remove(P(42)), -1);
  EXPECT_EQ(Values(list), (std::vector<std::intptr_t>{9, 2, 8}));
  list.Exchange(0, 2);
  EXPECT_EQ(Values(list), (std::vector<std::intptr_t>{8, 2, 9}));
  // The target index counts after the item is taken out: 8, 2, 9 becomes 2, 9, 8.
  list.Move(0, 2);
  EXPECT_EQ(Values(list), (std::vector<std::intptr_t>{2, 9, 8}));
  EXPECT_EQ(list.IndexOf(P(8)), 2);
  EXPECT_EQ(V(list.First()), 2);
  EXPECT_EQ(V(list.Last()), 8);
  list.SetItems(1, nullptr);
  list.Add(nullptr);
  // The list is 2, null, 8, null here; packing drops the nulls and keeps the order.
  list.Pack();
  EXPECT_EQ(Values(list), (std::vector<std::intptr_t>{2, 8}));
  // Growing by count fills the new places with null.
  list.SetCount(4);
  EXPECT_EQ(Values(list), (std::vector<std::intptr_t>{2, 8, 0, 0}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(ListTest, CapacityGrowsInTheLibrarysSteps) {
  TList list;
  std::vector<int> capacities;
  for (int i = 0; i < 100; ++i) {
    list.Add(nullptr);
    // Notes a capacity only when it differs from the last one, so the result lists the steps.
    if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
  }
  // Steps of 4 up to 12, then of 16 up to 76, then a quarter rounded down: 76 + 19 = 95 and 95 +
  // 23 = 118.
  EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
  // The capacity cannot go below the 100 items held.
  EXPECT_THROW(list.SetCapacity(10), EListError);
}

TEST(ListTest, IndexErrorsNameTheIndex) {
  struct Case {
    void (*action)(TList&);
    const char* message;
  };
  const Case cases[] = {
      {[](TList& l) { l.Items(3); }, "List index out of bounds (3)"},
      {[](TList& l) { l.Delete(-1); }, "List index out of bounds (-1)"},
      {[](TList& l) { l.Insert(4, nullptr); }, "List index out of bounds (4)"},
      {[](TList& l) { l.Exchange(0, 7); }, "List index out of bounds (7)"},
      {[](TList& l) { l.Move(0, 3); }, "List index out of bounds (3)"},
      {[](TList& l) { l.SetCount(-2); }, "List count out of bounds (-2)"},
  };
  // Each case gets a fresh list of three items, so valid indexes are 0 to 2, and Insert also takes
  // 3.
  for (const Case& c : cases) {
    TList list;
    Fill(list, {1, 2, 3});
    try {
      c.action(list);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.message;
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  TList empty;
  EXPECT_THROW(empty.First(), EListError);
  EXPECT_THROW(empty.Last(), EListError);
}

TEST(ListTest, SortOrdersByTheCompareFunction) {
  TList list;
  Fill(list, {5, 3, 9, 1, 7, 3, 0});
  // A negative result puts a first. The difference fits an int because the values are small; the
  // two equal items are both kept.
  list.Sort([](void* a, void* b) { return int(V(a) - V(b)); });
  EXPECT_EQ(Values(list), (std::vector<std::intptr_t>{0, 1, 3, 3, 5, 7, 9}));
}

}  // namespace
