/*
 * Holds the control classes to the behaviour they share: registration, painting into a device
 * context handed to them, font keeping and erasing. Each test runs one body over a table of class
 * names, making a control per entry, so a new class is covered by adding a row. The two table
 * tests destroy each control before making the next and trace the row's index, which tells which
 * class failed.
 */
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/tests/ControlTestSupport.h"
#include "platform/text/Text.h"

namespace {

class StandardControlsTest : public ControlTest {};

TEST_F(StandardControlsTest, TheSystemClassesAreGlobalAndFoundInAnyCase) {
  // The spellings differ in case on purpose, since class lookup ignores it. For the same reason
  // the name read back is compared folded.
  for (LPCWSTR name : {u"Edit", u"LISTBOX", u"button", u"Static", u"ScrollBar"}) {
    WNDCLASSW wc;
    ASSERT_TRUE(GetClassInfoW(0, name, &wc));
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    EXPECT_TRUE(wc.style & CS_DBLCLKS);
    const HWND control = Control(name, 0, {0, 0, 50, 20});
    EXPECT_NE(control, 0u);
    WCHAR className[16] = {};
    GetClassNameW(control, className, 16);
    EXPECT_EQ(vxctl::Folded(className), vxctl::Folded(name));
  }
  WNDCLASSW wc;
  EXPECT_FALSE(GetClassInfoW(0, u"NoSuchControl", &wc));
}

// A parent that has begun painting hands its device context in wParam; the
// control draws into it although its own update region is already valid.
TEST_F(StandardControlsTest, WmPaintDrawsIntoTheDeviceContextHandedIn) {
  const struct {
    LPCWSTR name;
    DWORD style;
  } kCases[] = {{u"Edit", ES_MULTILINE | ES_RIGHT},
                {u"Edit", 0},
                {u"Button", BS_PUSHBUTTON},
                {u"Static", SS_LEFT},
                {u"ListBox", 0},
                {u"ScrollBar", SBS_HORZ}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
    const HWND control = Control(c.name, c.style, {0, 0, 80, 24}, u"WWW");
    // A list box draws its items, not its window text, so it needs one to leave any ink.
    if (vxctl::Folded(c.name) == u"listbox")
      SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"WWW"));
    vxheadless::PumpMessages();
    // With the update region empty, a control that paints only what is invalid would draw nothing
    // here.
    ValidateRect(control, nullptr);
    const HDC screen = GetDC(0);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 24);
    ReleaseDC(0, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 80, 24};
    // A white ground lets every pixel of another colour count as ink. The system's text and edge
    // colours differ from it.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageW(control, WM_PAINT, static_cast<WPARAM>(dc), 0);
    int ink = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 80; ++x) ink += (GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, 10);
    // A bitmap can't be deleted properly while it is selected into a device context, so the old
    // one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DestroyWindow(control);
  }
}

// The messages every class answers alike: the font set is the font given
// back (nothing for the classes that draw no text), and the erase is left to
// the painting.
TEST_F(StandardControlsTest, EveryClassKeepsItsFontAndLeavesTheEraseToItsPainting) {
  const struct {
    LPCWSTR name;
    bool keepsFont;
  } kCases[] = {{u"Button", true},          {u"Static", true},          {u"Edit", true},
                {u"ListBox", true},         {u"SysListView32", true},   {u"SysTreeView32", true},
                {u"SysHeader32", true},     {u"SysTabControl32", true}, {u"ScrollBar", false},
                {u"msctls_updown32", false}};
  const HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
    const HWND control = Control(c.name, 0, {0, 0, 80, 24});
    ASSERT_NE(control, 0u);
    SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    // The very handle set must come back; classes marked false answer 0 even after being given a
    // font.
    EXPECT_EQ(static_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), c.keepsFont ? font : HFONT(0));
    const HDC dc = GetDC(control);
    // Nonzero says the erase is dealt with, so the background isn't filled ahead of the control's
    // own painting.
    EXPECT_NE(SendMessageW(control, WM_ERASEBKGND, static_cast<WPARAM>(dc), 0), 0);
    ReleaseDC(control, dc);
    DestroyWindow(control);
  }
  // The controls don't own the font they are given, so it is deleted here, once the last of them
  // is gone.
  DeleteObject(font);
}

}  // namespace
