// Number formatting, key characters, the hint window and the style painter.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controls/std/KeyHelpers.h"
#include "controls/std/ZKHintWindow.h"
#include "controls/style/StylePainter.h"
#include "foundation/widetext/NumberText.h"
#include "graphics/device/ColorGradients.h"
#include "platform/text/Text.h"
#include "platform/vcl/forms/Forms.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/PopUpKinds.h"
#include "testsupport/foundation/RecordedPaletteCalls.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// INT64_MIN is in the table because its magnitude does not fit in an int64_t, so simply negating
// the value would overflow.
TEST(NumberText, GroupedIntegers) {
  struct Case {
    bool group;
    std::int64_t value;
    const char* text;
  } cases[] = {
      {true, -1000, "-1,000"}, {false, -1000, "-1000"},      {true, 0, "0"},
      {true, 123, "123"},      {true, 1234567, "1,234,567"}, {true, INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) {
    std::string text;
    IntToGroupedStr(c.group, text, c.value);
    EXPECT_EQ(text, c.text);
  }
  std::string text;
  // The value counts ten-thousandths: 31416 is 3.1416 and is cut to two decimals, and 12345670000
  // is 1234567 with two zeros added.
  CurrToFormattedStr(2, false, text, 31416);
  EXPECT_EQ(text, "3.14");
  CurrToFormattedStr(2, true, text, 12345670000);
  EXPECT_EQ(text, "1,234,567.00");
}

class KeysTest : public KitTest {};

TEST_F(KeysTest, KeyToCharPlainShiftedAndWithCtrl) {
  ShowForm();
  // Unshifted codes from the letter range come out 32 higher: 65 gives 97, and 97 gives 129. With
  // Shift they come out unchanged, while digits and 96 turn into their shifted signs. A code with
  // no character, such as VK_F1 + 30, gives 0.
  struct Case {
    WORD key;
    BYTE plain;
    BYTE shifted;
  } cases[] = {{65, 97, 65},    {90, 122, 90},   {97, 129, 97},      {122, 154, 122}, {'1', '1', '!'},
               {'0', '0', ')'}, {VK_BACK, 8, 8}, {VK_SPACE, 32, 32}, {96, '`', '~'},  {VK_F1 + 30, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(KeyToChar(c.key), c.plain) << c.key;
  // KeyToChar takes the key alone and finds Shift and Ctrl in the keyboard state, so the key press
  // is pumped through before the table is read again.
  vxheadless::KeyDown(VK_SHIFT);
  Pump();
  for (const Case& c : cases) EXPECT_EQ(KeyToChar(c.key), c.shifted) << c.key;
  // Shift goes up before Ctrl goes down, so the zeros that follow are the work of Ctrl alone, for
  // Backspace and Space too.
  vxheadless::KeyUp(VK_SHIFT);
  vxheadless::KeyDown(VK_CONTROL);
  Pump();
  for (const Case& c : cases) EXPECT_EQ(KeyToChar(c.key), 0) << c.key;
  vxheadless::KeyUp(VK_CONTROL);
  Pump();
}

TEST_F(KeysTest, TopParentOfATopLevelWindowIsNone) {
  auto child = Place<TCustomControl>(form.get(), 0, 0, 10, 10);
  // A window without a parent gives 0 and not itself, so a caller has to be ready for a null
  // handle.
  EXPECT_EQ(GetTopParentWindow(form->Handle()), HWND(0));
  EXPECT_EQ(GetTopParentWindow(child->Handle()), form->Handle());
}

// At file scope because a window procedure is a plain function and cannot reach the members of a
// test.
int pendingSeen = 0;

LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 5) ++pendingSeen;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(KeysTest, PendingMessagesAreDispatchedAtOnce) {
  WNDCLASSW wc;
  wc.lpfnWndProc = CountingProc;
  wc.lpszClassName = u"KitPendingCounter";
  RegisterClassW(&wc);
  const HWND window = CreateWindowExW(0, u"KitPendingCounter", u"", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // Posted and not sent: a sent message would reach CountingProc at once and be counted without
  // the call under test. Two of them show that one call empties the queue instead of taking a
  // single message.
  PostMessageW(window, WM_USER + 5, 0, 0);
  PostMessageW(window, WM_USER + 5, 0, 0);
  DispatchPendingMessages();
  EXPECT_EQ(pendingSeen, 2);
  // The window goes first, since a class cannot be unregistered while a window of it exists.
  DestroyWindow(window);
  UnregisterClassW(u"KitPendingCounter", 0);
  MSG msg;
  // Looks at the queue with no filter and without removing anything, so a message left over from
  // any of the steps above fails the test.
  EXPECT_FALSE(PeekMessageW(&msg, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(KeysTest, InstalledHintWindowIsTheWideOne) {
  // HintWindowClass is a global that InstallHintWindow replaces, so the old value is kept and put
  // back for the tests that follow.
  const THintWindowClass previous = HintWindowClass;
  InstallHintWindow();
  std::unique_ptr<THintWindow> hint(HintWindowClass(nullptr));
  EXPECT_NE(dynamic_cast<ZKHintWindow*>(hint.get()), nullptr);
  EXPECT_EQ(hint->Font()->Name(), "Tahoma");
  HintWindowClass = previous;
}

TEST_F(KeysTest, HintShowsEntitiesAsOneCharacterAndSizesToTheText) {
  ZKHintWindow hint(nullptr);
  // The entity has no closing semicolon and ends at the first character that is not a digit:
  // &#7841 becomes one letter and the y stays. The rectangle given is only 10 wide; the window
  // keeps its left edge but takes its width from the text.
  hint.ActivateHint({10, 10, 20, 20}, "x&#7841y");
  EXPECT_EQ(hint.WideText(), u"xạy");
  SIZE extent{};
  // Measured on the hint's own canvas, so that the expected size comes from the same font the hint
  // uses.
  HDC dc = hint.Canvas()->Handle();
  GetTextExtentPoint32W(dc, u"xạy", 3, &extent);
  const RECT rect = hint.CalcHintRect(10, "x&#7841y", nullptr);
  EXPECT_EQ(rect.left, 0);
  // The text gets 6 pixels more in width and 2 more in height.
  EXPECT_EQ(rect.right, extent.cx + 6);
  EXPECT_EQ(rect.bottom, extent.cy + 2);
  EXPECT_EQ(hint.Width(), extent.cx + 6);
  EXPECT_EQ(hint.Left(), 10);
  // A window shown with one hint sizes the next by its own text.
  SIZE longer{};
  // Three words of three letters and two spaces make 11 characters, counted after the entities are
  // decoded.
  GetTextExtentPoint32W(dc, u"xạy xạy xạy", 11, &longer);
  EXPECT_EQ(hint.CalcHintRect(640, "x&#7841y x&#7841y x&#7841y", nullptr).right, longer.cx + 6);
}

// The desktop titles a window with its text: a hint's is its letters.
TEST_F(KeysTest, HintWindowHoldsTheLettersAndSaysItIsAHint) {
  ZKHintWindow hint(nullptr);
  hint.ActivateHint({10, 10, 20, 20}, "B&#7843ng &#273&#7897ng t&#7915");
  // Zero-filled and longer than the 12 letters expected, so the comparison sees the whole title
  // and a proper end.
  char16_t text[64] = {};
  GetWindowTextW(hint.Handle(), text, 64);
  EXPECT_EQ(std::u16string(text), u"Bảng động từ");
  EXPECT_EQ(hint.Caption(), "B&#7843ng &#273&#7897ng t&#7915") << "the bytes given come back";
  EXPECT_EQ(PopUpKindOf(hint.Handle()), PopUpKind::kHint);
}

// A small white DIB to draw on.
struct Canvas {
  // Must stay above dc, which is initialised from it in the order of declaration.
  DibCanvas dib{40, 40};
  HDC dc = dib.dc();
  // Reads the pixels row by row, 1600 in all, so two canvases can be compared with a plain ==.
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) pixels.push_back(GetPixel(dc, x, y));
    return pixels;
  }
  int Count(COLORREF color) const {
    int n = 0;
    for (COLORREF pixel : Pixels()) n += pixel == color ? 1 : 0;
    return n;
  }
};

TEST(StylePainter, ArrowsAndCheckMark) {
  // Directions 0 to 3 draw an arrow and 4 draws nothing. The 16 pixels fit four rows of 7, 5, 3
  // and 1.
  for (int direction = 0; direction < 5; ++direction) {
    Canvas c;
    DrawArrow(c.dc, 4, 4, clBlack, direction);
    EXPECT_EQ(c.Count(0), direction < 4 ? 16 : 0) << direction;
  }
  Canvas down;
  // The count is the same for each direction, so single pixels tell them apart: the down arrow
  // starts wide at (4,4) and ends in its tip at (7,7), and the up arrow is its mirror image.
  DrawArrow(down.dc, 4, 4, clBlack, kArrowDown);
  EXPECT_EQ(GetPixel(down.dc, 4, 4), 0u);
  EXPECT_EQ(GetPixel(down.dc, 7, 7), 0u);
  Canvas up;
  DrawArrow(up.dc, 4, 4, clBlack, kArrowUp);
  EXPECT_EQ(GetPixel(up.dc, 4, 7), 0u);
  EXPECT_EQ(GetPixel(up.dc, 7, 4), 0u);
  Canvas check;
  DrawCheckMark(check.dc, 0, 0, clBlack);
  EXPECT_EQ(check.Count(0), 21);
  EXPECT_EQ(GetPixel(check.dc, 7, 1), 0u);
}

TEST(StylePainter, SelectRealizePaletteSelectsABackgroundPaletteAndRealisesIt) {
  // An absent palette makes no calls at all. A refused one is still realised, but the result is 0,
  // so the caller has nothing to put back.
  const struct {
    const char* name;
    HPALETTE palette;
    HPALETTE previous;
    std::vector<std::string> calls;
  } cases[] = {
      {"a palette", vxtest::kGiven, vxtest::kHeld, {"select given background", "realize"}},
      {"no palette", 0, 0, {}},
      {"a palette the context refuses", vxtest::kRefused, 0, {"select refused background", "realize"}},
  };
  using vxtest::TRecordedPaletteCalls;
  for (const auto& c : cases) {
    // The log is static and shared by the tests that record palette calls, so each case starts by
    // emptying it.
    TRecordedPaletteCalls::Log().clear();
    // The context can be 0 because the recording type stands in for the palette functions.
    EXPECT_EQ(SelectRealizePalette<TRecordedPaletteCalls>(0, c.palette), c.previous) << c.name;
    EXPECT_EQ(TRecordedPaletteCalls::Log(), c.calls) << c.name;
  }
}

// The context keeps the palette for what is drawn next; each call gives
// back the one before.
TEST(StylePainter, SelectRealizePaletteKeepsThePaletteInTheContext) {
  Canvas c;
  const auto current = [&c] { return HPALETTE(GetCurrentObject(c.dc, OBJ_PAL)); };
  const HPALETTE before = current();
  // Each palette has the version number 0x300 and one entry, given as red, green, blue and flags.
  const LOGPALETTE red{0x300, 1, {{200, 0, 0, 0}}}, blue{0x300, 1, {{0, 0, 200, 0}}};
  const HPALETTE first = CreatePalette(&red), second = CreatePalette(&blue);
  EXPECT_EQ(SelectRealizePalette(c.dc, first), before);
  EXPECT_EQ(current(), first);
  // With no palette the result is 0 and not the palette now held. RestorePalette takes that 0 as
  // nothing to do, so the two can be used as a pair.
  EXPECT_EQ(SelectRealizePalette(c.dc, 0), HPALETTE(0));
  EXPECT_EQ(current(), first);
  EXPECT_EQ(SelectRealizePalette(c.dc, second), first);
  // PALETTEINDEX(0) is looked up in the selected palette, so reading back the blue entry shows
  // that drawing really uses the second one.
  SetPixel(c.dc, 0, 0, PALETTEINDEX(0));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 200));
  // The first palette of the context goes back in before the others are deleted, so neither is
  // deleted while selected.
  SelectPalette(c.dc, before, TRUE);
  DeleteObject(first);
  DeleteObject(second);
}

TEST(StylePainter, RestorePaletteSelectsTheOldPaletteBackUnlessNone) {
  // Putting a palette back is a single select; it is not realised again.
  const struct {
    const char* name;
    HPALETTE old;
    std::vector<std::string> calls;
  } cases[] = {
      {"a palette", vxtest::kHeld, {"select held background"}},
      {"no palette", 0, {}},
  };
  using vxtest::TRecordedPaletteCalls;
  for (const auto& c : cases) {
    TRecordedPaletteCalls::Log().clear();
    RestorePalette<TRecordedPaletteCalls>(0, c.old);
    EXPECT_EQ(TRecordedPaletteCalls::Log(), c.calls) << c.name;
  }
}

// The scope pairs the two: what it selected goes back on the way out, and a
// palette refused or absent puts nothing back.
TEST(StylePainter, RealizedPaletteScopeRestoresWhatItReplaced) {
  const struct {
    const char* name;
    HPALETTE palette;
    std::vector<std::string> calls;
  } cases[] = {
      {"a palette", vxtest::kGiven, {"select given background", "realize", "select held background"}},
      {"no palette", 0, {}},
      {"a palette the context refuses", vxtest::kRefused, {"select refused background", "realize"}},
  };
  using vxtest::TRecordedPaletteCalls;
  for (const auto& c : cases) {
    TRecordedPaletteCalls::Log().clear();
    { const TBasicRealizedPalette<TRecordedPaletteCalls> scope(0, c.palette); }
    // Read after the inner block has closed, because the last select is made by the destructor of
    // the scope.
    EXPECT_EQ(TRecordedPaletteCalls::Log(), c.calls) << c.name;
  }
}

TEST(StylePainter, RestorePaletteOnARealContext) {
  Canvas c;
  const auto current = [&c] { return HPALETTE(GetCurrentObject(c.dc, OBJ_PAL)); };
  const HPALETTE before = current();
  const LOGPALETTE red{0x300, 1, {{200, 0, 0, 0}}};
  const HPALETTE palette = CreatePalette(&red);
  const HPALETTE old = SelectRealizePalette(c.dc, palette);
  // A 0 must leave the new palette selected; only the handle returned earlier brings back the
  // first one.
  RestorePalette(c.dc, 0);
  EXPECT_EQ(current(), palette);
  RestorePalette(c.dc, old);
  EXPECT_EQ(current(), before);
  {
    const TRealizedPalette scope(c.dc, palette);
    EXPECT_EQ(current(), palette);
  }
  EXPECT_EQ(current(), before);
  // Deleted only after the scope has put the earlier palette back.
  DeleteObject(palette);
}

// Pen calls written down as they are made: the context holds kHeldPen and
// every pen made is kMadePen.
constexpr HGDIOBJ kHeldPen = 0x40, kMadePen = 0x50;
// Passed as a template argument, this takes the place of the GDI calls, so the exact order of
// calls can be checked without a real context.
struct TRecordedPenCalls {
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  static HPEN Create(int style, int width, COLORREF color) {
    char text[64];
    // A COLORREF keeps red in its lowest byte, so RGB(255, 0, 0) is written as 0000ff.
    std::snprintf(text, sizeof text, "pen %s width %d color %06x",
                  style == PS_INSIDEFRAME ? "inside-frame" : "other", width, unsigned(color));
    Log().push_back(text);
    return kMadePen;
  }
  static HGDIOBJ Select(HDC, HGDIOBJ object) {
    Log().push_back(object == kMadePen ? "select pen" : object == kHeldPen ? "select held" : "select other");
    // Like SelectObject, this returns the object that was replaced. The drawing code can learn of
    // kHeldPen only from here, so "select held" in the log proves that it kept the result and gave
    // it back.
    return object == kMadePen ? kHeldPen : kMadePen;
  }
  static void MoveTo(HDC, int x, int y) {
    Log().push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  static void LineTo(HDC, int x, int y) {
    Log().push_back("line " + std::to_string(x) + "," + std::to_string(y));
  }
  static BOOL Delete(HGDIOBJ object) {
    Log().push_back(object == kMadePen ? "delete pen" : "delete other");
    return TRUE;
  }
};

// The pen is made for the outline alone: the held pen goes back and the pen
// made is deleted. Lines run round the four corners from the first one
// given, whichever corner that is, and system colours are resolved.
TEST(StylePainter, DrawRectOutlineRecordedCalls) {
  // The horizontal side is drawn first, and the corners are not sorted. From (11,9) to (2,3) the
  // pen goes to 2,9, then 2,3, then 11,3 and back to 11,9.
  const struct {
    const char* name;
    RECT at;  // x1, y1, x2, y2 as given
    int width;
    TColor color;
    // What the pen must receive. For clBtnFace it is asked of the system at run time, so the case
    // does not depend on the colours set there.
    COLORREF rgb;
    std::vector<std::string> lines;
  } cases[] = {
      {"one pixel",
       {2, 3, 11, 9},
       1,
       clRed,
       RGB(255, 0, 0),
       {"move 2,3", "line 11,3", "line 11,9", "line 2,9", "line 2,3"}},
      {"corners given bottom-right first",
       {11, 9, 2, 3},
       1,
       clBlue,
       RGB(0, 0, 255),
       {"move 11,9", "line 2,9", "line 2,3", "line 11,3", "line 11,9"}},
      {"a wide pen",
       {0, 0, 20, 20},
       3,
       TColor(RGB(1, 2, 3)),
       RGB(1, 2, 3),
       {"move 0,0", "line 20,0", "line 20,20", "line 0,20", "line 0,0"}},
      {"a system colour",
       {5, 5, 6, 6},
       2,
       clBtnFace,
       GetSysColor(COLOR_BTNFACE),
       {"move 5,5", "line 6,5", "line 6,6", "line 5,6", "line 5,5"}},
  };
  for (const auto& c : cases) {
    TRecordedPenCalls::Log().clear();
    // The RECT only carries four numbers, so left may be greater than right.
    DrawRectOutline<TRecordedPenCalls>(0, c.at.left, c.at.top, c.at.right, c.at.bottom, c.width, c.color);
    char pen[64];
    std::snprintf(pen, sizeof pen, "pen inside-frame width %d color %06x", c.width, unsigned(c.rgb));
    std::vector<std::string> expected{pen, "select pen"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    // The order matters: a pen has to be out of the context before it is deleted.
    expected.insert(expected.end(), {"select held", "delete pen"});
    EXPECT_EQ(TRecordedPenCalls::Log(), expected) << c.name;
  }
}

// Both corners are drawn; a wider pen's lines run centred on the edges.
TEST(StylePainter, DrawRectOutlineOnARealContext) {
  // From (2,3) to (11,9) there are 10 columns and 7 rows; two full rows and the 5 remaining pixels
  // of each side make 30. A pen 3 wide on edges 2 and 21 covers 1 to 22 outside and leaves 4 to 19
  // free, so 22 * 22 - 16 * 16 = 228.
  const struct {
    int x1, y1, x2, y2, width;
    int pixels;
    POINT inside;
  } cases[] = {
      {2, 3, 11, 9, 1, 2 * 10 + 2 * 5, {3, 4}},
      {11, 9, 2, 3, 1, 2 * 10 + 2 * 5, {3, 4}},
      {2, 2, 21, 21, 3, 22 * 22 - 16 * 16, {4, 4}},
  };
  for (const auto& k : cases) {
    Canvas c;
    DrawRectOutline(c.dc, k.x1, k.y1, k.x2, k.y2, k.width, clRed);
    EXPECT_EQ(c.Count(RGB(255, 0, 0)), k.pixels) << k.x1 << "," << k.y1 << " width " << k.width;
    EXPECT_EQ(GetPixel(c.dc, k.x1, k.y1), RGB(255, 0, 0));
    // The second corner belongs to the outline, unlike GDI's Rectangle, which leaves out the right
    // and bottom edges. LineTo omits its own end point, but the next line starts there.
    EXPECT_EQ(GetPixel(c.dc, k.x2, k.y2), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, k.inside.x, k.inside.y), RGB(255, 255, 255));
  }
}

TEST(StylePainter, RadioAndCheckBoxCellsOfTheStrip) {
  std::vector<std::vector<COLORREF>> drawn;
  // Kinds 0 to 2 draw a picture; 3 lies past them and must leave the canvas blank.
  for (int kind = 0; kind < 4; ++kind) {
    Canvas c;
    DrawCheckBoxImage(c.dc, 2, 2, kind);
    drawn.push_back(c.Pixels());
  }
  const std::vector<COLORREF> blank = Canvas().Pixels();
  EXPECT_NE(drawn[0], blank);
  EXPECT_NE(drawn[1], drawn[0]);
  EXPECT_NE(drawn[2], drawn[0]);
  EXPECT_EQ(drawn[3], blank);
  Canvas checked, unchecked;
  DrawRadioImage(checked.dc, 2, 2, true);
  DrawRadioImage(unchecked.dc, 2, 2, false);
  EXPECT_NE(checked.Pixels(), blank);
  EXPECT_NE(checked.Pixels(), unchecked.Pixels());
}

TEST(StylePainter, PaintGradientStyleMap) {
  // The table below holds plain function pointers, so its lambdas capture nothing and repeat these
  // three colours as literals. Change both together.
  const COLORREF c1 = RGB(200, 0, 0), c2 = RGB(0, 200, 0), c3 = RGB(0, 0, 200);
  using Draw = void (*)(HDC, const RECT&);
  // Styles 1 to 4 run vertically and 5 to 8 repeat the same pattern horizontally. In each group
  // the first two differ only in the last argument, 20 or 80, the third uses two colours without
  // c3, and the fourth swaps c1 and c2. Styles 0 and 9, on either side of the range, fill with the
  // brush.
  struct Case {
    int style;
    Draw expected;
  } cases[] = {
      {1,
       [](HDC d, const RECT& r) {
         VerticalGradient(d, RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), r.left, r.top, r.right, r.bottom,
                          20);
       }},
      {2,
       [](HDC d, const RECT& r) {
         VerticalGradient(d, RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), r.left, r.top, r.right, r.bottom,
                          80);
       }},
      {3,
       [](HDC d, const RECT& r) {
         VColorGradient(d, RGB(0, 200, 0), RGB(200, 0, 0), r.left, r.top, r.right, r.bottom);
       }},
      {4,
       [](HDC d, const RECT& r) {
         VerticalGradient(d, RGB(0, 200, 0), RGB(200, 0, 0), RGB(0, 0, 200), r.left, r.top, r.right, r.bottom,
                          80);
       }},
      {5,
       [](HDC d, const RECT& r) {
         HorizontalGradient(d, RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), r.left, r.top, r.right,
                            r.bottom, 20);
       }},
      {6,
       [](HDC d, const RECT& r) {
         HorizontalGradient(d, RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), r.left, r.top, r.right,
                            r.bottom, 80);
       }},
      {7,
       [](HDC d, const RECT& r) {
         HColorGradient(d, RGB(0, 200, 0), RGB(200, 0, 0), r.left, r.top, r.right, r.bottom);
       }},
      {8,
       [](HDC d, const RECT& r) {
         HorizontalGradient(d, RGB(0, 200, 0), RGB(200, 0, 0), RGB(0, 0, 200), r.left, r.top, r.right,
                            r.bottom, 80);
       }},
      {0, [](HDC d, const RECT& r) { FillRectColor(d, r, clYellow); }},
      {9, [](HDC d, const RECT& r) { FillRectColor(d, r, clYellow); }},
  };
  // Leaves a margin of 2 pixels at the sides and 3 above and below, so painting outside the
  // rectangle shows up as a difference too.
  const RECT rect{2, 3, 38, 37};
  for (const Case& c : cases) {
    Canvas ours, theirs;
    // Yellow is none of the three gradient colours, so a style that wrongly falls back to the
    // brush cannot pass for a gradient.
    HBRUSH brush = CreateSolidBrush(clYellow);
    PaintGradient(ours.dc, brush, TColor(c1), TColor(c2), TColor(c3), rect, c.style);
    // The brush stays with the caller, who deletes it once the painting is done.
    DeleteObject(brush);
    c.expected(theirs.dc, rect);
    EXPECT_EQ(ours.Pixels(), theirs.Pixels()) << "style " << c.style;
  }
}

}  // namespace
