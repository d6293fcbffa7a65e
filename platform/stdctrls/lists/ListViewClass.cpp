/*
 * Implements a list view drawn as rows of text in columns, with small images, selection, focus,
 * scrolling and a child header window. Tables at the end route messages to handlers, which work on
 * one ListState per window, found through States(). Changes of content or layout end in Changed,
 * which updates scroll bars and header and asks for a repaint from that state. SetState asks the
 * parent before it changes an existing item's state. The parent may destroy the window or delete
 * items while it is notified, so code that continues after Notify or SetState must look the state
 * up again.
 */
#include "platform/stdctrls/lists/ListViewClass.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/bars/HeaderClass.h"
#include "platform/stdctrls/common/ControlImages.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

// kCellInset is the space left and right of a cell's text; kImageGap stands both before and after
// the image.
constexpr int kCellInset = 4;
constexpr int kImageGap = 2;
constexpr int kLineStep = 8;  // pixels a horizontal line scroll moves

// Insert gives each item at least one text, so texts[0] is present; sub-item texts are added when
// they are first set, and the vector may be shorter or longer than the column list.
struct ListItem {
  std::vector<std::u16string> texts;  // item text, then sub-items
  int image = 0;
  LPARAM param = 0;
  UINT state = 0;
};

// A column's caption is not kept here: it lives in the header window, and CopyColumn asks for it
// there.
struct Column {
  int width = 0;
  int format = LVCFMT_LEFT;
};

// top counts rows while left counts pixels, so the two can't share scrolling arithmetic. header
// stays 0 until Create has made the child window, and images is 0 when no image list is set.
struct ListState {
  std::vector<ListItem> items;
  std::vector<Column> columns;
  HWND header = 0;
  HFONT font = 0;
  LPARAM images = 0;
  int top = 0;   // first row shown
  int left = 0;  // pixels scrolled to the left
  bool focused = false;
};

ControlStates<ListState>& States() { return StatesOf<ListState>(); }

using Message = ControlMessage<ListState>;

DWORD Style(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)); }
bool ShowsHeader(HWND hwnd) {
  return (Style(hwnd) & LVS_TYPEMASK) == LVS_REPORT && !(Style(hwnd) & LVS_NOCOLUMNHEADER);
}
int Count(const ListState& s) { return int(s.items.size()); }
// A negative int passed as WPARAM turns into a huge unsigned number, so this one comparison also
// rejects -1.
bool Valid(const ListState& s, WPARAM index) { return index < s.items.size(); }

SIZE ImageSize(const ListState& s) { return s.images != 0 ? ImagesOf(s.images)->ImageSize() : SIZE{0, 0}; }
// With a line height of 16 a row is 17 pixels, or as tall as the images if they are taller, and
// the header is 22.
int RowHeight(const ListState& s) { return std::max(LineHeight(s.font) + 1, int(ImageSize(s).cy)); }
int HeaderHeight(HWND hwnd, const ListState& s) { return ShowsHeader(hwnd) ? LineHeight(s.font) + 6 : 0; }
// Counts whole rows only: a client 200 high with a 22 pixel header and 17 pixel rows gives 178 /
// 17 = 10. At least 1 is returned even when no row fits, which keeps paging and LastTop sensible
// in a tiny window.
int PageRows(HWND hwnd, const ListState& s) {
  return std::max(1, int(Client(hwnd).bottom - HeaderHeight(hwnd, s)) / RowHeight(s));
}
// The top row that puts the last item at the bottom of the page: 25 items at 10 a page give 15,
// and a list shorter than a page gives 0.
int LastTop(HWND hwnd, const ListState& s) { return std::max(0, Count(s) - PageRows(hwnd, s)); }

int ColumnsWidth(const ListState& s) {
  int width = 0;
  for (const Column& c : s.columns) width += c.width;
  return width;
}

// Without columns a row is as wide as the client.
int RowWidth(HWND hwnd, const ListState& s) {
  return s.columns.empty() ? int(Client(hwnd).right) : ColumnsWidth(s);
}

// Result is in client coordinates and may lie outside the client. With top 3, a 22 pixel header
// and 17 pixel rows, row 5 starts at 22 + 2 * 17 = 56; rows before top get a y above the header's
// lower edge.
RECT RowRect(HWND hwnd, const ListState& s, int index) {
  const int y = HeaderHeight(hwnd, s) + (index - s.top) * RowHeight(s);
  return RECT{-s.left, y, RowWidth(hwnd, s) - s.left, y + RowHeight(s)};
}

// column must not exceed the number of columns. Widths 100 and 80 scrolled by 30 put column 1 at
// 70 to 150. In a list without columns, column 0 is the whole row.
RECT CellRect(HWND hwnd, const ListState& s, int index, int column) {
  RECT r = RowRect(hwnd, s, index);
  for (int c = 0; c < column; ++c) r.left += s.columns[std::size_t(c)].width;
  if (column < int(s.columns.size())) r.right = r.left + s.columns[std::size_t(column)].width;
  return r;
}

// Create gets here even if the header could not be made, hence the check for 0. The header moves
// left with the rows and is widened by the same amount, so its right end stays at the client's
// edge.
void PlaceHeader(HWND hwnd, const ListState& s) {
  if (s.header == 0) return;
  ShowWindow(s.header, ShowsHeader(hwnd) ? SW_SHOWNA : SW_HIDE);
  MoveWindow(s.header, -s.left, 0, int(Client(hwnd).right) + s.left, HeaderHeight(hwnd, s), TRUE);
}

// The header comes second because showing or hiding a scroll bar can change the client width that
// PlaceHeader measures. Without columns the width passed is 0, as a row then just fills the
// client.
void UpdateScrollBars(HWND hwnd, ListState& s) {
  ShowViewScroll(hwnd, s.top, Count(s), PageRows(hwnd, s), s.left, s.columns.empty() ? 0 : ColumnsWidth(s));
  PlaceHeader(hwnd, s);
}

void Changed(HWND hwnd, ListState& s) {
  UpdateScrollBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Returns the parent's answer, which matters for the codes that ask permission. The item's lParam
// is filled in while the item still exists, so deletions must be announced before the erase; index
// -1 stands for no single item.
LRESULT Notify(HWND hwnd, UINT code, int index, UINT oldState, UINT newState) {
  NMLISTVIEW info;
  info.iItem = index;
  info.uOldState = oldState;
  info.uNewState = newState;
  info.uChanged = code == LVN_ITEMCHANGING || code == LVN_ITEMCHANGED ? LVIF_STATE : 0;
  if (const ListState* s = States().Find(hwnd); s != nullptr && Valid(*s, WPARAM(index)))
    info.lParam = s->items[std::size_t(index)].param;
  return NotifyParentRecord(hwnd, code, info.hdr);
}

// The parent may refuse with a non-zero LVN_ITEMCHANGING answer.
bool SetState(HWND hwnd, int index, UINT state, UINT mask) {
  ListState* s = States().Find(hwnd);
  if (s == nullptr || !Valid(*s, WPARAM(index))) return false;
  const UINT old = s->items[std::size_t(index)].state;
  // Bits outside mask keep their old value. With old focused (1), state selected (2) and mask 3,
  // the result is (1 & ~3) | (2 & 3) = 2: selected and no longer focused.
  const UINT wanted = (old & ~mask) | (state & mask);
  // An unchanged state counts as success and tells the parent nothing, so callers can sweep over
  // all items cheaply.
  if (wanted == old) return true;
  if (Notify(hwnd, LVN_ITEMCHANGING, index, old, wanted) != 0) return false;
  // The parent has just run its own code, so the pointer and the index are both checked anew
  // before the write.
  if ((s = States().Find(hwnd)) == nullptr || !Valid(*s, WPARAM(index))) return false;
  s->items[std::size_t(index)].state = wanted;
  InvalidateRect(hwnd, nullptr, TRUE);
  // Sent after the state is stored, so a parent that queries the item sees the new value. Nothing
  // may use s after this call.
  Notify(hwnd, LVN_ITEMCHANGED, index, old, wanted);
  return true;
}

// index -1 sets every item; the single-selection style keeps one selected.
LRESULT SetItemState(HWND hwnd, int index, const LVITEMW* given) {
  const ListState* s = States().Find(hwnd);
  if (s == nullptr || given == nullptr) return FALSE;
  if (index < 0) {
    for (int i = 0; i < Count(*s); ++i) SetState(hwnd, i, given->state, given->stateMask);
    return TRUE;
  }
  // One item holds the focus, and one the selection of a single-selection list.
  const UINT taken = given->stateMask & given->state;
  // Only bits being switched on are taken from other items; clearing a bit leaves the rest of the
  // list alone. In a multiple-selection list, selecting an item drops nothing, while focusing it
  // takes the focus from its former holder.
  const UINT drop = (taken & LVIS_FOCUSED) | ((Style(hwnd) & LVS_SINGLESEL) ? taken & LVIS_SELECTED : 0);
  // The other items are cleared before the wanted one is set, and the state is found again on each
  // pass because every SetState may notify the parent.
  for (int i = 0; drop != 0 && (s = States().Find(hwnd)) != nullptr && i < Count(*s); ++i)
    if (i != index) SetState(hwnd, i, 0, drop);
  return SetState(hwnd, index, given->state, given->stateMask);
}

int Focused(const ListState& s) {
  for (int i = 0; i < Count(s); ++i)
    if (s.items[std::size_t(i)].state & LVIS_FOCUSED) return i;
  return -1;
}

// Scrolls by the least needed. With 10 rows a page and top 0, index 12 gives top 12 - 10 + 1 = 3,
// which makes it the last whole row; an index above the page becomes the top row.
void MakeVisible(HWND hwnd, ListState& s, int index) {
  if (!Valid(s, WPARAM(index))) return;
  if (index < s.top)
    s.top = index;
  else if (index >= s.top + PageRows(hwnd, s))
    s.top = index - PageRows(hwnd, s) + 1;
  Changed(hwnd, s);
}

// Selects and focuses index alone (or toggles it with `toggle`).
void MoveTo(HWND hwnd, int index, bool toggle) {
  ListState* s = States().Find(hwnd);
  if (s == nullptr || !Valid(*s, WPARAM(index))) return;
  // A single-selection list ignores toggle, since toggling leaves the other items' selection in
  // place.
  toggle = toggle && !(Style(hwnd) & LVS_SINGLESEL);
  const bool select = !toggle || !(s->items[std::size_t(index)].state & LVIS_SELECTED);
  // A toggle takes just the focus from the other items; a plain move takes their selection too.
  const UINT drop = toggle ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED;
  for (int i = 0; (s = States().Find(hwnd)) != nullptr && i < Count(*s); ++i)
    if (i != index) SetState(hwnd, i, 0, drop);
  // The mask names both bits, so toggling a selected item clears its selection but still gives it
  // the focus.
  SetState(hwnd, index, select ? LVIS_FOCUSED | LVIS_SELECTED : LVIS_FOCUSED, LVIS_FOCUSED | LVIS_SELECTED);
  if ((s = States().Find(hwnd)) != nullptr) MakeVisible(hwnd, *s, index);
}

LVHITTESTINFO HitTest(HWND hwnd, const ListState& s, POINT at) {
  LVHITTESTINFO info;
  info.pt = at;
  info.flags = LVHT_NOWHERE;
  // Leaving here for points in the header also keeps the division below from working on a negative
  // distance.
  if (at.y < HeaderHeight(hwnd, s)) return info;
  const int index = s.top + (at.y - HeaderHeight(hwnd, s)) / RowHeight(s);
  if (!Valid(s, WPARAM(index))) return info;
  const RECT row = RowRect(hwnd, s, index);
  // The space to the right of the last column belongs to no item.
  if (at.x < row.left || at.x >= row.right) return info;
  info.iItem = index;
  info.flags =
      s.images != 0 && at.x < row.left + kCellInset + ImageSize(s).cx ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  // Cells include their left edge and exclude their right one, so with widths 100 and 80 and no
  // scrolling x = 100 is in column 1, and a column of width 0 is not hit.
  for (int c = 0; c < int(s.columns.size()); ++c) {
    const RECT cell = CellRect(hwnd, s, index, c);
    if (at.x >= cell.left && at.x < cell.right) info.iSubItem = c;
  }
  return info;
}

void DrawRow(HWND hwnd, HDC dc, const ListState& s, int index) {
  const ListItem& item = s.items[std::size_t(index)];
  const bool selected = (item.state & LVIS_SELECTED) != 0;
  // Without the focus a selection is shown only under LVS_SHOWSELALWAYS, and then in the button
  // colour with normal text, so that the active list stands out.
  const bool highlighted = selected && (s.focused || (Style(hwnd) & LVS_SHOWSELALWAYS));
  RECT first = CellRect(hwnd, s, index, 0);
  if (s.images != 0) {
    // Centres the image in the row: a 16 pixel image in a 21 pixel row starts (21 - 16) / 2 = 2
    // pixels down.
    const int y = first.top + (first.bottom - first.top - int(ImageSize(s).cy)) / 2;
    ImagesOf(s.images)->DrawImage(dc, item.image, first.left + kImageGap, y);
    first.left += ImageSize(s).cx + kImageGap;
  }
  // The highlight and focus rectangle run from behind the image to the end of the row, across all
  // columns. The max keeps the rectangle from turning inside out when the image is wider than the
  // row.
  RECT label{first.left, first.top, std::max(first.left, RowRect(hwnd, s, index).right), first.bottom};
  if (highlighted) FillRect(dc, &label, GetSysColorBrush(s.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(highlighted && s.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // At least one cell is drawn, so a list without columns still shows its item texts. Texts beyond
  // the last column are kept but not drawn.
  const int cells = std::max(1, int(s.columns.size()));
  for (int c = 0; c < cells && c < int(item.texts.size()); ++c) {
    RECT cell = c == 0 ? first : CellRect(hwnd, s, index, c);
    InflateRect(&cell, -kCellInset, 0);
    const int format = c < int(s.columns.size()) ? s.columns[std::size_t(c)].format : LVCFMT_LEFT;
    const std::u16string& text = item.texts[std::size_t(c)];
    DrawTextW(dc, text.c_str(), int(text.size()), &cell,
              TextAlignment(format) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  if (s.focused && (item.state & LVIS_FOCUSED)) DrawFocusRect(dc, &label);
}

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  const ListState& s = m.state;
  const PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  const RECT client = Client(hwnd);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s.font));
  SetBkMode(dc, TRANSPARENT);
  // Goes on until a row starts below the client, so a partly visible last row is drawn although
  // PageRows doesn't count it.
  for (int i = s.top; i < Count(s) && RowRect(hwnd, s, i).top < client.bottom; ++i) DrawRow(hwnd, dc, s, i);
  SelectObject(dc, oldFont);
  return 0;
}

// Leaves LVIF_STATE to the callers: Insert writes the state directly, while SetItem goes through
// SetState so that the parent can refuse.
void StoreItem(ListItem& item, const LVITEMW& given) {
  if (given.mask & LVIF_TEXT) {
    // Skipped sub-items become empty strings: setting sub-item 3 of an item with one text grows it
    // to four, with 1 and 2 empty.
    if (item.texts.size() <= std::size_t(std::max(0, given.iSubItem)))
      item.texts.resize(std::size_t(given.iSubItem) + 1);
    item.texts[std::size_t(std::max(0, given.iSubItem))] = given.pszText != nullptr ? given.pszText : u"";
  }
  // Image and param belong to the item as a whole, so a record for a sub-item can change only its
  // text.
  if (given.iSubItem != 0) return;
  if (given.mask & LVIF_IMAGE) item.image = given.iImage;
  if (given.mask & LVIF_PARAM) item.param = given.lParam;
}

LRESULT Insert(HWND hwnd, ListState& s, const LVITEMW* given) {
  if (given == nullptr || given->iSubItem != 0) return -1;
  // An index past the end appends and a negative one inserts in front: 99 in a list of 5 becomes
  // 5. The index really used is returned.
  const int at = std::clamp(given->iItem, 0, Count(s));
  ListItem item;
  item.texts.resize(1);
  StoreItem(item, *given);
  if (given->mask & LVIF_STATE) item.state = given->state & given->stateMask;
  s.items.insert(s.items.begin() + at, item);
  Changed(hwnd, s);
  return at;
}

LRESULT Delete(HWND hwnd, WPARAM index) {
  ListState* s = States().Find(hwnd);
  if (s == nullptr || !Valid(*s, index)) return FALSE;
  // The parent hears of it while the item is still there, so the record carries its param and the
  // parent can release what that refers to.
  Notify(hwnd, LVN_DELETEITEM, int(index), 0, 0);
  if ((s = States().Find(hwnd)) == nullptr || !Valid(*s, index)) return FALSE;
  s->items.erase(s->items.begin() + std::ptrdiff_t(index));
  Changed(hwnd, *s);
  return TRUE;
}

// A parent that answers LVN_DELETEALLITEMS with non-zero is not told of
// each item.
LRESULT DeleteAll(HWND hwnd) {
  ListState* s = States().Find(hwnd);
  if (s == nullptr) return FALSE;
  // All items stay in place during these notices, so each index and param is still right; the list
  // is emptied afterwards in one step.
  if (Notify(hwnd, LVN_DELETEALLITEMS, -1, 0, 0) == 0)
    for (int i = 0; (s = States().Find(hwnd)) != nullptr && i < Count(*s); ++i)
      Notify(hwnd, LVN_DELETEITEM, i, 0, 0);
  if ((s = States().Find(hwnd)) == nullptr) return FALSE;
  s->items.clear();
  s->top = 0;
  Changed(hwnd, *s);
  return TRUE;
}

// out.mask chooses which fields are written. A sub-item that has no text yet reads as an empty
// string, and state is limited to the bits in stateMask.
BOOL CopyItem(const ListState& s, LVITEMW& out) {
  if (!Valid(s, WPARAM(out.iItem))) return FALSE;
  const ListItem& item = s.items[std::size_t(out.iItem)];
  if (out.mask & LVIF_TEXT) {
    const std::size_t sub = std::size_t(std::max(0, out.iSubItem));
    CopyText(sub < item.texts.size() ? item.texts[sub] : u"", out.pszText, out.cchTextMax);
  }
  if (out.mask & LVIF_IMAGE) out.iImage = item.image;
  if (out.mask & LVIF_PARAM) out.lParam = item.param;
  if (out.mask & LVIF_STATE) out.state = item.state & out.stateMask;
  return TRUE;
}

LRESULT SetItem(HWND hwnd, ListState& s, const LVITEMW* given) {
  if (given == nullptr || !Valid(s, WPARAM(given->iItem)) || given->iSubItem < 0) return FALSE;
  StoreItem(s.items[std::size_t(given->iItem)], *given);
  InvalidateRect(hwnd, nullptr, TRUE);
  // The state goes last because the parent is notified from there and s may be gone afterwards. If
  // the parent refuses, the answer is FALSE although text, image and param are already stored.
  if (given->mask & LVIF_STATE) return SetState(hwnd, given->iItem, given->state, given->stateMask);
  return TRUE;
}

// Reads width and format from s.columns, so the column must be stored there first; the header then
// gets the same limited width that the rows use. Text is passed on from given because Column
// doesn't hold it.
void SendColumnToHeader(const ListState& s, UINT message, int index, const LVCOLUMNW* given) {
  HDITEMW section;
  section.mask = HDI_WIDTH | HDI_FORMAT;
  section.cxy = s.columns[std::size_t(index)].width;
  section.fmt = s.columns[std::size_t(index)].format & HDF_JUSTIFYMASK;
  if (given != nullptr && (given->mask & LVCF_TEXT)) {
    section.mask |= HDI_TEXT;
    section.pszText = given->pszText;
  }
  SendMessageW(s.header, message, WPARAM(index), LPARAM(&section));
}

void StoreColumn(Column& column, const LVCOLUMNW& given) {
  if (given.mask & LVCF_WIDTH) column.width = std::max(0, given.cx);
  if (given.mask & LVCF_FMT) column.format = given.fmt;
}

LRESULT InsertColumn(HWND hwnd, ListState& s, WPARAM at, const LVCOLUMNW* given) {
  if (given == nullptr) return -1;
  const int index = int(std::min<WPARAM>(at, s.columns.size()));
  Column column;
  StoreColumn(column, *given);
  // Texts move along with the columns they stood under; those past the last
  // column wait for a column of their own.
  const bool between = index < int(s.columns.size());
  s.columns.insert(s.columns.begin() + index, column);
  SendColumnToHeader(s, HDM_INSERTITEMW, index, given);
  // Inserting at 1 among three columns turns the texts a, b, c into a, empty, b, c. Index 0 moves
  // nothing, since texts[0] stays the item's own text.
  for (ListItem& item : s.items)
    if (between && index > 0 && std::size_t(index) < item.texts.size())
      item.texts.insert(item.texts.begin() + index, u"");
  Changed(hwnd, s);
  return index;
}

LRESULT SetColumn(HWND hwnd, ListState& s, WPARAM index, const LVCOLUMNW* given) {
  if (given == nullptr || index >= s.columns.size()) return FALSE;
  StoreColumn(s.columns[index], *given);
  SendColumnToHeader(s, HDM_SETITEMW, int(index), given);
  Changed(hwnd, s);
  return TRUE;
}

LRESULT DeleteColumn(HWND hwnd, ListState& s, WPARAM index) {
  if (index >= s.columns.size()) return FALSE;
  s.columns.erase(s.columns.begin() + std::ptrdiff_t(index));
  SendMessageW(s.header, HDM_DELETEITEM, index, 0);
  // The texts under the column go with it, so later sub-items move down by one and stay under
  // their columns. For index 0 the texts are left as they are, as the item's own text must remain.
  for (ListItem& item : s.items)
    if (index < item.texts.size() && index > 0) item.texts.erase(item.texts.begin() + std::ptrdiff_t(index));
  Changed(hwnd, s);
  return TRUE;
}

BOOL CopyColumn(const ListState& s, WPARAM index, LVCOLUMNW* out) {
  if (out == nullptr || index >= s.columns.size()) return FALSE;
  if (out->mask & LVCF_WIDTH) out->cx = s.columns[index].width;
  if (out->mask & LVCF_FMT) out->fmt = s.columns[index].format;
  if (out->mask & LVCF_TEXT) {
    HDITEMW section;
    section.mask = HDI_TEXT;
    section.pszText = out->pszText;
    section.cchTextMax = out->cchTextMax;
    SendMessageW(s.header, HDM_GETITEMW, index, LPARAM(&section));
  }
  return TRUE;
}

// The first item after `start` with the flags' states; -1 starts before
// the first item, and a start below it finds nothing.
LRESULT NextItem(const ListState& s, int start, LPARAM flags) {
  if (start < -1) return -1;
  // The 64-bit counter lets a start of 2147483647 be raised by one without overflow; the loop then
  // ends at once with -1.
  for (std::int64_t i = std::int64_t(start) + 1; i < Count(s); ++i) {
    const UINT state = s.items[std::size_t(i)].state;
    // Flags add up: with both given an item must be selected and focused, and with neither the
    // next item matches.
    if (((flags & LVNI_SELECTED) == 0 || (state & LVIS_SELECTED)) &&
        ((flags & LVNI_FOCUSED) == 0 || (state & LVIS_FOCUSED)))
      return i;
  }
  return -1;
}

LRESULT ItemRect(HWND hwnd, const ListState& s, WPARAM index, RECT* rect) {
  if (rect == nullptr || !Valid(s, index)) return FALSE;
  // The caller passes the wanted part in rect->left, so it has to be read before the rectangle is
  // overwritten. Parts other than icon and label get the whole row.
  const int part = rect->left;
  RECT r = RowRect(hwnd, s, int(index));
  if (part == LVIR_ICON)
    r.right = r.left + kImageGap + ImageSize(s).cx;
  else if (part == LVIR_LABEL)
    r = CellRect(hwnd, s, int(index), 0), r.left += s.images != 0 ? ImageSize(s).cx + kImageGap : 0;
  *rect = r;
  return TRUE;
}

// dy in pixels moves whole rows, dx in pixels.
void ScrollBy(HWND hwnd, ListState& s, int dx, int dy) {
  s.top += dy / RowHeight(s);
  s.left += dx;
  Changed(hwnd, s);
}

// A line is one row vertically but kLineStep pixels horizontally; a page is PageRows rows or the
// client's width.
void Scroll(HWND hwnd, int bar, WPARAM code) {
  ListState* s = States().Find(hwnd);
  if (s == nullptr) return;
  // The thumb's place is ignored: it comes by LVM_SCROLL.
  if (bar == SB_VERT)
    s->top = ScrolledPosition(s->top, code, 1, PageRows(hwnd, *s), LastTop(hwnd, *s), s->top);
  else
    s->left = ScrolledPosition(s->left, code, kLineStep, int(Client(hwnd).right), ColumnsWidth(*s), s->left);
  Changed(hwnd, *s);
}

// The row a navigation key moves the focus to; none for other keys.
std::optional<int> KeyTarget(HWND hwnd, const ListState& s, WPARAM vk, int current) {
  switch (vk) {
    case VK_UP:
      return current - 1;
    case VK_DOWN:
      return current + 1;
    case VK_PRIOR:
      return current - PageRows(hwnd, s) + 1;
    case VK_NEXT:
      return current + PageRows(hwnd, s) - 1;
    case VK_HOME:
      return 0;
    case VK_END:
      return Count(s) - 1;
    default:
      return std::nullopt;
  }
}

LRESULT KeyDown(const Message& m) {
  const ListState& s = m.state;
  // An empty list must leave here, because the clamp below would otherwise get an upper bound of
  // -1 under its lower bound of 0.
  if (s.items.empty()) return 0;
  const std::optional<int> target = KeyTarget(m.hwnd, s, m.wParam, std::max(0, Focused(s)));
  if (target) MoveTo(m.hwnd, std::clamp(*target, 0, Count(s) - 1), false);
  return 0;
}

// Taking the focus may destroy the list, so the state is looked up again.
LRESULT MouseDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  const ListState* s = States().Find(hwnd);
  if (s == nullptr) return 0;
  const LVHITTESTINFO hit = HitTest(hwnd, *s, m.Point());
  // A click that hits no item leaves selection and focus among the items as they were.
  if (hit.iItem >= 0) MoveTo(hwnd, hit.iItem, (m.wParam & MK_CONTROL) != 0);
  return 0;
}

// The header's section clicks and drags, told on as column clicks and widths.
LRESULT HeaderNotified(const Message& m) {
  if (m.lParam == 0) return 0;
  const NMHEADERW& info = *reinterpret_cast<const NMHEADERW*>(m.lParam);
  ListState& s = m.state;
  // Notices from other child windows, or for a section without a matching column, are ignored
  // before the index is used.
  if (info.hdr.hwndFrom != s.header || info.iItem < 0 || info.iItem >= int(s.columns.size())) return 0;
  if (info.hdr.code == HDN_ITEMCLICKW) {
    NMLISTVIEW click;
    click.iSubItem = info.iItem;
    NotifyParentRecord(m.hwnd, LVN_COLUMNCLICK, click.hdr);
  } else if (info.pitem != nullptr && (info.pitem->mask & HDI_WIDTH)) {
    // The width comes from the header itself, so it is stored without being sent back there.
    s.columns[std::size_t(info.iItem)].width = info.pitem->cxy;
    Changed(m.hwnd, s);
  }
  return 0;
}

LRESULT ListMessage(const Message& m) {
  const HWND hwnd = m.hwnd;
  ListState& s = m.state;
  const WPARAM wParam = m.wParam;
  LPARAM lParam = m.lParam;
  switch (m.id) {
    case LVM_SETIMAGELIST:
      if (wParam != LVSIL_SMALL) return 0;
      // After the swap lParam holds the former image list, which is the answer the caller expects.
      std::swap(s.images, lParam);
      Changed(hwnd, s);
      return lParam;
    case LVM_GETITEMCOUNT:
      return Count(s);
    case LVM_DELETEITEM:
      return Delete(hwnd, wParam);
    case LVM_DELETEALLITEMS:
      return DeleteAll(hwnd);
    case LVM_GETNEXTITEM:
      return NextItem(s, int(wParam), lParam);
    case LVM_GETITEMRECT:
      return ItemRect(hwnd, s, wParam, reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (info == nullptr) return -1;
      *info = HitTest(hwnd, s, info->pt);
      return info->iItem;
    }
    case LVM_ENSUREVISIBLE:
      MakeVisible(hwnd, s, int(wParam));
      return TRUE;
    case LVM_SCROLL:
      ScrollBy(hwnd, s, int(wParam), int(lParam));
      return TRUE;
    case LVM_DELETECOLUMN:
      return DeleteColumn(hwnd, s, wParam);
    case LVM_GETCOLUMNWIDTH:
      return wParam < s.columns.size() ? s.columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH: {
      LVCOLUMNW width;
      width.mask = LVCF_WIDTH;
      // The width is the low word taken as signed, so 0xFFFF reads as -1, which StoreColumn then
      // stores as 0.
      width.cx = int(SHORT(LOWORD(DWORD(lParam))));
      return SetColumn(hwnd, s, wParam, &width);
    }
    case LVM_GETHEADER:
      return s.header;
    case LVM_GETTOPINDEX:
      return s.top;
    case LVM_GETCOUNTPERPAGE:
      return PageRows(hwnd, s);
    case LVM_GETORIGIN:
      if (lParam == 0) return FALSE;
      *reinterpret_cast<POINT*>(lParam) = POINT{s.left, s.top * RowHeight(s)};
      return TRUE;
    case LVM_UPDATE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_SETITEMSTATE:
      return SetItemState(hwnd, int(wParam), reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMSTATE:
      return Valid(s, wParam) ? LRESULT(s.items[wParam].state & UINT(lParam)) : 0;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s.items.begin(), s.items.end(),
                           [](const ListItem& i) { return i.state & LVIS_SELECTED; });
    case LVM_GETITEMW:
      return lParam != 0 ? CopyItem(s, *reinterpret_cast<LVITEMW*>(lParam)) : FALSE;
    case LVM_SETITEMW:
      return SetItem(hwnd, s, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_INSERTITEMW:
      return Insert(hwnd, s, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETCOLUMNW:
      return CopyColumn(s, wParam, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW:
      return SetColumn(hwnd, s, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_INSERTCOLUMNW:
      return InsertColumn(hwnd, s, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETITEMTEXTW: {
      auto* out = reinterpret_cast<LVITEMW*>(lParam);
      if (out == nullptr) return 0;
      out->iItem = int(wParam);
      out->mask = LVIF_TEXT;
      // The length is measured in the caller's buffer after the copy, so it tells what arrived
      // there and not how long the stored text is.
      return CopyItem(s, *out) && out->pszText != nullptr ? std::char_traits<char16_t>::length(out->pszText)
                                                          : 0;
    }
    case LVM_SETITEMTEXTW: {
      const auto* given = reinterpret_cast<const LVITEMW*>(lParam);
      if (given == nullptr) return FALSE;
      // A copy is changed because the caller's record is const; its index is replaced by wParam
      // and its mask cut down to the text.
      LVITEMW text = *given;
      text.iItem = int(wParam);
      text.mask = LVIF_TEXT;
      return SetItem(hwnd, s, &text);
    }
    default:
      return 0;  // item positions, arrangement and counts ask nothing of the report
  }
}

LRESULT Create(const Message& m) {
  ListState& s = m.state;
  // Made without a size and without WS_VISIBLE: PlaceHeader, reached through UpdateScrollBars,
  // sets its place and decides from the style whether it shows.
  s.header = CreateWindowExW(0, kHeaderClassName, u"", WS_CHILD, 0, 0, 0, 0, m.hwnd, 0, 0, nullptr);
  UpdateScrollBars(m.hwnd, s);
  // Answering WM_CREATE with -1 makes the creation of the list window fail, so a list doesn't go
  // into use without its header.
  return s.header != 0 ? 0 : -1;
}

// Serves size and style changes alike: both can alter the rows per page, and a style change can
// also show or hide the header.
LRESULT Relayout(const Message& m) {
  Changed(m.hwnd, m.state);
  return 0;
}

// The header shows the columns in the list's font.
LRESULT SetFont(const Message& m) {
  // Row and header heights follow from the font, so it must be stored before Relayout measures
  // them again.
  m.state.font = HFONT(m.wParam);
  SendMessageW(m.state.header, WM_SETFONT, m.wParam, m.lParam);
  return Relayout(m);
}

// The first row covers a whole range of messages, which ListMessage then tells apart; a new LVM_
// message above LVM_SETITEMTEXTW would need the range widened as well as a case there.
const MessageRow<ListState> kRows[] = {
    {LVM_FIRST, LVM_SETITEMTEXTW, ListMessage},
    {WM_CREATE, Create},
    {WM_PAINT, Paint},
    {WM_SIZE, Relayout},
    {WM_STYLECHANGED, Relayout},
    {WM_NOTIFY, HeaderNotified},
};
// Fills the row set shared by item views with this list's own mouse, key, scroll and font
// handlers.
constexpr auto& kViewRows = kItemViewRows<ListState, MouseDown, KeyDown, Scroll, SetFont>;

}  // namespace

ATOM RegisterListViewClass() {
  // The redraw styles repaint the whole client when its size changes, which suits rows and
  // highlights that depend on the client's width.
  return RegisterControlClass(kListViewClassName, RowProc<ListState, kRows, kViewRows>, IDC_ARROW,
                              CS_HREDRAW | CS_VREDRAW);
}

}  // namespace vxctl
