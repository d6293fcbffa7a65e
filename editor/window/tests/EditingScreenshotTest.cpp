// A scripted editing run in a real editor window, as a user makes it:
// Vietnamese letters composed from their keys, quotes made curly, a line
// made bold and centred, a word replaced, undone and replaced again, the
// document saved and opened again, and the window's picture.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/editing/EditingCommands.h"
#include "foundation/vietnamese/VietProcW.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace vxedit {
namespace {

using EditingScreenshotTest = EditingTest;

TEST_F(EditingScreenshotTest, TypedFormattedReplacedSavedAndOpened) {
  LoadCodeTableResource();
  const HWND hwnd = MakeEditor(false, 360, 150);
  SetText(hwnd, u"", "Arial", 14);
  SetFocus(hwnd);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_SMARTQUOTES);
  SendMessageW(hwnd, FEM_SETVIETKEY, 1, 0);

  Type(hwnd, u"Tie61ng Vie65t \"hay\" la81m!\r");
  SendMessageW(hwnd, FEM_SETVIETKEY, 0, 0);
  Type(hwnd, u"It's a cat, a small cat.");
  EXPECT_EQ(Text(hwnd), u"Tiếng Việt \u201Chay\u201D lắm!\r\nIt\u2019s a cat, a small cat.");

  Select(hwnd, 0, 21);
  Press('B', true);
  Press('E', true);
  Wait(3000);
  Editor(hwnd).SetCaret(0);
  TReplaceAllRec replace{u"cat", u"dog", nullptr, 2};
  EXPECT_EQ(SendMessageW(hwnd, FEM_REPLACEALL, WPARAM(-1), reinterpret_cast<LPARAM>(&replace)), 2);
  Press('Z', true);
  EXPECT_EQ(Text(hwnd).substr(23), u"It\u2019s a cat, a small cat.");
  Editor(hwnd).SetCaret(0);
  EXPECT_EQ(SendMessageW(hwnd, FEM_REPLACEALL, WPARAM(-1), reinterpret_cast<LPARAM>(&replace)), 2);

  const std::string name = ::testing::TempDir() + "editing-run.ydf";
  ASSERT_EQ(SendMessageW(hwnd, FEM_SAVEFILE, 0, reinterpret_cast<LPARAM>(name.c_str())), 1);
  const HWND again = MakeEditor(false, 360, 150);
  ASSERT_EQ(SendMessageW(again, FEM_LOADFILE, 0, reinterpret_cast<LPARAM>(name.c_str())), 1);
  EXPECT_EQ(DocumentImage(again), DocumentImage(hwnd));
  std::remove(name.c_str());
  DestroyWindow(hwnd);

  SetFocus(again);
  SendMessageW(again, FEM_SETSEL, 0, MAKELONG(30, 33));
  vxheadless::PumpMessages();
  const Surface* pixels = vxheadless::WindowPixels(again);
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "editing-run", testing::TempDir(), kTextEdges);
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace
}  // namespace vxedit
