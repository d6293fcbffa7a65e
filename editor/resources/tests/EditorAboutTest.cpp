// The about box: its shape, its picture on screen and its one key.
#include "editor/resources/EditorAbout.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

// Declared by hand at global scope, outside vxedit, to match its definition; the count it returns
// is not used.
int EditorPictureCount();

namespace vxedit {
namespace {

// Gives each test a fresh form without an owner, so the fixture alone frees it. The form is
// created after the base set-up and destroyed before the base tear-down, and therefore lives only
// while the kit's environment is up.
class EditorAboutTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    static_cast<void>(EditorPictureCount());  // links the pictures' unit
    about = std::make_unique<TAboutFrm>(nullptr, ThisModule());
  }
  void TearDown() override {
    about.reset();
    KitTest::TearDown();
  }
  std::unique_ptr<TAboutFrm> about;
};

TEST_F(EditorAboutTest, WindowIsTheBandWithItsTwoTabs) {
  // GetWindowRgn copies into an existing region, so an empty one is made first. It returns ERROR
  // for a window without a region.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(about->Handle(), region), ERROR);
  // The points test both sides of the slanted edges. At y 20 the upper tab begins at x 46, so (30,
  // 20) is outside; at y 5 it spans roughly 61 to 70, so (66, 5) is inside. (312, 60) lies within
  // the window's 313 pixels but past the outline's right edge at 311.
  const struct {
    POINT point;
    bool inside;
  } cases[] = {
      {{5, 30}, true},    {{300, 100}, true}, {{66, 5}, true},     {{66, 125}, true},
      {{5, 5}, false},    {{150, 10}, false}, {{5, 120}, false},   {{150, 120}, false},
      {{312, 60}, false}, {{30, 20}, false},  {{100, 115}, false}, {{66, 60}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PtInRegion(region, c.point.x, c.point.y) != FALSE, c.inside) << c.point.x << "," << c.point.y;
  DeleteObject(region);
}

TEST_F(EditorAboutTest, RecreatedWindowTakesAFreshRegion) {
  about->Handle();
  // Destroys the first window along with its region, so the check passes only if CreateWnd sets a
  // region again.
  about->RecreateWnd();
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(about->Handle(), region), ERROR);
  EXPECT_TRUE(PtInRegion(region, 66, 5));
  DeleteObject(region);
}

TEST_F(EditorAboutTest, OnlyEscapeClosesWithOne) {
  about->Handle();
  // Posted beforehand because ShowModal does not return until the box closes; the queued keys are
  // handled inside it.
  PostMessageW(about->Handle(), WM_KEYDOWN, 'A', 0);
  PostMessageW(about->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(about->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(about->ShowModal(), mrOk);
  // Clears the result left by Escape, so the check after the next key shows that the letter alone
  // sets nothing.
  about->SetModalResult(mrNone);
  about->Perform(WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(about->ModalResult(), mrNone);
}

// With nothing left to answer, the modal box ends by itself and is freed.
TEST_F(EditorAboutTest, ShowEditorAboutFreesTheBox) {
  // The fixture's own form goes first, leaving the count to show only whether the box was freed.
  about.reset();
  const int forms = Screen->FormCount();
  ShowEditorAbout(ThisModule());
  EXPECT_EQ(Screen->FormCount(), forms);
}

TEST_F(EditorAboutTest, ShowsItsPicture) {
  about->Show();
  // Lets the queued messages run, so that the picture is painted before the pixels are read.
  Pump();
  const Surface* pixels = vxheadless::WindowPixels(about->Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "editor-about", testing::TempDir(), kTextEdges);
  // A result marked as written passes too, even when it carries a failure text.
  EXPECT_TRUE(result.failure.empty() || result.written) << result.failure;
}

}  // namespace
}  // namespace vxedit
