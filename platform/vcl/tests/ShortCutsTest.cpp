// Shortcut texts both ways and accelerators.
#include "platform/vcl/controls/base/ShortCuts.h"

#include <gtest/gtest.h>

#include "platform/windows/input/VirtualKeys.h"

namespace {

TEST(ShortCuts, TextBothWays) {
  // Each pair is checked in both directions. Shift is written before Ctrl.
  const std::pair<TShortCut, const char*> cases[] = {
      {TShortCut(scCtrl | 'A'), "Ctrl+A"},
      {VK_F5, "F5"},
      {TShortCut(scShift | scCtrl | VK_DELETE), "Shift+Ctrl+Del"},
      {TShortCut(scAlt | '1'), "Alt+1"},
      {VK_RETURN, "Enter"}};
  for (const auto& [shortCut, text] : cases) {
    EXPECT_EQ(ShortCutToText(shortCut), text);
    EXPECT_EQ(TextToShortCut(text), shortCut) << text;
  }
  EXPECT_EQ(ShortCutToText(0), "");
  // Zero stands for no shortcut, both for a modifier without a key and for an unknown name.
  EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
  EXPECT_EQ(TextToShortCut("nothing"), 0);
}

TEST(ShortCuts, AcceleratorIsTheCharacterAfterASingleAmpersand) {
  // Case is ignored: 'T' matches the small t.
  EXPECT_TRUE(IsAccel('T', u"Cu&t"));
  EXPECT_TRUE(IsAccel('A', u"Select &all"));
  EXPECT_FALSE(IsAccel('B', u"R&&B"));
  // The first two ampersands make a literal one and the third marks the B.
  EXPECT_TRUE(IsAccel('B', u"R&&&B"));
  EXPECT_FALSE(IsAccel('C', u"Copy"));
  EXPECT_FALSE(IsAccel('X', u"ends &"));
}

}  // namespace
