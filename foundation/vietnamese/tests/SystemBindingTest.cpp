// The keyboard library lies in the program's folder.
#include "foundation/vietnamese/SystemBinding.h"

#include <gtest/gtest.h>

#include "platform/modules/Modules.h"

namespace {

TEST(SystemBinding, LoadsTheLibraryFromTheProgramFolderWhenTheUnitStarts) {
  const HMODULE library = GetModuleHandleW(u"libqxsystem.so");
  ASSERT_NE(library, 0u);
  WCHAR path[4096];
  const DWORD length = GetModuleFileNameW(library, path, 4096);
  std::string folder = ProgramFolder();
  // The file name is appended directly, so ProgramFolder() has to end in its separator. Its bytes
  // are widened one by one, which suits an ASCII path.
  EXPECT_EQ(std::u16string(path, length), std::u16string(folder.begin(), folder.end()) + u"libqxsystem.so");
}

TEST(SystemBinding, WrappersCallTheLibrary) {
  EXPECT_EQ(SysVChar(6, 0x61), 0xdd);
  EXPECT_EQ(SysVChar(1, 0x62), 0);
  EXPECT_EQ(SysIntChar(9, 0x44), 0xd0);
  char viet[] = "vi\xd7t";
  EXPECT_EQ(SysStrVUpper(viet), viet);
  EXPECT_STREQ(viet, "VI\x99T");
  // Works on the buffer that the call before turned into capitals, so this also shows the way
  // back.
  EXPECT_STREQ(SysStrVLower(viet), "vi\xd7t");
  EXPECT_EQ(SysVietUnicode(0x61), u'a');
  EXPECT_EQ(SysVietUnicode(0xd7), u'ă');
  char ansi[] = "caf\xe9";
  EXPECT_STREQ(SysStrIUpper(ansi), "CAF\xc9");
  EXPECT_STREQ(SysStrILower(ansi), "caf\xe9");
}

TEST(SystemBinding, BindingAgainLoadsNothingMore) {
  const HMODULE library = GetModuleHandleW(u"libqxsystem.so");
  BindSystemLibrary();
  SysVChar(1, 0x61);
  // One reference, held by the binding.
  EXPECT_EQ(FreeLibrary(library), TRUE);
  // The first release dropped the count to zero; had the second binding loaded the library again,
  // this one would succeed too. Tests that call the wrappers belong before this one, since the
  // library is gone afterwards.
  EXPECT_EQ(FreeLibrary(library), FALSE);
}

}  // namespace
