// Document images made to crash or stall layout (empty format tables, a NaN
// indent, a caption in a 32767-point format, a bullet as high as a line that
// its spacing makes huge, a wave underline under a 32767 % scale, an
// equation-list choice in a 65535-point font, a floating object whose two
// distances add past 32 bits), handed to editor windows of
// both classes as a host hands a block over, laid out and painted: each is
// refused or shown, and the call returns.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/headless/Headless.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "testsupport/FuzzRegressions.h"
#include "testsupport/editor/EditorWindowFixture.h"

namespace vxedit {
namespace {

// The inputs are the editor window target's regression inputs.
std::vector<char> FoundInput(const char* name) { return vxtest::FuzzRegressionBytes("EditorWindow", name); }

HGLOBAL BlockOf(const std::vector<char>& bytes) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(GlobalLock(block)));
  GlobalUnlock(block);
  return block;
}

class FoundDocumentsTest : public EditorWindowTest {};

TEST_F(FoundDocumentsTest, EachIsRefusedOrShown) {
  const struct {
    const char* name;
    bool shown;
  } cases[] = {{"empty-format-tables.ydf", false},
               {"nan-left-indent.ydf", true},
               {"caption-of-32767-points.ydf", true},
               {"bullet-as-high-as-a-huge-line.ydf", true},
               {"wave-under-a-32767-percent-scale.ydf", true},
               {"equation-list-in-a-65535-point-font.ydf", true},
               {"distances-adding-past-32-bits.ydf", true}};
  for (const auto& c : cases) {
    const std::vector<char> bytes = FoundInput(c.name);
    ASSERT_FALSE(bytes.empty()) << c.name;
    for (bool display : {false, true}) {
      const HWND hwnd = MakeEditor(display, 240, 160);
      SetText(hwnd, u"kept");
      const HGLOBAL block = BlockOf(bytes);
      SendMessageW(hwnd, FEM_LOADFROMMEMORY, 0, LPARAM(block));
      UpdateWindow(hwnd);
      SendMessageW(hwnd, WM_VSCROLL, SB_BOTTOM, 0);
      UpdateWindow(hwnd);
      ASSERT_NE(vxheadless::WindowPixels(hwnd), nullptr);
      TFormatEditor& editor = Editor(hwnd);
      const std::u16string text(editor.State().Document.Buffer.Text,
                                editor.State().Document.Buffer.TextLength());
      EXPECT_EQ(text != u"kept", c.shown) << c.name << (display ? " display" : " formatted");
      EXPECT_GE(editor.State().Lines.Count(), 1) << c.name;
      GlobalFree(block);
      DestroyWindow(hwnd);
    }
  }
}

}  // namespace
}  // namespace vxedit
