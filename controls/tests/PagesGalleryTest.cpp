// The page control's gallery: three sheets with wide captions (the second
// holding a bevelled splitter between two panels and a hot-key edit, the
// third keeping the player's place), vertical tabs with dark inactive tabs,
// and a row of tabs too long for its control with the scheme's arrows;
// drawn headless and compared with a committed PNG. To regenerate the
// reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R PagesGallery
#include <gtest/gtest.h>

#include "controls/hotkey/AdvHotKey.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/scheme/ColorManager.h"
#include "controls/splitters/AdvSplitter.h"
#include "controls/tools/AdvPanel.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/KitTestSupport.h"
#include "testsupport/ScreenshotCompare.h"

namespace {

class PagesGalleryTest : public KitTest {
 protected:
  TAdvPageControl* Pages(RECT r, std::initializer_list<const char*> captions) {
    auto pages = Place<TAdvPageControl>(form.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    for (const char* caption : captions) {
      auto sheet = new TTabSheet(form.get());
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
    }
    return pages;
  }
};

TEST_F(PagesGalleryTest, FormMatchesTheReference) {
  form->SetBounds(0, 0, 480, 300);
  auto main = Pages({8, 8, 312, 292}, {"Views", "Splitter", "Player"});
  TWideStringList wide;
  wide.Add(u"Cây và danh sách");
  wide.Add(u"Thanh chia, phím tắt");
  wide.Add(u"Đoạn phim");
  main->SetUCaptions(&wide);

  TTabSheet* second = main->Pages(1);
  auto left = Place<TAdvPanel>(second, 0, 0, 90, 10);
  left->SetAlign(alLeft);
  left->SetCaption("Left");
  auto splitter = Place<TAdvSplitter>(second, 90, 0, 6, 10);
  splitter->SetBeveled(true);
  auto right = Place<TAdvPanel>(second, 200, 0, 10, 10);
  right->SetAlign(alClient);
  right->SetCaption("Right");
  auto hotKey = Place<TAdvHotKey>(right, 10, 40, 150, 21);
  hotKey->SetHotKey(TShortCut(scCtrl | VK_F5));
  auto player = Place<TAdvPanel>(main->Pages(2), 10, 10, 200, 150);
  player->SetCaption("AVI");
  main->SetActivePage(second);

  auto vertical = Pages({320, 8, 472, 150}, {"One", "Two", "Three"});
  vertical->SetOrientation(tcsVertical);
  vertical->SetDarkInactive(true);
  vertical->SetActivePage(vertical->Pages(1));
  auto right2 = Pages({320, 158, 472, 220}, {"Left", "Right"});
  right2->SetOrientation(tcsVertical);
  right2->SetTabPosition(tpBottom);
  auto crowded = Pages({320, 228, 472, 292}, {"First", "Second", "Third", "Fourth", "Fifth"});
  (void)crowded;
  ShowForm();
  const Surface* pixels = vxheadless::WindowPixels(form->Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result = CompareWithReference(*pixels, "pages-gallery", testing::TempDir());
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace
