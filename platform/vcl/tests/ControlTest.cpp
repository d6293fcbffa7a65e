/*
 * Checks the control base classes against real window handles of the headless platform, from
 * ownership and layout to messages, painting and the mouse. Box stands for a windowed control and
 * Mark for one without a window that its parent paints. Tests build a tree under a root placed in
 * the host window, change it or feed it input, pump the messages, and read pixels, bounds or a
 * log. Input and painting take effect only once messages are pumped, so the pump comes before the
 * checks. Deleting the root frees the controls parented to it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/vcl/controls/base/GraphicControl.h"
#include "platform/vcl/controls/base/PaletteQuery.h"
#include "platform/vcl/controls/base/WinControl.h"
#include "testsupport/platform/HostWindowTest.h"

namespace {

// A windowed control that paints itself in its colour and logs messages.
class Box : public TCustomControl {
 public:
  explicit Box(TComponent* owner, std::vector<std::string>* log = nullptr)
      : TCustomControl(owner), log_(log) {
    // Lets the box act as a parent for other controls.
    SetControlStyle(ControlStyle().Include(csAcceptsControls));
  }
  void Dispatch(TMessage& message) override {
    if (message.Msg == CM_COLORCHANGED && log_ != nullptr) log_->push_back("Box colour");
    TCustomControl::Dispatch(message);
  }
  void DefaultHandler(TMessage& message) override {
    // Logs only the range from WM_USER up to CM_BASE. Ordinary window messages and the library's
    // own CM_ messages would otherwise fill the log.
    if (message.Msg >= WM_USER && message.Msg < CM_BASE && log_ != nullptr) log_->push_back("default");
    TCustomControl::DefaultHandler(message);
  }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }

 private:
  std::vector<std::string>* log_;
};

// A windowless control painting a frame of its font colour.
class Mark : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    // The whole client area takes the font colour, so a test recolours a mark through its font and
    // can probe a pixel anywhere inside it.
    Canvas()->Brush()->SetColor(Font()->Color());
    Canvas()->FillRect(ClientRect());
  }
};

class ControlTest : public HostWindowTest {
 protected:
  // A root control shown inside the host window.
  Box* MakeRoot(TComponent* owner, int width = 200, int height = 150,
                std::vector<std::string>* log = nullptr) {
    auto root = new Box(owner, log);
    root->SetBounds(0, 0, width, height);
    // The parent is a bare window and not a control. The root sits at 0,0 in it, so positions in
    // the root are also positions in the host's pixels.
    root->SetParentWindow(host_);
    return root;
  }
  std::uint32_t PixelAt(int x, int y) const {
    const Surface* pixels = vxheadless::WindowPixels(host_);
    // Drops the top byte and leaves red, green, blue from high to low. TColor has red in the low
    // byte, so clRed is read here as 0xFF0000.
    return pixels->Row(y)[x] & 0xFFFFFF;
  }
};

TEST_F(ControlTest, MessageNumbersAreThePlatforms) {
  EXPECT_EQ(CM_COLORCHANGED, 0xB00Du);
  EXPECT_EQ(CM_FONTCHANGED, 0xB00Eu);
  EXPECT_EQ(CM_ENABLEDCHANGED, 0xB00Cu);
  EXPECT_EQ(CM_VISIBLECHANGED, 0xB00Bu);
  EXPECT_EQ(CM_TEXTCHANGED, 0xB012u);
  EXPECT_EQ(CM_MOUSEENTER, 0xB013u);
  EXPECT_EQ(CM_MOUSELEAVE, 0xB014u);
  EXPECT_EQ(CM_FOCUSCHANGED, 0xB007u);
  EXPECT_EQ(CM_BUTTONPRESSED, 0xB018u);
  EXPECT_EQ(CM_GETPALETTE, 0xB038u);
  EXPECT_EQ(CN_KEYDOWN, 0xBD00u);
  // A CN_ number is 0xBC00 plus the window message it reflects: WM_DRAWITEM is 0x2B, which gives
  // 0xBC2B.
  EXPECT_EQ(CN_DRAWITEM, 0xBC2Bu);
}

TEST_F(ControlTest, ParentFreesChildrenOnceAndOwnerFreesTheRest) {
  std::map<std::string, int> freed;
  struct Counted : Mark {
    // Named in the constructor because the destructor counts under that name. A control freed
    // twice would show up as 2.
    Counted(TComponent* owner, std::map<std::string, int>* f, const char* n) : Mark(owner), freed(f) {
      SetName(n);
    }
    ~Counted() override { ++(*freed)[Name()]; }
    std::map<std::string, int>* freed;
  };
  TComponent owner(nullptr);
  Box* root = MakeRoot(&owner);
  auto a = new Counted(&owner, &freed, "A");
  a->SetParent(root);
  auto b = new Counted(&owner, &freed, "B");
  b->SetParent(root);
  new Counted(&owner, &freed, "Loose");
  delete a;
  EXPECT_EQ(root->ControlCount(), 1);
  auto windowed = new Box(&owner);
  windowed->SetParent(root);
  HWND window = windowed->Handle();
  delete windowed;  // a windowed child freed on its own leaves every list
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(root->ControlCount(), 1);
  std::vector<TWinControl*> tabs;
  root->GetTabOrderList(tabs);
  EXPECT_TRUE(tabs.empty());
  delete root;  // frees b, which it parents
  EXPECT_EQ(freed["B"], 1);
  // The owner had five components: root, a, b, Loose and the windowed box. Four are gone by now, b
  // through its parent, and Loose remains because it has no parent.
  EXPECT_EQ(owner.ComponentCount(), 1);
  owner.DestroyComponents();
  EXPECT_EQ(freed, (std::map<std::string, int>{{"A", 1}, {"B", 1}, {"Loose", 1}}));
}

TEST_F(ControlTest, HandlesAreMadeWhenShownAndNeedAParent) {
  Box* root = MakeRoot(nullptr);
  // HandleAllocated asks without creating, so it is checked before the first Handle call, which
  // would make the window itself.
  EXPECT_TRUE(root->HandleAllocated());
  EXPECT_TRUE(root->Showing());
  EXPECT_EQ(GetParent(root->Handle()), host_);
  EXPECT_EQ(FindControl(root->Handle()), root);
  // Made without an owner, so the parent alone frees it when the root is deleted.
  auto child = new Box(nullptr);
  child->SetBounds(5, 6, 20, 10);
  child->SetParent(root);
  EXPECT_TRUE(child->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(child->Handle()));
  RECT r;
  GetWindowRect(child->Handle(), &r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.bottom - r.top, 10);
  child->Hide();
  EXPECT_FALSE(IsWindowVisible(child->Handle()));
  HWND old = child->Handle();
  child->RecreateWnd();
  // Recreating gives the control a new window, so a handle kept from before must not be used
  // again.
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(child->Handle() != 0, true);
  delete root;

  Box orphan(nullptr);
  orphan.SetName("Orphan");
  try {
    // With neither a parent control nor a parent window there is nothing to create the window in,
    // so asking for the handle raises.
    orphan.Handle();
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Control 'Orphan' has no parent window");
  }
}

TEST_F(ControlTest, AlignmentPlacesChildrenInTheLibrarysOrder) {
  Box* root = MakeRoot(nullptr, 200, 100);
  auto make = [&](TAlign align, int width, int height, int top = 0) {
    auto c = new Mark(nullptr);
    c->SetBounds(0, top, width, height);
    c->SetParent(root);
    // Set after the parent, so that the parent lays its children out again at each call.
    c->SetAlign(align);
    return c;
  };
  // The children are made in another order than they are placed, which shows that the alignment
  // decides. Top and bottom take the full width first, leaving rows 20 to 90. Left and right then
  // take 30 and 40 of the width, and the client gets the remaining 130 by 70.
  TControl* client = make(alClient, 1, 1);
  TControl* right = make(alRight, 40, 1);
  TControl* bottom = make(alBottom, 1, 10);
  TControl* top = make(alTop, 1, 20);
  TControl* left = make(alLeft, 30, 1);
  EXPECT_EQ(top->BoundsRect().top, 0);
  EXPECT_EQ(top->Width(), 200);
  EXPECT_EQ(bottom->Top(), 90);
  EXPECT_EQ(left->BoundsRect().top, 20);
  EXPECT_EQ(left->Height(), 70);
  EXPECT_EQ(right->Left(), 160);
  EXPECT_EQ(client->Left(), 30);
  EXPECT_EQ(client->Top(), 20);
  EXPECT_EQ(client->Width(), 130);
  EXPECT_EQ(client->Height(), 70);

  // A second top bar placed above the first goes first.
  TControl* header = make(alTop, 1, 5, -1);
  // The new bar is 5 high and started at -1, above the first bar at 0, so it takes the edge and
  // pushes the first down to 5.
  EXPECT_EQ(header->Top(), 0);
  EXPECT_EQ(top->Top(), 5);

  root->SetBounds(0, 0, 100, 60);
  // The side bars keep their widths and the client gives way: 100 - 30 - 40 = 30.
  EXPECT_EQ(client->Width(), 30);
  EXPECT_EQ(client->Height(), 25);  // 60 - 5 - 20 - 10
  top->Hide();
  // A hidden control takes no room. The left bar moves up from 25 to 5, and the client grows by
  // the 20 set free.
  EXPECT_EQ(left->Top(), 5);
  EXPECT_EQ(client->Height(), 45);
  // A top bar turned into a side bar swaps its width and height.
  top->Show();
  top->SetAlign(alLeft);
  EXPECT_EQ(top->Width(), 20);
  delete root;
}

TEST_F(ControlTest, AnchorsKeepDistancesWhenTheParentResizes) {
  Box* root = MakeRoot(nullptr, 200, 150);
  auto make = [&](RECT r, TAnchors anchors) {
    auto c = new Mark(nullptr);
    c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    c->SetParent(root);
    // Set once the control has its bounds and its parent, since the distances to keep are measured
    // from that position.
    c->SetAnchors(anchors);
    return c;
  };
  TControl* stretched = make({10, 10, 190, 140}, {akLeft, akTop, akRight, akBottom});
  TControl* corner = make({150, 100, 190, 140}, {akRight, akBottom});
  TControl* centred = make({90, 65, 110, 85}, {});
  TControl* fixed = make({5, 5, 15, 15}, {akLeft, akTop});
  // The root grows by 100 and 50. The stretched control keeps 10 on every side, so it becomes 300
  // - 20 = 280 wide. The corner control keeps its width of 40 and its right margin of 10, so its
  // left is 300 - 50 = 250.
  root->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(stretched->Width(), 280);
  EXPECT_EQ(stretched->Height(), 180);
  EXPECT_EQ(corner->Left(), 250);
  EXPECT_EQ(corner->Top(), 150);
  EXPECT_EQ(centred->Left(), 140);  // centre 100 of 200 -> 150 of 300
  EXPECT_EQ(centred->Top(), 90);
  EXPECT_EQ(fixed->Left(), 5);
  // Moved by hand, the control keeps its new distances.
  corner->SetLeft(200);
  // At 200 with a width of 40 the corner control is 60 from the right edge of 300. In a width of
  // 250 its right edge is at 190 and its left at 150.
  root->SetBounds(0, 0, 250, 200);
  EXPECT_EQ(corner->Left(), 150);
  delete root;

  Mark aligned(nullptr);
  // Aligning replaces the default anchors by those that fit the edge, even without a parent.
  aligned.SetAlign(alTop);
  EXPECT_EQ(aligned.Anchors(), (TAnchors{akLeft, akTop, akRight}));
}

TEST_F(ControlTest, ConstraintsLimitTheSize) {
  Mark mark(nullptr);
  mark.SetBounds(0, 0, 50, 50);
  mark.Constraints()->SetMinWidth(30);
  mark.Constraints()->SetMaxHeight(40);
  EXPECT_EQ(mark.Height(), 40);  // applied at once
  // A size outside the limits is not refused but brought to the nearest one, here from 10 up to
  // 30.
  mark.SetWidth(10);
  EXPECT_EQ(mark.Width(), 30);
  mark.SetHeight(100);
  EXPECT_EQ(mark.Height(), 40);
  mark.Constraints()->SetMaxWidth(20);  // below the minimum: the minimum follows
  EXPECT_EQ(mark.Constraints()->MinWidth(), 20);
  EXPECT_EQ(mark.Width(), 20);
}

TEST_F(ControlTest, DispatchGoesThroughOverridesToTheDefaultHandler) {
  std::vector<std::string> log;
  Box* root = MakeRoot(nullptr, 200, 150, &log);
  root->SetColor(clRed);
  // Exactly one entry is expected, so creating and showing the root must not have logged a colour
  // change.
  EXPECT_EQ(log, (std::vector<std::string>{"Box colour"}));
  EXPECT_EQ(root->Brush()->Color(), clRed);
  // No Dispatch override handles this number, so it ends in DefaultHandler, which logs it.
  root->Perform(WM_USER + 1);
  EXPECT_EQ(log.back(), "default");
  EXPECT_EQ(root->Perform(CM_GETPALETTE), 0) << "a control without a palette of its own";

  // A replaced WindowProc sees messages first and passes them on.
  auto original = root->WindowProc;
  // The former procedure is kept in original and called by that name. Calling root->WindowProc
  // from inside would enter this lambda again without end.
  root->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_USER + 2) {
      m.Result = 42;
      return;
    }
    original(m);
  };
  EXPECT_EQ(root->Perform(WM_USER + 2), 42);
  // A message sent to the window handle goes through WindowProc just as Perform does.
  EXPECT_EQ(SendMessageW(root->Handle(), WM_USER + 2, 0, 0), 42);
  // Put back before the root is deleted, so that the messages of its destruction do not run
  // through the lambda.
  root->WindowProc = original;
  delete root;
}

TEST_F(ControlTest, ColourAndFontFollowTheParentUntilSet) {
  Box* root = MakeRoot(nullptr);
  auto follower = new Mark(nullptr);
  follower->SetParent(root);
  auto own = new Mark(nullptr);
  // Setting a colour or font of its own stops the control from following the parent, and this
  // holds when it is parented afterwards.
  own->Font()->SetColor(clBlue);
  own->SetColor(clLime);
  own->SetParent(root);
  root->SetColor(clYellow);
  root->Font()->SetColor(clRed);
  EXPECT_EQ(follower->Color(), clYellow);
  EXPECT_TRUE(follower->ParentColor());
  EXPECT_EQ(follower->Font()->Color(), clRed);
  EXPECT_EQ(own->Color(), clLime);
  EXPECT_EQ(own->Font()->Color(), clBlue);
  // Following again takes over the parent's present font at once, without waiting for its next
  // change.
  own->SetParentFont(true);
  EXPECT_EQ(own->Font()->Color(), clRed);
  delete root;
}

TEST_F(ControlTest, PaintingReachesTheWindowPixels) {
  Box* root = MakeRoot(nullptr, 100, 80);
  root->SetColor(clBlue);
  auto inner = new Box(nullptr);
  inner->SetBounds(50, 10, 20, 20);
  inner->SetColor(clLime);
  inner->SetParent(root);
  auto mark = new Mark(nullptr);
  mark->SetBounds(10, 40, 8, 8);
  mark->Font()->SetColor(clRed);
  mark->SetParent(root);
  vxheadless::PumpMessages();
  // The four points lie on the root, in the inner box (50 to 70 across), in the mark (10 to 18
  // across), and just right of the mark, where the root must show again.
  EXPECT_EQ(PixelAt(2, 2), 0x0000FFu);
  EXPECT_EQ(PixelAt(55, 15), 0x00FF00u);
  EXPECT_EQ(PixelAt(12, 42), 0xFF0000u);
  EXPECT_EQ(PixelAt(20, 42), 0x0000FFu);

  mark->Font()->SetColor(clYellow);
  vxheadless::PumpMessages();
  EXPECT_EQ(PixelAt(12, 42), 0xFFFF00u);
  // A mark has no window of its own, so the parent must repaint the spot it leaves.
  mark->Hide();
  vxheadless::PumpMessages();
  EXPECT_EQ(PixelAt(12, 42), 0x0000FFu);
  delete root;
}

TEST_F(ControlTest, ClicksReachWindowedAndGraphicControls) {
  Box* root = MakeRoot(nullptr, 100, 80);
  auto mark = new Mark(nullptr);
  mark->SetBounds(10, 40, 8, 8);
  mark->SetParent(root);
  std::vector<std::string> log;
  root->OnClick = [&](TPersistent*) { log.push_back("root click"); };
  mark->OnClick = [&](TPersistent*) { log.push_back("mark click"); };
  mark->OnMouseDown = [&](TPersistent*, TMouseButton button, TShiftState shift, int x, int y) {
    // Coordinates are relative to the control: a click at 12,43 on a mark placed at 10,40 arrives
    // as 2,3.
    std::string where = std::to_string(x) + "," + std::to_string(y);
    log.push_back("mark down " + where + (shift.Contains(ssLeft) ? " left" : ""));
  };
  vxheadless::PumpMessages();
  vxheadless::Click({12, 43});
  vxheadless::PumpMessages();
  vxheadless::Click({60, 10});
  vxheadless::PumpMessages();
  // The click on the mark does not reach the root's handler as well, though the root's window
  // received it.
  EXPECT_EQ(log, (std::vector<std::string>{"mark down 2,3 left", "mark click", "root click"}));

  // Released outside the control: no click.
  log.clear();
  vxheadless::PressButton({12, 43});
  vxheadless::PumpMessages();
  EXPECT_TRUE(mark->MouseCapture());
  vxheadless::MoveMouse({90, 70});
  // The capture brings the release to the mark though the cursor is elsewhere. The point is
  // outside its bounds, so the press ends without a click.
  vxheadless::ReleaseButton({90, 70});
  vxheadless::PumpMessages();
  EXPECT_FALSE(mark->MouseCapture());
  EXPECT_EQ(log, (std::vector<std::string>{"mark down 2,3 left"}));
  delete root;
}

TEST_F(ControlTest, TextOfAWindowedControlLivesInItsWindow) {
  Box* root = MakeRoot(nullptr);
  int changes = 0;
  struct Captioned : Box {
    Captioned(int* c) : Box(nullptr), changes(c) {}
    void Dispatch(TMessage& message) override {
      if (message.Msg == CM_TEXTCHANGED) ++*changes;
      Box::Dispatch(message);
    }
    int* changes;
  };
  auto box = new Captioned(&changes);
  // Set while there is no window yet, so the text has to be held and handed to the window once it
  // is made. The byte E0 becomes the character with the same number.
  box->SetCaption("B\xE0i 1");
  box->SetParent(root);
  WCHAR buffer[16];
  GetWindowTextW(box->Handle(), buffer, 16);
  EXPECT_EQ(std::u16string(buffer), u"Bài 1");  // byte for byte
  box->SetText("Next");
  GetWindowTextW(box->Handle(), buffer, 16);
  EXPECT_EQ(std::u16string(buffer), u"Next");
  SetWindowTextW(box->Handle(), u"Typed");
  EXPECT_EQ(box->Text(), "Typed");
  // The text typed into the window must be saved before the old window goes and given to the new
  // one.
  box->RecreateWnd();
  EXPECT_EQ(box->Text(), "Typed");
  // The two calls through the control, SetCaption and SetText, are counted. Writing to the window
  // directly and remaking it add nothing.
  EXPECT_EQ(changes, 2);
  box->SetText("Typed");  // unchanged: no notification
  EXPECT_EQ(changes, 2);
  delete root;
}

TEST_F(ControlTest, ZOrderDecidesWhatLiesOnTop) {
  Box* root = MakeRoot(nullptr, 100, 80);
  auto make = [&](TColor color) {
    auto m = new Mark(nullptr);
    // Both marks cover the same square, so the pixel and the hit test both tell which is on top.
    // The one parented last starts there.
    m->SetBounds(10, 10, 20, 20);
    m->Font()->SetColor(color);
    m->SetParent(root);
    return m;
  };
  Mark* red = make(clRed);
  Mark* lime = make(clLime);
  vxheadless::PumpMessages();
  EXPECT_EQ(PixelAt(15, 15), 0x00FF00u);
  EXPECT_EQ(root->ControlAtPos({15, 15}, false), lime);
  red->BringToFront();
  vxheadless::PumpMessages();
  EXPECT_EQ(PixelAt(15, 15), 0xFF0000u);
  EXPECT_EQ(root->ControlAtPos({15, 15}, false), red);
  red->SendToBack();
  // Index 0 is the back of the order: it is painted first and covered by what follows.
  EXPECT_EQ(root->Controls(0), red);
  delete root;
}

TEST_F(ControlTest, DoubleClicksAndControlsWithoutThem) {
  Box* root = MakeRoot(nullptr, 100, 80);
  std::vector<std::string> log;
  root->OnClick = [&](TPersistent*) { log.push_back("click"); };
  root->OnDblClick = [&](TPersistent*) { log.push_back("double"); };
  vxheadless::Click({50, 50});
  vxheadless::Click({50, 50});
  vxheadless::PumpMessages();
  // The second press comes as a double click and takes the place of the second click.
  EXPECT_EQ(log, (std::vector<std::string>{"click", "double"}));
  // Without csDoubleClicks the second click is a click again.
  log.clear();
  root->SetControlStyle(root->ControlStyle().Exclude(csDoubleClicks));
  // Moves the clock on so that the next press starts a new pair instead of continuing the last
  // one.
  vxclock::Advance(1000000);
  vxheadless::Click({50, 50});
  vxheadless::Click({50, 50});
  vxheadless::PumpMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"click", "click"}));
  delete root;
}

// Two graphic controls share a place, one shown at a time (Play and Pause):
// a quick second click at the spot is the other control's first click, and
// a double click only when both presses were the same control's.
TEST_F(ControlTest, ADoubleClickIsOneOnlyForTheControlThatTookBothPresses) {
  Box* root = MakeRoot(nullptr, 100, 80);
  std::vector<std::string> log;
  // The partner is taken by reference because pause is still null when play is made, and the
  // handler reads it at click time. The name and the mark are captured by value, as they are local
  // to this call.
  auto make = [&](const std::string& name, Mark*& other) {
    auto m = new Mark(nullptr);
    m->SetBounds(40, 40, 20, 20);
    m->SetParent(root);
    m->OnClick = [&log, &other, m, name](TPersistent*) {
      log.push_back(name + " click");
      // Pause is made without a partner, so it stays visible and takes the remaining presses.
      if (other == nullptr) return;
      m->SetVisible(false);
      other->SetVisible(true);
    };
    m->OnDblClick = [&log, name](TPersistent*) { log.push_back(name + " double"); };
    return m;
  };
  Mark* pause = nullptr;
  Mark* play = make("play", pause);
  Mark* none = nullptr;
  pause = make("pause", none);
  pause->SetVisible(false);
  vxheadless::PumpMessages();
  // The first press clicks play and swaps the marks. The second is a double click to the window,
  // but pause did not take the first, so it counts as a click. The third starts a new pair on
  // pause, and the fourth completes it as a double.
  for (int press = 0; press < 4; ++press) vxheadless::Click({50, 50});
  vxheadless::PumpMessages();
  EXPECT_FALSE(play->Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"play click", "pause click", "pause click", "pause double"}));
  delete root;
}

TEST_F(ControlTest, MouseEnterAndLeaveFollowTheCursorWhenIdle) {
  std::vector<std::string> log;
  struct Hot : Mark {
    Hot(std::vector<std::string>* l, const char* name) : Mark(nullptr), log(l) { SetName(name); }
    void Dispatch(TMessage& message) override {
      if (message.Msg == CM_MOUSEENTER) log->push_back(Name() + " enter");
      if (message.Msg == CM_MOUSELEAVE) log->push_back(Name() + " leave");
      Mark::Dispatch(message);
    }
    std::vector<std::string>* log;
  };
  struct HotBox : Box {
    HotBox(std::vector<std::string>* l) : Box(nullptr), log(l) {}
    void Dispatch(TMessage& message) override {
      // A parent also hears when the mouse enters or leaves a child, with the child in LParam.
      // Zero there means the message is about the root itself.
      bool fromChild = message.LParam != 0;
      if (message.Msg == CM_MOUSEENTER) log->push_back(fromChild ? "root hears enter" : "root enter");
      if (message.Msg == CM_MOUSELEAVE) log->push_back(fromChild ? "root hears leave" : "root leave");
      Box::Dispatch(message);
    }
    std::vector<std::string>* log;
  };
  auto root = new HotBox(&log);
  root->SetBounds(0, 0, 100, 80);
  root->SetParentWindow(host_);
  auto hot = new Hot(&log, "hot");
  hot->SetBounds(10, 10, 20, 20);
  hot->SetParent(root);
  auto moveTo = [&](POINT p) {
    vxheadless::MoveMouse(p);
    vxheadless::PumpMessages();
    // Enter and leave are worked out in this call and not while the mouse message is handled, so
    // the test makes the call that idle time would.
    UpdateMouseControl();
  };
  moveTo({50, 50});
  moveTo({15, 15});
  // Still inside the same control, so this move must add nothing to the log.
  moveTo({16, 16});
  moveTo({150, 120});  // over the host window, which is not a control
  EXPECT_EQ(log, (std::vector<std::string>{"root enter", "root leave", "hot enter", "root hears enter",
                                           "hot leave", "root hears leave"}));
  EXPECT_EQ(FindDragTarget({15, 15}, false), hot);
  EXPECT_EQ(FindDragTarget({50, 50}, false), root);
  EXPECT_EQ(FindVCLWindow({150, 120}), nullptr);
  delete root;
}

// A control whose own handling of a double click runs a nested message
// loop, as a modal dialog does, in which the button is released.
class DialogOnDoubleClick final : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  void DefaultHandler(TMessage& message) override {
    if (message.Msg == WM_LBUTTONDBLCLK) {
      // The release is queued and handled here, before the handling of the press has returned to
      // its caller.
      vxheadless::ReleaseButton(POINT{50, 50});
      vxheadless::PumpMessages();
    }
    TCustomControl::DefaultHandler(message);
  }
};

TEST_F(ControlTest, APressWhoseReleaseWasTakenWhileHandledLeavesTheMouseFree) {
  Box* root = MakeRoot(nullptr, 200, 100);
  auto document = new DialogOnDoubleClick(nullptr);
  document->SetBounds(0, 0, 100, 100);
  document->SetParent(root);
  auto other = new Box(nullptr);
  other->SetBounds(120, 0, 80, 100);
  other->SetParent(root);
  std::vector<std::string> log;
  document->OnClick = [&](TPersistent*) { log.push_back("document click"); };
  other->OnClick = [&](TPersistent*) { log.push_back("other click"); };
  vxheadless::PumpMessages();
  vxheadless::Click({50, 50});
  // Second press at the same spot, so it arrives as a double click and its handler consumes the
  // release before returning.
  vxheadless::PressButton({50, 50});
  vxheadless::PumpMessages();
  // A capture taken after the nested release would have no later release to end it, and the next
  // click at 150,50 would go to the document.
  EXPECT_FALSE(document->MouseCapture());
  // The next click elsewhere is that control's, not the document's.
  vxheadless::Click({150, 50});
  vxheadless::PumpMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"document click", "other click"}));
  delete root;
}

LRESULT ForeignProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A result that DefWindowProcW would not give for this message, so 7 proves that this procedure
  // ran.
  if (msg == WM_USER + 5) return 7;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A control over a window class registered elsewhere.
class Foreign final : public TWinControl {
 public:
  using TWinControl::TWinControl;
  void Dispatch(TMessage& message) override {
    if (message.Msg == WM_USER + 6) {
      message.Result = 8;
      return;
    }
    TWinControl::Dispatch(message);
  }
  void CreateParams(TCreateParams& params) override {
    // The base fills in the parameters first, and CreateSubClass then bases the window on the
    // named class. In the other order the base call could overwrite that choice.
    TWinControl::CreateParams(params);
    CreateSubClass(params, u"VclForeignClass");
  }
};

TEST_F(ControlTest, SubclassedWindowsLeaveTheRestToTheirClass) {
  // The class must be registered before the control is parented, because that is when its window
  // is made.
  WNDCLASSW wc;
  wc.lpfnWndProc = ForeignProc;
  wc.lpszClassName = u"VclForeignClass";
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  RegisterClassW(&wc);
  Box* root = MakeRoot(nullptr);
  auto foreign = new Foreign(nullptr);
  foreign->SetBounds(0, 0, 10, 10);
  foreign->SetParent(root);
  HWND hwnd = foreign->Handle();
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 0, 0), 7);  // the class's own procedure
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 6, 0, 0), 8);  // the control's handler first
  // Perform starts at the control and not at the window, and a message the control leaves alone
  // still ends in the class's procedure.
  EXPECT_EQ(foreign->Perform(WM_USER + 5), 7);
  EXPECT_NE(GetClassLongW(hwnd, GCL_STYLE) & CS_DBLCLKS, 0u);
  // The windows go first, because a class cannot be unregistered while a window of it exists.
  delete root;
  UnregisterClassW(u"VclForeignClass", 0);
}

TEST_F(ControlTest, CommandsAreReflectedToTheControlThatSentThem) {
  Box* root = MakeRoot(nullptr);
  struct Button : Box {
    using Box::Box;
    void Dispatch(TMessage& message) override {
      // The control handles its own command under the reflected number, so the parent needs no
      // knowledge of it.
      if (message.Msg == CN_COMMAND) {
        message.Result = 55;
        return;
      }
      Box::Dispatch(message);
    }
  };
  auto button = new Button(nullptr);
  button->SetParent(root);
  // WM_COMMAND goes to the parent with the sender's handle in LPARAM. The root finds the control
  // for that handle, passes it CN_COMMAND, and returns its result of 55 to the caller.
  EXPECT_EQ(SendMessageW(root->Handle(), WM_COMMAND, 0, LPARAM(button->Handle())), 55);
  delete root;
}

}  // namespace
