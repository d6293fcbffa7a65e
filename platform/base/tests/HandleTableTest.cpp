#include "platform/base/HandleTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using Table = HandleTable<int>;

std::uint32_t AddNumber(Table& table, int number) { return table.Add(std::make_unique<int>(number)); }

TEST(HandleTable, HandlesStartAtTheFirstAndUnknownOnesFindNothing) {
  Table table(0x100);
  const std::uint32_t handle = AddNumber(table, 7);
  EXPECT_GE(handle, 0x100u);
  ASSERT_NE(table.Find(handle), nullptr);
  EXPECT_EQ(*table.Find(handle), 7);
  // The sentinels below the first handle, and values that share the live
  // handle's slot in any table size, name nothing.
  for (const std::uint32_t unknown : {0u, 1u, handle + 1, handle + 64, handle + 0x10000, handle - 64}) {
    EXPECT_EQ(table.Find(unknown), nullptr) << unknown;
    EXPECT_EQ(table.Remove(unknown), nullptr) << unknown;
  }
  EXPECT_EQ(table.Count(), 1u);
}

TEST(HandleTable, ARemovedHandleIsRefusedAndItsValueNeverComesBack) {
  Table table;
  const std::uint32_t removed = AddNumber(table, 1);
  std::unique_ptr<int> object = table.Remove(removed);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(*object, 1);
  EXPECT_EQ(table.Find(removed), nullptr);
  EXPECT_EQ(table.Remove(removed), nullptr);
  EXPECT_EQ(table.Count(), 0u);
  // Churn through the freed slot many times over.
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t handle = AddNumber(table, i);
    EXPECT_NE(handle, removed);
    EXPECT_EQ(table.Find(removed), nullptr);
    table.Remove(handle);
  }
}

// Objects made and dropped in a mix, the table growing on the way: every
// live handle keeps its own object, the dropped ones find nothing, and no
// value is handed out twice.
TEST(HandleTable, EveryLiveHandleKeepsItsObjectWhileTheTableGrowsAndChurns) {
  Table table;
  std::map<std::uint32_t, int> live;
  std::set<std::uint32_t> given;
  std::vector<std::uint32_t> dropped;
  int number = 0;
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 700; ++i) {
      const std::uint32_t handle = AddNumber(table, number);
      EXPECT_TRUE(given.insert(handle).second) << handle;
      live[handle] = number++;
    }
    // Drop every third of the live handles.
    int index = 0;
    for (auto it = live.begin(); it != live.end();) {
      if (index++ % 3 == 0) {
        EXPECT_NE(table.Remove(it->first), nullptr);
        dropped.push_back(it->first);
        it = live.erase(it);
      } else {
        ++it;
      }
    }
  }
  EXPECT_EQ(table.Count(), live.size());
  for (const auto& [handle, value] : live) {
    ASSERT_NE(table.Find(handle), nullptr) << handle;
    EXPECT_EQ(*table.Find(handle), value);
  }
  for (const std::uint32_t handle : dropped) EXPECT_EQ(table.Find(handle), nullptr) << handle;
}

}  // namespace
