// The DEX tool button: its group logic and what it shows without an image.
#include "controls/dex/DexToolBox.h"

#include "controls/dex/tests/DexTestPictures.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Two buttons of 20 x 20 side by side on a shown form, driven by clicks and judged by their state
// or by the pixels on the screen.
class DexToolBoxTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    first = Place<TDexToolBox>(form.get(), 10, 10, 20, 20);
    second = Place<TDexToolBox>(form.get(), 40, 10, 20, 20);
    ShowForm();
  }
  // Counts the pixels below 0x404040 in the button's area, enough to tell dark caption text from
  // none.
  int DarkPixelsIn(const TControl* button) const {
    int count = 0;
    for (int y = button->Top(); y < button->Top() + button->Height(); ++y)
      for (int x = button->Left(); x < button->Left() + button->Width(); ++x)
        count += ShownAt(x, y) < 0x404040 ? 1 : 0;
    return count;
  }
  TDexToolBox* first = nullptr;
  TDexToolBox* second = nullptr;
};

TEST_F(DexToolBoxTest, GroupWithAllowAllUpRaisesAndSwaps) {
  for (TDexToolBox* button : {first, second}) {
    button->SetGroupIndex(1);
    button->SetAllowAllUp(true);
  }
  ClickAt(first, {5, 5});
  EXPECT_TRUE(first->Down());
  ClickAt(first, {5, 5});
  EXPECT_FALSE(first->Down());
  // The first button must be down again, so that the click on the second has something to raise.
  ClickAt(first, {5, 5});
  ClickAt(second, {5, 5});
  EXPECT_TRUE(second->Down());
  EXPECT_FALSE(first->Down());
}

TEST_F(DexToolBoxTest, GroupWithoutAllowAllUpKeepsTheDownButton) {
  first->SetGroupIndex(2);
  second->SetGroupIndex(2);
  ClickAt(first, {5, 5});
  // With AllowAllUp left unset, a second click must not raise the group's only pressed button.
  ClickAt(first, {5, 5});
  EXPECT_TRUE(first->Down());
}

TEST_F(DexToolBoxTest, WithoutAGroupNothingStaysDownButClicksArrive) {
  int clicks = 0;
  first->OnClick = [&clicks](TPersistent*) { ++clicks; };
  // Without a group even setting Down directly has no effect.
  first->SetDown(true);
  EXPECT_FALSE(first->Down());
  ClickAt(first, {5, 5});
  EXPECT_FALSE(first->Down());
  EXPECT_EQ(clicks, 1);
}

TEST_F(DexToolBoxTest, CaptionShowsWhenTheImageIndexHasNoImage) {
  TDEXImage strip(form.get());
  TMemoryStream stream;
  FillStream(stream, TestDex(16, 16));
  strip.DEXBitmap()->LoadFromStream(stream);
  first->SetImages(&strip);
  first->SetCaptionW(u"W");
  // The strip has a count of 1, so only index 0 is an image; -1 and 1 lie just outside.
  for (int index : {-1, 1}) {
    first->SetImageIndex(index);
    Pump();
    EXPECT_GT(DarkPixelsIn(first), 0) << index;
  }
  first->SetCaptionW(u"");
  Pump();
  // No dark pixel is left without the caption, so those counted before came from its text.
  EXPECT_EQ(DarkPixelsIn(first), 0);
}

}  // namespace
