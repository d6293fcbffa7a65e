// The program's folder holds a keyboard library that lacks some exports.
#include "foundation/vietnamese/SystemBinding.h"

#include <gtest/gtest.h>

#include "platform/modules/Modules.h"

namespace {

TEST(PartialSystemLibrary, AMissingExportLeavesTheTextAndLoadsNothingMore) {
  char text[] = "Abc";
  EXPECT_EQ(SysStrIUpper(text), text);
  EXPECT_STREQ(text, "Abc");
  EXPECT_STREQ(SysStrILower(text), "abc");
  EXPECT_EQ(SysVChar(1, 'a'), '*');
  EXPECT_EQ(SysIntChar(1, 'a'), 'a');
  SysSetVietnameseKey(TRUE);

  // The binding holds its one reference: the library was loaded once.
  const HMODULE library = GetModuleHandleW(u"libqxsystem.so");
  ASSERT_NE(library, 0u);
  EXPECT_EQ(FreeLibrary(library), TRUE);
  EXPECT_EQ(FreeLibrary(library), FALSE);
}

}  // namespace
