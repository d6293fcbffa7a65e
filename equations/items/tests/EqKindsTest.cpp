#include <gtest/gtest.h>

#include <set>
#include <string>

#include "equations/items/EqKinds.h"

namespace vxeq {
namespace {

// Every class once, under a code of its own; the logarithm under 30.
TEST(EqKinds, TableNamesEveryClassOnceUnderItsOwnCode) {
  const auto kinds = EqKinds();
  EXPECT_EQ(kinds.size(), 35u);
  std::set<std::string> names;
  std::set<std::int32_t> codes;
  for (const EqKind& kind : kinds) {
    EXPECT_TRUE(names.insert(kind.className).second) << kind.className;
    EXPECT_TRUE(codes.insert(kind.code).second) << kind.className;
  }
  for (const std::int32_t unused : {0, 5, 6, 7, 23, 33, 40, 41, 43, -1})
    EXPECT_EQ(CreateItemOfKind(unused), nullptr) << unused;
  const auto log = CreateItemOfKind(30);
  ASSERT_NE(log, nullptr);
  EXPECT_STREQ(log->ClassName(), "TLog");
}

// Each kind makes an item of its own class, which maps back to its code.
TEST(EqKinds, KindsRoundTripThroughTheirCodes) {
  for (const EqKind& kind : EqKinds()) {
    const auto item = CreateItemOfKind(kind.code);
    ASSERT_NE(item, nullptr) << kind.className;
    EXPECT_STREQ(item->ClassName(), kind.className);
    EXPECT_EQ(KindOfItem(*item), kind.code);
  }
}

}  // namespace
}  // namespace vxeq
