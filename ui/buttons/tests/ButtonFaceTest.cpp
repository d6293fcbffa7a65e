// The caption passes the two picture buttons share: where each pass is
// drawn, in which colour, and the rectangle left behind.
#include "ui/buttons/ButtonFace.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/platform/DibCanvas.h"

namespace {

// One call of the text callback: the box it was given and the text colour set in the context at
// that moment.
struct Pass {
  RECT box;
  COLORREF color;
};

constexpr TCaptionLook kLook{0x000011, 0x000022, 0x000033, 0x000044, true, false};

// Records the passes and draws no text, so the checks depend on no font. The area is changed in
// place, and the caller reads from it what DrawButtonCaption left behind.
std::vector<Pass> PassesOf(const TCaptionLook& look, bool downed, RECT& area) {
  DibCanvas canvas(40, 30);
  std::vector<Pass> passes;
  DrawButtonCaption(canvas.dc(), area, downed, look, [&](RECT& box) {
    passes.push_back({box, GetTextColor(canvas.dc())});
  });
  return passes;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ButtonCaption, PassesByStateAndTheRectangleLeftBehind) {
  struct Case {
    const char* name;
    bool enabled, shadow, downed;
    std::vector<Pass> passes;
    RECT left;
  };
  // Every case starts from {0, 0, 40, 30}. The text box lies 4 inside, at {4, 4, 36, 26}; a
  // shadow, the light under disabled text or a downed caption moves its box by 1 each way. The
  // area left is the unmoved box grown by 2.
  const Case cases[] = {
      {"plain", true, false, false, {{{4, 4, 36, 26}, 0x000011}}, {2, 2, 38, 28}},
      {"shadowed",
       true,
       true,
       false,
       {{{5, 5, 37, 27}, 0x000044}, {{4, 4, 36, 26}, 0x000011}},
       {2, 2, 38, 28}},
      {"disabled ignores the shadow",
       false,
       true,
       false,
       {{{5, 5, 37, 27}, 0x000022}, {{4, 4, 36, 26}, 0x000033}},
       {2, 2, 38, 28}},
      {"downed", true, false, true, {{{5, 5, 37, 27}, 0x000011}}, {2, 2, 38, 28}},
  };
  for (const Case& c : cases) {
    TCaptionLook look = kLook;
    look.enabled = c.enabled;
    look.shadow = c.shadow;
    RECT area{0, 0, 40, 30};
    const std::vector<Pass> passes = PassesOf(look, c.downed, area);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(passes.size(), c.passes.size()) << c.name;
    for (std::size_t i = 0; i < passes.size(); ++i) {
      EXPECT_TRUE(Same(passes[i].box, c.passes[i].box)) << c.name << " pass " << i;
      EXPECT_EQ(passes[i].color, c.passes[i].color) << c.name << " pass " << i;
    }
    EXPECT_TRUE(Same(area, c.left)) << c.name;
  }
}

}  // namespace
