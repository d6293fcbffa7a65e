/*
 * Exercises the list object: which item is selected, which is on top, how high items are, what is
 * drawn and how a linked scroll bar follows. The fixture's list has fixed heights, so that five
 * items of 20 fill its 100 rows; tests of measuring switch to automatic heights or write heights
 * into the items directly. Scripts are observed through the runs the test engine records. Several
 * tables are sequences, in which a case starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "graphics/fonts/DibFont.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/VirtualKeys.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneScripts.h"
#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/widgets/CanvasFont.h"
#include "scenes/widgets/ListObj.h"
#include "scenes/widgets/ScrollbarObj.h"
#include "scenes/widgets/WidgetObjects.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

struct ListTest : ::testing::Test {
  TTestScene Test{200, 200};
  TAniListObj* List = nullptr;

  // A 120 x 100 list at (10, 20) with items 20 pixels high.
  void SetUp() override {
    List = Test.Add(std::make_unique<TAniListObj>());
    List->Name = "List";
    List->SetPos(10, 20);
    List->Width = 120;
    List->Height = 100;
    List->FontName = "VX Test Fixed";
    List->Size = 10;
    List->AutoHeight = 0;
    List->ItemHeight = 20;
  }
  // Item i carries the data i * 10. Each add selects the new item but leaves the top where it is,
  // so after Fill(10) item 9 is selected while item 0 is still on top.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) List->AddItem("Item " + std::to_string(i), i * 10);
  }
  // Writes the items past AddItem, so the selection, TopIndex and MaxTopIndex keep their old
  // values and the caller must set those it depends on.
  void SetHeights(const std::vector<int>& heights) {
    List->Items.clear();
    for (int height : heights) List->Items.push_back({"x", 0, height});
  }
  // A scroll bar named "Bar", linked to the list when the scene starts.
  TDibScrollbarObj* AddBar() {
    auto* bar = Test.Add(std::make_unique<TDibScrollbarObj>());
    bar->Name = "Bar";
    List->ScrollBarName = "Bar";
    return bar;
  }
  std::size_t ClickRuns() const {
    std::size_t runs = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the runs
    // whose script is "click".
    for (const std::string& run : Test.Engine.Runs) runs += run.rfind("click ", 0) == 0;
    return runs;
  }
};

TEST_F(ListTest, MaxTopIndexIsTheFirstTopThatFillsTheList) {
  // With 6 items of 20 the list needs 120 rows; starting at item 1 leaves exactly 100, so the last
  // useful top is 1. Up to 5 items everything fits and the top stays 0.
  struct TCase {
    int Items, Expected;
  } cases[] = {{0, 0}, {5, 0}, {6, 1}, {10, 5}, {11, 6}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Items);
    List->Clear();
    Fill(c.Items);
    EXPECT_EQ(List->MaxTopIndex, c.Expected);
  }
}

TEST_F(ListTest, PageKeysStopAtTheEnds) {
  Fill(10);
  // A page is the five items that fit, which leads from 0 to 5. That is also MaxTopIndex for ten
  // items, so the second press changes nothing.
  List->KeyDown(VK_NEXT);
  EXPECT_EQ(List->TopIndex, 5);
  List->KeyDown(VK_NEXT);
  EXPECT_EQ(List->TopIndex, 5);
  List->KeyDown(VK_PRIOR);
  EXPECT_EQ(List->TopIndex, 0);
}

TEST_F(ListTest, AddingSelectsTheNewItemWithoutItsClickEvent) {
  TTestScene::SetEvent(*List, SEV_CLICK, "click");
  Fill(3);
  EXPECT_EQ(List->ItemIndex, 2);
  EXPECT_EQ(List->TopIndex, 0);
  EXPECT_EQ(ClickRuns(), 0u);
}

TEST_F(ListTest, KeysSelectAndRunTheClickEventOncePerChange) {
  TTestScene::SetEvent(*List, SEV_CLICK, "click");
  Fill(10);
  // Fill left item 9 selected. Assigning the field clears the selection without running the event,
  // so the count starts at 0.
  List->ItemIndex = -1;
  // The cases run in order on the same list, and Clicks is the running total, not the runs of one
  // key.
  struct TCase {
    WORD Key;
    int Index, Top;
    std::size_t Clicks;
  } cases[] = {
      {VK_UP, -1, 0, 0},                       // nothing selected: up does nothing
      {VK_DOWN, 0, 0, 1},                      // down selects the first item
      {VK_UP, 0, 0, 1},                        // nothing above the first
      {VK_END, 9, 5, 2},                       // the top stops at MaxTopIndex
      {VK_DOWN, 9, 5, 2},                      // nothing below the last
      {VK_HOME, 0, 0, 3}, {VK_HOME, 0, 0, 3},  // unchanged: no event
      {VK_LEFT, 0, 0, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key);
    List->KeyDown(c.Key);
    EXPECT_EQ(List->ItemIndex, c.Index);
    EXPECT_EQ(List->TopIndex, c.Top);
    EXPECT_EQ(ClickRuns(), c.Clicks);
  }
}

TEST_F(ListTest, ASelectedItemIsScrolledIntoView) {
  // The list is 100 high. A selected item that already ends exactly at 100 needs no scrolling, but
  // once the top has to move an exact fit is not enough: in the second case items 1 to 5 add up to
  // 100 and the top still goes on to 2. The last case does the same with items 1 to 5 of unequal
  // heights.
  struct TCase {
    std::vector<int> Heights;
    int Top, Select, ExpectedTop;
  } cases[] = {
      {{20, 20, 20, 20, 20, 20, 20, 20, 20, 20}, 0, 4, 0},  // fits exactly: stays
      {{20, 20, 20, 20, 20, 20, 20, 20, 20, 20}, 0, 5, 2},
      {{20, 20, 20, 20, 20, 20, 20, 20, 20, 20}, 4, 1, 1},  // above the top
      // Short items leave the top first: the selected one must still show
      // whole.
      {{10, 50, 50, 10}, 0, 3, 2},
      {{50, 10, 10, 10, 30, 40}, 0, 5, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Select);
    SetHeights(c.Heights);
    // SetHeights does not update the limit, and an old one could hold the top below the value
    // expected here.
    List->MaxTopIndex = int(c.Heights.size()) - 1;
    List->TopIndex = c.Top;
    // Clearing the selection makes the call below a real change in each case.
    List->ItemIndex = -1;
    List->SetItemIndex(c.Select);
    EXPECT_EQ(List->TopIndex, c.ExpectedTop);
    // Adds the heights from the top item through the selected one; the sum is the selected item's
    // lower edge and must lie within the list.
    int bottom = 0;
    for (int i = List->TopIndex; i <= c.Select; ++i) bottom += c.Heights[std::size_t(i)];
    EXPECT_LE(bottom, List->Height);
  }
}

TEST_F(ListTest, SelectionRefusesIndicesPastTheEnd) {
  Fill(3);
  // An index past the end is ignored and item 2 stays selected, while a negative one clears the
  // selection to -1.
  List->SetItemIndex(7);
  EXPECT_EQ(List->ItemIndex, 2);
  List->SetItemIndex(-5);
  EXPECT_EQ(List->ItemIndex, -1);
}

TEST_F(ListTest, APressSelectsTheItemUnderItAndIsLeftToObjectsBelow) {
  TTestScene::SetEvent(*List, SEV_CLICK, "click");
  Fill(10);
  // Brings item 5 to the top. Scene row 25 is then list row 5 in item 5, row 65 is list row 45 in
  // item 7, and row 119 is the list's last row, in item 9. The x values 9 and 130 lie just outside
  // the columns 10 to 129 and change nothing, which leaves three click events.
  List->KeyDown(VK_NEXT);
  struct TCase {
    int X, Y, Index;
  } cases[] = {{15, 25, 5}, {15, 20 + 45, 7}, {9, 25, 7}, {130, 25, 7}, {129, 119, 9}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Y);
    // The press selects and takes the focus, yet false is returned so that objects below get it
    // too.
    EXPECT_FALSE(List->MouseDown(c.X, c.Y));
    EXPECT_EQ(List->ItemIndex, c.Index);
  }
  EXPECT_EQ(Test.Scene.FocusObject(), List);
  EXPECT_EQ(ClickRuns(), 3u);
  EXPECT_FALSE(List->MouseUp(15, 25));
  EXPECT_EQ(ClickRuns(), 3u);
}

TEST_F(ListTest, ItemAtCountsBothEdgesOfAnItem) {
  SetHeights({20, 30, 20});
  // The items end at rows 20, 50 and 70, and a row on such an edge belongs to the item above it:
  // row 20 is item 0 and row 21 is item 1. Rows count from the top item, so with item 1 on top row
  // 0 is item 1.
  struct TCase {
    int Top, Y, Index;
  } cases[] = {{0, 0, 0},  {0, 20, 0},  {0, 21, 1}, {0, 50, 1},
               {0, 70, 2}, {0, 71, -1}, {1, 0, 1},  {1, -1, -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Y);
    List->TopIndex = c.Top;
    EXPECT_EQ(List->ItemAt(c.Y), c.Index);
  }
}

TEST_F(ListTest, TheScrollBarFollowsTheTopAndScrollsTheList) {
  TDibScrollbarObj* bar = AddBar();
  // The link is made here by name, so it does not matter that the bar was added after the list.
  Test.Scene.Start();
  EXPECT_EQ(bar->Linked.Get(), List);
  EXPECT_FALSE(bar->Visible);  // nothing to scroll yet
  Fill(10);
  EXPECT_TRUE(bar->Visible);
  // The bar's range is the list's MaxTopIndex: 10 items less the 5 that fit.
  EXPECT_EQ(bar->Max, 5);
  EXPECT_EQ(bar->Position, 0);  // the top item is position 0
  List->KeyDown(VK_NEXT);
  EXPECT_EQ(bar->Position, 5);
  // The argument is a distance, not a place: 5 - 2 puts item 3 on top.
  bar->ScrollPosition(-2);
  EXPECT_EQ(List->TopIndex, 3);
  List->SetVisible(false);
  bar->ScrollPosition(-1);
  EXPECT_EQ(List->TopIndex, 3);  // a hidden list does not scroll
  List->SetVisible(true);
  List->ClearItems();
  EXPECT_FALSE(bar->Visible);
}

TEST(ListFileTest, AListReadFromAFileLinksTheScrollBarItNames) {
  RegisterWidgetObjects();
  writer::TListFields list;
  list.AutoHeight = 0;
  list.ScrollBarName = "Bar";
  writer::TSceneDescription description;
  // The list stands before the bar it names, so the bar is not there yet when the list is read;
  // the link has to wait for Start.
  description.Objects.resize(2);
  description.Objects[0].TypeCode = SOT_LIST;
  description.Objects[0].Common.Name = "List";
  description.Objects[0].Common.Height = 100;
  description.Objects[0].ClassData = writer::ListData(list);
  description.Objects[1].TypeCode = SOT_SCROLLBAR;
  description.Objects[1].Common.Name = "Bar";
  description.Objects[1].ClassData = writer::TByteWriter().I16(-1).I16(-1).I16(-1).I16(10).U16(0).Bytes();
  const writer::TBytes bytes = writer::WriteScene(description);
  TTestScene test;
  ASSERT_TRUE(ReadSceneImage(test.Scene, bytes.data(), bytes.size()));
  test.Scene.Start();
  auto& loaded = static_cast<TAniListObj&>(*test.Scene.GetObject(0));
  auto& bar = static_cast<TDibScrollbarObj&>(*test.Scene.GetObject(1));
  EXPECT_EQ(bar.Linked.Get(), &loaded);
  EXPECT_FALSE(bar.Visible);
  // A Max of 2 for seven items means that five of them fit in the 100 rows.
  for (int i = 0; i < 7; ++i) loaded.AddItem("x", i);
  EXPECT_TRUE(bar.Visible);
  EXPECT_EQ(bar.Max, 2);
}

TEST_F(ListTest, ANameThatIsNoScrollBarLeavesTheListWithout) {
  auto* other = Test.Add(std::make_unique<TAniListObj>());
  other->Name = "Other";
  // One name belongs to an object of another class and the other to none; both must give an empty
  // link.
  for (const char* name : {"Other", "Missing"}) {
    SCOPED_TRACE(name);
    List->ScrollBarName = name;
    List->Prepare();
    EXPECT_EQ(List->ScrollBar.Get(), nullptr);
    // Adding items updates the scroll bar, so this has to work without one and must not hide the
    // object that merely has the name.
    Fill(10);
    EXPECT_TRUE(other->Visible);
  }
}

TEST_F(ListTest, AutoHeightMeasuresTheWrappedText) {
  List->AutoHeight = 1;
  // Selects the font the list itself draws with, bold and not italic by default, so that the
  // expected numbers below come from the same metrics.
  const HDC dc = SelectCanvasFont(&Test.Scene, {List->FontName, List->Size, true, false});
  ASSERT_NE(dc, 0u);
  TCanvas* canvas = Test.Scene.BackBitmap()->Canvas();
  const int line = canvas->TextHeight("Ag");
  const int perLine = (List->Width - List->TextIndent) / canvas->TextWidth("w");
  ASSERT_GT(line, 0);
  ASSERT_GT(perLine, 4);
  // Two characters short of a full line: one word fits, but two of them with a space make 2 *
  // perLine - 3 characters, more than a line once perLine is above 3. The text therefore wraps to
  // exactly two lines.
  const std::string word(std::size_t(perLine - 2), 'w');
  List->AddItem("", 0);
  List->AddItem("w", 0);
  List->AddItem(word + " " + word, 0);
  // A height is the wrapped lines plus 4, so an empty text, which has no lines, still gets 4.
  EXPECT_EQ(List->Items[0].Height, 4);
  EXPECT_EQ(List->Items[1].Height, line + 4);
  EXPECT_EQ(List->Items[2].Height, 2 * line + 4);
}

TEST_F(ListTest, BitmapFontItemsMeasureByTheFontAndShowTheirNumbers) {
  List->AutoHeight = 1;
  List->UseDibFont = 1;
  List->AddItem("w", 0);
  EXPECT_EQ(List->Items[0].Height, 10);  // no font at all
  TDibFont font;
  ASSERT_NE(font.CreateFontExFrom("VX Test Fixed", 10, 0, 0, 0, 32, 255), nullptr);
  Test.Scene.SetDibFont(&font);
  // Measures the existing items again: item 0 goes from the stand-by height of 10 to one line plus
  // 4.
  List->FontChanged();
  const int line = font.Header.TextHeight;
  const int perLine = (List->Width - List->TextIndent) / font.TextWidth("w", 1);
  ASSERT_GT(line, 0);
  ASSERT_GT(perLine, 4);
  const std::string word(std::size_t(perLine - 2), 'w');
  List->AddItem(word + " " + word, 0);
  EXPECT_EQ(List->Items[0].Height, line + 4);
  EXPECT_EQ(List->Items[1].Height, 2 * line + 4);
  List->NumberColor = RGB(255, 0, 0);
  List->Draw();
  // The coverage blend may round full red down by one.
  bool numberShown = false;
  for (int y = 20; y < 20 + line; ++y)
    for (int x = 12; x < 12 + 2 * font.TextWidth("1", 1); ++x) {
      const COLORREF pixel = Test.Pixel(x, y);
      // Accepts a red of 0xF0 or more with green and blue at zero, so 0xFE0000 counts as well as
      // 0xFF0000.
      numberShown |= pixel >= 0xF00000 && (pixel & 0xFFFF) == 0;
    }
  EXPECT_TRUE(numberShown);
}

// Measuring again after a change gives the heights a new list with the
// same settings and texts measures, and the change shows in them.
TEST_F(ListTest, ItemsAreMeasuredAgainWhenWhatTheirHeightsDependOnChanges) {
  // The bitmap font measures unlike the canvas font.
  constexpr int kBitmapFontSize = 14;
  // The serif face has bold and italic advances of their own.
  const char* const kFixed = "VX Test Fixed";
  const char* const kSerif = "Times New Roman";
  TDibFont font;
  // The scene keeps this one font object through all cases, and each pass of the loop rebuilds it
  // in place.
  Test.Scene.SetDibFont(&font);
  const std::string longText = "Four words that wrap in a narrow list, and on over a third line";
  // BitmapFont and Face say what the list starts with; Change then alters the list, the bitmap
  // font or the device context, as the case needs.
  struct TCase {
    const char* Name;
    bool BitmapFont;
    const char* Face;
    std::function<void(TAniListObj&, TDibFont&, HDC)> Change;
  } cases[] = {
      {"text by property", false, kFixed,
       [&](TAniListObj& l, TDibFont&, HDC) { l.SetProp(PROP_TEXT, 0, longText); }},
      {"text in place", false, kFixed, [&](TAniListObj& l, TDibFont&, HDC) { l.Items[0].Text = longText; }},
      {"item deleted", false, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.DeleteItem(1); }},
      {"width", false, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.Width = 80; }},
      {"text indent", false, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.TextIndent = 60; }},
      {"size", false, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.Size = 16; }},
      {"bold", false, kSerif, [](TAniListObj& l, TDibFont&, HDC) { l.Bold = 0; }},
      {"italic", false, kSerif, [](TAniListObj& l, TDibFont&, HDC) { l.Italic = 1; }},
      {"face", false, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.FontName = "Arial"; }},
      {"canvas scale", false, kFixed,
       [](TAniListObj&, TDibFont&, HDC dc) {
         // The extents take effect only in a mode that allows them, so the mode is set first. One
         // logical unit then covers two device pixels.
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExtEx(dc, 1, 1, nullptr);
         SetViewportExtEx(dc, 2, 2, nullptr);
       }},
      {"fixed heights", false, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.AutoHeight = 0; }},
      {"to the bitmap font", false, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.UseDibFont = 1; }},
      {"to the canvas", true, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.UseDibFont = 0; }},
      {"kerning", true, kFixed, [](TAniListObj&, TDibFont& f, HDC) { f.Kerning = -3; }},
      {"font rebuilt in place", true, kFixed,
       [](TAniListObj&, TDibFont& f, HDC) { f.CreateFontExFrom("VX Test Fixed", 16, 0, 0, 0, 32, 255); }},
      {"bitmap font text area", true, kFixed, [](TAniListObj& l, TDibFont&, HDC) { l.Width = 80; }},
  };
  const auto heights = [](const TAniListObj& list) {
    std::vector<int> result;
    for (const TAniListItem& item : list.Items) result.push_back(item.Height);
    return result;
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The font, its kerning and the mapping mode are shared, and some cases change them, so each
    // pass puts them back before it builds its list.
    ASSERT_NE(font.CreateFontExFrom("VX Test Fixed", kBitmapFontSize, 0, 0, 0, 32, 255), nullptr);
    font.Kerning = 0;
    const HDC dc = SelectCanvasFont(&Test.Scene, {List->FontName, List->Size, true, false});
    SetMapMode(dc, MM_TEXT);
    auto* list = Test.Add(std::make_unique<TAniListObj>());
    list->Width = 120;
    list->Height = 100;
    list->FontName = c.Face;
    list->Size = 10;
    list->UseDibFont = c.BitmapFont;
    // Each text a word longer than the one before, so that a change of
    // metrics moves some wrap.
    list->AddItem("", 0);
    // Gives twelve texts of 4, 9, 14 and so on up to 59 characters.
    for (std::string text = "word"; text.size() < 60; text += " word") list->AddItem(text, 0);
    const std::vector<int> before = heights(*list);
    c.Change(*list, font, dc);
    list->Measure();
    std::unique_ptr<TAniListObj> fresh(static_cast<TAniListObj*>(list->CreateClone()));
    // A clone brings neither items nor these two settings, so they are copied by hand; without
    // AutoHeight the case with fixed heights would be compared with wrapped ones.
    fresh->AutoHeight = list->AutoHeight;
    fresh->ItemHeight = list->ItemHeight;
    fresh->Items = list->Items;
    fresh->Measure();
    EXPECT_EQ(heights(*list), heights(*fresh));
    // Shows that the change really moved a height; otherwise the check above would also pass for a
    // list that never measured again.
    EXPECT_NE(heights(*list), before);
  }
}

TEST_F(ListTest, FixedHeightsAreAtLeastTen) {
  List->ItemHeight = 3;
  Fill(2);
  // Adding an item raises the setting itself from 3 to 10, not just the height of the item.
  EXPECT_EQ(List->ItemHeight, 10);
  EXPECT_EQ(List->Items[1].Height, 10);
}

TEST_F(ListTest, DrawingRunsOnDrawItemForEachShownItem) {
  // Items 0 to 2 take 90 of the 100 rows, item 3 starts at row 90 and crosses the bottom, and item
  // 4 would start at row 120. In the recorded runs 30 is the item's height and the last number its
  // index.
  SetHeights({30, 30, 30, 30, 30});
  List->Items[2].Text = "third";
  TTestScene::SetEvent(*List, SEV_USER, "draw");
  List->Draw();
  // The item crossing the bottom is drawn, the next one is not.
  EXPECT_EQ(Test.Engine.Runs,
            (std::vector<std::string>{"draw 16 30 0", "draw 16 30 1", "draw 16 30 2", "draw 16 30 3"}));
  // The pen is moved to the corner of each item before its script runs, and it stays at that of
  // item 3, the last one drawn.
  EXPECT_EQ(Test.Scene.Pen().X, 10);
  EXPECT_EQ(Test.Scene.Pen().Y, 20 + 90);
}

TEST_F(ListTest, AScriptThatEmptiesTheListWhileDrawingStopsTheDrawing) {
  Fill(4);
  TTestScene::SetEvent(*List, SEV_USER, "draw");
  // The script removes the items while the list is walking through them, so the drawing must look
  // at the count again after each run.
  Test.Engine.OnRun = [this](TScriptedScene&, TAnimateObj*, const std::string&) { List->ClearItems(); };
  List->Draw();
  EXPECT_EQ(Test.Engine.Runs.size(), 1u);
}

TEST_F(ListTest, TheBarAndTheLinesUseTheirColours) {
  List->ShowNumbers = 0;
  // Numbers off and text moved far to the right keep column 20, where the colours are read, free
  // of glyphs.
  List->TextIndent = 100;
  Fill(3);
  List->SetItemIndex(1);
  List->Draw();
  struct TCase {
    int X, Y;
    COLORREF Expected;
  } cases[] = {
      {20, 20 + 19, 0x0000C0},  // the line under item 0, LineColor as 0xRRGGBB
      {20, 20 + 30, 0x0000C0},  // the bar of the selected item
      {20, 20 + 59, 0xFFFFFF},  // no line under the last item
      {11, 20 + 19, 0xFFFFFF},  // lines start 2 pixels in
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Y);
    EXPECT_EQ(Test.Pixel(c.X, c.Y), c.Expected);
  }
  // The bar of the selected item changes from its own colour to that of the numbers.
  List->BarInNumberColor = 1;
  List->Draw();
  EXPECT_EQ(Test.Pixel(20, 20 + 30), 0x800000u);
}

TEST_F(ListTest, TextShowsInTheColourOfItsState) {
  // Three pure colours can be told apart by an exact match. RGB keeps red in the low byte while
  // Pixel returns 0xRRGGBB, so RGB(255, 0, 0) is looked for as 0xFF0000.
  List->FontColor = RGB(0, 255, 0);
  List->SelectedTextColor = RGB(255, 0, 0);
  List->NumberColor = RGB(0, 0, 255);
  Fill(2);
  List->SetItemIndex(0);
  List->Draw();
  // Whether the colour shows in a rectangle of the back buffer.
  const auto shows = [this](int top, int bottom, int left, int right, COLORREF color) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (Test.Pixel(x, y) == color) return true;
    return false;
  };
  const int textLeft = 10 + List->TextIndent, right = 10 + List->Width;
  // Item 0 is selected and covers rows 20 to 39, item 1 rows 40 to 59. Numbers stand between
  // column 12 and the text indent, and texts to the right of it.
  EXPECT_TRUE(shows(20, 40, textLeft, right, 0xFF0000));
  EXPECT_FALSE(shows(20, 40, textLeft, right, 0x00FF00));
  EXPECT_TRUE(shows(40, 60, textLeft, right, 0x00FF00));
  EXPECT_TRUE(shows(40, 60, 12, textLeft, 0x0000FF));
  EXPECT_FALSE(shows(40, 60, 12, textLeft, 0x00FF00));
}

TEST_F(ListTest, OnlyOpacityTwoDrawsTheTextOnItsBackground) {
  List->SelectedTextColor = RGB(255, 0, 0);
  Fill(1);
  const HDC dc = SelectCanvasFont(&Test.Scene, {List->FontName, List->Size, true, false});
  struct TCase {
    int Opacity;
    bool WhiteOnTheBar;
  } cases[] = {{1, false}, {100, false}, {2, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Opacity);
    List->Opacity = std::int16_t(c.Opacity);
    // Set to the opposite of what opacities 1 and 100 draw with, so the check after Draw shows
    // that the list puts the caller's mode back.
    SetBkMode(dc, OPAQUE);
    List->Draw();
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    bool white = false;
    // Row 25 crosses item 0, which Fill left selected, so the bar lies behind the text and white
    // can come only from a text background.
    for (int x = 10 + List->TextIndent; x < 10 + List->Width - 2; ++x) white |= Test.Pixel(x, 25) == 0xFFFFFF;
    EXPECT_EQ(white, c.WhiteOnTheBar);
  }
}

TEST_F(ListTest, PropertiesReachTheSelectedItem) {
  // Text and ItemData act on the selected item; with none selected the write is dropped and
  // reading gives an empty text.
  List->SetProp(PROP_TEXT, 0, "lost");
  EXPECT_EQ(List->GetProp(PROP_TEXT).Text, "");
  List->SetProp(PROP_NEWITEM, 0, "first");
  List->SetProp(PROP_NEWITEM, 0, "second");
  EXPECT_EQ(List->GetProp(PROP_COUNT).Number, 2);
  EXPECT_EQ(List->GetProp(PROP_ITEMINDEX).Number, 1);
  List->SetProp(PROP_TEXT, 0, "changed");
  List->SetProp(PROP_ITEMDATA, 42, "");
  EXPECT_EQ(List->ItemText(1), "changed");
  EXPECT_EQ(List->ItemData(1), 42);
  List->SetProp(PROP_ITEMINDEX, 0, "");
  EXPECT_EQ(List->GetProp(PROP_TEXT).Text, "first");
  EXPECT_EQ(List->GetProp(PROP_ITEMDATA).Number, 0);
  // Count can be read but not set, so this has no effect.
  List->SetProp(PROP_COUNT, 9, "");
  EXPECT_EQ(List->GetProp(PROP_COUNT).Number, 2);
  // Indices outside the list read as an empty text or 0, and deleting one does nothing.
  EXPECT_EQ(List->ItemText(2), "");
  EXPECT_EQ(List->ItemData(-1), 0);
  List->DeleteItem(5);
  EXPECT_EQ(List->Count(), 2);
  List->DeleteItem(0);
  EXPECT_EQ(List->ItemText(0), "changed");
}

TEST_F(ListTest, ThePropertyListKeepsItsOrder) {
  std::vector<TPropEntry> base, list;
  TAnimateObj().ListProps(base);
  List->ListProps(list);
  std::vector<std::string> names;
  // The entries of the base class come first and are skipped by their number, so the check covers
  // the list's own names and their order.
  for (std::size_t i = base.size(); i < list.size(); ++i) names.push_back(list[i].Name);
  EXPECT_EQ(names, (std::vector<std::string>{"FontName", "Bold", "Italic", "Size", "UseDibFont", "Text",
                                             "FontColor", "ItemIndex", "ItemData", "Count", "NewItem"}));
}

TEST_F(ListTest, ScriptsFindTheItemInterface) {
  EXPECT_EQ(ItemObjectOf(List, true), List);
  Fill(2);
  // The interface is the list itself, not a copy, so clearing through it empties the list.
  ItemObjectOf(List, true)->ClearItems();
  EXPECT_EQ(List->Count(), 0);
}

TEST_F(ListTest, ACopyHasNoItemsAndMeasuresByWrapping) {
  Fill(3);
  List->BarInNumberColor = 1;
  std::unique_ptr<TAnimateObj> copy(List->CreateClone());
  auto& other = static_cast<TAniListObj&>(*copy);
  // Contents and selection stay behind, and the heights return to automatic with ItemHeight 0
  // although the source had 0 and 20. Look and font are taken over.
  EXPECT_EQ(other.Count(), 0);
  EXPECT_EQ(other.ItemIndex, -1);
  EXPECT_EQ(other.AutoHeight, 1);
  EXPECT_EQ(other.ItemHeight, 0);
  EXPECT_EQ(other.BarInNumberColor, 1);
  EXPECT_EQ(other.FontName, "VX Test Fixed");
}

}  // namespace
}  // namespace vxscene::testing
