// The scheme's splitter bar with and without its bevel, and the hot-key
// edit that records shortcuts from keys and ignores typing.
#include <gtest/gtest.h>

#include "controls/hotkey/AdvHotKey.h"
#include "controls/splitters/AdvSplitter.h"
#include "platform/vcl/controls/base/PaletteQuery.h"
#include "platform/vcl/controls/panels/Panel.h"
#include "platform/vcl/controls/text/Edit.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class SplitterHotKeyTest : public KitTest {
 protected:
  static std::uint32_t Rgb(TColor c) {
    const COLORREF v = ColorToRGB(c);
    return (std::uint32_t(GetRValue(v)) << 16) | (std::uint32_t(GetGValue(v)) << 8) | GetBValue(v);
  }
  // Holds the given keys down around the key press and releases them after it, so the edit sees
  // the whole combination. One Pump at the end handles what is still queued.
  void WithKeys(std::initializer_list<int> held, int key) {
    for (int k : held) vxheadless::KeyDown(k);
    vxheadless::PressKey(key);
    for (int k : held) vxheadless::KeyUp(k);
    Pump();
  }
};

TEST_F(SplitterHotKeyTest, TheBarIsBackColorWithItsBevelOnlyWhenBeveled) {
  auto panel = Place<TPanel>(form.get(), 0, 0, 100, 100);
  panel->SetAlign(alLeft);
  auto bar = Place<TAdvSplitter>(form.get(), 100, 0, 6, 100);
  // A TColor has red in its lowest byte, so 0x30A0C0 appears as 0xC0A030 in the 0xRRGGBB pixels
  // read below.
  bar->SetColors(0, TColor(0x0030A0C0), TColor(0x00FFFFFF), TColor(0x00202020));
  ShowForm();
  // Read after the form is shown, since aligning the panel may move the bar.
  const int x = bar->Left();
  std::vector<std::uint32_t> plain;
  for (int dx = 0; dx < 6; ++dx) plain.push_back(ShownAt(x + dx, 50));
  EXPECT_EQ(plain, std::vector<std::uint32_t>(6, 0xC0A030u)) << "a plain bar";
  bar->SetBeveled(true);
  Pump();
  // Shrunk by one across and framed twice: highlight at 2 and 5, then the
  // shadow one pixel up and left at 0 and 3.
  std::vector<std::uint32_t> beveled;
  for (int dx = 0; dx < 6; ++dx) beveled.push_back(ShownAt(x + dx, 50));
  EXPECT_EQ(beveled,
            (std::vector<std::uint32_t>{0x202020u, 0xC0A030u, 0xFFFFFFu, 0x202020u, 0xC0A030u, 0xFFFFFFu}));
}

TEST_F(SplitterHotKeyTest, KeysBecomeShortcutsAndTypingChangesNothing) {
  auto edit = Place<TAdvHotKey>(form.get(), 10, 10, 120, 21);
  ShowForm();
  EXPECT_EQ(edit->Text(), "(None)");
  edit->SetFocus();
  // Each step starts from the shortcut the last one left. A modifier pressed alone changes
  // nothing: Ctrl leaves it empty, and Shift leaves Ctrl+F5 in place. Backspace alone clears it
  // and is not recorded, while a plain letter is taken without a modifier.
  const struct {
    std::initializer_list<int> held;
    int key;
    TShortCut hotKey;
    const char* text;
  } kSteps[] = {
      {{}, VK_CONTROL, 0, "(None)"},
      {{VK_CONTROL}, VK_F5, TShortCut(scCtrl | VK_F5), "Ctrl+F5"},
      {{}, VK_SHIFT, TShortCut(scCtrl | VK_F5), "Ctrl+F5"},
      {{VK_CONTROL, VK_SHIFT}, 'A', TShortCut(scCtrl | scShift | 'A'), "Shift+Ctrl+A"},
      {{VK_MENU}, 'K', TShortCut(scAlt | 'K'), "Alt+K"},
      {{}, VK_BACK, 0, "(None)"},
      {{}, 'B', TShortCut('B'), "B"},
  };
  for (const auto& step : kSteps) {
    WithKeys(step.held, step.key);
    EXPECT_EQ(edit->HotKey(), step.hotKey) << step.text;
    EXPECT_EQ(edit->Text(), step.text);
  }
  // Sent straight to the window without a key press, because the edit has to refuse the character
  // itself.
  SendMessageW(edit->Handle(), WM_CHAR, 'x', 0);
  EXPECT_EQ(edit->Text(), "B") << "characters are not typed in";
  // Backspace gives the same 0 but shows (None), so the text does not follow from the value alone.
  edit->SetHotKey(0);
  EXPECT_EQ(edit->Text(), "") << "0 set by code shows nothing";
}

TEST_F(SplitterHotKeyTest, TheHotKeyEditAnswersThePlatformsPaletteQueryWithItsPalette) {
  auto edit = Place<TAdvHotKey>(form.get(), 10, 10, 120, 21);
  auto plainEdit = Place<TEdit>(form.get(), 10, 40, 120, 21);
  EXPECT_EQ(edit->Perform(CM_GETPALETTE), 0);
  // A stock palette belongs to the system, so the test does not delete it. The same handle comes
  // back through both palette messages once SetColors has set it.
  const HPALETTE palette = HPALETTE(GetStockObject(DEFAULT_PALETTE));
  edit->SetColors(palette, clBtnFace, clBtnHighlight, clBtnShadow);
  EXPECT_EQ(HPALETTE(edit->Perform(CM_GETPALETTE)), palette);
  EXPECT_EQ(HPALETTE(edit->Perform(CM_GETPALETTEHANDLE)), palette);
  EXPECT_EQ(plainEdit->Perform(CM_GETPALETTE), 0) << "the platform's edit has none";
}

}  // namespace
