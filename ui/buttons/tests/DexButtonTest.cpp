// The picture button: which state cell shows, where a click counts, and the
// disabled glyph.
#include "ui/buttons/DexButton.h"

#include <cstdlib>

#include "controls/std/AdvScrollbar.h"
#include "testsupport/graphics/DexStrips.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace dex_button {

constexpr DWORD kCells[] = {0x0000C8, 0x00C800, 0xC80000, 0xC8C800};

class DexButtonTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    button = Place<TDexButton>(form.get(), 20, 20, 64, 25);
    button->OnClick = [this](TPersistent*) { ++clicks; };
    ShowForm();
  }
  void LoadStrip(int cells, TPicButtonLayout layout = blTwoPic) {
    TDEXBitmap picture;
    TMemoryStream stream;
    const std::vector<BYTE> bytes = SolidCellStrip({kCells, kCells + cells}, 10, 2);
    stream.Write(bytes.data(), std::int32_t(bytes.size()));
    stream.Seek(0, soBeginning);
    picture.LoadFromStream(stream);
    button->SetLayout(layout);
    button->SetNumGlyph(cells);
    button->SetGlyph(&picture);
    button->SetNumGlyph(cells);
    Pump();
  }
  // The face at the button's (5, 5) is the cell colour, give or take the
  // rounding of compositing at full alpha.
  bool FaceIs(DWORD rgb) const {
    const std::uint32_t shown = ShownAt(20 + 5, 20 + 5);
    for (int shift : {0, 8, 16})
      if (std::abs(int((shown >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 2) return false;
    return true;
  }
  TDexButton* button = nullptr;
  int clicks = 0;
};

TEST_F(DexButtonTest, StateCellsOfAFourCellStrip) {
  LoadStrip(4);
  EXPECT_EQ(button->Width(), 10);
  EXPECT_TRUE(FaceIs(kCells[0]));
  MoveTo(button, {5, 5});
  EXPECT_TRUE(FaceIs(kCells[3]));
  vxheadless::PressButton(button->ClientToScreen({5, 5}));
  Pump();
  EXPECT_TRUE(FaceIs(kCells[1]));
  vxheadless::ReleaseButton(button->ClientToScreen({5, 5}));
  Pump();
  EXPECT_EQ(clicks, 1);
  MoveTo(form.get(), {200, 150});
  button->SetEnabled(false);
  Pump();
  EXPECT_TRUE(FaceIs(kCells[2]));
}

TEST_F(DexButtonTest, HotCellOfATwoCellStripIsTheSecond) {
  LoadStrip(2);
  MoveTo(button, {5, 5});
  EXPECT_TRUE(FaceIs(kCells[1]));
  EXPECT_TRUE(button->MouseInside());
}

TEST_F(DexButtonTest, TransparentPixelsTakeNoClickAndNoHover) {
  LoadStrip(4);
  MoveTo(button, {1, 5});
  EXPECT_FALSE(button->MouseInside());
  ClickAt(button, {1, 5});
  EXPECT_EQ(clicks, 0);
  ClickAt(button, {5, 5});
  EXPECT_EQ(clicks, 1);
}

TEST_F(DexButtonTest, DisabledGlyphIsBlendedAtFortyPercent) {
  LoadStrip(1, blLeft);
  button->SetBounds(20, 20, 64, 25);
  button->SetUseOldStyle(true);
  button->SetEnabled(false);
  Pump();
  // The glyph sits centred: its opaque part starts two columns in.
  const int backBlue = int((ColorToRGB(button->BackColor()) >> 16) & 0xFF);
  const std::uint32_t shown = ShownAt(20 + (64 - 10) / 2 + 5, 20 + (25 - 10) / 2 + 5);
  EXPECT_NEAR(int(shown & 0xFF), (0xC8 * 40 + backBlue * 60) / 100, 3);
}

TEST_F(DexButtonTest, DownedTogglesOnlyForUpDownButtons) {
  button->SetDowned(true);
  EXPECT_FALSE(button->Downed());
  button->SetStyle(bsUpDown);
  MoveTo(button, {5, 5});
  ClickAt(button, {5, 5});
  EXPECT_TRUE(button->Downed());
  button->SetMargin(-3);
  EXPECT_EQ(button->Margin(), 0);
}

// Buttons that take each other's place (play and pause): the click that
// swaps them leaves the pointer over the new one, which must take the next
// click at the same spot without the pointer moving.
TEST_F(DexButtonTest, ASecondClickAtTheSameSpotReachesTheButtonNowThere) {
  auto pause = Place<TDexButton>(form.get(), 20, 20, 64, 25);
  pause->SetVisible(false);
  int pauses = 0;
  pause->OnClick = [&](TPersistent*) {
    ++pauses;
    pause->SetVisible(false);
    button->SetVisible(true);
  };
  button->OnClick = [&](TPersistent*) {
    ++clicks;
    button->SetVisible(false);
    pause->SetVisible(true);
  };
  const POINT spot = button->ClientToScreen({5, 5});
  MoveTo(button, {5, 5});
  for (int round = 1; round <= 3; ++round) {
    vxheadless::Click(spot);
    Pump();
    vxheadless::AdvanceTime(1000);
    EXPECT_EQ(clicks, (round + 1) / 2) << round;
    EXPECT_EQ(pauses, round / 2) << round;
  }
}

// The program swaps them back on its own (a recording ends) while the
// pointer rests on the lit pause: the hidden pause takes no click, and the
// button shown there takes the first one.
TEST_F(DexButtonTest, AButtonHiddenUnderThePointerTakesNoClick) {
  auto pause = Place<TDexButton>(form.get(), 20, 20, 64, 25);
  int pauses = 0;
  pause->OnClick = [&](TPersistent*) { ++pauses; };
  button->SetVisible(false);
  Pump();
  MoveTo(pause, {5, 6});
  MoveTo(pause, {5, 5});
  ASSERT_TRUE(pause->MouseInside());
  pause->SetVisible(false);
  button->SetVisible(true);
  Pump();
  EXPECT_FALSE(pause->MouseInside());
  vxheadless::Click(button->ClientToScreen({5, 5}));
  Pump();
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(clicks, 1);
}

// A scroll bar keeps the mouse while the pointer is on it; once the pointer
// has gone to a button, the first click there counts.
TEST_F(DexButtonTest, TheFirstClickAfterPressingAScrollBarCounts) {
  auto bar = Place<TAdvScrollbar>(form.get(), 150, 20, 12, 120);
  bar->SetMaxRange(10);
  Pump();
  MoveTo(bar, {6, 100});
  vxheadless::Click(bar->ClientToScreen({6, 100}));
  Pump();
  vxheadless::AdvanceTime(1000);
  ClickAt(button, {5, 5});
  EXPECT_EQ(clicks, 1);
}

}  // namespace dex_button
}  // namespace
