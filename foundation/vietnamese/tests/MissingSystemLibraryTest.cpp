// No keyboard library lies in the program's folder.
#include "foundation/vietnamese/SystemBinding.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/modules/Modules.h"

namespace {

TEST(MissingSystemLibrary, WrappersReturnTheirInputAndBindOnceItAppears) {
  const std::filesystem::path copy = ProgramFolderPath(kSystemLibraryFile);
  // Everything below depends on the library being absent, so a copy left behind by an earlier run
  // stops the test here.
  ASSERT_FALSE(std::filesystem::exists(copy));

  EXPECT_EQ(SysVChar(6, 'a'), 'a');
  EXPECT_EQ(SysIntChar(1, 'e'), 'e');
  EXPECT_EQ(SysVietUnicode(0xd7), WCHAR(0xd7));
  char text[] = "Abc";
  EXPECT_EQ(SysStrVUpper(text), text);
  EXPECT_STREQ(SysStrIUpper(text), "Abc");
  EXPECT_STREQ(SysStrVLower(text), "Abc");
  EXPECT_STREQ(SysStrILower(text), "Abc");
  SysSetVietnameseKey(TRUE);
  EXPECT_EQ(GetModuleHandleW(u"libqxsystem.so"), 0u);

  // A later call looks for the library again.
  std::filesystem::copy_file(QXSYSTEM_PATH, copy);
  // The failed attempts above are not remembered: the same call that returned 'a' now composes
  // 0xdd.
  EXPECT_EQ(SysVChar(6, 'a'), 0xdd);
  std::filesystem::remove(copy);
}

}  // namespace
