/*
 * Shows a message box as a topmost popup with a row of buttons and runs a message loop until it
 * has an answer. The state is one Box on the stack of RunMessageBox, which the window reaches
 * through GWLP_USERDATA. Clicks, the close button and keys only write box.answer; the loop notices
 * it, destroys the window and returns the value. Keys are examined in the loop before dispatch,
 * because the focus is on a button and BoxProc would not receive them.
 */
#include "platform/stdctrls/dialogs/MessageBoxWindow.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/buttons/ButtonClass.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/window/UserStrings.h"

namespace vxctl {
namespace {

constexpr LPCWSTR kClass = u"VxMessageBox";
constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kIconSize = 32;
constexpr int kMostTextWidth = 420;

// BoxCharacter matches typed letters against these same labels, so changing an "&" here changes
// the key too. OK and Cancel have no letter.
const char16_t* ButtonLabel(int id) {
  switch (id) {
    case IDCANCEL:
      return u"Cancel";
    case IDABORT:
      return u"&Abort";
    case IDRETRY:
      return u"&Retry";
    case IDIGNORE:
      return u"&Ignore";
    case IDYES:
      return u"&Yes";
    case IDNO:
      return u"&No";
    default:
      return u"OK";
  }
}

LPCWSTR IconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

// The answer Escape and the close button give; none where the box has neither.
std::optional<int> EscapeAnswer(const std::vector<int>& ids) {
  // Cancel comes first, and a lone OK can be dismissed as well. A Yes and No pair gives none, so
  // Escape does nothing there and the box gets no close button.
  if (std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end()) return IDCANCEL;
  if (ids.size() == 1 && ids[0] == IDOK) return IDOK;
  return std::nullopt;
}

struct Box {
  std::u16string text;
  HICON icon = 0;
  RECT textRect{};
  std::vector<HWND> buttons;
  std::optional<int> escape;
  // Holding a value is what ends the loop in RunMessageBox.
  std::optional<int> answer;
  // The button that had the keyboard when the box was last left.
  HWND focused = 0;
};

// Null until MakeBox has stored the pointer, so BoxProc has to cope with messages sent during
// creation.
Box* BoxOf(HWND hwnd) { return reinterpret_cast<Box*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void Paint(HWND hwnd, const Box& box) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  if (box.icon) DrawIcon(dc, kMargin, kMargin, box.icon);
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT r = box.textRect;
  // The wrapping flags must match those in MeasureText, or the lines could break differently from
  // the measured rectangle. DT_NOPREFIX shows an "&" in the text as it is.
  DrawTextW(dc, box.text.c_str(), int(box.text.size()), &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// Tab and the arrows move the focus along the row of buttons.
void MoveFocus(const Box& box, int step) {
  const auto at = std::find(box.buttons.begin(), box.buttons.end(), GetFocus());
  const int count = int(box.buttons.size());
  const int from = at == box.buttons.end() ? 0 : int(at - box.buttons.begin());
  // Wraps at both ends: with 3 buttons, a step of -1 from the first gives (-1 % 3 + 3) % 3 = 2,
  // the last.
  SetFocus(box.buttons[std::size_t(((from + step) % count + count) % count)]);
}

// As a dialog does, the box gives the keyboard back to the button that had
// it when the box was left (for another program, or minimised), never to
// itself: Enter answers the button it did before.
void FollowActivation(HWND hwnd, Box& box, WPARAM wParam) {
  const HWND focus = GetFocus();
  if (LOWORD(DWORD(wParam)) == WA_INACTIVE) {
    if (focus != 0 && IsChild(hwnd, focus)) box.focused = focus;
    return;
  }
  // A nonzero high word means the box is minimised; the focus is then left alone until WM_SETFOCUS
  // arrives.
  if (HIWORD(DWORD(wParam)) == 0) SetFocus(IsWindow(box.focused) ? box.focused : hwnd);
}

LRESULT BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Box* box = BoxOf(hwnd);
  switch (message) {
    case WM_PAINT:
      if (box) Paint(hwnd, *box);
      return 0;
    case WM_COMMAND:
      // MakeBox gives each button its answer as control id, so the id can be stored directly.
      if (box && HIWORD(DWORD(wParam)) == BN_CLICKED) box->answer = LOWORD(DWORD(wParam));
      return 0;
    case WM_CLOSE:
      if (box && box->escape) box->answer = box->escape;
      // Not passed to DefWindowProcW, which would destroy the window; the loop does that once it
      // sees the answer.
      return 0;
    case WM_ACTIVATE:
      if (!box) return DefWindowProcW(hwnd, message, wParam, lParam);
      FollowActivation(hwnd, *box, wParam);
      return 0;
    case WM_SETFOCUS:
      // Given the keyboard itself (restored after it was activated
      // minimised), the box passes it on to its button.
      if (box && IsWindow(box->focused)) SetFocus(box->focused);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void RegisterBoxClass() {
  // The static runs the registration once, however many boxes are shown.
  static const bool registered = [] {
    WNDCLASSW wc;
    wc.lpfnWndProc = BoxProc;
    wc.lpszClassName = kClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    wc.hCursor = LoadCursorW(0, IDC_ARROW);
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
}

// The text's extent in the box's font, wrapped at the widest a line may be.
RECT MeasureText(const std::u16string& text) {
  const HDC dc = GetDC(0);
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // The width is the wrapping limit; DT_CALCRECT draws nothing and sets the rectangle to the size
  // the text needs.
  RECT r{0, 0, kMostTextWidth, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  ReleaseDC(0, dc);
  return r;
}

// Centred over `over`, then moved inside the work area.
POINT CentredIn(const RECT& over, SIZE size) {
  const RECT work = vxwin::WorkArea();
  const LONG x = over.left + (over.right - over.left - size.cx) / 2;
  const LONG y = over.top + (over.bottom - over.top - size.cy) / 2;
  // std::clamp needs its upper bound to be no less than the lower. For a box larger than the work
  // area, std::max makes them equal and the box starts at the top left.
  return POINT{std::clamp(x, work.left, std::max(work.left, work.right - size.cx)),
               std::clamp(y, work.top, std::max(work.top, work.bottom - size.cy))};
}

HWND MakeBox(HWND owner, const std::u16string& caption, Box& box, const std::vector<int>& ids,
             int byDefault) {
  const RECT text = MeasureText(box.text);
  const int textLeft = kMargin + (box.icon ? kIconSize + kMargin : 0);
  const int textHeight = std::max<int>(text.bottom, box.icon ? kIconSize : 0);
  const int rowWidth = int(ids.size()) * kButtonWidth + (int(ids.size()) - 1) * kGap;
  // The wider of text and button row decides: three buttons need 3 * 75 + 2 * 6 = 237, so the
  // client area is at least 261 wide.
  const int clientWidth = std::max(textLeft + int(text.right) + kMargin, rowWidth + 2 * kMargin);
  const int clientHeight = kMargin + textHeight + 2 * kMargin + kButtonHeight + kMargin;
  // Text lower than the icon is centred beside it; taller text starts at the margin.
  box.textRect = RECT{textLeft, kMargin + (textHeight - text.bottom) / 2, textLeft + text.right,
                      kMargin + (textHeight - text.bottom) / 2 + text.bottom};
  const DWORD style = WS_POPUP | WS_CAPTION | (box.escape ? WS_SYSMENU : 0);
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  RECT over = vxwin::WorkArea();
  if (owner) GetWindowRect(owner, &over);
  const POINT at = CentredIn(over, size);
  const HWND hwnd = CreateWindowExW(exStyle, kClass, caption.c_str(), style, at.x, at.y, size.cx, size.cy,
                                    owner, 0, 0, nullptr);
  if (!hwnd) return 0;
  // The window keeps a bare pointer to the caller's Box, so the Box must outlive it; RunMessageBox
  // destroys the window before returning.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
  int x = (clientWidth - rowWidth) / 2;
  const int y = clientHeight - kMargin - kButtonHeight;
  for (int id : ids) {
    const DWORD kind = id == byDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    const HWND button =
        CreateWindowExW(0, u"BUTTON", ButtonLabel(id), WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, x, y,
                        kButtonWidth, kButtonHeight, hwnd, static_cast<HMENU>(id), 0, nullptr);
    SendMessageW(button, WM_SETFONT, static_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    box.buttons.push_back(button);
    x += kButtonWidth + kGap;
  }
  return hwnd;
}

// Keys the box itself answers before the focused button sees them.
bool BoxKey(const MSG& msg, Box& box) {
  // Enter and Space are not handled here and go on to the focused button.
  if (msg.message != WM_KEYDOWN) return false;
  switch (msg.wParam) {
    case VK_ESCAPE:
      if (box.escape) box.answer = box.escape;
      // Escape is swallowed even when the box has no answer for it.
      return true;
    case VK_TAB:
      MoveFocus(box, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
      return true;
    case VK_LEFT:
    case VK_UP:
      MoveFocus(box, -1);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      MoveFocus(box, 1);
      return true;
    default:
      return false;
  }
}

// A button's "&" letter, typed with or without Alt, answers it: the buttons
// take no characters of their own.
bool BoxCharacter(const MSG& msg, Box& box) {
  // These messages come from TranslateMessage in the loop, after BoxKey has let the key press
  // through.
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  for (const HWND button : box.buttons) {
    if (!vxwin::IsMnemonicOf(char16_t(msg.wParam), ButtonLabel(GetDlgCtrlID(button)))) continue;
    box.answer = GetDlgCtrlID(button);
    return true;
  }
  return false;
}

}  // namespace

int RunMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) {
  RegisterBoxClass();
  const std::vector<int> ids = vxwin::MessageBoxButtons(type);
  const int byDefault = vxwin::DefaultMessageBoxAnswer(type);
  Box box;
  box.text = text;
  box.escape = EscapeAnswer(ids);
  if (const LPCWSTR icon = IconName(type)) box.icon = LoadIconW(0, icon);
  // The owner may be a child control; the box is centred over and owned by its top-level window.
  const HWND top = owner ? GetAncestor(owner, GA_ROOT) : 0;
  const HWND hwnd = MakeBox(top, caption, box, ids, byDefault);
  if (!hwnd) return byDefault;
  // MakeBox adds the buttons in the order of ids, so the index of the default answer also finds
  // its window.
  box.focused = box.buttons[std::size_t(std::find(ids.begin(), ids.end(), byDefault) - ids.begin())];
  ShowWindow(hwnd, SW_SHOW);
  SetFocus(box.focused);
  while (!box.answer && IsWindow(hwnd)) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, 0, 0, 0);
    if (got <= 0) {
      // WM_QUIT was meant for the program's own loop; posting it again lets that loop end as well.
      if (got == 0) PostQuitMessage(int(msg.wParam));
      break;
    }
    if (IsChild(hwnd, msg.hwnd) || msg.hwnd == hwnd) {
      // Only messages for the box and its buttons are examined as keys; those for other windows
      // are dispatched as usual, so they keep painting.
      if (BoxKey(msg, box) || BoxCharacter(msg, box)) continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  // Without an answer, as after WM_QUIT or when the window was destroyed from elsewhere, the
  // escape answer is used if there is one, then the default.
  return box.answer.value_or(box.escape.value_or(byDefault));
}

}  // namespace vxctl
