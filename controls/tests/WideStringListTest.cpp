/*
 * Checks that reads outside a wide string list give empty strings, and that assigning replaces the
 * items and their data with one change report.
 */
#include "controls/wide/WideStringList.h"

#include <gtest/gtest.h>

#include "platform/vcl/core/Strings.h"

namespace {

TEST(WideStringList, OutOfRangeReadsGiveEmptyStrings) {
  TWideStringList list;
  list.AddData(u"một", 7);
  EXPECT_EQ(list.Strings(0), u"một");
  EXPECT_EQ(list.Item(0).Data, 7);
  EXPECT_EQ(list.Strings(-1), u"");
  EXPECT_EQ(list.Strings(1), u"");
}

TEST(WideStringList, AssignTakesOnlyWideListsAndTellsOnce) {
  TWideStringList source;
  source.AddData(u"a", 1);
  source.AddData(u"b", 2);
  TWideStringList target;
  target.Add(u"old");
  int changes = 0;
  target.OnChange = [&](TPersistent*) { ++changes; };
  // A plain string list is not a wide one, so Assign keeps the old item and reports nothing.
  TStringList other;
  other.Add("x");
  target.Assign(&other);
  EXPECT_EQ(target.Count(), 1);
  EXPECT_EQ(changes, 0);
  target.Assign(&source);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(target.Item(1).Data, 2);
  target.SetSorted(true);
  EXPECT_EQ(target.Strings(0), u"a");
}

}  // namespace
