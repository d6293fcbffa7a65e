// The page control: sheets become tabs in order, a click on a tab shows its
// sheet in the page area and hides the others, captions follow the sheets,
// and removing the active sheet activates a neighbour.
#include "platform/vcl/controls/panels/ComCtrls.h"

#include "platform/stdctrls/bars/TabControlClass.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class PageControlTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    pages = Place<TPageControl>(form.get(), 10, 10, 260, 160);
    for (const char* caption : {"One", "Two", "Three"}) {
      auto sheet = new TTabSheet(form.get());
      sheet->SetCaption(caption);
      // The caption is set before the sheet joins, and sheets grows in the same order, so
      // sheets[i] belongs to tab i until a test removes one.
      sheet->SetPageControl(pages);
      sheets.push_back(sheet);
    }
    // Connected only after the sheets are in, so changes counts what a test does and not the
    // setup.
    pages->OnChange = [this](TPersistent*) { ++changes; };
    ShowForm();
  }
  std::u16string TabText(int i) {
    WCHAR buffer[32] = {};
    TCITEMW item;
    // The mask asks for the text alone. The control copies it into the caller's buffer, whose 32
    // units include the terminator.
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 32;
    pages->Perform(TCM_GETITEMW, WPARAM(i), LPARAM(&item));
    return buffer;
  }
  RECT TabRect(int i) {
    RECT r{};
    pages->Perform(TCM_GETITEMRECT, WPARAM(i), LPARAM(&r));
    return r;
  }
  TPageControl* pages = nullptr;
  std::vector<TTabSheet*> sheets;
  int changes = 0;
};

TEST_F(PageControlTest, TheActiveSheetFillsThePageAreaAndTheOthersHide) {
  EXPECT_EQ(pages->Perform(TCM_GETITEMCOUNT), 3);
  EXPECT_EQ(TabText(0) + TabText(1) + TabText(2), u"OneTwoThree");
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  const RECT area = pages->DisplayRect();
  EXPECT_EQ(sheets[0]->BoundsRect().left, area.left);
  EXPECT_EQ(sheets[0]->BoundsRect().bottom, area.bottom);
  EXPECT_TRUE(sheets[0]->Showing());
  EXPECT_FALSE(sheets[1]->Showing());

  // The click point is taken from the tab's own rectangle, 4 pixels inside its corner, so the test
  // does not depend on tab widths.
  const RECT third = TabRect(2);
  ClickAt(pages, {third.left + 4, third.top + 4});
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(sheets[2]->Showing());
  EXPECT_FALSE(sheets[0]->Showing());
  EXPECT_EQ(sheets[2]->BoundsRect().top, area.top);
}

TEST_F(PageControlTest, CaptionsFollowTheSheetsAndRemovalActivatesANeighbour) {
  sheets[1]->SetCaption("Hai");
  EXPECT_EQ(TabText(1), u"Hai");
  pages->SetActivePage(sheets[2]);
  EXPECT_EQ(pages->TabIndex(), 2);
  // The active sheet is the last one, so the sheet before it takes over and the tab index drops
  // from 2 to 1.
  delete sheets[2];
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->Perform(TCM_GETITEMCOUNT), 2);
  EXPECT_EQ(pages->ActivePage(), sheets[1]);
  EXPECT_EQ(pages->TabIndex(), 1);
  // Takes the sheet off without freeing it. The sheets after it move down one, so the sheet
  // captioned Hai goes from tab 1 to tab 0.
  sheets[0]->SetPageControl(nullptr);
  EXPECT_EQ(sheets[1]->PageIndex(), 0);
  EXPECT_EQ(TabText(0), u"Hai");
  // The sheet is off the page control but still owned by the form, and can be freed on its own.
  delete sheets[0];
}

TEST_F(PageControlTest, ANewPositionRemakesTheTabsOnThatSide) {
  pages->SetActivePage(sheets[1]);
  pages->SetTabPosition(tpLeft);
  Pump();
  EXPECT_NE(GetWindowLongW(pages->Handle(), GWL_STYLE) & TCS_VERTICAL, 0);
  EXPECT_EQ(pages->Perform(TCM_GETITEMCOUNT), 3);
  EXPECT_EQ(pages->TabIndex(), 1) << "the active page is kept";
  // Tabs on the left are stacked, so one ends where the next begins, and the page area starts to
  // the right of them.
  EXPECT_EQ(TabRect(0).bottom, TabRect(1).top);
  EXPECT_GT(sheets[1]->BoundsRect().left, TabRect(1).right);
}

}  // namespace
