/*
 * Lays out, draws and switches a row of tabs above, below or beside a page area. Tab rectangles
 * are not stored: TabRects works them out from the texts, sizes, font, style and the first shown
 * tab, and painting, hit testing and scrolling all use its result. Changes to items, font or sizes
 * go through Relayout, which lets UpdateScroller create, place or destroy the up-down child and
 * then repaints. The up-down reports its position by WM_HSCROLL, which Scrolled turns into the new
 * first tab. A click asks the parent before it changes the selection, whereas TCM_SETCURSEL
 * changes it without any notification.
 */
#include "platform/stdctrls/bars/TabControlClass.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/bars/ScrollBarClass.h"
#include "platform/stdctrls/bars/UpDownClass.h"
#include "platform/stdctrls/common/ControlImages.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

constexpr int kMargin = 2;     // between the client edge and the tabs
constexpr int kPageInset = 4;  // between the page frame and the page area
constexpr int kScrollerWidth = 32;
constexpr int kImageGap = 6;  // before a tab's picture

struct TabItem {
  std::u16string text;
  int image = -1;
  LPARAM param = 0;
};

struct TabState {
  std::vector<TabItem> items;
  // It is -1 while there are no tabs; the first insert selects tab 0.
  int selected = -1;
  int first = 0;  // the first tab shown in a scrolled row
  HFONT font = 0;
  // A zero in either direction means that the size is measured from the font, text and padding.
  SIZE itemSize{0, 0};
  SIZE padding{6, 3};
  LPARAM imageList = 0;
  // Exists only while the row is too long; UpdateScroller creates and destroys it.
  HWND scroller = 0;
};

using Message = ControlMessage<TabState>;

DWORD Style(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)); }
bool Vertical(HWND hwnd) { return (Style(hwnd) & TCS_VERTICAL) != 0; }
// Bottom for a horizontal row, right for a standing one.
bool FarSide(HWND hwnd) { return (Style(hwnd) & TCS_BOTTOM) != 0; }

// The size across the row. A line height of 13 with the default padding gives 13 + 2 * 3 = 19.
int RowThickness(const TabState& state) {
  return state.itemSize.cy > 0 ? state.itemSize.cy : LineHeight(state.font) + 2 * state.padding.cy;
}

// Room along a tab for its picture: a gap, then the picture.
int ImageRoom(HWND hwnd, const TabState& state, const TabItem& item) {
  if (state.imageList == 0 || item.image < 0) return 0;
  const SIZE size = ImagesOf(state.imageList)->ImageSize();
  return (Vertical(hwnd) ? size.cy : size.cx) + kImageGap;
}

// A fixed item width overrides all measuring. Otherwise a text 40 wide with padding 6 and a
// picture 16 wide takes 40 + 12 + 22 = 74.
int TabLength(HWND hwnd, const TabState& state, const TabItem& item) {
  if (state.itemSize.cx > 0) return state.itemSize.cx;
  return TextWidth(state.font, item.text) + 2 * state.padding.cx + ImageRoom(hwnd, state, item);
}

// The tabs along their row, scrolled so that tab `first` starts the row.
std::vector<RECT> TabRects(HWND hwnd, const TabState& state) {
  const RECT client = Client(hwnd);
  const int thickness = RowThickness(state);
  const bool vertical = Vertical(hwnd);
  // On the far side the row is measured back from the client edge: a bottom of 200 and a thickness
  // of 19 start it at 179.
  const int across0 =
      FarSide(hwnd) ? (vertical ? client.right : client.bottom) - kMargin - thickness : kMargin;
  int along = kMargin;
  // Starting before the margin puts tab `first` exactly on it. With lengths 50 and 60 and first at
  // 1, the start is 2 - 50 = -48, and tab 1 begins at 2. Hidden tabs still get rectangles, so that
  // indexes match those of the items.
  for (int i = 0; i < state.first && i < int(state.items.size()); ++i)
    along -= TabLength(hwnd, state, state.items[i]);
  std::vector<RECT> rects;
  for (const TabItem& item : state.items) {
    const int length = TabLength(hwnd, state, item);
    rects.push_back(vertical ? RECT{across0, along, across0 + thickness, along + length}
                             : RECT{along, across0, along + length, across0 + thickness});
    along += length;
  }
  return rects;
}

// Insets of the page area from the client edges: left, top, right, bottom.
RECT PageInsets(HWND hwnd, const TabState& state) {
  const int row = kMargin + RowThickness(state) + kMargin;
  if (Vertical(hwnd)) return FarSide(hwnd) ? RECT{2, 4, row, 4} : RECT{row, 4, 2, 4};
  return FarSide(hwnd) ? RECT{4, 2, 4, row} : RECT{4, row, 4, 2};
}

// Shrinks a window rectangle to its page area, or with toWindow grows a page area to the window
// around it. With tabs on top and a thickness of 19, {0, 0, 200, 100} becomes {4, 23, 196, 98},
// and the other direction gives the first one back.
void AdjustRect(HWND hwnd, const TabState& state, bool toWindow, RECT& r) {
  const RECT in = PageInsets(hwnd, state);
  const int sign = toWindow ? -1 : 1;
  r.left += sign * in.left;
  r.top += sign * in.top;
  r.right -= sign * in.right;
  r.bottom -= sign * in.bottom;
}

// Where the tabs end: the up-down's left edge, or the client's right edge.
int RowEnd(HWND hwnd, const TabState& state) {
  if (state.scroller == 0) return Client(hwnd).right;
  RECT scroller;
  GetWindowRect(state.scroller, &scroller);
  // GetWindowRect answers in screen coordinates, while the tabs are laid out in client ones.
  POINT left{scroller.left, scroller.top};
  ScreenToClient(hwnd, &left);
  return left.x;
}

int HitTest(HWND hwnd, const TabState& state, POINT at) {
  const std::vector<RECT> rects = TabRects(hwnd, state);
  RECT client = Client(hwnd);
  // Cutting the client at the row's end keeps tabs that run under the up-down from being hit
  // there.
  if (!Vertical(hwnd)) client.right = RowEnd(hwnd, state);
  for (int i = 0; i < int(rects.size()); ++i)
    if (i >= state.first && PtInRect(&rects[i], at) && PtInRect(&client, at)) return i;
  return -1;
}

// The horizontal row needs the up-down when its tabs run past the client.
bool RowOverflows(HWND hwnd, const TabState& state) {
  if (Vertical(hwnd) || state.items.empty()) return false;
  // Counts the whole row, whatever is scrolled off and whether or not the up-down is there, so its
  // presence cannot change the answer. In a client 200 wide, tabs of 196 in total just fit: 2 +
  // 196 = 198.
  int length = kMargin;
  for (const TabItem& item : state.items) length += TabLength(hwnd, state, item);
  return length > Client(hwnd).right - kMargin;
}

void UpdateScroller(HWND hwnd, TabState& state) {
  // A row that fits again must also go back to its first tab, as no arrows are left to reach the
  // hidden ones.
  if (!RowOverflows(hwnd, state)) {
    if (state.scroller != 0) DestroyWindow(state.scroller);
    state.scroller = 0;
    state.first = 0;
    return;
  }
  const RECT client = Client(hwnd);
  const int thickness = RowThickness(state);
  const int y = FarSide(hwnd) ? client.bottom - kMargin - thickness : kMargin;
  if (state.scroller == 0)
    state.scroller = CreateWindowExW(0, kUpDownClassName, u"", WS_CHILD | WS_VISIBLE | UDS_HORZ, 0, 0, 0, 0,
                                     hwnd, 0, 0, nullptr);
  MoveWindow(state.scroller, client.right - kScrollerWidth, y, kScrollerWidth, thickness, TRUE);
  // Deleting tabs can leave first past the end. An overflowing row has at least one tab, so the
  // result is not below 0.
  state.first = std::min(state.first, int(state.items.size()) - 1);
  // The range must come before the position, because the up-down clamps a position to the range it
  // has at that moment.
  SendMessageW(state.scroller, UDM_SETRANGE32, 0, LPARAM(state.items.size()) - 1);
  SendMessageW(state.scroller, UDM_SETPOS32, 0, state.first);
}

// To be called after each change that can alter a tab's length or the row's thickness.
void Relayout(HWND hwnd, TabState& state) {
  UpdateScroller(hwnd, state);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void DrawTab(HWND hwnd, HDC dc, const TabState& state, const TabItem& item, RECT r, bool selected) {
  // The selected tab grows by the margin on all sides and so overlaps its neighbours.
  if (selected) InflateRect(&r, kMargin, kMargin);
  DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  // Taking the picture's room off the rectangle centres the caption in what is left.
  if (const int room = ImageRoom(hwnd, state, item); room > 0) {
    const SIZE size = ImagesOf(state.imageList)->ImageSize();
    if (Vertical(hwnd)) {
      ImagesOf(state.imageList)
          ->DrawImage(dc, item.image, (r.left + r.right - size.cx) / 2, r.top + kImageGap);
      r.top += room;
    } else {
      ImagesOf(state.imageList)
          ->DrawImage(dc, item.image, r.left + kImageGap, (r.top + r.bottom - size.cy) / 2);
      r.left += room;
    }
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(dc, item.text.c_str(), int(item.text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  const TabState& state = m.state;
  const PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  RECT page = Client(hwnd);
  AdjustRect(hwnd, state, false, page);
  // The frame lies 2 pixels outside the page area. With a top row 19 thick the area starts at 23
  // and the frame at 21, right where the tabs end.
  InflateRect(&page, kPageInset - 2, kPageInset - 2);
  DrawEdge(dc, &page, EDGE_RAISED, BF_RECT);
  const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(state.font));
  const std::vector<RECT> rects = TabRects(hwnd, state);
  // The selected tab is left out here and drawn last, so that its larger rectangle covers its
  // neighbours' edges.
  for (int i = state.first; i < int(rects.size()); ++i)
    if (i != state.selected) DrawTab(hwnd, dc, state, state.items[i], rects[i], false);
  if (state.selected >= state.first && state.selected < int(rects.size()))
    DrawTab(hwnd, dc, state, state.items[state.selected], rects[state.selected], true);
  SelectObject(dc, oldFont);
  return 0;
}

// Scrolls no further than needed to bring a tab into view. A tab before first becomes the first
// one; otherwise first moves on until the tab's right edge fits. With tabs of 80 and the row
// ending at 168, tab 2 ends at 242, then at 162 once first is 1. The walk stops at the tab itself,
// even if it is longer than the row.
void ScrollToShow(HWND hwnd, TabState& state, int index) {
  if (state.scroller == 0 || index < 0) return;
  state.first = std::min(state.first, index);
  const int end = RowEnd(hwnd, state);
  while (state.first < index && TabRects(hwnd, state)[index].right > end) ++state.first;
  // Without this the next arrow press would step from the old position.
  SendMessageW(state.scroller, UDM_SETPOS32, 0, state.first);
}

LRESULT Click(const Message& m) {
  TabState& state = m.state;
  const int hit = HitTest(m.hwnd, state, m.Point());
  if (hit < 0 || hit == state.selected) return 0;
  // A nonzero answer from the parent keeps the old selection, so nothing may change before this
  // call.
  if (NotifyParentCode(m.hwnd, TCN_SELCHANGING) != 0) return 0;
  // Set before TCN_SELCHANGE, so a parent that asks for the current tab in its handler gets the
  // new one.
  state.selected = hit;
  InvalidateRect(m.hwnd, nullptr, TRUE);
  NotifyParentCode(m.hwnd, TCN_SELCHANGE);
  return 0;
}

// Fields outside the mask stay as they are, which lets TCM_SETITEMW change the text alone.
void StoreItem(TabItem& item, const TCITEMW& given) {
  if (given.mask & TCIF_TEXT) item.text = given.pszText != nullptr ? std::u16string(given.pszText) : u"";
  if (given.mask & TCIF_IMAGE) item.image = given.iImage;
  if (given.mask & TCIF_PARAM) item.param = given.lParam;
}

BOOL CopyItem(const TabItem& item, TCITEMW& out) {
  if (out.mask & TCIF_TEXT) CopyText(item.text, out.pszText, out.cchTextMax);
  if (out.mask & TCIF_IMAGE) out.iImage = item.image;
  if (out.mask & TCIF_PARAM) out.lParam = item.param;
  return TRUE;
}

bool ValidIndex(const TabState& state, WPARAM index) { return index < state.items.size(); }

LRESULT Insert(HWND hwnd, TabState& state, WPARAM at, const TCITEMW* given) {
  if (given == nullptr) return -1;
  // An index past the end appends the tab.
  const int index = int(std::min<WPARAM>(at, state.items.size()));
  TabItem item;
  StoreItem(item, *given);
  state.items.insert(state.items.begin() + index, item);
  // Keeps the same tab selected: with tab 1 selected, an insert at 0 makes it tab 2.
  if (state.selected >= index) ++state.selected;
  if (state.selected < 0) state.selected = 0;
  Relayout(hwnd, state);
  return index;
}

LRESULT Delete(HWND hwnd, TabState& state, WPARAM index) {
  if (!ValidIndex(state, index)) return FALSE;
  state.items.erase(state.items.begin() + int(index));
  // With tab 2 of 3 selected, deleting tab 0 moves the index to 1 and the same tab stays selected.
  // Deleting tab 2 itself selects the new last tab, 1, and deleting the only tab gives -1.
  if (state.selected > int(index) || state.selected >= int(state.items.size())) --state.selected;
  Relayout(hwnd, state);
  return TRUE;
}

// The field is a reference to the state's itemSize or padding, so the old value is copied first.
// Both sizes travel as 16-bit words in one LPARAM, in and out.
LRESULT SetSize(HWND hwnd, TabState& state, SIZE& field, LPARAM lParam) {
  const SIZE old = field;
  field = SIZE{LOWORD(lParam), HIWORD(lParam)};
  Relayout(hwnd, state);
  return MAKELPARAM(old.cx, old.cy);
}

LRESULT TabMessage(const Message& m) {
  const HWND hwnd = m.hwnd;
  TabState& state = m.state;
  const WPARAM wParam = m.wParam;
  LPARAM lParam = m.lParam;
  switch (m.id) {
    case TCM_GETITEMCOUNT:
      return LRESULT(state.items.size());
    case TCM_INSERTITEMW:
      return Insert(hwnd, state, wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM:
      return Delete(hwnd, state, wParam);
    case TCM_DELETEALLITEMS:
      // Relayout then removes the up-down and resets first, since an empty row does not overflow.
      state.items.clear();
      state.selected = -1;
      Relayout(hwnd, state);
      return TRUE;
    case TCM_GETITEMW:
      return ValidIndex(state, wParam) && lParam != 0
                 ? CopyItem(state.items[wParam], *reinterpret_cast<TCITEMW*>(lParam))
                 : FALSE;
    case TCM_SETITEMW:
      if (!ValidIndex(state, wParam) || lParam == 0) return FALSE;
      StoreItem(state.items[wParam], *reinterpret_cast<const TCITEMW*>(lParam));
      Relayout(hwnd, state);
      return TRUE;
    case TCM_GETITEMRECT:
      if (!ValidIndex(state, wParam) || lParam == 0) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = TabRects(hwnd, state)[wParam];
      return TRUE;
    case TCM_GETCURSEL:
      return state.selected;
    case TCM_SETCURSEL: {
      const int old = state.selected;
      if (!ValidIndex(state, wParam)) return -1;
      state.selected = int(wParam);
      // The new tab may be scrolled out of view, unlike one that was clicked.
      ScrollToShow(hwnd, state, state.selected);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (info == nullptr) return -1;
      const int hit = HitTest(hwnd, state, info->pt);
      info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return hit;
    }
    case TCM_ADJUSTRECT:
      if (lParam != 0) AdjustRect(hwnd, state, wParam != 0, *reinterpret_cast<RECT*>(lParam));
      return 0;
    case TCM_SETITEMSIZE:
      return SetSize(hwnd, state, state.itemSize, lParam);
    case TCM_SETPADDING:
      SetSize(hwnd, state, state.padding, lParam);
      return 0;
    case TCM_SETIMAGELIST:
      // After the swap lParam holds the former list, which is the result.
      std::swap(state.imageList, lParam);
      Relayout(hwnd, state);
      return lParam;
    case TCM_GETIMAGELIST:
      return state.imageList;
    default:
      return TRUE;  // TCM_SETITEMEXTRA: items carry no extra bytes here
  }
}

// The arrows of a row too long for the control scroll it by whole tabs.
LRESULT Scrolled(const Message& m) {
  TabState& state = m.state;
  // A WM_HSCROLL from another child, such as a scroll bar on a page, must not move the tabs.
  if (HWND(m.lParam) != state.scroller || LOWORD(m.wParam) != SB_THUMBPOSITION) return 0;
  // The position comes as a signed 16-bit word. The inner max keeps the upper bound at 0 when
  // there are no tabs, as clamp needs its bounds in order.
  state.first = std::clamp(int(SHORT(HIWORD(m.wParam))), 0, std::max(0, int(state.items.size()) - 1));
  return RepaintWhole(m);
}

// WM_SIZE needs no repaint call of its own, because the class redraws on a change of width or
// height.
const MessageRow<TabState> kRows[] = {
    {TCM_FIRST, TCM_INSERTITEMW, TabMessage},
    {WM_PAINT, Paint},
    {WM_LBUTTONDOWN, Click},
    {WM_LBUTTONDBLCLK, Click},
    {WM_SIZE,
     [](const Message& m) -> LRESULT {
       UpdateScroller(m.hwnd, m.state);
       return 0;
     }},
    {WM_HSCROLL, Scrolled},
    {WM_SETFONT,
     [](const Message& m) -> LRESULT {
       m.state.font = HFONT(m.wParam);
       Relayout(m.hwnd, m.state);
       return 0;
     }},
};

}  // namespace

ATOM RegisterTabControlClass() {
  return RegisterControlClass(kTabControlClassName, RowProc<TabState, kRows>, IDC_ARROW,
                              CS_HREDRAW | CS_VREDRAW);
}

}  // namespace vxctl
