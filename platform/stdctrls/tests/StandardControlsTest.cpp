#include "platform/stdctrls/ControlPaint.h"
#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

class StandardControlsTest : public ControlTest {};

TEST_F(StandardControlsTest, TheSystemClassesAreGlobalAndFoundInAnyCase) {
  for (LPCWSTR name : {u"Edit", u"LISTBOX", u"button", u"Static", u"ScrollBar"}) {
    WNDCLASSW wc;
    ASSERT_TRUE(GetClassInfoW(0, name, &wc));
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    EXPECT_TRUE(wc.style & CS_DBLCLKS);
    const HWND control = Control(name, 0, {0, 0, 50, 20});
    EXPECT_NE(control, 0u);
    WCHAR className[16] = {};
    GetClassNameW(control, className, 16);
    EXPECT_EQ(vxctl::Folded(className), vxctl::Folded(name));
  }
  WNDCLASSW wc;
  EXPECT_FALSE(GetClassInfoW(0, u"NoSuchControl", &wc));
}

}  // namespace
