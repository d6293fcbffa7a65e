/*
 * Checks the kind table against the factory: class names and non-zero codes must not repeat, and
 * the code of a kind that can be created must lead to an item that maps back to it. Kinds whose
 * create is null must yield no item.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "equations/EqKinds.h"

namespace vxeq {
namespace {

TEST(EqKinds, TableNamesEveryClassOnce) {
  const auto kinds = EqKinds();
  EXPECT_EQ(kinds.size(), 35u);
  std::set<std::string> names;
  std::set<std::int32_t> codes;
  for (const EqKind& kind : kinds) {
    EXPECT_TRUE(names.insert(kind.className).second) << kind.className;
    // Code 0 stays out of the set, so 35 rows giving 34 codes leave exactly one kind without a
    // code.
    if (kind.code != 0) EXPECT_TRUE(codes.insert(kind.code).second) << kind.className;
  }
  EXPECT_EQ(codes.size(), 34u) << "every class but the logarithm has its code";
  for (const std::int32_t unused : {0, 5, 6, 7, 23, 30, 33, 40, 41, 43, -1})
    EXPECT_EQ(CreateItemOfKind(unused), nullptr) << unused;
}

// A built kind makes an item of its own class, which maps back to its code.
TEST(EqKinds, BuiltKindsRoundTripThroughTheirCodes) {
  int built = 0;
  for (const EqKind& kind : EqKinds()) {
    if (kind.create == nullptr) {
      EXPECT_EQ(CreateItemOfKind(kind.code), nullptr) << kind.className;
      continue;
    }
    ++built;
    const auto item = CreateItemOfKind(kind.code);
    // Fatal, because the next lines dereference item.
    ASSERT_NE(item, nullptr) << kind.className;
    EXPECT_STREQ(item->ClassName(), kind.className);
    EXPECT_EQ(KindOfItem(*item), kind.code);
  }
  EXPECT_EQ(built, 19);
}

}  // namespace
}  // namespace vxeq
