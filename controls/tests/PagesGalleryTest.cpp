// The page control's gallery: three sheets with wide captions (the first
// holding a tree and a report list with external scroll bars, the second a
// bevelled splitter between two panels and a hot-key edit, the third
// keeping the player's place), vertical tabs with dark inactive tabs, and a
// row of tabs too long for its control with the scheme's arrows; drawn
// headless with the second and with the first sheet shown, and compared
// with committed PNGs. To regenerate the references after an intended
// change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R PagesGallery
#include <gtest/gtest.h>

#include "controls/hotkey/AdvHotKey.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/scheme/ColorManager.h"
#include "controls/splitters/AdvSplitter.h"
#include "controls/tools/AdvPanel.h"
#include "controls/views/AdvListView.h"
#include "controls/views/AdvTreeView.h"
#include "platform/vcl/controls/lists/ListColumn.h"
#include "platform/vcl/controls/lists/ListItem.h"
#include "platform/vcl/controls/lists/TreeNode.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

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
  TAdvPageControl* BuildGallery() {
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
    Pages({320, 228, 472, 292}, {"First", "Second", "Third", "Fourth", "Fifth"});
    FillViewsSheet(main->Pages(0));
    return main;
  }
  // A tree and a report list, each with two external bars.
  void FillViewsSheet(TTabSheet* sheet) {
    auto tree = Place<TAdvTreeView>(sheet, 4, 4, 120, 150);
    for (const char* name : {"Documents", "Pictures", "Music"}) {
      TTreeNode* folder = tree->Items()->Add(nullptr, name);
      for (const char* inner : {"2024", "2025 and the year after", "Old"})
        tree->Items()->AddChild(folder, inner);
    }
    for (int i = 0; i < 6; ++i) tree->Items()->Add(nullptr, "Folder " + std::to_string(i + 1));
    tree->Items()->GetFirstNode()->Item(1)->SetHasChildren(true);
    tree->SetHideSelection(false);
    auto list = Place<TAdvListView>(sheet, 130, 4, 160, 150);
    list->SetViewStyle(vsReport);
    list->SetHideSelection(false);
    for (auto [caption, width] : {std::pair{"Name", 80}, std::pair{"Size", 48}}) {
      TListColumn* column = list->Columns()->Add();
      column->SetCaption(caption);
      column->SetWidth(width);
    }
    list->Columns()->Items(1)->SetAlignment(taRightJustify);
    for (int i = 0; i < 14; ++i) {
      TListItem* item = list->Items()->Add();
      item->SetCaption("picture" + std::to_string(i + 1) + ".bmp");
      item->SubItems()->Add(std::to_string((i + 3) * 7) + " KB");
    }
    GiveBars(sheet, tree);
    GiveBars(sheet, list);
    trees.push_back(tree);
    lists.push_back(list);
  }
  template <class View>
  static void GiveBars(TTabSheet* sheet, View* view) {
    auto vertical = Place<TAdvScrollbar>(sheet, 0, 0, 17, 50);
    auto horizontal = Place<TAdvScrollbar>(sheet, 0, 0, 50, 17);
    horizontal->SetStyle(ssHorizontal);
    view->SetVScroll(vertical);
    view->SetHScroll(horizontal);
  }
  void ExpectReference(const char* name) {
    ShowForm();
    const Surface* pixels = vxheadless::WindowPixels(form->Handle());
    ASSERT_NE(pixels, nullptr);
    const ReferenceComparison result = CompareWithReference(*pixels, name, testing::TempDir(), kTextEdges);
    if (result.written) GTEST_SKIP() << result.failure;
    EXPECT_EQ(result.failure, "");
  }
  std::vector<TAdvTreeView*> trees;
  std::vector<TAdvListView*> lists;
};

TEST_F(PagesGalleryTest, FormMatchesTheReference) {
  BuildGallery();
  ExpectReference("pages-gallery");
}

TEST_F(PagesGalleryTest, TheViewsSheetMatchesItsReference) {
  TAdvPageControl* main = BuildGallery();
  main->SetActivePage(main->Pages(0));
  ShowForm();
  trees[0]->Items()->GetFirstNode()->Expand(false);
  trees[0]->SetSelected(trees[0]->Items()->GetFirstNode()->Item(1));
  lists[0]->Items()->Item(2)->SetSelected(true);
  lists[0]->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1));
  ExpectReference("pages-gallery-views");
}

}  // namespace
