// The gallery of every kit control, drawn headless and compared with a
// committed PNG; a colour-scheme broadcast recolours it. To regenerate the
// reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R Gallery
#include "controls/tests/Gallery.h"

#include "controls/std/ZKHintWindow.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

class GalleryTest : public KitTest {};

TEST_F(GalleryTest, FormMatchesTheReference) {
  Gallery g;
  g.form->Show();
  Pump();
  const Surface* pixels = vxheadless::WindowPixels(g.form->Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result = CompareWithReference(*pixels, "gallery", testing::TempDir(), kTextEdges);
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

TEST_F(GalleryTest, RecolouredFormMatchesItsReference) {
  Gallery g;
  g.form->Show();
  Pump();
  g.manager->SetColors(0, 0x705030, 0xB09070, 0x402010);
  g.manager->SetGradientColor1(0x80FFFF);
  g.manager->SetGradientColor2(0x0080FF);
  Pump();
  const Surface* pixels = vxheadless::WindowPixels(g.form->Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "gallery-scheme", testing::TempDir(), kTextEdges);
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

TEST_F(GalleryTest, HintsOfTheGalleryAreWideText) {
  const THintWindowClass previous = HintWindowClass;
  InstallHintWindow();
  Gallery g;
  g.number->SetHint("s&#7889 kg");
  g.number->SetShowHint(true);
  g.form->Show();
  Pump();
  MoveTo(g.number, {10, 5});
  Application->HandleMessage();  // idle: the control under the mouse starts its hint pause
  for (int step = 0; step < 10; ++step) vxheadless::AdvanceTime(100);
  auto hint = dynamic_cast<ZKHintWindow*>(Application->HintWindow());
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->WideText(), u"số kg");
  EXPECT_TRUE(IsWindowVisible(hint->Handle()));
  Application->CancelHint();
  HintWindowClass = previous;
}

TEST_F(GalleryTest, SchemeBroadcastRecoloursAllButLockedControls) {
  Gallery g;
  const HPALETTE palette = HPALETTE(0x1234);
  g.manager->SetColors(palette, 0x202020, 0x404040, 0x101010);
  for (TComponent* c : std::initializer_list<TComponent*>{g.toolPanel, g.tools[1], g.edit, g.number,
                                                          g.angled[0], g.wide, g.media, g.vertical}) {
    auto control = static_cast<TControl*>(c);
    EXPECT_EQ(control->Perform(CM_GETPALETTEHANDLE), LRESULT(palette)) << c->ClassName();
  }
  EXPECT_EQ(g.toolPanel->BackColor(), 0x202020);
  EXPECT_EQ(g.toolPanel->Color(), 0x202020);
  EXPECT_EQ(g.tools[1]->BackColor(), 0x202020);
  EXPECT_EQ(g.edit->BackColor(), 0x202020);
  EXPECT_EQ(g.number->HighColor(), 0x404040);
  EXPECT_EQ(g.wide->ShadColor(), 0x101010);
  EXPECT_EQ(g.media->BackColor(), 0x202020);
  EXPECT_EQ(g.media->GradientColor1(), kDefaultGradientColor1);
  EXPECT_EQ(g.vertical->BackColor(), 0x202020);
  // Locked: its colours stay, the palette follows.
  EXPECT_EQ(g.locked->BackColor(), clBtnFace);
  EXPECT_EQ(g.locked->Perform(CM_GETPALETTEHANDLE), LRESULT(palette));
  // Gradient colours reach the palette-aware bases, not the standard controls.
  g.manager->SetGradientColor1(0x00FF00);
  EXPECT_EQ(g.vertical->GradientColor1(), 0x00FF00);
  EXPECT_EQ(g.edit->GradientColor1(), kDefaultGradientColor1);
}

TEST_F(GalleryTest, InjectedInputDrivesTheControls) {
  Gallery g;
  g.form->Show();
  Pump();
  // The number edit shows the clean number while focused, formatted after.
  ClickAt(g.number, {10, 5});
  EXPECT_EQ(g.number->Text(), "1234567");
  ClickAt(g.edit, {10, 5});
  EXPECT_EQ(g.number->Text(), "1,234,567 kg");
  // Keys: Tab into the number edit selects it whole; typing replaces it.
  ClickAt(g.flatEdit, {10, 5});
  Press(VK_TAB);
  ASSERT_TRUE(g.number->Focused());
  Type("42");
  Press(VK_TAB);
  EXPECT_EQ(g.number->Text(), "42 kg");
  // The scroll bar's second button scrolls the view one line.
  ClickAt(g.vertical, {6, 114});
  EXPECT_EQ(g.view->position, 2);
  EXPECT_EQ(g.vertical->Position(), 2);
  // The tool group: another button goes down and raises the first.
  ClickAt(g.tools[2], {10, 10});
  EXPECT_TRUE(g.tools[2]->Down());
  EXPECT_FALSE(g.tools[0]->Down());
  // The media bar pages towards the click.
  ClickAt(g.media, {140, 10});
  EXPECT_EQ(g.media->Position(), 40);
}

}  // namespace
