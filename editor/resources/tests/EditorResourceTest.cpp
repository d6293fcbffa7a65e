// The editor's resource module: its menus' items, the host's items, the
// commands reaching the window a menu serves, and the menus on screen.
#include "editor/resources/EditorResource.h"

#include <string>
#include <vector>

#include "foundation/fonts/FontInstalled.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

// Declared by hand at global scope, outside vxedit, so that the fixture has a symbol to refer to;
// the returned number is thrown away.
int EditorPictureCount();

namespace vxedit {
namespace {

// "command/image" a top-level item, "-" a separator, sub-items in brackets;
// an item without an image shows its command alone.
std::string Describe(const TAdvMenuItems& items) {
  // Sub-items go through the same function, so a parent with command 0 and image 17 over two items
  // gives "0/17[1012/28 1009/26]". An empty list gives an empty string.
  std::string text;
  for (int i = 0; i < items.Count(); ++i) {
    const TAdvMenuItem& item = *items.Items(i);
    if (!text.empty()) text += ' ';
    if (item.IsSeparator()) {
      text += '-';
      continue;
    }
    text += std::to_string(item.Command);
    if (item.ImageIndex >= 0) text += '/' + std::to_string(item.ImageIndex);
    if (item.HasSubItems()) text += '[' + Describe(item.SubItems()) + ']';
  }
  return text;
}

// A form that keeps the commands it is sent.
class CommandForm final : public TForm {
 public:
  using TForm::TForm;
  void Dispatch(TMessage& message) override {
    // The whole WParam is kept, so a notification code in its high word would change the number;
    // the tests expect the bare command.
    if (message.Msg == WM_COMMAND) commands.push_back(int(message.WParam));
    TForm::Dispatch(message);
  }
  std::vector<int> commands;
};

class EditorResourceTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // This setting lives outside the fixture, so TearDown switches it on again. The screenshot
    // test captures a menu after a single Pump and must not meet one still animating.
    MenuAnimation = false;
    static_cast<void>(EditorPictureCount());  // links the pictures' unit
    resource = std::make_unique<TEditorResource>(nullptr, ThisModule());
  }
  void TearDown() override {
    // Destroyed before the base class tears down, in the reverse order of SetUp; left to the
    // member's destructor, the module would outlive KitTest::TearDown.
    resource.reset();
    MenuAnimation = true;
    KitTest::TearDown();
  }
  std::string Items(TEditorMenu menu) const { return Describe(*resource->Menu(menu)->Items()); }

  std::unique_ptr<TEditorResource> resource;
};

// Both submenus are written once because two menus hold each: the format one EditSel and NoSel,
// the insert one NoSel and NoFormat. NoFormatSel and NoFormat carry 1001, 1002 and 1006 at their
// top level instead.
constexpr const char* kFormatSub = "1001/20 1002/21 1003/18 1004/22 1005/23 - 1006/19";
constexpr const char* kInsertSub =
    "1012/28 1009/26 1011/25 1026/40 1023/37 1024/38 1010/36 1025/39 1014/29 1015/27";

TEST_F(EditorResourceTest, MenusHoldTheirCommandsAndImages) {
  const std::string format = std::string("0[") + kFormatSub + "]";
  const std::string insert = std::string("0/17[") + kInsertSub + "]";
  const struct {
    TEditorMenu menu;
    std::string items;
  } cases[] = {
      {TEditorMenu::EditSel,
       "24321/13 24320/12 24323 - 24324 24325 - 134/15 135/16 - " + format + " - 139/24"},
      {TEditorMenu::NoSel, "24322/14 24324 24325 - " + insert + " - 134/15 135/16 - " + format + " - 139/24"},
      {TEditorMenu::NoFormatSel,
       "24321/13 24320/12 24323 - 24324 24325 - 134/15 135/16 - 1001/20 1002/21 - 1006/19 - 139/24"},
      {TEditorMenu::NoFormat,
       "24322/14 24324 24325 - 134/15 135/16 - " + insert + " 1001/20 1002/21 - 1006/19 - 139/24"},
      {TEditorMenu::ObjSel, "24322/14 24324 24325 - 134/15 135/16 - 138/17"},
      {TEditorMenu::NoModify, "24321/13 24325 - 134/15"},
      {TEditorMenu::Floated, "1021/13 1020/30 1022/12 - 0/35[1018/33 1019/34 1017/31 1016/32] - 138/17"},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.menu), c.items) << int(c.menu);
}

TEST_F(EditorResourceTest, CaptionsThatDifferBetweenLikeMenus) {
  // Indexes count separators too: entry 10 of EditSel is the format parent, and its sub-item 2 is
  // command 1003. A negative sub asks for the top-level item's own caption.
  const auto caption = [this](TEditorMenu menu, int index, int sub) {
    const TAdvMenuItem* item = resource->Menu(menu)->Items()->Items(index);
    return sub < 0 ? item->Caption : item->SubItems().Items(sub)->Caption;
  };
  // Command 1003 reads "tabs" in one menu and "tab" in the other, and 1012 differs between NoSel
  // and NoFormat, so building these menus from one shared submenu would fail here.
  EXPECT_EQ(caption(TEditorMenu::EditSel, 10, 2), u"Vị trí tabs...");
  EXPECT_EQ(caption(TEditorMenu::NoSel, 9, 2), u"Vị trí tab...");
  EXPECT_EQ(caption(TEditorMenu::NoSel, 4, 0), u"Chữ đầu...");
  EXPECT_EQ(caption(TEditorMenu::NoFormat, 7, -1), u"Chèn đối tượng...");
  EXPECT_EQ(caption(TEditorMenu::NoFormat, 7, 0), u"Chữ đầu đoạn...");
  EXPECT_EQ(caption(TEditorMenu::Floated, 6, -1), u"Đặc tính...");
}

TEST_F(EditorResourceTest, ShortcutsAreTheDesignedKeys) {
  const TAdvMenuItems& editSel = *resource->Menu(TEditorMenu::EditSel)->Items();
  const TAdvMenuItems& format = editSel.Items(10)->SubItems();
  const struct {
    const TAdvMenuItem* item;
    TShortCut shortcut;
  } cases[] = {
      {editSel.Items(0), TShortCut(scCtrl | 'C')},
      {editSel.Items(2), TShortCut(VK_DELETE)},
      {editSel.Items(4), 0},
      {format.Items(1), TShortCut(scCtrl | scShift | 'P')},
      {format.Items(6), TShortCut(scCtrl | scShift | 'F')},
      {resource->Menu(TEditorMenu::Floated)->Items()->Items(0), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.item->Shortcut, c.shortcut) << std::string(c.item->Caption.begin(), c.item->Caption.end());
}

TEST_F(EditorResourceTest, ModuleSetsTheMenusUp) {
  // Covers image indexes 0 to 40; command 1026 in the insert submenu uses the highest.
  EXPECT_EQ(resource->DexImages->Count(), 41);
  EXPECT_EQ(resource->DexImages->Width(), 16);
  EXPECT_EQ(resource->DexImages->Height(), 16);
  // The expected face depends on the machine: the module has to fall back where Tahoma is not
  // installed.
  const std::string face = IsFontInstalled("Tahoma") ? "Tahoma" : "MS Sans Serif";
  for (int i = 0; i < kEditorMenuCount; ++i) {
    const TStripMenuObj* menu = resource->Menu(TEditorMenu(i));
    EXPECT_EQ(menu->DexImages, resource->DexImages);
    EXPECT_EQ(menu->Images, resource->mnuImages);
    EXPECT_EQ(menu->HighlightText, clWhite);
    EXPECT_EQ(menu->Font()->Name(), face);
    EXPECT_EQ(menu->Font()->Size(), 8);
  }
  const TAdvMenuItems& floated = *resource->Menu(TEditorMenu::Floated)->Items();
  // Checks both ways: entry 6, command 138, is bold and the other entries are not.
  for (int i = 0; i < floated.Count(); ++i) EXPECT_EQ(floated.Items(i)->Bold, i == 6) << i;
}

TEST_F(EditorResourceTest, CommandReachesTheWindowTheMenuServes) {
  CommandForm first(nullptr), second(nullptr);
  TStripMenuObj* menu = resource->Menu(TEditorMenu::EditSel);
  EXPECT_TRUE(menu->ExecuteShortCut(TShortCut(scCtrl | 'C')));  // no window yet: nothing sent
  resource->SetMenuOwner(TEditorMenu::EditSel, first.Handle());
  menu->ExecuteShortCut(TShortCut(scCtrl | 'X'));
  resource->SetMenuOwner(TEditorMenu::EditSel, second.Handle());
  menu->ExecuteShortCut(TShortCut(scCtrl | 'C'));
  resource->Menu(TEditorMenu::NoSel)->ExecuteShortCut(TShortCut(scCtrl | 'V'));  // served by no window
  // The braces make a vector of one element, not 24320 zeros. The comparison therefore also shows
  // that nothing else arrived, neither the Ctrl+C run before a window was set nor the Ctrl+V of
  // the other menu.
  EXPECT_EQ(first.commands, std::vector<int>{24320});
  EXPECT_EQ(second.commands, std::vector<int>{24321});
}

TEST_F(EditorResourceTest, HostItemsReachOnlyTheFourEditingMenus) {
  const struct {
    int anchor;
    int index;  // in the selection menu "Copy, Cắt, Xóa, -, Xóa hết, Chọn tất cả, ..."
  } cases[] = {{-24325, 5}, {24321, 1}, {-24321, 0}, {4242, 13}, {0, 13}};
  for (const auto& c : cases) {
    // A new module for each case, since an item added earlier would shift the indexes. The
    // selection menu has entries 0 to 12: anchor 24321 at 0 puts the item after it at 1, -24321
    // puts it before at 0, and both the unknown 4242 and 0 append it at 13.
    TEditorResource module(nullptr, ThisModule());
    module.AddHostItem(u"Máy chủ", 3000, 7, c.anchor);
    const TAdvMenuItem* added = module.Menu(TEditorMenu::EditSel)->Items()->Items(c.index);
    EXPECT_EQ(added->Command, 3000) << c.anchor;
    EXPECT_EQ(added->ImageIndex, 7) << c.anchor;
    for (int i = 0; i < kEditorMenuCount; ++i) {
      const std::string items = Describe(*module.Menu(TEditorMenu(i))->Items());
      EXPECT_EQ(items.find("3000/7") != std::string::npos, i < 4) << i << " " << c.anchor;
    }
  }
}

TEST_F(EditorResourceTest, HostItemsFindTheirAnchorsInsideSubmenus) {
  constexpr WORD kVideo = 1015;  // "Đoạn phim..." in the Insert submenu
  const struct {
    int anchor;
    int offset;  // from the anchor's index
  } cases[] = {{kVideo, 1}, {-kVideo, 0}};
  for (const auto& c : cases) {
    TEditorResource module(nullptr, ThisModule());
    const TAdvMenuItems& top = *module.Menu(TEditorMenu::NoSel)->Items();
    const int topCount = top.Count();
    module.AddHostItem(u"Máy chủ", 3000, 7, c.anchor);
    EXPECT_EQ(top.Count(), topCount) << "not appended to the top level";
    const TAdvMenuItems* holder = nullptr;
    int video = -1;
    for (int i = 0; i < top.Count() && holder == nullptr; ++i) {
      if (!top.Items(i)->HasSubItems()) continue;
      const TAdvMenuItems& sub = top.Items(i)->SubItems();
      for (int j = 0; j < sub.Count(); ++j) {
        if (sub.Items(j)->Command == kVideo) {
          holder = &sub;
          video = j;
        }
      }
    }
    ASSERT_NE(holder, nullptr) << c.anchor;
    // The insert submenu ends with 1015 at index 9. An item added after it lands at 10, one past
    // the anchor. An item added before it takes 9 and pushes the anchor to 10, so it is found one
    // below the anchor's present index.
    const int added = c.offset == 1 ? video + 1 : video - 1;
    ASSERT_TRUE(added >= 0 && added < holder->Count()) << c.anchor;
    EXPECT_EQ(holder->Items(added)->Command, 3000) << c.anchor;
    EXPECT_EQ(holder->Items(added)->Caption, u"Máy chủ");
  }
}

// Each menu opened over a form, in the test face, as the user sees it.
TEST_F(EditorResourceTest, MenusOnScreenMatchTheirReferences) {
  ShowForm();
  const char* names[] = {"editsel", "nosel", "noformatsel", "noformat", "objsel", "nomodify", "floated"};
  for (int i = 0; i < kEditorMenuCount; ++i) {
    TStripMenuObj* menu = resource->Menu(TEditorMenu(i));
    // Replaces the face the module chose, so the pixels do not depend on whether Tahoma is
    // installed.
    menu->SetFont(form->Font());
    menu->Popup(10, 10);
    Pump();
    ASSERT_NE(menu->Window(), nullptr) << names[i];
    const Surface* pixels = vxheadless::WindowPixels(menu->Window()->Handle());
    ASSERT_NE(pixels, nullptr);
    const ReferenceComparison result =
        CompareWithReference(*pixels, std::string("editor-menu-") + names[i], testing::TempDir(), kTextEdges);
    EXPECT_EQ(result.failure.empty() || result.written, true) << result.failure;
    // Escape closes this menu, and the Pump after it lets that finish, before the next one opens
    // at the same point.
    menu->Window()->Perform(CN_KEYDOWN, VK_ESCAPE, 0);
    Pump();
  }
}

}  // namespace
}  // namespace vxedit
