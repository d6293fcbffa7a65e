/*
 * Checks how the keyboard focus moves among windowed controls and who hears of it. The fixture
 * puts a root control inside a host window, and the tests fill it with small focusable controls,
 * press keys through the headless platform and pump the messages as the application's loop does.
 * The tests then read the focused control's name, or the logs filled by its events. The host has
 * to be active before a control can take the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/controls/text/Label.h"
#include "testsupport/platform/HostWindowTest.h"

namespace {

// A focusable windowed control that may want Tab for itself and logs the
// focus changes it hears of.
class Field final : public TCustomControl {
 public:
  Field(TWinControl* parent, const char* name, std::vector<std::string>* log = nullptr)
      : TCustomControl(nullptr), log_(log) {
    SetName(name);
    SetBounds(0, 0, 20, 20);
    SetTabStop(true);
    // Lets a field hold other fields, as A holds Inner in the tests below.
    SetControlStyle(ControlStyle().Include(csAcceptsControls));
    SetParent(parent);
  }
  // The answer to WM_GETDLGCODE. Zero claims no keys, and DLGC_WANTTAB keeps Tab from moving the
  // focus.
  LRESULT dialogCode = 0;

  void Dispatch(TMessage& message) override {
    // Returns before the inherited handling, so the test's value is the whole answer.
    if (message.Msg == WM_GETDLGCODE) {
      message.Result = dialogCode;
      return;
    }
    // LParam carries the control that got the focus as a pointer, so an entry reads listener
    // first, then the focused control.
    if (message.Msg == CM_FOCUSCHANGED && log_ != nullptr)
      log_->push_back(Name() + " hears " + reinterpret_cast<TControl*>(message.LParam)->Name());
    TCustomControl::Dispatch(message);
  }

 private:
  std::vector<std::string>* log_;
};

class FocusTest : public HostWindowTest {
 protected:
  void SetUp() override {
    HostWindowTest::SetUp();
    root_ = new TCustomControl(nullptr);
    root_->SetName("Root");
    root_->SetControlStyle(root_->ControlStyle().Include(csAcceptsControls));
    root_->SetBounds(0, 0, 200, 150);
    // The root has no parent control, only the bare host window, so the focus code finds it at the
    // top of the tree.
    root_->SetParentWindow(host_);
    SetActiveWindow(host_);
  }
  void TearDown() override {
    // The root's window lies inside the host's, so it goes before the base class tears the host
    // down.
    delete root_;
    HostWindowTest::TearDown();
  }
  // The application's loop: key messages go to the controls first.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) {
      // A key message taken here is neither translated nor dispatched, so it yields no character
      // message either. For the others, TranslateMessage posts the character, and a later turn of
      // this loop picks it up.
      if (IsKeyMsg(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  static void Press(int vk, bool shift = false) {
    if (shift) vxheadless::KeyDown(VK_SHIFT);
    vxheadless::PressKey(vk);
    if (shift) vxheadless::KeyUp(VK_SHIFT);
    Pump();
  }
  static void PressAlt(int vk) {
    vxheadless::KeyDown(VK_MENU);
    vxheadless::PressKey(vk);
    vxheadless::KeyUp(VK_MENU);
    Pump();
  }
  // Gives an empty text when the focus is on no control, so a lost focus shows up as a plain
  // mismatch.
  static std::string FocusedName() {
    TWinControl* focused = FindControl(GetFocus());
    return focused != nullptr ? focused->Name() : "";
  }

  TCustomControl* root_ = nullptr;
};

TEST_F(FocusTest, TabMovesThroughTheTabOrder) {
  auto a = new Field(root_, "A");
  auto b = new Field(root_, "B");
  auto c = new Field(root_, "C");
  auto inner = new Field(a, "Inner");
  auto skipped = new Field(root_, "NoTabStop");
  skipped->SetTabStop(false);
  auto hidden = new Field(root_, "Hidden");
  hidden->Hide();
  auto disabled = new Field(root_, "Disabled");
  disabled->SetEnabled(false);
  // Moves C to the front and shifts A and B up by one.
  c->SetTabOrder(0);
  EXPECT_EQ(c->TabOrder(), 0);
  EXPECT_EQ(a->TabOrder(), 1);
  EXPECT_EQ(b->TabOrder(), 2);
  std::vector<TWinControl*> order;
  // The list holds all seven fields, even those Tab will not stop at, and puts a nested field
  // right after its parent: C, A, Inner, B and then the rest.
  root_->GetTabOrderList(order);
  ASSERT_EQ(order.size(), 7u);
  EXPECT_EQ(order[0], c);
  EXPECT_EQ(order[2], inner);
  EXPECT_FALSE(hidden->CanFocus());
  EXPECT_FALSE(disabled->CanFocus());

  c->SetFocus();
  EXPECT_TRUE(c->Focused());
  std::vector<std::string> visited;
  // From C, five presses pass A, Inner and B, skip the last three fields, wrap round to C and
  // reach A again.
  for (int i = 0; i < 5; ++i) {
    Press(VK_TAB);
    visited.push_back(FocusedName());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"A", "Inner", "B", "C", "A"}));
  Press(VK_TAB, true);
  EXPECT_EQ(FocusedName(), "C");
  Press(VK_TAB, true);
  EXPECT_EQ(FocusedName(), "B");
  // Asking for the focus on a hidden control throws instead of being ignored.
  EXPECT_THROW(hidden->SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, FocusChangesAreBroadcastFromTheRoot) {
  std::vector<std::string> log;
  auto a = new Field(root_, "A", &log);
  new Field(root_, "B", &log);
  new Field(a, "Inner", &log);
  a->SetFocus();
  // One change of focus reaches each field once, the focused one included, with a parent before
  // its children and the children before the next sibling.
  EXPECT_EQ(log, (std::vector<std::string>{"A hears A", "Inner hears A", "B hears A"}));
}

TEST_F(FocusTest, KeyEventsOfTheFocusedControl) {
  auto a = new Field(root_, "A");
  auto b = new Field(root_, "B");
  std::string typed;
  std::vector<int> downs;
  // The handlers get the key by reference, and setting it to 0 stops its further handling.
  a->OnKeyDown = [&](TPersistent*, WORD& key, TShiftState shift) {
    downs.push_back(key);
    if (key == 'Q') key = 0;  // swallowed: the window's own handling is skipped
  };
  a->OnKeyPress = [&](TPersistent*, char& key) {
    typed += key;
    if (key == 'x') key = 0;
  };
  int ups = 0;
  a->OnKeyUp = [&](TPersistent*, WORD&, TShiftState) { ++ups; };
  a->SetFocus();
  Press('H');
  Press('I', true);
  EXPECT_EQ(typed, "hI");
  // Shift counts as a key going down and up but types nothing, so two letters give three downs and
  // three ups.
  EXPECT_EQ(downs, (std::vector<int>{'H', VK_SHIFT, 'I'}));
  EXPECT_EQ(ups, 3);

  // A control that wants Tab keeps it.
  a->dialogCode = DLGC_WANTTAB;
  Press(VK_TAB);
  EXPECT_EQ(FocusedName(), "A");
  EXPECT_EQ(downs.back(), VK_TAB);
  // The control is asked again at each key, so the change takes effect with the next Tab.
  a->dialogCode = 0;
  Press(VK_TAB);
  EXPECT_TRUE(b->Focused());
}

TEST_F(FocusTest, ArrowsMoveAmongSiblingsWithoutTabStops) {
  auto a = new Field(root_, "A");
  auto b = new Field(root_, "B");
  // Tab would pass over B, but the arrows go by the order of the siblings and still reach it.
  b->SetTabStop(false);
  a->SetFocus();
  Press(VK_RIGHT);
  EXPECT_EQ(FocusedName(), "B");
  Press(VK_LEFT);
  EXPECT_EQ(FocusedName(), "A");
}

// Alt with a label's "&" key focuses the label's control; a key no label
// holds, a disabled label, a label showing "&" as itself or one whose
// control is gone changes nothing.
TEST_F(FocusTest, AltWithALabelsKeyFocusesItsControl) {
  auto a = new Field(root_, "A");
  auto b = new Field(root_, "B");
  auto c = new Field(root_, "C");
  // Makes a label on the root that passes the focus to the given control when its key is pressed.
  auto label = [this](const char* caption, TWinControl* control) {
    auto* made = new TLabel(nullptr);
    made->SetCaption(caption);
    made->SetParent(root_);
    made->SetFocusControl(control);
    return made;
  };
  label("&Text:", b);
  TLabel* off = label("&Off:", c);
  off->SetEnabled(false);
  TLabel* plain = label("&Plain:", c);
  plain->SetShowAccelChar(false);
  label("Mo&re:", c);
  a->SetFocus();
  // The steps build on each other. T moves the focus to B, and the next three keys must leave it
  // there. The labels for O and P point at C, so a wrongly accepted key would show as C. R then
  // moves to C.
  const struct {
    int key;
    const char* focused;
  } cases[] = {{'T', "B"}, {'X', "B"}, {'O', "B"}, {'P', "B"}, {'R', "C"}};
  for (const auto& k : cases) {
    PressAlt(k.key);
    EXPECT_EQ(FocusedName(), k.focused) << char(k.key);
  }
  // Without Alt the key is the focused control's.
  b->SetFocus();
  Press('R');
  EXPECT_EQ(FocusedName(), "B");
  // The label outlives its control here, so its key must find no target and leave the focus on B.
  delete c;
  PressAlt('R');
  EXPECT_EQ(FocusedName(), "B");
}

}  // namespace
