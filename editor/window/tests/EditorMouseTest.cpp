// The editor window under the mouse: what a point hits, selecting, the
// clicks the host hears about, the rest report, dragging floating objects,
// the drawing tool and the popup menus.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/editing/DialogSeams.h"
#include "editor/editing/EditingCommands.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/ImageObjects.h"
#include "editor/resources/EditorResource.h"
#include "editor/window/EditorPopup.h"
#include "editor/window/ObjectCommands.h"
#include "platform/windows/exchange/Clipboard.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/graphics/DexStrips.h"
#include "testsupport/platform/ScreenshotCompare.h"
#include "ui/menus/MenuItems.h"

// Only SetUp calls this, and it throws the count away; the call exists for the reference it makes
// to the unit that defines the function.
int EditorPictureCount();

namespace vxedit {
namespace {

// Positions count UTF-16 units, line ends included: "alpha" is 0..4, "beta" 6..9, "gamma" 11..15,
// "delta" 17..21, then three CR LF pairs fill 22..27 and "x" stands at 28. Many expected
// selections below are these numbers, so a change to the text shifts them.
constexpr char16_t kText[] = u"alpha beta gamma delta\r\n\r\n\r\nx";
constexpr LONG kGamma = 11;  // "gamma" is 11..15
// The position of the final "x". The fixture's floating object is anchored there, which keeps it
// clear of the first line that the tests click on.
constexpr LONG kLastLine = 28;

// Drives a real editor window with simulated mouse input. The tests make an editor, turn text
// positions or the floating object into client points, send presses and moves through the headless
// platform, then look at the selection, the notices the host received and the shared popup menus.
class EditorMouseTest : public EditingTest {
 protected:
  // The base fixture comes up first and goes down last. The shared resource holds the popup menus,
  // so it has to exist before a test opens or inspects one through Menu().
  void SetUp() override {
    EditingTest::SetUp();
    static_cast<void>(EditorPictureCount());  // links the pictures' unit
    MenuAnimation = false;
    MakeSharedEditorResource(ThisModule());
  }
  void TearDown() override {
    FreeSharedEditorResource();
    // The rubber band test installs its own function in this shared table; clearing it here keeps
    // that function from reaching the tests that follow.
    EditorDialogs().DrawingTool = nullptr;
    MenuAnimation = true;
    EditingTest::TearDown();
  }

  // An editor with the fixture text, a link over "gamma" and a floating
  // rectangle below the text, drawn once.
  HWND MakeMouseEditor() {
    const HWND hwnd = MakeEditor(false, 300, 200);
    SetText(hwnd, kText);
    TFormatEditor& e = Editor(hwnd);
    // The end is the position after the last linked character: 11 + 5 = 16, the space behind
    // "gamma".
    e.State().Document.Links.AddLink(kGamma, kGamma + 5, 7, "target");
    object = e.State().Objects.InsertDrawing(RECT{0, 0, 40, 30}, TDrawingData{});
    object->Info.Anchor = kLastLine;
    object->Info.LeftDistance = 30;
    // The link and the object were put straight into the document, so the layout has to be built
    // again before anything is hit or drawn.
    e.Reformat();
    SetFocus(hwnd);
    UpdateWindow(hwnd);
    // Moves the clock past the double-click time, so that the first press of the test cannot pair
    // with one sent to an earlier window.
    Pause();
    return hwnd;
  }
  // A client point over the character at the position on the first line.
  POINT At(HWND hwnd, DWORD position) {
    // Measures by placing the caret at the position, reading its x and putting the old caret back.
    // Tests call this while a selection stands and expect it to be there afterwards. The x is a
    // layout coordinate: in a view scrolled by 8 the caller has to take 8 off to get the client
    // point.
    TFormatEditor& e = Editor(hwnd);
    const DWORD caret = e.State().Caret();
    e.SetCaret(position);
    const int x = e.CaretLayoutX() + 2;
    e.SetCaret(caret);
    return {x, e.State().Lines[0].TotalHeight() / 2};
  }
  // Reads the place stored in the object at the moment of the call, so ask again after a drag or a
  // new layout. It fits a floating object, which extends down from DrawY; an inline one is hit
  // above its DrawY.
  POINT OnObject() const { return {object->DrawX + 5, object->DrawY + 5}; }
  static POINT Screen(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
  }
  // The headless mouse works in screen coordinates, hence the conversion. Pumping the queue here
  // means the editor has handled the move when the helper returns, and Down and Up do the same for
  // buttons.
  static void Move(HWND hwnd, POINT client) {
    vxheadless::MoveMouse(Screen(hwnd, client));
    vxheadless::PumpMessages();
  }
  static void Down(HWND hwnd, POINT client, vxwin::MouseButton button = vxwin::MouseButton::kLeft) {
    vxheadless::PressButton(Screen(hwnd, client), button);
    vxheadless::PumpMessages();
  }
  static void Up(HWND hwnd, POINT client, vxwin::MouseButton button = vxwin::MouseButton::kLeft) {
    vxheadless::ReleaseButton(Screen(hwnd, client), button);
    vxheadless::PumpMessages();
  }
  static void Click(HWND hwnd, POINT client) {
    Down(hwnd, client);
    Up(hwnd, client);
  }
  // Past the double-click time, so that the next press is a new click.
  static void Pause() { vxheadless::AdvanceTime(1000); }
  // Orders the two ends, so a drag from 19 back to 7 would read as {7, 19} just like one from 7 to
  // 19. Without an active selection both values are the caret, which lets a test check the caret
  // with the same call.
  std::pair<DWORD, DWORD> Selection(HWND hwnd) {
    const TTextSelection& selection = Editor(hwnd).State().Selection();
    if (!selection.Active()) return {selection.Caret(), selection.Caret()};
    return {std::min(selection.First(), selection.Second()), std::max(selection.First(), selection.Second())};
  }
  // Searches the notices from the newest back, so cursors asked for earlier in the test do not
  // matter. The cursor travels in WParam, and the cast through int keeps the sign of a negative
  // number. The result is 0 when no cursor was asked for.
  LPARAM LastCursorAsked() const {
    for (auto it = Notices().rbegin(); it != Notices().rend(); ++it) {
      if (it->Code == FEN_GETCURSOR) return LPARAM(int(it->WParam));
    }
    return 0;
  }
  static TStripMenuObj& Menu(TEditorMenu menu) { return *SharedEditorResource()->Menu(menu); }
  // Sends Escape straight to the window of each open menu, so it works whichever window has the
  // focus. The pump afterwards lets the closing finish before the next press.
  static void CloseMenus() {
    for (int i = 0; i < kEditorMenuCount; ++i) {
      TStripMenuObj& menu = Menu(TEditorMenu(i));
      if (menu.IsOpen()) SendMessageW(menu.Window()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    }
    vxheadless::PumpMessages();
  }
  // Gives the index of the first open menu, to be compared with a TEditorMenu value, or -1 when
  // none is open.
  static int OpenMenu() {
    for (int i = 0; i < kEditorMenuCount; ++i) {
      if (Menu(TEditorMenu(i)).IsOpen()) return i;
    }
    return -1;
  }

  // Points at an object in the editor's own list; the fixture does not free it. Tests that make a
  // new window in each round set it again, since the old pointer is of no use once its window is
  // destroyed.
  TObjectItem* object = nullptr;
};

// Shows that the selection is half open for hits: with 6..10 selected, the characters at 6 and 7
// count as selected and the one at 10 does not. Position 18 lies in plain text and hits nothing.
TEST_F(EditorMouseTest, ObjectBeforeLinkBeforeSelection) {
  const HWND hwnd = MakeMouseEditor();
  TFormatEditor& e = Editor(hwnd);
  Select(hwnd, 6, 10);
  const struct {
    POINT point;
    THitKind kind;
  } cases[] = {
      {OnObject(), THitKind::Object},     {At(hwnd, kGamma + 1), THitKind::Link},
      {At(hwnd, 7), THitKind::Selection}, {At(hwnd, 6), THitKind::Selection},
      {At(hwnd, 10), THitKind::None},     {At(hwnd, 18), THitKind::None},
  };
  for (const auto& c : cases) {
    LONG position = -1;
    EXPECT_EQ(e.Mouse.HitKind(c.point.x, c.point.y, position), c.kind) << c.point.x << "," << c.point.y;
  }
  // The first case alone touched the object. The five hits after it landed elsewhere, so the
  // remembered object outlives a later miss.
  EXPECT_EQ(e.Mouse.UnderMouse(), object);
}

// The four gestures run in one window, and the pauses decide which presses belong together: the
// clicks at 18 come with no pause between them and form a double click, while the other steps
// start afresh.
TEST_F(EditorMouseTest, DragDoubleClickAndShiftSelect) {
  const HWND hwnd = MakeMouseEditor();
  Down(hwnd, At(hwnd, 0));
  Move(hwnd, At(hwnd, 3));
  Up(hwnd, At(hwnd, 3));
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(0), DWORD(3)));
  // Letting the button go has to release the capture, or later mouse input would still go to this
  // window.
  EXPECT_EQ(GetCapture(), HWND(0));
  Pause();
  Click(hwnd, At(hwnd, 18));
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(18), DWORD(18)));
  Click(hwnd, At(hwnd, 18));  // the second press is a double click
  // Position 18 is inside "delta", so the whole word is taken, from 17 up to but not including 22.
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(17), DWORD(22)));
  // The drag, the single click and the double click together give the host one report, not one for
  // each press.
  EXPECT_EQ(Count(FEN_CLICK), 1);
  Pause();
  Click(hwnd, At(hwnd, 2));
  // Shift keeps the caret of the click at 2 as the fixed end, so the click at 8 gives 2..8. The
  // key is let go again below, as it would otherwise stay down for later input.
  vxheadless::KeyDown(VK_SHIFT);
  Click(hwnd, At(hwnd, 8));
  vxheadless::KeyUp(VK_SHIFT);
  vxheadless::PumpMessages();
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(2), DWORD(8)));
}

// At() returns a layout x, so 8 comes off to reach the same character in the scrolled view. The
// click has to find position 18 there without moving the origin back to 0.
TEST_F(EditorMouseTest, ClickInAScrolledViewKeepsItScrolled) {
  const HWND hwnd = MakeMouseEditor();
  TFormatEditor& e = Editor(hwnd);
  const POINT p = At(hwnd, 18);
  e.SetHorzOrigin(8);
  ASSERT_EQ(e.HorizontalOrigin(), 8);
  Click(hwnd, POINT{p.x - 8, p.y});
  EXPECT_EQ(e.HorizontalOrigin(), 8);
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(18), DWORD(18)));
}

// The press that brings the focus back leaves the selection 6..10 standing and does not put the
// caret at 18.
TEST_F(EditorMouseTest, ClickIntoUnfocusedEditorWithSelectionOnlyFocusesIt) {
  const HWND hwnd = MakeMouseEditor();
  Select(hwnd, 6, 10);
  const HWND other = MakeEditor(false, 100, 100);
  SetFocus(other);
  // Sent, as to a child window: a top-level window would be activated first.
  const POINT p = At(hwnd, 18);
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  EXPECT_EQ(GetFocus(), hwnd);
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(6), DWORD(10)));
}

// The press reports the link and still places the caret, at 12, but takes no capture, so moving
// the mouse afterwards cannot drag out a selection.
TEST_F(EditorMouseTest, PressOnLinkReportsItAndStartsNoSelection) {
  const HWND hwnd = MakeMouseEditor();
  Click(hwnd, At(hwnd, kGamma + 1));
  ASSERT_EQ(Count(FEN_HYPERLINK), 1);
  EXPECT_FALSE(Editor(hwnd).Mouse.Capturing);
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(kGamma + 1), DWORD(kGamma + 1)));
}

TEST_F(EditorMouseTest, PressOnPlaceholderInsideLinkIsNoLinkClick) {
  const HWND hwnd = MakeEditor(false, 300, 200);
  // The character U+0001 at position 2 stands for an inline object. Its attribute is set below to
  // the object's id, and that ties the character to the drawing.
  SetText(hwnd, u"ab\u0001cd");
  TFormatEditor& e = Editor(hwnd);
  TObjectItem* inline_ = e.State().Objects.InsertDrawing(RECT{0, 0, 12, 12}, TDrawingData{});
  inline_->Info.Floating = 0;
  e.State().Document.Buffer.Attr[2] = inline_->Info.Id;
  // The link covers all five characters, the placeholder among them, so what keeps the click from
  // being a link click is the object and not the position.
  e.State().Document.Links.AddLink(0, 5, 1, "target");
  e.Reformat();
  UpdateWindow(hwnd);
  SetFocus(hwnd);
  // An inline object lies above its DrawY, so the point goes 4 up, where a point on a floating
  // object goes down.
  Click(hwnd, POINT{inline_->DrawX + 1, inline_->DrawY - 4});
  EXPECT_EQ(Count(FEN_HYPERLINK), 0);
  EXPECT_FALSE(e.Mouse.Capturing);
}

// Runs the same click with both answers. When the host returns 0 the editor carries on and
// captures the mouse; when it returns 1 the editor leaves the click to the host.
TEST_F(EditorMouseTest, RespondingHostDecidesAClickInTheSelection) {
  for (const LRESULT answer : {0, 1}) {
    // The notices pile up over both rounds, so without this the second round would count two
    // clicks.
    Notices().clear();
    const HWND hwnd = MakeMouseEditor();
    SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CONTROL | FEO_RESPOND);
    Select(hwnd, 0, 10);
    HostAnswer() = [answer](UINT code, WPARAM, LPARAM) { return code == FEN_CLICK ? answer : 0; };
    Down(hwnd, At(hwnd, 7));
    EXPECT_EQ(Count(FEN_CLICK), 1) << answer;
    EXPECT_EQ(Editor(hwnd).Mouse.Capturing, answer == 0) << answer;
    Up(hwnd, At(hwnd, 7));
    // Removed before the window is destroyed, so that notices from here on, and those of the next
    // window, get no answer meant for this round.
    HostAnswer() = nullptr;
    DestroyWindow(hwnd);
  }
}

// Over the object the hand shows when the text can be changed, or when it cannot but
// FEO_OBJECTCLICK is set. Over plain text FEO_OBJECTCLICK makes no difference: a read-only editor
// shows the arrow and an editable one the beam.
TEST_F(EditorMouseTest, CursorOverFloatingObject) {
  const struct {
    DWORD options;
    LPARAM cursor;
  } cases[] = {
      {FEO_CONTROL, kCursorHand},
      {FEO_CONTROL | FEO_NOMODIFY, kCursorArrow},
      {FEO_CONTROL | FEO_NOMODIFY | FEO_OBJECTCLICK, kCursorHand},
  };
  for (const auto& c : cases) {
    const HWND hwnd = MakeMouseEditor();
    SendMessageW(hwnd, FEM_SETOPTIONS, 0, LPARAM(c.options));
    UpdateWindow(hwnd);
    Move(hwnd, OnObject());
    EXPECT_EQ(LastCursorAsked(), c.cursor) << c.options;
    Move(hwnd, At(hwnd, 18));
    EXPECT_EQ(LastCursorAsked(), (c.options & FEO_NOMODIFY) != 0 ? kCursorArrow : kCursorBeam) << c.options;
    DestroyWindow(hwnd);
  }
}

// The count of ticks starts when the mouse comes to rest. The fifth tick reports, ticks six to
// eight add nothing, and a move arms the report again, so five more ticks bring the total to 2.
TEST_F(EditorMouseTest, RestReportComesOnceAtFiveTicks) {
  const HWND hwnd = MakeMouseEditor();
  Move(hwnd, At(hwnd, 7));
  std::vector<int> reports;
  for (int tick = 1; tick <= 8; ++tick) {
    vxheadless::AdvanceTime(kEditorTimerPeriod);
    reports.push_back(Count(FEN_MOUSEWAIT));
  }
  EXPECT_EQ(reports, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
  Move(hwnd, At(hwnd, 8));
  for (int tick = 1; tick <= 5; ++tick) vxheadless::AdvanceTime(kEditorTimerPeriod);
  EXPECT_EQ(Count(FEN_MOUSEWAIT), 2);
}

TEST_F(EditorMouseTest, DragFrameLimitsAndExclusiveDrawing) {
  const HWND hwnd = MakeMouseEditor();
  TDragObject drag(hwnd);
  EXPECT_EQ(drag.Limits.left, 0);
  EXPECT_EQ(drag.Limits.top, 0);
  EXPECT_EQ(drag.Limits.right, 640);
  EXPECT_EQ(drag.Limits.bottom, 480);
  drag.Width = 40;
  drag.Height = 30;
  // The INT_MIN at the top and the -1 at the bottom leave the vertical direction free, so this
  // frame is held horizontally between 10 and 250.
  drag.Limits = RECT{10, INT_MIN, 250, -1};
  drag.SetPosition(50, 50);
  const struct {
    POINT mouse;
    // The frame stands at 50,50 and is gripped at 60,60, so its corner trails the mouse by 10.
    // Mouse x 0 would give -10 and is held at 10; mouse x 400 would give 390 and is held at 250 -
    // 40 = 210. The y values -510 and 890 pass unchanged.
    POINT corner;
  } cases[] = {{{100, 100}, {90, 90}}, {{0, -500}, {10, -510}}, {{400, 900}, {210, 890}}};
  const std::vector<std::uint32_t> before = vxheadless::WindowPixels(hwnd)->pixels;
  drag.StartAt(60, 60);
  EXPECT_NE(vxheadless::WindowPixels(hwnd)->pixels, before);
  for (const auto& c : cases) {
    drag.MoveTo(c.mouse.x, c.mouse.y);
    EXPECT_EQ(drag.X, c.corner.x);
    EXPECT_EQ(drag.Y, c.corner.y);
  }
  drag.EndDrag();
  // The frame is drawn over the window's own pixels, so each move and the end have to take the
  // last frame away completely. One left behind would show up in this comparison.
  EXPECT_EQ(vxheadless::WindowPixels(hwnd)->pixels, before);
}

// The drop snaps to a line: the mouse goes down three line heights and 2 pixels, yet the top ends
// at exactly three. The anchor becomes the start of "four", and the whole drag makes one undo
// step.
TEST_F(EditorMouseTest, DraggingAFloatingObjectMovesItToALine) {
  const HWND hwnd = MakeEditor(false, 300, 200);
  SetText(hwnd, u"one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix");
  TFormatEditor& e = Editor(hwnd);
  object = e.State().Objects.InsertDrawing(RECT{0, 0, 40, 30}, TDrawingData{});
  object->Info.Side = 1;
  e.Reformat();
  SetFocus(hwnd);
  UpdateWindow(hwnd);
  Pause();
  const int steps = e.Editing.Undo.Count;
  const POINT from = OnObject();
  const int lineHeight = e.State().Lines[0].TotalHeight();
  Down(hwnd, from);
  ASSERT_TRUE(object->Drawn) << from.x << "," << from.y;
  ASSERT_NE(e.Mouse.Drag, nullptr);
  Move(hwnd, POINT{from.x - 100, from.y + 3 * lineHeight + 2});
  Up(hwnd, POINT{from.x - 100, from.y + 3 * lineHeight + 2});
  EXPECT_EQ(e.Mouse.Drag, nullptr);
  EXPECT_EQ(object->Top(), 3 * lineHeight);
  EXPECT_EQ(object->Info.Anchor, e.State().Lines[3].Start);
  EXPECT_EQ(e.Editing.Undo.Count, steps + 1);
  EXPECT_NE(e.State().Modified(), 0);
  // The frame stays inside the text horizontally.
  Down(hwnd, OnObject());
  Move(hwnd, POINT{-400, OnObject().y});
  // The mouse is far to the left of the window, but the frame stops at the left edge of the
  // layout. The check has to come before the release, which ends the drag.
  EXPECT_EQ(e.Mouse.Drag->X, e.LayoutRect.left);
  Up(hwnd, POINT{-400, OnObject().y});
}

// A floating object with the dialogs' distances of 2 points lands where the
// mouse left it, on either side: a click moves it not at all and leaves no
// undo step, a drag moves it as far as the mouse went.
TEST_F(EditorMouseTest, AFloatingObjectLandsWhereTheMouseLeftIt) {
  for (const BYTE side : {BYTE(0), BYTE(1)}) {
    SCOPED_TRACE(side == 1 ? "on the right" : "on the left");
    const HWND hwnd = MakeEditor(false, 300, 200);
    SetText(hwnd, u"one\r\ntwo\r\nthree\r\nfour");
    TFormatEditor& e = Editor(hwnd);
    object = e.State().Objects.InsertDrawing(RECT{0, 0, 40, 30}, TDrawingData{});
    object->Info.Side = side;
    object->Info.LeftDistance = object->Info.RightDistance = 2;
    object->Info.TopDistance = object->Info.BottomDistance = 2;
    e.Reformat();
    SetFocus(hwnd);
    UpdateWindow(hwnd);
    Pause();
    const int steps = e.Editing.Undo.Count;
    const int x = object->DrawX;
    const double distance = side == 1 ? object->Info.RightDistance : object->Info.LeftDistance;
    // Three clicks rather than one, so that a small shift on each click would add up and be seen.
    // The pause in the loop keeps them from pairing into double clicks.
    for (int i = 0; i < 3; ++i) {
      Click(hwnd, OnObject());
      UpdateWindow(hwnd);
      Pause();
    }
    EXPECT_EQ(object->DrawX, x) << "three clicks leave it where it stood";
    EXPECT_EQ(side == 1 ? object->Info.RightDistance : object->Info.LeftDistance, distance);
    EXPECT_EQ(e.Editing.Undo.Count, steps);
    const POINT from = OnObject();
    // Drags away from the side the object stands on, so that the limits at the text's edge do not
    // cut the movement short.
    const int along = side == 1 ? -60 : 60;
    Down(hwnd, from);
    Move(hwnd, POINT{from.x + along, from.y});
    Up(hwnd, POINT{from.x + along, from.y});
    UpdateWindow(hwnd);
    EXPECT_EQ(object->DrawX, x + along) << "dragged as far as the mouse went";
    DestroyWindow(hwnd);
  }
}

TEST_F(EditorMouseTest, RubberBandStaysInLayoutCoordinatesWhenScrolled) {
  // Stands in for the dialog: it picks the rectangle and returns true as if the user had accepted.
  EditorDialogs().DrawingTool = [](TEditorView&, TDrawingData& tool) {
    tool.Shape = SHAPE_RECTANGLE;
    return true;
  };
  const HWND hwnd = MakeMouseEditor();
  TFormatEditor& e = Editor(hwnd);
  e.SetHorzOrigin(8);
  ASSERT_EQ(e.HorizontalOrigin(), 8);
  SendMessageW(hwnd, WM_COMMAND, EDC_INSERTDRAWING, 0);
  ASSERT_TRUE(e.Mouse.DrawingArmed);
  const int before = e.State().Objects.Count;
  Down(hwnd, POINT{20, 100});
  Move(hwnd, POINT{50, 120});
  Move(hwnd, POINT{70, 140});
  Up(hwnd, POINT{70, 140});
  ASSERT_EQ(e.State().Objects.Count, before + 1);
  const TObjectItem& drawing = *e.State().Objects.Item(before);
  EXPECT_EQ(drawing.Width(), 50);
  EXPECT_EQ(drawing.Height(), 40);
  // The press at client x 20 in a view scrolled by 8 is layout x 28, and 28 pixels at 96 to the
  // inch are 21 points. The width, 70 - 20 = 50, does not depend on the scrolling.
  EXPECT_DOUBLE_EQ(drawing.Info.LeftDistance, 28 * 72.0 / 96);
  // The tool serves for one drawing, and the next press is an ordinary one again.
  EXPECT_FALSE(e.Mouse.DrawingArmed);
}

TEST_F(EditorMouseTest, ZOrderCommandsOnTheObjectUnderTheMouse) {
  const HWND hwnd = MakeMouseEditor();
  TFormatEditor& e = Editor(hwnd);
  const BYTE first = object->Info.Id;
  const BYTE middle = e.State().Objects.InsertDrawing(RECT{0, 0, 10, 10}, TDrawingData{})->Info.Id;
  const BYTE last = e.State().Objects.InsertDrawing(RECT{0, 0, 10, 10}, TDrawingData{})->Info.Id;
  const auto order = [&] {
    std::vector<BYTE> ids;
    for (int i = 0; i < e.State().Objects.Count; ++i) ids.push_back(e.State().Objects.Item(i)->Info.Id);
    return ids;
  };
  // The cases build on each other, starting from first, middle, last. The end of the list is the
  // front, so the second "forward" finds the object there already and changes nothing, as does
  // "backward" once it is at the start.
  const struct {
    WPARAM command;
    std::vector<BYTE> order;
  } cases[] = {
      {EDC_BRINGFORWARD, {first, last, middle}}, {EDC_BRINGFORWARD, {first, last, middle}},
      {EDC_SENDBACKWARD, {first, middle, last}}, {EDC_SENDTOBACK, {middle, first, last}},
      {EDC_SENDBACKWARD, {middle, first, last}}, {EDC_BRINGTOFRONT, {first, last, middle}},
  };
  // Set by hand in place of a mouse move. The object is remembered by its id and not its index, so
  // the commands keep finding it while its place in the list changes.
  e.Mouse.UnderMouseId = middle;
  for (const auto& c : cases) {
    SendMessageW(hwnd, WM_COMMAND, c.command, 0);
    EXPECT_EQ(order(), c.order) << c.command;
  }
  SendMessageW(hwnd, WM_COMMAND, EDC_DELETEOBJECT, 0);
  EXPECT_EQ(order(), (std::vector<BYTE>{first, last}));
  EXPECT_EQ(e.Mouse.UnderMouse(), nullptr);
  SendMessageW(hwnd, WM_COMMAND, EDC_DELETEOBJECT, 0);  // nothing under the mouse any more
  EXPECT_EQ(e.State().Objects.Count, 2);
}

TEST_F(EditorMouseTest, MenuChoice) {
  using K = THitKind;
  using M = TEditorMenu;
  // The rows work in pairs. The first and third differ only in the second flag, which decides
  // between the floating menu and none. The two Selection rows, and likewise the two None rows,
  // differ only in the third, which decides between the full and the NoFormat menus.
  const struct {
    TPopupSituation situation;
    std::optional<TEditorMenu> menu;
  } cases[] = {
      {{K::Object, true, true, true, false}, M::Floated},
      {{K::Object, false, true, false, true}, M::ObjSel},
      {{K::Object, true, false, true, false}, std::nullopt},
      {{K::Link, false, false, true, true}, M::NoModify},
      {{K::Selection, false, true, false, true}, M::NoFormatSel},
      {{K::None, false, true, false, false}, M::NoFormat},
      {{K::Selection, false, true, true, true}, M::EditSel},
      {{K::None, false, true, true, false}, M::NoSel},
  };
  for (const auto& c : cases) EXPECT_EQ(ChoosePopupMenu(c.situation), c.menu) << int(c.situation.Kind);
}

TEST_F(EditorMouseTest, FloatingMenuOffersCopyAndCutOnlyForPictures) {
  const HWND hwnd = MakeMouseEditor();
  Down(hwnd, OnObject(), vxwin::MouseButton::kRight);
  ASSERT_EQ(OpenMenu(), int(TEditorMenu::Floated));
  const TAdvMenuItems& items = *Menu(TEditorMenu::Floated).Items();
  EXPECT_FALSE(items.Items(0)->Enabled);
  EXPECT_FALSE(items.Items(2)->Enabled);
  EXPECT_TRUE(items.Items(1)->Enabled);
  CloseMenus();
  // Turns the drawing into a picture in place. The same items are then enabled, so their state is
  // worked out again each time the menu opens.
  object->Info.Kind = OBJ_PICTURE;
  Pause();
  Down(hwnd, OnObject(), vxwin::MouseButton::kRight);
  EXPECT_TRUE(items.Items(0)->Enabled);
  EXPECT_TRUE(items.Items(2)->Enabled);
  CloseMenus();
}

TEST_F(EditorMouseTest, MenuShowsTheKeyboardMapsShortcutsAndCommandsTheWindow) {
  const HWND hwnd = MakeMouseEditor();
  SendMessageW(hwnd, FEM_SETSHORTCUT, 9, kCtrlBit | 'Q');  // Find
  SendMessageW(hwnd, FEM_SETSHORTCUT, 7, 0);               // FormatFont
  Down(hwnd, At(hwnd, 18), vxwin::MouseButton::kRight);
  ASSERT_EQ(OpenMenu(), int(TEditorMenu::NoSel));
  const TAdvMenuItems& items = *Menu(TEditorMenu::NoSel).Items();
  // Item 6 shows the new key and the submenu's first item none, because a shortcut of 0 takes the
  // key away. Item 7 was not touched and keeps Ctrl+H.
  EXPECT_EQ(items.Items(6)->Shortcut, TShortCut(scCtrl | 'Q'));
  EXPECT_EQ(items.Items(9)->SubItems().Items(0)->Shortcut, 0);
  EXPECT_EQ(items.Items(7)->Shortcut, TShortCut(scCtrl | 'H'));
  // Calls the menu's handler directly, as a choice would. The menus are shared by the editors, so
  // the command has to find its way to the window that opened this one.
  Menu(TEditorMenu::NoSel).OnCommand(nullptr, int(EDC_SELECTALL));
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(0), DWORD(Editor(hwnd).State().TextLength())));
  CloseMenus();
}

TEST_F(EditorMouseTest, HostItemsReachTheFourEditingMenus) {
  const HWND hwnd = MakeMouseEditor();
  TMenuItemRec rec{u"Của máy chủ", 3000, 5, -24325};
  EXPECT_EQ(SendMessageW(hwnd, FEM_ADDMENUITEM, 0, reinterpret_cast<LPARAM>(&rec)), 0);
  const auto has = [](TEditorMenu menu) {
    const TAdvMenuItems& items = *Menu(menu).Items();
    for (int i = 0; i < items.Count(); ++i) {
      if (items.Items(i)->Command == 3000) return true;
    }
    return false;
  };
  // The item goes into the first four menus and no others, so the order of TEditorMenu matters
  // here.
  for (int i = 0; i < kEditorMenuCount; ++i) EXPECT_EQ(has(TEditorMenu(i)), i < 4) << i;
  SendMessageW(hwnd, FEM_ADDMENUITEM, 0, 0);  // no record: nothing
}

TEST_F(EditorMouseTest, SpecialRightClickAsksTheHost) {
  const HWND hwnd = MakeMouseEditor();
  SendMessageW(hwnd, FEM_SETSPECIALRIGHTCLICK, 1, 0);
  Down(hwnd, At(hwnd, 18), vxwin::MouseButton::kRight);
  EXPECT_EQ(Count(FEN_RIGHTCLICK), 1);
  EXPECT_EQ(OpenMenu(), -1);
}

// The other editor has the focus, and a mere move over the display editor takes it away. The
// cursor there is the arrow, even with text in the window.
TEST_F(EditorMouseTest, DisplayEditorTakesTheFocusWhenTheMouseMoves) {
  const HWND display = MakeEditor(true, 200, 100);
  SetText(display, kText);
  const HWND other = MakeEditor(false, 100, 100);
  SetFocus(other);
  SendMessageW(display, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(GetFocus(), display);
  EXPECT_EQ(LastCursorAsked(), kCursorArrow);
}

// A selection made by dragging, a picture dragged down beside the text,
// and each popup menu a right click opens.
TEST_F(EditorMouseTest, MouseRunOnScreen) {
  const HWND hwnd = MakeEditor(false, 320, 180);
  SetText(hwnd,
          u"Select these words with the mouse.\r\nThe picture moves down beside the text when it is "
          u"dragged, and the lines beside it grow shorter.\r\nThe last lines run under it again.");
  TFormatEditor& e = Editor(hwnd);
  auto* picture = new TDEXObject(e.State().Objects.Settings);
  // The id has to be one no other object has, since it is what a placeholder character names when
  // the picture later goes inline.
  picture->Info.Id = e.State().Objects.NextFreeId();
  ASSERT_TRUE(picture->LoadData(SolidCellStrip({0x2040C0, 0x20A040, 0xC04020}, 20, 0)));
  picture->Info.Floating = 1;
  picture->Info.InFlow = 1;
  picture->Info.Side = 1;
  // From here on the picture is in the editor's list, and the test never deletes it.
  e.State().Objects.Add(picture);
  e.Reformat();
  SetFocus(hwnd);
  UpdateWindow(hwnd);
  Pause();
  const POINT grip{picture->DrawX + 10, picture->DrawY + 5};
  const POINT to{grip.x - 20, grip.y + 2 * e.State().Lines[0].TotalHeight() + 2};
  Down(hwnd, grip);
  Move(hwnd, POINT{grip.x - 10, grip.y + 10});
  Move(hwnd, to);
  Up(hwnd, to);
  UpdateWindow(hwnd);
  Pause();
  Down(hwnd, At(hwnd, 7));
  Move(hwnd, At(hwnd, 13));
  Move(hwnd, At(hwnd, 19));
  Up(hwnd, At(hwnd, 19));
  EXPECT_EQ(Selection(hwnd), std::make_pair(DWORD(7), DWORD(19)));
  UpdateWindow(hwnd);
  const ReferenceComparison result =
      CompareWithReference(*vxheadless::WindowPixels(hwnd), "editor-mouse", testing::TempDir(), kTextEdges);
  // When the reference picture had to be written first, there is nothing to compare with and the
  // test stops here, before the menus are tried.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");

  // Each menu from a right click in its situation.
  const auto rightClick = [&](POINT point) {
    CloseMenus();
    Pause();
    Down(hwnd, point, vxwin::MouseButton::kRight);
    Up(hwnd, point, vxwin::MouseButton::kRight);
  };
  // Read again because the drag has moved the picture away from the first grip.
  const POINT onPicture{picture->DrawX + 10, picture->DrawY + 5};
  // The points are worked out when the table is built, the situations when their turn comes. Each
  // situation starts from what the one before left: "nofmt" still needs the template type set by
  // "nofmtsel", so the rows cannot be reordered freely.
  const struct {
    const char* name;
    std::function<void()> situation;
    POINT point;
    TEditorMenu menu;
  } cases[] = {
      {"floated", [] {}, onPicture, TEditorMenu::Floated},
      {"editsel", [&] { Select(hwnd, 7, 19); }, At(hwnd, 8), TEditorMenu::EditSel},
      {"nosel",
       [&] {
         e.SetCaret(0);
         e.State().ClearSelection();
       },
       At(hwnd, 3), TEditorMenu::NoSel},
      {"nofmtsel",
       [&] {
         e.State().Document.Context.DocType = DOC_USETEMPLATE;
         Select(hwnd, 7, 19);
       },
       At(hwnd, 8), TEditorMenu::NoFormatSel},
      {"nofmt", [&] { e.State().ClearSelection(); }, At(hwnd, 3), TEditorMenu::NoFormat},
      {"nomodify", [&] { SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CONTROL | FEO_NOMODIFY); }, At(hwnd, 3),
       TEditorMenu::NoModify},
  };
  for (const auto& c : cases) {
    c.situation();
    rightClick(c.point);
    ASSERT_EQ(OpenMenu(), int(c.menu)) << c.name;
    vxheadless::SaveWindowPng(Menu(c.menu).Window()->Handle(),
                              testing::TempDir() + "mouse-menu-" + c.name + ".png");
  }
  // The inline object's menu.
  CloseMenus();
  // Takes back the read-only option and the template type left by the last rows, which would
  // otherwise choose a different menu for the object.
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CONTROL);
  e.State().Document.Context.DocType = DOC_NORMAL;
  picture->Info.Floating = 0;
  // Inserts one placeholder at the start of the text with the picture's id as its attribute, which
  // together with Floating = 0 makes the picture part of the line.
  e.State().Document.Buffer.ReplaceText(0, 0, u"\u0001", 1, picture->Info.Id);
  e.Reformat();
  UpdateWindow(hwnd);
  rightClick(POINT{picture->DrawX + 10, picture->DrawY - 5});
  ASSERT_EQ(OpenMenu(), int(TEditorMenu::ObjSel));
  vxheadless::SaveWindowPng(Menu(TEditorMenu::ObjSel).Window()->Handle(),
                            testing::TempDir() + "mouse-menu-objsel.png");
  vxheadless::SaveWindowPng(hwnd, testing::TempDir() + "mouse-inline.png");
  CloseMenus();
}

}  // namespace
}  // namespace vxedit
