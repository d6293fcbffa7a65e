/*
 * Draws one letter on black in red, white and blue for text, halo and shadow, then counts the
 * pixels of each colour. The four combinations of the two switches are compared through those
 * counts.
 */
#include "ui/halotext/HaloText.h"

#include <gtest/gtest.h>

#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

struct Counts {
  int text = 0, outline = 0, shadow = 0;
};

Counts DrawAndCount(bool shadowOn, bool outlineOn) {
  DibCanvas canvas(40, 30, RGB(0, 0, 0));
  {
    // Without antialiasing no blended edge pixels arise, so exact colour counts are meaningful.
    ScopedFont font(canvas.dc(), u"VX Test Fixed", -20, 0, FW_BOLD, NONANTIALIASED_QUALITY);
    DrawHaloText(canvas.dc(), RECT{0, 0, 40, 30}, "X", -1, shadowOn, outlineOn, RGB(255, 0, 0),
                 RGB(255, 255, 255), RGB(0, 0, 255), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  return {canvas.CountOf(0xFF0000), canvas.CountOf(0xFFFFFF), canvas.CountOf(0x0000FF)};
}

}  // namespace

TEST(HaloText, ShadowAndHaloSurroundTheTextOnATransparentBackground) {
  const Counts plain = DrawAndCount(false, false);
  EXPECT_GT(plain.text, 0);
  EXPECT_EQ(plain.outline + plain.shadow, 0);

  const Counts shadow = DrawAndCount(true, false);
  EXPECT_EQ(shadow.outline, 0);
  EXPECT_GT(shadow.shadow, 0);

  const Counts halo = DrawAndCount(false, true);
  // The text is painted last, so the halo must not cost it a single pixel.
  EXPECT_EQ(halo.text, plain.text);
  EXPECT_GT(halo.outline, 0);
  EXPECT_EQ(halo.shadow, 0);

  // The shadow is itself a halo one pixel down and right: it shows beyond
  // the white ring and is partly covered by it.
  const Counts both = DrawAndCount(true, true);
  EXPECT_EQ(both.text, plain.text);
  EXPECT_GT(both.shadow, 0);
  // The halo is painted over the shadow, so a shadow beneath cannot add white pixels.
  EXPECT_LE(both.outline, halo.outline);
}
