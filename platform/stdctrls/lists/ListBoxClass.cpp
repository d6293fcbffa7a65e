/*
 * Implements the list box window class: its items, selection, scrolling, painting, and mouse and
 * keyboard input. The table kRows sends window messages to handlers that work on one ListState per
 * window, and ListMessage serves the LB_ messages. User input that moves the caret or selection
 * goes through MoveTo, which applies the rules of the list's style and notifies the parent.
 * Functions that alter items, selection or position end in Changed, which clamps the top item,
 * updates the scroll bar and repaints. Messages to the parent can run code that alters or destroys
 * the list, so state is looked up again after them where it is still needed.
 */
#include "platform/stdctrls/lists/ListBoxClass.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/stdctrls/common/OwnerDraw.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/window/UserStrings.h"

namespace vxctl {
namespace {

struct Item {
  std::u16string text;
  // The value given by the application; in a list without strings it is the item itself, compared
  // by Find and returned by GetText.
  ULONG_PTR data = 0;
  // Used by multiple-selection lists only; a single-selection list keeps its choice in
  // ListState::current.
  bool selected = false;
  // Read only under LBS_OWNERDRAWVARIABLE; other lists use ListState::itemHeight for their items.
  int height = 0;
};

struct ListState {
  std::vector<Item> items;
  int current = -1;  // the selection of a single-selection list
  int caret = 0;     // the item with the focus rectangle
  // The fixed end of a range extended with Shift or by dragging; the caret is the moving end.
  int anchor = 0;
  // The first item shown. Code may set it out of range as long as Changed follows, which clamps
  // it.
  int top = 0;
  int itemHeight = 1;
  HFONT font = 0;
  bool focused = false;
  bool mouseDown = false;
  bool scrollBar = false;  // WS_VSCROLL at creation: the bar comes and goes as needed
  // The letters typed so far for TypeSearch, dropped after a pause.
  std::u16string typed;
  DWORD typedAt = 0;
};

ControlStates<ListState>& States() { return StatesOf<ListState>(); }

using Message = ControlMessage<ListState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool Multiple(HWND hwnd) { return (Style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool Extended(HWND hwnd) { return (Style(hwnd) & LBS_EXTENDEDSEL) != 0; }
bool OwnerDrawn(HWND hwnd) { return (Style(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool Variable(HWND hwnd) { return (Style(hwnd) & LBS_OWNERDRAWVARIABLE) != 0; }
// Decides how an item's lParam is read: as a pointer to text when true, as a plain value when
// false.
bool HasStrings(HWND hwnd) { return !OwnerDrawn(hwnd) || (Style(hwnd) & LBS_HASSTRINGS); }
int Count(const ListState& s) { return static_cast<int>(s.items.size()); }
bool Valid(const ListState& s, int index) { return index >= 0 && index < Count(s); }

int ClientHeight(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r.bottom - r.top;
}

// An index outside the list gets the common height, even in a list of variable heights.
int HeightOf(HWND hwnd, const ListState& s, int index) {
  return Variable(hwnd) && Valid(s, index) ? s.items[index].height : s.itemHeight;
}

// Measured from the top item, so at most one of the loops runs. With top 2 and heights of 16, item
// 4 starts at 32 and item 1 at -16, above the client area.
RECT ItemRect(HWND hwnd, const ListState& s, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int y = 0;
  for (int i = s.top; i < index; ++i) y += HeightOf(hwnd, s, i);
  for (int i = index; i < s.top; ++i) y -= HeightOf(hwnd, s, i);
  return RECT{client.left, y, client.right, y + HeightOf(hwnd, s, index)};
}

// Items from `top` that show whole (at least one).
int VisibleFrom(HWND hwnd, const ListState& s, int top) {
  int shown = 0;
  for (int y = 0, i = top; i < Count(s); ++i, ++shown) {
    y += HeightOf(hwnd, s, i);
    // An item that ends exactly on the bottom edge still counts: a client 48 high holds 3 items of
    // 16.
    if (y > ClientHeight(hwnd)) break;
  }
  return std::max(1, shown);
}

// The greatest useful top: steps back from the end while whole items fit. Ten items of 16 in a
// client 50 high give 7. When not even the last item fits, that item is the answer, and an empty
// list gives 0.
int LastTop(HWND hwnd, const ListState& s) {
  int top = Count(s);
  for (int y = 0; top > 0 && y + HeightOf(hwnd, s, top - 1) <= ClientHeight(hwnd);)
    y += HeightOf(hwnd, s, --top);
  return std::min(top, std::max(0, Count(s) - 1));
}

// Looks at p.y only and does not stop at the client's bottom, so a point below the window can hit
// an item scrolled out of view. Points above the top or past the last item give -1.
int ItemAt(HWND hwnd, const ListState& s, POINT p) {
  for (int i = s.top, y = 0; i < Count(s) && y <= p.y; ++i) {
    y += HeightOf(hwnd, s, i);
    if (p.y < y && p.y >= 0) return i;
  }
  return -1;
}

void UpdateScrollBar(HWND hwnd, ListState& s) {
  if (!s.scrollBar) return;
  SCROLLINFO info;
  // Under LBS_DISABLENOSCROLL the bar stays, greyed, when everything fits; otherwise it is hidden
  // then.
  info.fMask = SIF_ALL | ((Style(hwnd) & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
  info.nMax = Count(s) - 1;
  info.nPage = static_cast<UINT>(VisibleFrom(hwnd, s, s.top));
  info.nPos = s.top;
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// The common last step after a change. It takes only the window and finds the state itself, so it
// can be called after a message to the parent that may have destroyed the list. LBS_NOREDRAW holds
// back the repaint but not the clamping or the scroll bar.
void Changed(HWND hwnd) {
  ListState* s = States().Find(hwnd);
  if (!s) return;
  s->top = std::clamp(s->top, 0, LastTop(hwnd, *s));
  UpdateScrollBar(hwnd, *s);
  if (!(Style(hwnd) & LBS_NOREDRAW)) InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls by as little as needed and does not repaint; callers follow it with Changed. With items
// of 16, a client of 50 and top 0, item 4 ends at 80, so top goes to 2, where it ends at 48. An
// item taller than the client stops the loop by becoming the top itself.
void MakeVisible(HWND hwnd, ListState& s, int index) {
  if (!Valid(s, index)) return;
  if (index < s.top) s.top = index;
  while (s.top < index && ItemRect(hwnd, s, index).bottom > ClientHeight(hwnd)) ++s.top;
}

void Notify(HWND hwnd, WORD code) {
  // Focus changes are reported whatever the style; other codes need LBS_NOTIFY.
  if (code == LBN_SETFOCUS || code == LBN_KILLFOCUS || (Style(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, code);
}

void MeasureItem(HWND hwnd, ListState& s, int index) {
  MEASUREITEMSTRUCT measure;
  measure.CtlType = ODT_LISTBOX;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  measure.itemID = static_cast<UINT>(index);
  // The present height is offered as the default, and stands if the parent leaves the field alone.
  measure.itemHeight = static_cast<UINT>(s.itemHeight);
  RECT r;
  GetClientRect(hwnd, &r);
  measure.itemWidth = static_cast<UINT>(r.right);
  measure.itemData = Valid(s, index) ? s.items[index].data : 0;
  SendMessageW(GetParent(hwnd), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  // At least 1, because KeepWholeItems divides by the common height.
  const int height = std::max(1, static_cast<int>(measure.itemHeight));
  // The parent's handler may have destroyed the window or changed the items, so the state and the
  // index are checked afresh instead of using s.
  if (ListState* now = States().Find(hwnd)) {
    if (Valid(*now, index) && Variable(hwnd))
      now->items[index].height = height;
    else
      now->itemHeight = height;
  }
}

// Returns the place after any equal strings, so duplicates keep the order they were added in:
// "pear" goes to 2 in a list of "Apple" and "Pear". The search is right only while the items are
// already in folded order.
int SortedPlace(const ListState& s, const std::u16string& text) {
  const std::u16string key = Folded(text);
  const auto it =
      std::upper_bound(s.items.begin(), s.items.end(), key,
                       [](const std::u16string& k, const Item& item) { return k < Folded(item.text); });
  return static_cast<int>(it - s.items.begin());
}

// Any negative index appends, an index equal to the count is accepted as the end, and a larger one
// fails. With sorted set, a list with strings ignores the given index. Returns where the item
// went.
LRESULT Insert(HWND hwnd, int index, LPARAM lParam, bool sorted) {
  ListState* s = States().Find(hwnd);
  if (!s) return LB_ERR;
  Item item;
  if (HasStrings(hwnd))
    item.text = vxwin::FromWide(reinterpret_cast<LPCWSTR>(lParam));
  else
    item.data = static_cast<ULONG_PTR>(lParam);
  if (sorted && HasStrings(hwnd)) index = SortedPlace(*s, item.text);
  if (index < 0) index = Count(*s);
  if (index > Count(*s)) return LB_ERR;
  item.height = s->itemHeight;
  s->items.insert(s->items.begin() + index, std::move(item));
  // The selection and caret stay with their items as these move down. With nothing selected,
  // current is -1 and below any index, so it stays.
  if (s->current >= index) ++s->current;
  // The first item of an empty list leaves the caret at 0, on that item.
  if (s->caret >= index && Count(*s) > 1) ++s->caret;
  // Sends a message to the parent, so s must not be used after this.
  if (Variable(hwnd)) MeasureItem(hwnd, *s, index);
  Changed(hwnd);
  return index;
}

LRESULT Delete(HWND hwnd, int index) {
  ListState* s = States().Find(hwnd);
  if (!s || !Valid(*s, index)) return LB_ERR;
  s->items.erase(s->items.begin() + index);
  if (s->current == index)
    s->current = -1;
  else if (s->current > index)
    --s->current;
  // A caret beyond the deleted item moves up with its own item. If its own item went, it stays at
  // the index, now the next item, or steps back when that was the last: caret 4 of 5 items becomes
  // 3.
  if (s->caret > index || s->caret >= Count(*s)) s->caret = std::max(0, s->caret - 1);
  const LRESULT count = Count(*s);
  Changed(hwnd);
  return count;
}

// Drops the items and positions but keeps the font and the common item height.
void Reset(HWND hwnd) {
  ListState* s = States().Find(hwnd);
  if (!s) return;
  s->items.clear();
  s->current = -1;
  s->caret = s->anchor = s->top = 0;
  Changed(hwnd);
}

bool IsSelected(HWND hwnd, const ListState& s, int index) {
  if (!Valid(s, index)) return false;
  return Multiple(hwnd) ? s.items[index].selected : s.current == index;
}

// Selects only the items from `from` to `to` (a single one for a
// single-selection list); true when anything changed.
bool SelectOnly(HWND hwnd, ListState& s, int from, int to) {
  // A single-selection list ignores `from`; a `to` of another item replaces the old choice.
  if (!Multiple(hwnd)) {
    const bool changed = s.current != to;
    s.current = to;
    return changed;
  }
  bool changed = false;
  // The ends may come in either order, as when Shift extends above the anchor: anchor 5 and index
  // 2 select 2 to 5.
  const int low = std::min(from, to), high = std::max(from, to);
  for (int i = 0; i < Count(s); ++i) {
    const bool want = i >= low && i <= high;
    changed |= s.items[i].selected != want;
    s.items[i].selected = want;
  }
  return changed;
}

// The caret goes to `index`; the selection follows as the style and keys say.
void MoveTo(HWND hwnd, int index, bool shift, bool ctrl, bool toggle) {
  ListState* s = States().Find(hwnd);
  if (!s || !Valid(*s, index)) return;
  bool changed = false;
  // Three cases change the selection: toggling one item, extending from the anchor, and replacing
  // the selection. If none applies, as for arrow keys under LBS_MULTIPLESEL or with Ctrl in an
  // extended list, only the caret moves.
  if (toggle && Multiple(hwnd)) {
    s->items[index].selected = !s->items[index].selected;
    s->anchor = index;
    changed = true;
  } else if (Extended(hwnd) && shift) {
    // The anchor stays put here, so a further Shift move extends or shrinks the range from the
    // same end.
    changed = SelectOnly(hwnd, *s, s->anchor, index);
  } else if (!Multiple(hwnd) || (Extended(hwnd) && !ctrl)) {
    changed = SelectOnly(hwnd, *s, index, index);
    s->anchor = index;
  }
  s->caret = index;
  MakeVisible(hwnd, *s, index);
  Changed(hwnd);
  // Comes last, since the parent may do anything to the list in reply. Choosing what is already
  // selected sends nothing.
  if (changed) Notify(hwnd, LBN_SELCHANGE);
}

// Fails for multiple-selection lists. An index outside the list, such as -1, clears the selection
// and still returns LB_ERR. The parent is not notified, unlike for a choice made through MoveTo.
LRESULT SetCurSel(HWND hwnd, WPARAM wParam) {
  ListState* s = States().Find(hwnd);
  if (!s || Multiple(hwnd)) return LB_ERR;
  // Going through LONG keeps the low 32 bits with their sign, so -1 arrives as -1 however the
  // caller widened it.
  const int index = static_cast<int>(static_cast<LONG>(wParam));
  if (!Valid(*s, index)) {
    s->current = -1;
    Changed(hwnd);
    return LB_ERR;
  }
  s->current = s->caret = index;
  MakeVisible(hwnd, *s, index);
  Changed(hwnd);
  return index;
}

// An index of -1 sets or clears all items and leaves the caret alone; a single index also takes
// the caret. Multiple-selection lists only.
LRESULT SetSel(HWND hwnd, WPARAM select, LPARAM lParam) {
  ListState* s = States().Find(hwnd);
  const int index = static_cast<int>(lParam);
  if (!s || !Multiple(hwnd) || (index != -1 && !Valid(*s, index))) return LB_ERR;
  for (int i = 0; i < Count(*s); ++i)
    if (index == -1 || i == index) s->items[i].selected = select != 0;
  if (index != -1) s->caret = index;
  Changed(hwnd);
  return LB_OKAY;
}

LRESULT SelectRange(HWND hwnd, bool select, int first, int last) {
  ListState* s = States().Find(hwnd);
  if (!s || !Multiple(hwnd)) return LB_ERR;
  // Takes the ends in either order and cuts them to the list: 3 to 100 in a list of 5 touches
  // items 3 and 4.
  for (int i = std::max(0, std::min(first, last)); i <= std::max(first, last) && i < Count(*s); ++i)
    s->items[i].selected = select;
  Changed(hwnd);
  return LB_OKAY;
}

// Writes the selected indices in ascending order, at most `capacity` of them, and returns how many
// were written.
LRESULT GetSelItems(HWND hwnd, WPARAM capacity, LPARAM lParam) {
  const ListState* s = States().Find(hwnd);
  auto* out = reinterpret_cast<int*>(lParam);
  if (!s || !Multiple(hwnd) || !out) return LB_ERR;
  int n = 0;
  for (int i = 0; i < Count(*s) && n < static_cast<int>(capacity); ++i)
    if (s->items[i].selected) out[n++] = i;
  return n;
}

LRESULT GetSelCount(HWND hwnd) {
  const ListState* s = States().Find(hwnd);
  if (!s || !Multiple(hwnd)) return LB_ERR;
  return std::count_if(s->items.begin(), s->items.end(), [](const Item& i) { return i.selected; });
}

// From the item after `start` round to `start` itself; strings compare
// without regard to case, owner data by value.
LRESULT Find(HWND hwnd, WPARAM startArg, LPARAM lParam, bool exact) {
  const ListState* s = States().Find(hwnd);
  if (!s || s->items.empty()) return LB_ERR;
  const int start = static_cast<int>(static_cast<LONG>(startArg));
  // In a list of 5, start 3 tries 4, 0, 1, 2, 3. A start outside the list, such as -1, begins at
  // item 0.
  const int from = Valid(*s, start) ? start + 1 : 0;
  // Without strings lParam is a value and not a pointer, so it must not be read as text.
  const std::u16string key =
      HasStrings(hwnd) ? Folded(vxwin::FromWide(reinterpret_cast<LPCWSTR>(lParam))) : u"";
  for (int n = 0; n < Count(*s); ++n) {
    const int i = (from + n) % Count(*s);
    const Item& item = s->items[i];
    if (!HasStrings(hwnd)) {
      if (item.data == static_cast<ULONG_PTR>(lParam)) return i;
      continue;
    }
    const std::u16string text = Folded(item.text);
    // A text shorter than the key compares unequal, so a prefix search needs the whole key to be
    // there.
    if (exact ? text == key : text.compare(0, key.size(), key) == 0) return i;
  }
  return LB_ERR;
}

// Searches by prefix; when nothing matches, the selection stays as it was.
LRESULT SelectString(HWND hwnd, WPARAM start, LPARAM lParam) {
  if (Multiple(hwnd)) return LB_ERR;
  const LRESULT index = Find(hwnd, start, lParam, false);
  if (index != LB_ERR) SetCurSel(hwnd, static_cast<WPARAM>(index));
  return index;
}

// The caller's buffer must hold the text and a terminating zero, one more than LB_GETTEXTLEN
// reports. A list without strings writes the item's ULONG_PTR value instead and returns its size
// in bytes.
LRESULT GetText(HWND hwnd, WPARAM index, LPARAM lParam) {
  const ListState* s = States().Find(hwnd);
  const int i = static_cast<int>(index);
  if (!s || !Valid(*s, i) || !lParam) return LB_ERR;
  if (!HasStrings(hwnd)) {
    std::memcpy(reinterpret_cast<void*>(lParam), &s->items[i].data, sizeof(ULONG_PTR));
    return sizeof(ULONG_PTR);
  }
  const std::u16string& text = s->items[i].text;
  std::copy(text.begin(), text.end(), reinterpret_cast<WCHAR*>(lParam));
  reinterpret_cast<WCHAR*>(lParam)[text.size()] = 0;
  return static_cast<LRESULT>(text.size());
}

// Accepts heights from 1 to 255. Only a variable-height list looks at the index; elsewhere the
// height is set for the whole list.
LRESULT SetItemHeight(HWND hwnd, WPARAM index, LPARAM height) {
  ListState* s = States().Find(hwnd);
  const int h = LOWORD(static_cast<DWORD>(height));
  if (!s || h <= 0 || h > 255) return LB_ERR;
  if (Variable(hwnd)) {
    if (!Valid(*s, static_cast<int>(index))) return LB_ERR;
    s->items[index].height = h;
  } else {
    s->itemHeight = h;
  }
  Changed(hwnd);
  return LB_OKAY;
}

// Returns the index in the low word and, in the high word, 0 for a point in the client area on an
// item and 1 otherwise.
LRESULT ItemFromPoint(HWND hwnd, LPARAM lParam) {
  const ListState* s = States().Find(hwnd);
  if (!s || s->items.empty()) return MAKELONG(0, 1);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int index = ItemAt(hwnd, *s, p);
  RECT client;
  GetClientRect(hwnd, &client);
  // ItemAt ignores x and the bottom edge, so a hit may still lie outside the client area.
  if (index >= 0) return MAKELONG(static_cast<WORD>(index), PtInRect(&client, p) ? 0 : 1);
  // A point above the client takes the top item; one past the end of the items takes the last.
  const int nearest = p.y < 0 ? s->top : Count(*s) - 1;
  return MAKELONG(static_cast<WORD>(nearest), 1);
}

void DrawItem(HWND hwnd, HDC dc, const ListState& s, int index, const RECT& r) {
  const bool selected = IsSelected(hwnd, s, index);
  const bool focus = s.focused && s.caret == index;
  // An owner-drawn item is left wholly to the parent, highlight and focus rectangle included. The
  // parent may change the list meanwhile, so nothing here reads s after the message.
  if (OwnerDrawn(hwnd)) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState =
        (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = r;
    item.itemData = s.items[index].data;
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return;
  }
  if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  const COLORREF old = selected ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : 0;
  const std::u16string& text = s.items[index].text;
  TextOutW(dc, r.left + 2, r.top, text.c_str(), static_cast<int>(text.size()));
  if (selected) SetTextColor(dc, old);
  // Drawn after the highlight and text so that they do not cover it.
  if (focus) DrawFocusRect(dc, &r);
}

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  const vxctl::PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  if (const ListState* s = States().Find(hwnd)) {
    RECT client;
    GetClientRect(hwnd, &client);
    // Fills the whole client area first, which also covers the space below the last item.
    FillRect(dc, &client, ParentColors(hwnd, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW, COLOR_WINDOWTEXT));
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s->font));
    SetBkMode(dc, TRANSPARENT);
    // Owner drawing may change the list: each item is looked up afresh.
    for (int i = s->top; (s = States().Find(hwnd)) && i < Count(*s); ++i) {
      const RECT r = ItemRect(hwnd, *s, i);
      // Stops at the first item wholly below the client; one cut off by the edge is still drawn.
      if (r.top >= client.bottom) break;
      DrawItem(hwnd, dc, *s, i, r);
    }
    SelectObject(dc, oldFont);
  }
  return 0;
}

// Serves both WM_SETFOCUS and WM_KILLFOCUS. The repaint shows or removes the focus rectangle, and
// the parent is told last.
LRESULT Focus(const Message& m) {
  const HWND hwnd = m.hwnd;
  const bool focused = m.id == WM_SETFOCUS;
  m.state.focused = focused;
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(hwnd, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
  return 0;
}

LRESULT MouseDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  const WPARAM keys = m.wParam;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // SetFocus sends messages, and the parent hears of the focus change, so the state is looked up
  // only after it.
  ListState* s = States().Find(hwnd);
  if (!s) return 0;
  const int index = ItemAt(hwnd, *s, m.Point());
  if (index < 0) return 0;
  s->mouseDown = true;
  // With the mouse captured, moves outside the window still arrive, which lets MouseMove scroll
  // while dragging.
  SetCapture(hwnd);
  // Under LBS_MULTIPLESEL a plain click toggles. In an extended list Ctrl toggles, but Ctrl with
  // Shift extends the range.
  const bool toggle =
      (Style(hwnd) & LBS_MULTIPLESEL) || (Extended(hwnd) && (keys & MK_CONTROL) && !(keys & MK_SHIFT));
  MoveTo(hwnd, index, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, toggle);
  return 0;
}

LRESULT MouseMove(const Message& m) {
  const HWND hwnd = m.hwnd;
  ListState* s = &m.state;
  if (!s->mouseDown || (Style(hwnd) & LBS_MULTIPLESEL)) return 0;
  const POINT p = m.Point();
  int index = ItemAt(hwnd, *s, p);
  if (index < 0)
    index = p.y < 0 ? s->top - 1 : std::min(Count(*s) - 1, s->top + VisibleFrom(hwnd, *s, s->top));
  // Acts only when the pointer reaches another item than the caret's. An extended list stretches
  // its range from the anchor; a single-selection list moves its selection along.
  if (index != s->caret) MoveTo(hwnd, std::clamp(index, 0, Count(*s) - 1), Extended(hwnd), false, false);
  return 0;
}

// The item a navigation key moves the caret to; none for other keys.
std::optional<int> KeyTarget(HWND hwnd, const ListState& s, WPARAM vk) {
  // The targets may fall outside the list; KeyDown clamps them. A page moves the caret by one less
  // than the items shown, so 5 visible items take it from 0 to 4, the last one in view.
  const int page = VisibleFrom(hwnd, s, s.top);
  switch (vk) {
    case VK_UP:
    case VK_LEFT:
      return s.caret - 1;
    case VK_DOWN:
    case VK_RIGHT:
      return s.caret + 1;
    case VK_PRIOR:
      return s.caret - (page - 1);
    case VK_NEXT:
      return s.caret + (page - 1);
    case VK_HOME:
      return 0;
    case VK_END:
      return Count(s) - 1;
    default:
      return std::nullopt;
  }
}

LRESULT KeyDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  const WPARAM vk = m.wParam;
  const ListState* s = &m.state;
  // The clamp further down needs at least one item for its bounds to be in order.
  if (s->items.empty()) return 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // Space toggles the caret's item and makes it the anchor, the same as a toggling click.
  if (vk == VK_SPACE && Multiple(hwnd)) {
    MoveTo(hwnd, s->caret, false, true, true);
    return 0;
  }
  const std::optional<int> target = KeyTarget(hwnd, *s, vk);
  if (!target) return 0;
  // A caret-only move in a multiple-selection list leaves the selection.
  const bool caretOnly = (Style(hwnd) & LBS_MULTIPLESEL) || (Extended(hwnd) && ctrl && !shift);
  MoveTo(hwnd, std::clamp(*target, 0, Count(*s) - 1), shift, caretOnly || ctrl, false);
  return 0;
}

// Letters typed in quick succession find the next item starting with them.
LRESULT TypeSearch(const Message& m) {
  const HWND hwnd = m.hwnd;
  const char16_t c = static_cast<char16_t>(m.wParam);
  ListState* s = &m.state;
  // Control characters such as Backspace, Enter and Escape do not take part in the search.
  if (!HasStrings(hwnd) || c < 0x20) return 0;
  constexpr DWORD kTypingPause = 1000;
  const DWORD now = GetMessageTime();
  // The unsigned difference stays right when the millisecond clock wraps round to 0.
  if (now - s->typedAt > kTypingPause) s->typed.clear();
  s->typedAt = now;
  s->typed += c;
  // Find begins after its start. A first letter therefore looks beyond the caret, and typing it
  // again after a pause goes on to the next match; further letters start one earlier, so the
  // caret's item is kept while it still matches.
  const int start = s->typed.size() == 1 ? s->caret : s->caret - 1;
  const std::u16string key = s->typed;
  const LRESULT found = Find(hwnd, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(key.c_str()), false);
  if (found != LB_ERR) MoveTo(hwnd, static_cast<int>(found), false, false, false);
  return 0;
}

// The steps may carry top past either end; Changed brings it back. Codes without a case return
// early and cause no repaint.
void Scroll(HWND hwnd, WPARAM wParam) {
  ListState* s = States().Find(hwnd);
  if (!s) return;
  const int page = VisibleFrom(hwnd, *s, s->top);
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    case SB_LINEUP:
      --s->top;
      break;
    case SB_LINEDOWN:
      ++s->top;
      break;
    case SB_PAGEUP:
      s->top -= page;
      break;
    case SB_PAGEDOWN:
      s->top += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      s->top = HIWORD(static_cast<DWORD>(wParam));
      break;
    case SB_TOP:
      s->top = 0;
      break;
    case SB_BOTTOM:
      s->top = LastTop(hwnd, *s);
      break;
    default:
      return;
  }
  Changed(hwnd);
}

LRESULT Create(const Message& m) {
  const HWND hwnd = m.hwnd;
  ListState* s = &m.state;
  // Set before MeasureItem, which offers this height to the parent as the default.
  s->itemHeight = LineHeight(0);
  s->scrollBar = (Style(hwnd) & WS_VSCROLL) != 0;
  // The list is still empty, so index 0 is not valid and the answer becomes the common height.
  // Variable heights are asked for item by item in Insert.
  if (Style(hwnd) & LBS_OWNERDRAWFIXED) MeasureItem(hwnd, *s, 0);
  Changed(hwnd);
  return 0;
}

// Without LBS_NOINTEGRALHEIGHT the list is cut to show only whole items.
void KeepWholeItems(HWND hwnd) {
  const ListState* s = States().Find(hwnd);
  if (!s || (Style(hwnd) & LBS_NOINTEGRALHEIGHT) || Variable(hwnd)) return;
  // A client 100 high with items of 16 has 4 rows to spare, so the window is made 4 lower.
  const int spare = ClientHeight(hwnd) % s->itemHeight;
  // A spare of 0 also ends the recursion: the resize below sends WM_SIZE, whose handler calls this
  // again. A list lower than one item keeps its size.
  if (spare == 0 || ClientHeight(hwnd) < s->itemHeight) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  SetWindowPos(hwnd, 0, 0, 0, r.right - r.left, r.bottom - r.top - spare,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT SetFont(const Message& m) {
  const HWND hwnd = m.hwnd;
  ListState* s = &m.state;
  s->font = static_cast<HFONT>(m.wParam);
  // Owner-drawn lists keep the height their parent gave. The new height must be in place before
  // KeepWholeItems, which cuts the window by it.
  if (!OwnerDrawn(hwnd)) s->itemHeight = LineHeight(s->font);
  KeepWholeItems(hwnd);
  Changed(hwnd);
  // An lParam of 0 asks for no redraw, so the repaint that Changed requested is cancelled.
  if (!m.lParam) ValidateRect(hwnd, nullptr);
  return 0;
}

LRESULT ListMessage(const Message& m) {
  const HWND hwnd = m.hwnd;
  ListState* s = &m.state;
  const WPARAM wParam = m.wParam;
  const LPARAM lParam = m.lParam;
  const int index = static_cast<int>(static_cast<LONG>(wParam));
  switch (m.id) {
    case LB_ADDSTRING:
      // The -1 appends; under LBS_SORT, Insert finds the place itself if the list has strings.
      return Insert(hwnd, -1, lParam, (Style(hwnd) & LBS_SORT) != 0);
    case LB_INSERTSTRING:
      // Puts the item where asked even in an LBS_SORT list.
      return Insert(hwnd, index, lParam, false);
    case LB_DELETESTRING:
      return Delete(hwnd, index);
    case LB_RESETCONTENT:
      Reset(hwnd);
      return LB_OKAY;
    case LB_GETCOUNT:
      return Count(*s);
    case LB_GETTEXT:
      return GetText(hwnd, wParam, lParam);
    case LB_GETTEXTLEN:
      if (!Valid(*s, index)) return LB_ERR;
      return HasStrings(hwnd) ? static_cast<LRESULT>(s->items[index].text.size()) : sizeof(ULONG_PTR);
    case LB_SETCURSEL:
      return SetCurSel(hwnd, wParam);
    case LB_GETCURSEL:
      // A multiple-selection list answers with its caret item, selected or not.
      return Multiple(hwnd) ? (s->items.empty() ? LB_ERR : s->caret) : s->current;
    case LB_SETSEL:
      return SetSel(hwnd, wParam, lParam);
    case LB_GETSEL:
      return Valid(*s, index) ? IsSelected(hwnd, *s, index) : LB_ERR;
    case LB_GETSELCOUNT:
      return GetSelCount(hwnd);
    case LB_GETSELITEMS:
      return GetSelItems(hwnd, wParam, lParam);
    case LB_SELITEMRANGE:
      return SelectRange(hwnd, wParam != 0, LOWORD(static_cast<DWORD>(lParam)),
                         HIWORD(static_cast<DWORD>(lParam)));
    case LB_SELITEMRANGEEX:
      // The order of the ends chooses the action: 2 to 5 selects those items, 5 to 2 deselects the
      // same ones.
      return index > static_cast<int>(lParam) ? SelectRange(hwnd, false, static_cast<int>(lParam), index)
                                              : SelectRange(hwnd, true, index, static_cast<int>(lParam));
    case LB_SETITEMDATA:
      if (!Valid(*s, index)) return LB_ERR;
      s->items[index].data = static_cast<ULONG_PTR>(lParam);
      return LB_OKAY;
    case LB_GETITEMDATA:
      return Valid(*s, index) ? static_cast<LRESULT>(s->items[index].data) : LB_ERR;
    case LB_SETITEMHEIGHT:
      return SetItemHeight(hwnd, wParam, lParam);
    case LB_GETITEMHEIGHT:
      return Variable(hwnd) && !Valid(*s, index) ? LB_ERR : HeightOf(hwnd, *s, index);
    case LB_GETITEMRECT:
      if (!Valid(*s, index) || !lParam) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, *s, index);
      return LB_OKAY;
    case LB_ITEMFROMPOINT:
      return ItemFromPoint(hwnd, lParam);
    case LB_SETTOPINDEX:
      // Index 0 is accepted for an empty list too. Changed may then lower top so that the last
      // items fill the window: 9 of 10 items becomes 7 when 3 fit.
      if (!Valid(*s, index) && index != 0) return LB_ERR;
      s->top = index;
      Changed(hwnd);
      return LB_OKAY;
    case LB_GETTOPINDEX:
      return s->top;
    case LB_SETCARETINDEX:
      if (!Valid(*s, index)) return LB_ERR;
      // Moves only the caret; the selection and anchor stay, and the parent is not notified.
      s->caret = index;
      MakeVisible(hwnd, *s, index);
      Changed(hwnd);
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return s->caret;
    case LB_SETANCHORINDEX:
      if (!Valid(*s, index)) return LB_ERR;
      s->anchor = index;
      return LB_OKAY;
    case LB_GETANCHORINDEX:
      return s->anchor;
    case LB_FINDSTRING:
      return Find(hwnd, wParam, lParam, false);
    case LB_FINDSTRINGEXACT:
      return Find(hwnd, wParam, lParam, true);
    case LB_SELECTSTRING:
      return SelectString(hwnd, wParam, lParam);
    default:
      return LB_ERR;
  }
}

LRESULT DoubleClick(const Message& m) {
  // With double clicks enabled, the second press comes as this message in place of WM_LBUTTONDOWN,
  // so it is first handled as a press.
  MouseDown(m);
  // The press may have notified the parent, which could have destroyed the window.
  if (IsWindow(m.hwnd)) Notify(m.hwnd, LBN_DBLCLK);
  return 0;
}

LRESULT Scrolled(const Message& m) {
  Scroll(m.hwnd, m.wParam);
  return 0;
}

LRESULT Wheel(const Message& m) {
  // Three lines for each full notch: a delta of 240 makes 6 steps up, -120 makes 3 down.
  for (int n = GET_WHEEL_DELTA_WPARAM(m.wParam) / WHEEL_DELTA * 3; n != 0; n += n > 0 ? -1 : 1)
    Scroll(m.hwnd, n > 0 ? SB_LINEUP : SB_LINEDOWN);
  return 0;
}

// Pairs messages, or a first and last message of a range, with their handlers. The dialog code
// asks for arrows and characters, which a dialog would otherwise keep for moving between controls
// and for mnemonics; KeyDown and TypeSearch depend on them.
const MessageRow<ListState> kRows[] = {
    {LB_ADDSTRING, LB_ITEMFROMPOINT, ListMessage},
    {WM_CREATE, Create},
    {WM_PAINT, Paint},
    {WM_SIZE,
     [](const Message& m) -> LRESULT {
       // The cut to whole items comes first, so that top and the scroll bar are worked out from
       // the final height.
       KeepWholeItems(m.hwnd);
       Changed(m.hwnd);
       return 0;
     }},
    {WM_SETFONT, SetFont},
    {WM_SETFOCUS, Focus},
    {WM_KILLFOCUS, Focus},
    {WM_GETDLGCODE, [](const Message&) -> LRESULT { return DLGC_WANTARROWS | DLGC_WANTCHARS; }},
    {WM_LBUTTONDOWN, MouseDown},
    {WM_LBUTTONDBLCLK, DoubleClick},
    {WM_MOUSEMOVE, MouseMove},
    {WM_KEYDOWN, KeyDown},
    {WM_CHAR, TypeSearch},
    {WM_VSCROLL, Scrolled},
    {WM_MOUSEWHEEL, Wheel},
};

}  // namespace

ATOM RegisterListBoxClass() {
  return RegisterControlClass(kListBoxClassName, RowProc<ListState, kRows>, IDC_ARROW, 0);
}

}  // namespace vxctl
