// The equation editing control: typing makes text items, keys move the
// caret between items and rows and delete them, and the horizontal scroll
// bar follows the row's width.
#include "equations/editor/WinEq.h"

#include <functional>
#include <string>
#include <vector>

#include "equations/items/Polynomials.h"
#include "equations/items/TextItems.h"
#include "platform/text/Text.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/KitTestSupport.h"

namespace vxeq {
namespace {

class WinEqTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form->SetBounds(0, 0, 400, 200);
    eq = Place<TWinEq>(form.get(), 0, 0, 300, 120);
    eq->SetColor(clWhite);
    scroll = Place<TAdvScrollbar>(form.get(), 0, 150, 300, 16);
    scroll->SetStyle(ssHorizontal);
    eq->SetHScrollbar(scroll);
    ShowForm();
    eq->SetFocus();
    Pump();
  }
  // Leaves the edit box, giving the control the keys again.
  void CloseBox() {
    if (eq->EditBoxOpen()) Press(VK_INSERT);
  }
  static void TypeText(const std::u16string& text) {
    vxheadless::TypeCharacters(text);
    Pump();
  }
  static void CtrlDelete() {
    vxheadless::KeyDown(VK_CONTROL);
    Press(VK_DELETE);
    vxheadless::KeyUp(VK_CONTROL);
    Pump();
  }
  std::u16string TextOf(const TEquationItem* item) const {
    return static_cast<const TSimpleExpr*>(item)->GetText();
  }
  // The ink of what the form shows in [left, right) x [top, bottom).
  int InkShown(const RECT& area) const {
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) ink += 255 - int(ShownAt(x, y) & 0xFF);
    return ink;
  }

  TWinEq* eq = nullptr;
  TAdvScrollbar* scroll = nullptr;
};

TEST_F(WinEqTest, ALetterTypedOnAnEmptyRowBecomesATextItemInTheEditBox) {
  TypeText(u"x");
  ASSERT_EQ(eq->Equation()->GetCount(), 1);
  EXPECT_EQ(TextOf(eq->Equation()->GetItem(0)), u"x");
  EXPECT_TRUE(eq->EditBoxOpen());
  EXPECT_EQ(eq->TextEditor()->TextW(), u"x");
  EXPECT_EQ(eq->CaretIndex(), 1);
  TypeText(u"yz");
  EXPECT_EQ(TextOf(eq->Equation()->GetItem(0)), u"xyz");
}

TEST_F(WinEqTest, BackspaceAtTheStartOfARowAndDeleteAtItsEndDoNothing) {
  eq->InsertItem(1);
  eq->InsertItem(2);
  CloseBox();
  EXPECT_EQ(eq->CurrentRow()->Owner(), eq->Equation()->GetItem(1));
  Press(VK_HOME);
  Press(VK_BACK);
  EXPECT_EQ(eq->CurrentRow()->GetCount(), 1);
  Press(VK_END);
  Press(VK_DELETE);
  EXPECT_EQ(eq->CurrentRow()->GetCount(), 1);
  Press(VK_BACK);
  EXPECT_EQ(eq->CurrentRow()->GetCount(), 0);
  EXPECT_EQ(eq->CaretIndex(), 0);
}

TEST_F(WinEqTest, UpAndDownGoRoundTheRowsOfAStack) {
  eq->InsertItem(14, 123);
  auto* system = static_cast<TEquationSystem*>(eq->Equation()->GetItem(0));
  CloseBox();
  // Two rows: Ctrl+Delete keeps both.
  CtrlDelete();
  EXPECT_EQ(system->GetRowCount(), 2);
  ASSERT_NE(eq->AddRow(), nullptr);
  CloseBox();
  EXPECT_EQ(eq->CurrentRow(), system->GetRow(2));
  Press(VK_DOWN);
  EXPECT_EQ(eq->CurrentRow(), system->GetRow(0));
  Press(VK_UP);
  EXPECT_EQ(eq->CurrentRow(), system->GetRow(2));
  Press(VK_UP);
  EXPECT_EQ(eq->CurrentRow(), system->GetRow(1));
  // Three rows: Ctrl+Delete takes the current one away.
  CtrlDelete();
  EXPECT_EQ(system->GetRowCount(), 2);
  EXPECT_EQ(eq->CurrentRow(), system->GetRow(1));
  EXPECT_EQ(TextOf(system->GetRow(1)->GetItem(0)), u"          ");
}

// While the edit box is open the caret stands after the item typed into:
// an item inserted then follows it, and Up and Down move to the stack's
// other rows as they do with the box closed, the caret at the row's start.
TEST_F(WinEqTest, TheCaretFollowsTheItemTypedIntoAndMovesDownTheStack) {
  const struct {
    const char* name;
    std::function<void(TWinEq&)> keys;
    std::vector<std::u16string> numerator, denominator;  // the rows' items: text, or "√" for a root
    int caretRow;                                        // of the fraction; -1: another
    int caretIndex;
  } cases[] = {
      {"a root after the numerator typed",
       [](TWinEq& e) {
         TypeText(u"12");
         e.InsertItem(3);
       },
       {u"12", u"√"},
       {u"2"},
       -1,
       0},
      {"Down from the numerator typed",
       [](TWinEq&) {
         TypeText(u"1");
         Press(VK_DOWN);
       },
       {u"1"},
       {u"2"},
       1,
       0},
      {"Down, then typing",
       [](TWinEq&) {
         TypeText(u"1");
         Press(VK_DOWN);
         TypeText(u"3");
       },
       {u"1"},
       {u"3", u"2"},
       1,
       1},
      {"Down and Up",
       [](TWinEq&) {
         TypeText(u"1");
         Press(VK_DOWN);
         Press(VK_UP);
       },
       {u"1"},
       {u"2"},
       0,
       0},
  };
  const auto items = [this](const TEquation& row) {
    std::vector<std::u16string> shown;
    for (int i = 0; i < row.GetCount(); ++i)
      shown.push_back(IsTextItem(*row.GetItem(i)) ? TextOf(row.GetItem(i)) : u"√");
    return shown;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eq->NewEquation();
    TEquationItem* fraction = eq->InsertItem(2);
    ASSERT_NE(fraction, nullptr);
    ASSERT_TRUE(eq->EditBoxOpen());
    EXPECT_EQ(eq->CaretIndex(), 1) << "after the numerator's text item";
    c.keys(*eq);
    EXPECT_EQ(items(*fraction->GetRow(0)), c.numerator);
    EXPECT_EQ(items(*fraction->GetRow(1)), c.denominator);
    if (c.caretRow < 0) continue;
    EXPECT_EQ(eq->CurrentRow(), fraction->GetRow(c.caretRow));
    EXPECT_EQ(eq->CaretIndex(), c.caretIndex);
  }
}

// The edit box is as wide as what is typed into it in its own font: the
// text shows whole from its first character, inked as the same text drawn
// alone in the same font.
TEST_F(WinEqTest, TheEditBoxShowsWhatIsTypedWhole) {
  const struct {
    const char* name;
    bool fraction;  // typed into a new fraction's numerator, else the top row
    std::u16string text;
  } cases[] = {
      {"two digits in a row", false, u"12"},
      {"two digits over a fraction's bar", true, u"12"},
      {"a long run of letters and digits", false, u"W1234567890xyz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eq->NewEquation();
    if (c.fraction) {
      ASSERT_NE(eq->InsertItem(2), nullptr);
    }
    TypeText(c.text);
    ASSERT_TRUE(eq->EditBoxOpen());
    TEditEq& box = *eq->TextEditor();
    ASSERT_EQ(box.TextW().substr(0, c.text.size()), c.text);
    box.Update();
    const std::u16string shown = box.TextW();
    DibCanvas alone(400, box.ClientHeight());
    const HGDIOBJ old = SelectObject(alone.dc(), box.Font()->Handle());
    SIZE extent{};
    GetTextExtentPoint32W(alone.dc(), shown.c_str(), int(shown.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(alone.dc(), &metrics);
    SetBkMode(alone.dc(), TRANSPARENT);
    TextOutW(alone.dc(), 0, (box.ClientHeight() - int(metrics.tmHeight)) / 2, shown.c_str(),
             int(shown.size()));
    SelectObject(alone.dc(), old);
    // Within the box's frame, two pixels of its client area all round.
    const int top = 2, bottom = box.ClientHeight() - 2;
    int drawn = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < extent.cx; ++x) drawn += 255 - int(alone.At(x, y) & 0xFF);
    ASSERT_GT(drawn, 0);
    const POINT origin = form->ScreenToClient(box.ClientToScreen({0, 0}));
    const int left = origin.x + box.Margin();
    EXPECT_EQ(InkShown({left, origin.y + top, left + extent.cx, origin.y + bottom}), drawn);
    CloseBox();
  }
}

TEST_F(WinEqTest, AnArrowWithoutLabelOpensNothingAndKeepsTheCaretsRow) {
  TEquationItem* arrow = eq->InsertItem(24, 0);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->GetRow(0)->GetCount(), 1);
  EXPECT_EQ(eq->CurrentRow(), eq->Equation());
  EXPECT_FALSE(eq->EditBoxOpen());
}

TEST_F(WinEqTest, TheHorizontalBarTakesTheRowsOverhang) {
  static_cast<TSimpleExpr*>(eq->InsertItem(1))->SetText(u"a row well wider than sixty pixels");
  eq->Equation()->Invalidate();
  const int width = eq->Equation()->GetWidth();
  ASSERT_GT(width, 100);
  struct Case {
    int clientWidth;
    bool enabled;
    int range;
  };
  for (const Case& c :
       {Case{width + 60, false, -1}, Case{width + 40, true, 10}, Case{width - 60, true, 110}}) {
    eq->SetWidth(c.clientWidth);
    Pump();
    EXPECT_EQ(scroll->Enabled(), c.enabled) << c.clientWidth - width;
    if (c.enabled) {
      EXPECT_EQ(scroll->MaxRange(), c.range);
    }
  }
}

// A paint lays the tree out once, on the window's context, and leaves it
// where the layout context had it.
TEST_F(WinEqTest, APaintLaysTheTreeOutOnce) {
  eq->InsertItem(14, 123);
  eq->InsertItem(2);
  CloseBox();
  Pump();
  const RECT region = eq->Equation()->Region;
  const std::uint64_t before = EqLayoutPasses();
  eq->Invalidate();
  eq->Update();
  EXPECT_EQ(EqLayoutPasses() - before, 1u);
  EXPECT_EQ(eq->Equation()->Region.right, region.right);
  EXPECT_EQ(eq->Equation()->Region.bottom, region.bottom);
}

TEST_F(WinEqTest, KeepEquationLeavesTheRowToItsOwner) {
  eq->KeepEquation = true;
  TEquation* row = eq->Equation();
  delete eq;
  EXPECT_EQ(row->GetCount(), 0);
  delete row;
}

}  // namespace
}  // namespace vxeq
