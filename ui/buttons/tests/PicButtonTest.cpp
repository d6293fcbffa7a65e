// The windowed picture button: its state cells, click and toggle, hot
// tracking, the caption hook and the disabled glyph.
#include "ui/buttons/PicButton.h"
#include "ui/buttons/PicButtonW.h"

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Values are in COLORREF order, with red in the low byte, so 0x0000C8 is a red. The colours all
// differ, so one pixel tells which cell is shown. Strip indexes this array by cell, so a strip can
// have four cells at most.
constexpr TColor kCells[] = {0x0000C8, 0x00C800, 0xC80000, 0xC8C800};

// Cells lie side by side: with a width of 10, cell 3 fills x from 30 up to but not including 40.
std::unique_ptr<TBitmap> Strip(int cells, int cellWidth, int height) {
  auto strip = std::make_unique<TBitmap>();
  strip->SetSize(cells * cellWidth, height);
  for (int i = 0; i < cells; ++i)
    FillRectColor(strip->Canvas()->Handle(), {i * cellWidth, 0, (i + 1) * cellWidth, height}, kCells[i]);
  return strip;
}

COLORREF PixelOf(TBitmap& bitmap, int x, int y) { return GetPixel(bitmap.Canvas()->Handle(), x, y); }

class CaptionRecorder final : public TPicButton {
 public:
  using TPicButton::TPicButton;
  int calls = 0;
  bool lastDowned = false;

 protected:
  void DrawCaption(TBitmap* picture, bool downed, RECT& rect) override {
    ++calls;
    lastDowned = downed;
    TPicButton::DrawCaption(picture, downed, rect);
  }
};

class PicButtonTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // FaceAt adds the same 20, 20, so the two must change together.
    button = Place<CaptionRecorder>(form.get(), 20, 20, 64, 25);
    button->OnClick = [this](TPersistent*) { ++clicks; };
    ShowForm();
  }
  void LoadStrip(int cells) {
    // The strip is destroyed at the end of this statement, so nothing may rely on its address
    // afterwards.
    button->SetGlyph(Strip(cells, 10, 12).get());
    button->SetNumGlyph(cells);
    Pump();
  }
  // The shown pixel (red in the high byte) as a colour value.
  TColor FaceAt(int x, int y) const {
    // ShownAt and COLORREF hold red at opposite ends: a shown 0xC80000 becomes 0x0000C8, which
    // equals kCells[0].
    const std::uint32_t rgb = ShownAt(20 + x, 20 + y);
    return TColor(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  }
  CaptionRecorder* button = nullptr;
  int clicks = 0;
};

TEST_F(PicButtonTest, StateCellsOfAFourCellStrip) {
  LoadStrip(4);
  // The button was placed 64 wide; the glyph shrinks it to the width of one cell.
  EXPECT_EQ(button->Width(), 10);
  EXPECT_EQ(FaceAt(5, 5), kCells[0]);
  MoveTo(button, {5, 5});
  EXPECT_TRUE(button->MouseInside());
  // In a four-cell strip the order is normal, pressed, disabled, hot, so hovering shows the last
  // cell.
  EXPECT_EQ(FaceAt(5, 5), kCells[3]);
  vxheadless::PressButton(button->ClientToScreen({5, 5}));
  Pump();
  EXPECT_EQ(FaceAt(5, 5), kCells[1]);
  vxheadless::ReleaseButton(button->ClientToScreen({5, 5}));
  Pump();
  EXPECT_EQ(clicks, 1);
  // Leaving first clears the hot state, so the last check sees the disabled state alone.
  MoveTo(form.get(), {200, 150});
  EXPECT_FALSE(button->MouseInside());
  button->SetEnabled(false);
  Pump();
  EXPECT_EQ(FaceAt(5, 5), kCells[2]);
}

// With two cells there is none for pressed or disabled here; the second one serves as the hot
// picture.
TEST_F(PicButtonTest, TwoCellStripShowsTheSecondCellWhenHot) {
  LoadStrip(2);
  MoveTo(button, {5, 5});
  EXPECT_EQ(FaceAt(5, 5), kCells[1]);
  MoveTo(form.get(), {200, 150});
  EXPECT_EQ(FaceAt(5, 5), kCells[0]);
}

TEST_F(PicButtonTest, DownedTogglesOnlyOnAnUpDownButton) {
  // The button still has its default style here, so the request is ignored.
  button->SetDowned(true);
  EXPECT_FALSE(button->Downed());
  button->SetStyle(bsUpDown);
  // A click on an up-down button flips Downed and still raises OnClick, once per click.
  ClickAt(button, {10, 10});
  EXPECT_TRUE(button->Downed());
  EXPECT_EQ(clicks, 1);
  ClickAt(button, {10, 10});
  EXPECT_FALSE(button->Downed());
  // A negative margin is held at 0.
  button->SetMargin(-3);
  EXPECT_EQ(button->Margin(), 0);
}

TEST_F(PicButtonTest, CaptionGoesThroughTheOverridableHook) {
  Pump();
  // An empty caption never reaches the hook, even though the button has been painted.
  EXPECT_EQ(button->calls, 0);
  button->SetCaption("OK");
  Pump();
  // The number of paints is not fixed, so the test asks only for more than none.
  EXPECT_GT(button->calls, 0);
  EXPECT_FALSE(button->lastDowned);
  button->SetStyle(bsUpDown);
  button->SetDowned(true);
  Pump();
  EXPECT_TRUE(button->lastDowned);
}

TEST_F(PicButtonTest, OwnerDrawWithoutHandlerDrawsTheFace) {
  button->SetOwnerDraw(true);
  button->Invalidate();
  Pump();
  // Without a handler the button must still paint its own face, so the pixel cannot be black.
  EXPECT_NE(FaceAt(30, 12), TColor(0));
  int drawn = 0;
  button->OnDrawItem = [&](TPersistent*, TCanvas*, bool, bool) { ++drawn; };
  button->SetCaption("X");
  Pump();
  EXPECT_GT(drawn, 0);
  // Once a handler is set it takes over the drawing, so the caption hook stays unused although a
  // caption is now set.
  EXPECT_EQ(button->calls, 0);
}

TEST(DisabledGlyph, OneCellIsEmbossedFromItsBlackPixels) {
  TBitmap glyph;
  glyph.SetSize(4, 4);
  FillRectColor(glyph.Canvas()->Handle(), {0, 0, 4, 4}, clWhite);
  SetPixel(glyph.Canvas()->Handle(), 1, 1, 0);
  // The last three arguments are the face, highlight and shadow colours, each different so that a
  // swap would show.
  auto disabled = CreateDisabledGlyph(glyph, 1, 0x112233, 0x445566, 0x778899);
  ASSERT_NE(disabled, nullptr);
  EXPECT_EQ(PixelOf(*disabled, 1, 1), 0x778899u);
  // The black pixel at 1, 1 turns into shadow, and its highlight falls one pixel down and to the
  // right, at 2, 2. Pixels touched by neither take the face colour.
  EXPECT_EQ(PixelOf(*disabled, 2, 2), 0x445566u);
  EXPECT_EQ(PixelOf(*disabled, 0, 0), 0x112233u);
}

TEST(DisabledGlyph, SecondCellIsRecoloured) {
  TBitmap glyph;
  // Two cells in a width of 4 make each 2 wide, so the second cell starts at x = 2 and its pixel
  // 3, 0 ends up at 1, 0 in the result.
  glyph.SetSize(4, 2);
  HDC dc = glyph.Canvas()->Handle();
  FillRectColor(dc, {0, 0, 4, 2}, 0x0000FF);
  SetPixel(dc, 2, 0, 0xFFFFFF);
  SetPixel(dc, 3, 0, 0x808080);
  glyph.SetTransparentColor(0x0000FF);
  auto disabled = CreateDisabledGlyph(glyph, 2, 0x112233, 0x445566, 0x778899);
  ASSERT_NE(disabled, nullptr);
  EXPECT_EQ(disabled->Width(), 2);
  // White becomes the highlight, grey the shadow, and the transparent colour the face.
  EXPECT_EQ(PixelOf(*disabled, 0, 0), 0x445566u);
  EXPECT_EQ(PixelOf(*disabled, 1, 0), 0x778899u);
  EXPECT_EQ(PixelOf(*disabled, 0, 1), 0x112233u);
}

TEST(DisabledGlyph, EmptyGlyphGivesNone) {
  TBitmap glyph;
  EXPECT_EQ(CreateDisabledGlyph(glyph, 1, clBtnFace, clBtnHighlight, clBtnShadow), nullptr);
}

}  // namespace

namespace {

// A wide caption on a word-break layout is one line: centred at the top of
// the caption rectangle, clipped at the sides, never wrapped.
TEST_F(PicButtonTest, AWideCaptionOnTopLayoutIsOneCentredLineAtTheTop) {
  auto wide = Place<TPicButtonW>(form.get(), 100, 20, 80, 60);
  wide->SetLayout(blTop);
  wide->SetCaptionW(u"Một dòng rất dài không ngắt xuống");
  Pump();
  int firstRow = -1, lastRow = -1, leftInk = 0, rightInk = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      // The low byte of a shown pixel is blue; only pixels with little of it count as ink of the
      // dark caption.
      if ((ShownAt(100 + x, 20 + y) & 0xFF) >= 0x40) continue;
      if (firstRow < 0) firstRow = y;
      lastRow = y;
      (x < 40 ? leftInk : rightInk)++;
    }
  ASSERT_GE(firstRow, 0);
  EXPECT_LT(firstRow, 15);
  EXPECT_LE(lastRow - firstRow, 12) << "one line";
  // Ink in both halves shows that the line spreads from the centre instead of starting at one
  // side.
  EXPECT_GT(leftInk, 10);
  EXPECT_GT(rightInk, 10);
}

}  // namespace

namespace {

TEST_F(PicButtonTest, BothPictureButtonsWhitenTheirCaptionsOnADarkScheme) {
  auto wide = Place<TPicButtonW>(form.get(), 100, 20, 80, 30);
  // 0x404040 is dark enough for the scheme to switch caption fonts to white, in both button
  // classes.
  AdjustFontColors(form.get(), TColor(0x404040));
  EXPECT_EQ(button->Font()->Color(), clWhite);
  EXPECT_EQ(wide->Font()->Color(), clWhite);
}

}  // namespace
