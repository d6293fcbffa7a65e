/*
 * Runs a tree control from one TreeState per window, which holds the items by handle, the
 * selection and the scroll position. Window messages reach TreeMessage and the mouse, key and
 * paint handlers through the row tables at the end. Nothing about the layout is stored: Rows
 * flattens the expanded items into a list and Places turns a row number into pixels, so painting,
 * hit testing and scrolling agree. Selection and expansion first ask the parent window, whose code
 * may delete items or destroy the control, so Select and Expand look the state and the item up
 * again before changing them.
 */
#include "platform/stdctrls/lists/TreeViewClass.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlImages.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

constexpr int kButtonSize = 9;
constexpr int kImageGap = 3;
// Margin on each side of the text: the label is made twice this wider than its text, and the
// centred drawing in DrawRow splits it evenly.
constexpr int kLabelPad = 2;
constexpr int kLineStep = 8;  // pixels a horizontal line scroll moves

// One node of the tree, linked by handles and not pointers, so a link to an item that has gone
// fails in Find instead of dangling. A parent of 0 marks a root.
struct TreeItem {
  HTREEITEM parent = 0;
  std::vector<HTREEITEM> children;
  std::u16string text;
  int image = 0;
  int selectedImage = 0;
  // The caller's claim that there are children, which gives the item a button before any child has
  // been inserted. Expand clears it when the parent window was asked and still added none.
  int childrenFlag = 0;
  LPARAM param = 0;
  // Expand, StoreItem and Delete leave this set only on an item that has children.
  bool expanded = false;
  bool deleting = false;  // its deletion is being told
};

// Each item is held in items and also listed once, either in roots or in its parent's children;
// Insert and DeleteBranch must keep both in step. The map does not move its entries, so a TreeItem
// pointer stays good while other items come and go, but not past the erasure of its own item.
struct TreeState {
  std::map<HTREEITEM, TreeItem> items;
  std::vector<HTREEITEM> roots;
  // 0 when nothing is selected.
  HTREEITEM selected = 0;
  // Counts up from 1, so 0 is free to mean no item and the handle of a deleted item is not soon
  // given to another.
  HTREEITEM next = 1;
  int indent = 19;
  int top = 0;   // first row shown
  int left = 0;  // pixels scrolled to the left
  HFONT font = 0;
  LPARAM images = 0;
  bool focused = false;
};

// States by window. Find on it gives null once the window's state has gone, which is how code that
// has just called the parent learns that the control was destroyed.
ControlStates<TreeState>& States() { return StatesOf<TreeState>(); }

using Message = ControlMessage<TreeState>;

DWORD Style(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)); }

TreeItem* Find(TreeState& s, HTREEITEM item) {
  auto it = s.items.find(item);
  return it == s.items.end() ? nullptr : &it->second;
}

// The list that holds the children of a parent, with 0 standing for the roots. The parent must
// exist, as at() throws for an unknown handle.
std::vector<HTREEITEM>& Siblings(TreeState& s, HTREEITEM parent) {
  return parent == 0 ? s.roots : s.items.at(parent).children;
}

SIZE ImageSize(const TreeState& s) { return s.images != 0 ? ImagesOf(s.images)->ImageSize() : SIZE{0, 0}; }

// The taller of the text with 2 pixels to spare and the picture with 1. A 16 pixel line with 16
// pixel pictures gives max(18, 17) = 18.
int RowHeight(const TreeState& s) { return std::max(LineHeight(s.font) + 2, int(ImageSize(s).cy) + 1); }

// Counts the ancestors, so a root is at depth 0. The item must exist.
int Depth(TreeState& s, HTREEITEM item) {
  int depth = 0;
  for (HTREEITEM p = s.items.at(item).parent; p != 0; p = s.items.at(p).parent) ++depth;
  return depth;
}

bool HasButton(const TreeItem& item) { return !item.children.empty() || item.childrenFlag > 0; }

// The items shown, top to bottom: every item whose ancestors are expanded.
std::vector<HTREEITEM> Rows(TreeState& s) {
  std::vector<HTREEITEM> rows;
  // A stack filled in reverse, so that the first sibling is popped first. With roots A and B, and
  // A expanded over a1 and a2, it holds B, A, then B, a2, a1 once A is taken, and the rows come
  // out as A, a1, a2, B.
  std::vector<HTREEITEM> pending(s.roots.rbegin(), s.roots.rend());
  while (!pending.empty()) {
    const HTREEITEM item = pending.back();
    pending.pop_back();
    rows.push_back(item);
    const TreeItem& node = s.items.at(item);
    if (node.expanded) pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
  }
  return rows;
}

// Gives -1 both for an unknown item and for one hidden under a collapsed ancestor. It rebuilds the
// whole row list at each call.
int RowOf(TreeState& s, HTREEITEM item) {
  const std::vector<HTREEITEM> rows = Rows(s);
  const auto at = std::find(rows.begin(), rows.end(), item);
  return at == rows.end() ? -1 : int(at - rows.begin());
}

// Where a row's parts lie, in client coordinates.
struct RowPlaces {
  int buttonCentre = 0;  // x of the button and the row's own line
  int imageLeft = 0;
  RECT label{};
  RECT row{};
};

RowPlaces Places(HWND hwnd, TreeState& s, HTREEITEM item, int row) {
  // Lines at the root push every item one level to the right, which makes room for the roots' own
  // buttons.
  const int level = Depth(s, item) + ((Style(hwnd) & TVS_LINESATROOT) ? 1 : 0);
  const int height = RowHeight(s);
  const int y = (row - s.top) * height;
  RowPlaces p;
  const int start = level * s.indent - s.left;
  // With an indent of 19, lines at the root and no scrolling, a root starts at 19 and its button
  // is centred on 19 - 9 = 10. Without lines at the root it starts at 0 and the centre falls at
  // -9, outside the window, so HitTest finds no button there either.
  p.buttonCentre = start - s.indent / 2;
  p.imageLeft = start;
  const int textLeft = start + (s.images != 0 ? int(ImageSize(s).cx) + kImageGap : 0);
  p.label =
      RECT{textLeft, y, textLeft + TextWidth(s.font, s.items.at(item).text) + 2 * kLabelPad, y + height};
  p.row = RECT{0, y, Client(hwnd).right, y + height};
  return p;
}

// Whole rows that fit, but at least 1, so that a window lower than one row still has a page to
// scroll by.
int PageRows(HWND hwnd, const TreeState& s) { return std::max(1, int(Client(hwnd).bottom) / RowHeight(s)); }

int Widest(HWND hwnd, TreeState& s) {
  int widest = 0;
  const std::vector<HTREEITEM> rows = Rows(s);
  for (int i = 0; i < int(rows.size()); ++i)
    widest = std::max(widest, int(Places(hwnd, s, rows[i], i).label.right));
  // Places has already subtracted the horizontal scroll, so it is added back to get the width of
  // the content: a label ending at 180 while scrolled by 20 means 200.
  return widest + s.left;
}

void UpdateScrollBars(HWND hwnd, TreeState& s) {
  ShowViewScroll(hwnd, s.top, int(Rows(s).size()), PageRows(hwnd, s), s.left, Widest(hwnd, s));
}

// To be called after any change to items, fonts, pictures or scrolling: the bars depend on the row
// count and the widest label, and the whole window is repainted.
void Changed(HWND hwnd, TreeState& s) {
  UpdateScrollBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls by the least that shows the row. With top 0 and 10 rows a page, row 12 sets top to 3, so
// that rows 3 to 12 show. A hidden item's row of -1 changes nothing.
void MakeRowVisible(HWND hwnd, TreeState& s, int row) {
  if (row < 0) return;
  if (row < s.top)
    s.top = row;
  else if (row >= s.top + PageRows(hwnd, s))
    s.top = row - PageRows(hwnd, s) + 1;
}

// The short record sent in notifications. For handle 0 or an item that has gone, state and lParam
// stay 0.
TVITEMW Describe(TreeState& s, HTREEITEM item) {
  TVITEMW out;
  out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  out.hItem = item;
  if (const TreeItem* node = Find(s, item)) {
    out.state = (node->expanded ? TVIS_EXPANDED : 0) | (item == s.selected ? TVIS_SELECTED : 0);
    out.lParam = node->param;
  }
  return out;
}

LRESULT Notify(HWND hwnd, UINT code, UINT action, const TVITEMW& oldItem, const TVITEMW& newItem) {
  NMTREEVIEWW info;
  info.action = action;
  info.itemOld = oldItem;
  info.itemNew = newItem;
  return NotifyParentRecord(hwnd, code, info.hdr);
}

// The parent may refuse with a non-zero answer; the item may have gone by then.
bool Select(HWND hwnd, HTREEITEM item, UINT action) {
  TreeState* s = States().Find(hwnd);
  if (s == nullptr || item == s->selected || (item != 0 && Find(*s, item) == nullptr))
    return item == 0 || s != nullptr;
  // Both records are copied before the parent is asked, so the old item can still be described in
  // TVN_SELCHANGED even if it was deleted meanwhile.
  const TVITEMW oldItem = Describe(*s, s->selected), newItem = Describe(*s, item);
  if (Notify(hwnd, TVN_SELCHANGINGW, action, oldItem, newItem) != 0) return false;
  s = States().Find(hwnd);
  if (s == nullptr || (item != 0 && Find(*s, item) == nullptr)) return false;
  s->selected = item;
  // For item 0, which clears the selection, or for a hidden item, RowOf gives -1 and nothing
  // scrolls.
  MakeRowVisible(hwnd, *s, RowOf(*s, item));
  Changed(hwnd, *s);
  Notify(hwnd, TVN_SELCHANGEDW, action, oldItem, Describe(*s, item));
  return true;
}

// A collapsed item asks its parent first, which may fill it; an item that
// has no children once asked loses its button.
bool Expand(HWND hwnd, HTREEITEM item, WPARAM how) {
  TreeState* s = States().Find(hwnd);
  TreeItem* node = s != nullptr ? Find(*s, item) : nullptr;
  if (node == nullptr) return false;
  // TVE_TOGGLE is 3 and so contains the bits of both TVE_COLLAPSE and TVE_EXPAND; it has to be
  // tested as a whole before the expand bit alone.
  const bool expand = (how & TVE_TOGGLE) == TVE_TOGGLE ? !node->expanded : (how & TVE_EXPAND) != 0;
  if (expand == node->expanded) return true;
  const UINT action = expand ? UINT(TVE_EXPAND) : UINT(TVE_COLLAPSE);
  if (Notify(hwnd, TVN_ITEMEXPANDINGW, action, TVITEMW{}, Describe(*s, item)) != 0) return false;
  s = States().Find(hwnd);
  node = s != nullptr ? Find(*s, item) : nullptr;
  if (node == nullptr) return false;
  // The children are looked at only now, after the notification, because the parent may have
  // inserted them while answering it.
  node->expanded = expand && !node->children.empty();
  if (expand && node->children.empty()) node->childrenFlag = 0;
  // Worked out after the item has collapsed: a selected item without a row can no longer be seen,
  // and the selection is then offered to the collapsed item.
  const bool selectionHidden = !expand && s->selected != 0 && RowOf(*s, s->selected) < 0;
  Changed(hwnd, *s);
  Notify(hwnd, TVN_ITEMEXPANDEDW, action, TVITEMW{}, Describe(*s, item));
  // Goes through Select, so the parent may refuse this move too, and the selection then stays on
  // the hidden item.
  if (selectionHidden) Select(hwnd, item, TVC_UNKNOWN);
  return true;
}

// Takes over only the fields named in the mask. A null text empties the label. Of the state bits
// only TVIS_EXPANDED is used, and without telling the parent; an item with no children stays
// collapsed.
void StoreItem(TreeItem& node, const TVITEMW& given) {
  if (given.mask & TVIF_TEXT) node.text = given.pszText != nullptr ? std::u16string(given.pszText) : u"";
  if (given.mask & TVIF_IMAGE) node.image = given.iImage;
  if (given.mask & TVIF_SELECTEDIMAGE) node.selectedImage = given.iSelectedImage;
  if (given.mask & TVIF_CHILDREN) node.childrenFlag = given.cChildren;
  if (given.mask & TVIF_PARAM) node.param = given.lParam;
  if ((given.mask & TVIF_STATE) && (given.stateMask & TVIS_EXPANDED))
    node.expanded = (given.state & TVIS_EXPANDED) != 0 && !node.children.empty();
}

std::size_t InsertPlace(TreeState& s, const std::vector<HTREEITEM>& siblings, HTREEITEM after,
                        const std::u16string& text) {
  if (after == TVI_FIRST) return 0;
  if (after == TVI_SORT) {
    // Goes before the first sibling whose folded text is greater, hence after equal ones. This
    // gives a sorted list only if the siblings are in order already: "melon" between "apple" and
    // "pear" gets index 1.
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [&](HTREEITEM h) { return Folded(s.items.at(h).text) > Folded(text); });
    return std::size_t(at - siblings.begin());
  }
  // TVI_LAST and any handle that is not a sibling are not found, and so mean the end of the list.
  const auto at = std::find(siblings.begin(), siblings.end(), after);
  return at == siblings.end() ? siblings.size() : std::size_t(at - siblings.begin()) + 1;
}

LRESULT Insert(HWND hwnd, TreeState& s, const TVINSERTSTRUCTW* given) {
  if (given == nullptr) return 0;
  // Roots are stored with parent 0, so both TVI_ROOT and a null parent make a root.
  const HTREEITEM parent = given->hParent == TVI_ROOT ? 0 : given->hParent;
  // A parent being deleted takes no children: they would outlive it.
  if (parent != 0 && (Find(s, parent) == nullptr || Find(s, parent)->deleting)) return 0;
  TreeItem node;
  node.parent = parent;
  StoreItem(node, given->item);
  node.expanded = false;
  const HTREEITEM handle = s.next++;
  std::vector<HTREEITEM>& siblings = Siblings(s, parent);
  siblings.insert(siblings.begin() + std::ptrdiff_t(InsertPlace(s, siblings, given->hInsertAfter, node.text)),
                  handle);
  s.items.emplace(handle, std::move(node));
  Changed(hwnd, s);
  return LRESULT(handle);
}

// Whether an item of the branch is being deleted: its deletion is being
// told, or one of its children's is.
bool DeletionUnderWay(TreeState& s, HTREEITEM item) {
  // Searches downwards only. A child of an item being deleted may therefore still be deleted by
  // itself, while a branch that contains such an item may not.
  std::vector<HTREEITEM> pending{item};
  while (!pending.empty()) {
    const TreeItem* node = Find(s, pending.back());
    pending.pop_back();
    if (node == nullptr) continue;
    if (node->deleting) return true;
    pending.insert(pending.end(), node->children.begin(), node->children.end());
  }
  return false;
}

// Children go before their parent; each is told to the parent window,
// which may not delete it again meanwhile.
void DeleteBranch(HWND hwnd, HTREEITEM item) {
  TreeState* s = States().Find(hwnd);
  TreeItem* node = s != nullptr ? Find(*s, item) : nullptr;
  if (node == nullptr || node->deleting) return;
  // Set before any notification goes out: from here on Insert refuses new children for this item,
  // and a nested DeleteBranch on it returns at once.
  node->deleting = true;
  // Loops over a copy, because each child removes itself from the list of its parent.
  for (HTREEITEM child : std::vector<HTREEITEM>(s->items.at(item).children)) DeleteBranch(hwnd, child);
  Notify(hwnd, TVN_DELETEITEMW, 0, Describe(*s, item), TVITEMW{});
  // The parent window has just run its own code, so the state and the item have to be found again
  // before they are unlinked.
  s = States().Find(hwnd);
  if (s == nullptr || Find(*s, item) == nullptr) return;
  std::vector<HTREEITEM>& siblings = Siblings(*s, s->items.at(item).parent);
  siblings.erase(std::find(siblings.begin(), siblings.end(), item));
  // The selection is dropped without the selection notifications.
  if (s->selected == item) s->selected = 0;
  s->items.erase(item);
}

LRESULT Delete(HWND hwnd, HTREEITEM item) {
  TreeState* s = States().Find(hwnd);
  if (s == nullptr) return FALSE;
  // A deletion asked for while one is being told, of a branch holding the
  // item being deleted, is refused: the one under way finishes.
  if (item == 0 || item == TVI_ROOT) {
    // A copy, as DeleteBranch erases from the roots while the loop runs.
    const std::vector<HTREEITEM> roots = s->roots;
    if (std::any_of(roots.begin(), roots.end(), [&](HTREEITEM root) { return DeletionUnderWay(*s, root); }))
      return FALSE;
    for (HTREEITEM root : roots) DeleteBranch(hwnd, root);
  } else {
    if (Find(*s, item) == nullptr || DeletionUnderWay(*s, item)) return FALSE;
    const HTREEITEM parent = s->items.at(item).parent;
    DeleteBranch(hwnd, item);
    s = States().Find(hwnd);
    TreeItem* parentNode = s != nullptr && parent != 0 ? Find(*s, parent) : nullptr;
    // An item that lost its last child is marked collapsed, so that children inserted later do not
    // show until it is expanded again.
    if (parentNode != nullptr && parentNode->children.empty()) parentNode->expanded = false;
  }
  if ((s = States().Find(hwnd)) != nullptr) Changed(hwnd, *s);
  return TRUE;
}

BOOL CopyItem(TreeState& s, TVITEMW& out) {
  const TreeItem* node = Find(s, out.hItem);
  if (node == nullptr) return FALSE;
  if (out.mask & TVIF_TEXT) CopyText(node->text, out.pszText, out.cchTextMax);
  if (out.mask & TVIF_IMAGE) out.iImage = node->image;
  if (out.mask & TVIF_SELECTEDIMAGE) out.iSelectedImage = node->selectedImage;
  // Reports whether the item has a button, so children that are only claimed by the flag count as
  // well.
  if (out.mask & TVIF_CHILDREN) out.cChildren = HasButton(*node) ? 1 : 0;
  if (out.mask & TVIF_PARAM) out.lParam = node->param;
  // Only the bits asked for in stateMask come back; a caller that leaves it at 0 gets a state of
  // 0.
  if (out.mask & TVIF_STATE) out.state = Describe(s, out.hItem).state & out.stateMask;
  return TRUE;
}

// The sibling a number of places away, or 0 past either end and for an unknown item.
HTREEITEM Neighbour(TreeState& s, HTREEITEM item, int step) {
  const TreeItem* node = Find(s, item);
  if (node == nullptr) return 0;
  const std::vector<HTREEITEM>& siblings = Siblings(s, node->parent);
  const auto at = std::find(siblings.begin(), siblings.end(), item) - siblings.begin() + step;
  return at >= 0 && at < std::ptrdiff_t(siblings.size()) ? siblings[std::size_t(at)] : 0;
}

// Steps through the rows as shown, across levels, and gives 0 past either end or when the item
// itself is hidden.
HTREEITEM VisibleNeighbour(TreeState& s, HTREEITEM item, int step) {
  const std::vector<HTREEITEM> rows = Rows(s);
  const int row = RowOf(s, item) + step;
  return RowOf(s, item) >= 0 && row >= 0 && row < int(rows.size()) ? rows[std::size_t(row)] : 0;
}

LRESULT NextItem(TreeState& s, WPARAM relation, HTREEITEM item) {
  const TreeItem* node = Find(s, item);
  switch (relation) {
    case TVGN_ROOT:
      return s.roots.empty() ? 0 : s.roots.front();
    case TVGN_NEXT:
      return Neighbour(s, item, 1);
    case TVGN_PREVIOUS:
      return Neighbour(s, item, -1);
    case TVGN_PARENT:
      return node != nullptr ? node->parent : 0;
    case TVGN_CHILD:
      return node != nullptr && !node->children.empty() ? node->children.front() : 0;
    case TVGN_FIRSTVISIBLE: {
      const std::vector<HTREEITEM> rows = Rows(s);
      return s.top < int(rows.size()) ? rows[std::size_t(s.top)] : 0;
    }
    case TVGN_NEXTVISIBLE:
      return VisibleNeighbour(s, item, 1);
    case TVGN_PREVIOUSVISIBLE:
      return VisibleNeighbour(s, item, -1);
    case TVGN_CARET:
      return s.selected;
    default:
      return 0;
  }
}

// Expands every ancestor, then scrolls the item into view.
void EnsureVisible(HWND hwnd, HTREEITEM item) {
  TreeState* s = States().Find(hwnd);
  if (s == nullptr || Find(*s, item) == nullptr) return;
  std::vector<HTREEITEM> ancestors;
  for (HTREEITEM p = s->items.at(item).parent; p != 0; p = s->items.at(p).parent) ancestors.push_back(p);
  // Goes from the root downwards. Each Expand may ask the parent window, which may refuse or
  // delete items, hence the new lookup afterwards.
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) Expand(hwnd, *it, TVE_EXPAND);
  if ((s = States().Find(hwnd)) == nullptr || Find(*s, item) == nullptr) return;
  MakeRowVisible(hwnd, *s, RowOf(*s, item));
  Changed(hwnd, *s);
}

TVHITTESTINFO HitTest(HWND hwnd, TreeState& s, POINT at) {
  TVHITTESTINFO info;
  info.pt = at;
  info.flags = TVHT_NOWHERE;
  const std::vector<HTREEITEM> rows = Rows(s);
  // A negative y is sorted out first, since integer division would round it to 0 and hit the top
  // row. With top 3 and rows of 18 pixels, y = 40 gives 3 + 2 = row 5.
  const int row = at.y >= 0 ? s.top + at.y / RowHeight(s) : -1;
  if (row < 0 || row >= int(rows.size())) return info;
  info.hItem = rows[std::size_t(row)];
  const RowPlaces p = Places(hwnd, s, info.hItem, row);
  // Only x is compared, so the button reacts over the full height of its row, 4 pixels to either
  // side of its centre.
  const bool onButton = (Style(hwnd) & TVS_HASBUTTONS) && HasButton(s.items.at(info.hItem)) &&
                        std::abs(at.x - p.buttonCentre) <= kButtonSize / 2;
  if (onButton)
    info.flags = TVHT_ONITEMBUTTON;
  else if (at.x >= p.label.right)
    info.flags = TVHT_ONITEMRIGHT;
  else if (at.x >= p.label.left)
    info.flags = TVHT_ONITEMLABEL;
  else if (at.x >= p.imageLeft)
    info.flags = TVHT_ONITEMICON;
  else
    info.flags = TVHT_ONITEMINDENT;
  return info;
}

// The caller passes the item's handle in rect->left, so it must be read before the rectangle is
// overwritten. Hidden items give FALSE; a row that is merely scrolled out still gets its
// rectangle.
LRESULT ItemRect(HWND hwnd, TreeState& s, bool labelOnly, RECT* rect) {
  if (rect == nullptr) return FALSE;
  const int row = RowOf(s, HTREEITEM(rect->left));
  if (row < 0) return FALSE;
  const RowPlaces p = Places(hwnd, s, HTREEITEM(rect->left), row);
  *rect = labelOnly ? p.label : p.row;
  return TRUE;
}

// For level and upright lines, both ends included. Dots are chosen by x + y being even, so pieces
// drawn by neighbouring rows join in one pattern.
void DottedLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  for (int x = x0, y = y0; x <= x1 && y <= y1; x += (x1 > x0), y += (y1 > y0)) {
    if ((x + y) % 2 == 0) SetPixel(dc, x, y, colour);
    // With equal ends neither coordinate advances, and the loop would not finish without this.
    if (x0 == x1 && y0 == y1) break;
  }
}

void DrawLines(HWND hwnd, HDC dc, TreeState& s, HTREEITEM item, const RowPlaces& p) {
  const COLORREF colour = GetSysColor(COLOR_GRAYTEXT);
  const TreeItem& node = s.items.at(item);
  const int mid = (p.row.top + p.row.bottom) / 2;
  const bool atRoot = node.parent == 0 && !(Style(hwnd) & TVS_LINESATROOT);
  if (!atRoot) {
    DottedLine(dc, p.buttonCentre, mid, p.imageLeft - 1, mid, colour);
    // The upright part runs on to the next row only if a sibling follows; for the last child it
    // stops at the middle.
    DottedLine(dc, p.buttonCentre, p.row.top, p.buttonCentre, Neighbour(s, item, 1) != 0 ? p.row.bottom : mid,
               colour);
  }
  int x = p.buttonCentre;
  for (HTREEITEM a = node.parent; a != 0; a = s.items.at(a).parent) {
    // One indent to the left per ancestor. An item centred on 48 with an indent of 19 checks its
    // ancestors at 29 and 10, and each one that has a later sibling gets a line passing through
    // this row.
    x -= s.indent;
    const bool lineHere =
        Neighbour(s, a, 1) != 0 && !(s.items.at(a).parent == 0 && !(Style(hwnd) & TVS_LINESATROOT));
    if (lineHere) DottedLine(dc, x, p.row.top, x, p.row.bottom, colour);
  }
}

void DrawButton(HDC dc, const TreeItem& node, const RowPlaces& p) {
  const int mid = (p.row.top + p.row.bottom) / 2;
  // The 1 is added because FillRect leaves out the right and bottom edges: a centre of 10 gives 6
  // to 15, which fills the 9 pixels 6 to 14.
  const RECT box{p.buttonCentre - kButtonSize / 2, mid - kButtonSize / 2,
                 p.buttonCentre + kButtonSize / 2 + 1, mid + kButtonSize / 2 + 1};
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
  const HBRUSH sign = GetSysColorBrush(COLOR_WINDOWTEXT);
  const RECT across{box.left + 2, mid, box.right - 2, mid + 1};
  FillRect(dc, &across, sign);
  // The level stroke alone is the minus of an expanded item; a collapsed one gets the upright
  // stroke too, making a plus.
  if (node.expanded) return;
  const RECT down{p.buttonCentre, box.top + 2, p.buttonCentre + 1, box.bottom - 2};
  FillRect(dc, &down, sign);
}

void DrawRow(HWND hwnd, HDC dc, TreeState& s, HTREEITEM item, int row) {
  const RowPlaces p = Places(hwnd, s, item, row);
  const TreeItem& node = s.items.at(item);
  // Lines come before the button, whose filled box then covers the part that runs behind it.
  if (Style(hwnd) & TVS_HASLINES) DrawLines(hwnd, dc, s, item, p);
  if ((Style(hwnd) & TVS_HASBUTTONS) && HasButton(node) &&
      !(node.parent == 0 && !(Style(hwnd) & TVS_LINESATROOT)))
    DrawButton(dc, node, p);
  const bool selected = item == s.selected;
  if (s.images != 0) {
    const int y = p.row.top + (p.row.bottom - p.row.top - int(ImageSize(s).cy)) / 2;
    ImagesOf(s.images)->DrawImage(dc, selected ? node.selectedImage : node.image, p.imageLeft, y);
  }
  // Without the focus the selection shows only under TVS_SHOWSELALWAYS, and then in the button
  // face colour with ordinary text.
  const bool highlighted = selected && (s.focused || (Style(hwnd) & TVS_SHOWSELALWAYS));
  if (highlighted) FillRect(dc, &p.label, GetSysColorBrush(s.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(highlighted && s.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT text = p.label;
  DrawTextW(dc, node.text.c_str(), int(node.text.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (selected && s.focused) DrawFocusRect(dc, &p.label);
}

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  TreeState& s = m.state;
  const PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  const RECT client = Client(hwnd);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s.font));
  SetBkMode(dc, TRANSPARENT);
  const std::vector<HTREEITEM> rows = Rows(s);
  // Stops at the first row that starts below the client area, so a row cut off at the bottom is
  // still drawn.
  for (int row = s.top; row < int(rows.size()) && (row - s.top) * RowHeight(s) < client.bottom; ++row)
    DrawRow(hwnd, dc, s, rows[std::size_t(row)], row);
  SelectObject(dc, oldFont);
  return 0;
}

// Taking the focus may destroy the tree, so the state is looked up again.
LRESULT MouseDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  const bool right = m.id == WM_RBUTTONDOWN;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  TreeState* s = States().Find(hwnd);
  if (s == nullptr) return 0;
  const TVHITTESTINFO hit = HitTest(hwnd, *s, m.Point());
  // A left press on the button only toggles the item: it neither selects nor sends NM_CLICK. A
  // right press sends NM_RCLICK and leaves the selection alone.
  if (hit.flags == TVHT_ONITEMBUTTON && !right) {
    Expand(hwnd, hit.hItem, TVE_TOGGLE);
    return 0;
  }
  if (!right && (hit.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))) Select(hwnd, hit.hItem, TVC_BYMOUSE);
  NotifyParentCode(hwnd, right ? NM_RCLICK : NM_CLICK);
  return 0;
}

LRESULT DoubleClick(const Message& m) {
  const TVHITTESTINFO hit = HitTest(m.hwnd, m.state, m.Point());
  // The button toggles without NM_DBLCLK. Elsewhere the parent is told first, even for a double
  // click beside the items, and a non-zero answer keeps an item from toggling.
  if (hit.flags == TVHT_ONITEMBUTTON ||
      (NotifyParentCode(m.hwnd, NM_DBLCLK) == 0 && (hit.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))))
    Expand(m.hwnd, hit.hItem, TVE_TOGGLE);
  return 0;
}

LRESULT KeyDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  TreeState* s = &m.state;
  if (s->roots.empty()) return 0;
  const std::vector<HTREEITEM> rows = Rows(*s);
  // With nothing selected, or a hidden selection, keys count from the first row. There is at least
  // one row, since the roots are not empty.
  const int row = std::max(0, RowOf(*s, s->selected));
  const int last = int(rows.size()) - 1;
  const HTREEITEM current = rows[std::size_t(row)];
  const TreeItem& node = s->items.at(current);
  switch (m.wParam) {
    case VK_UP:
      Select(hwnd, rows[std::size_t(std::max(0, row - 1))], TVC_BYKEYBOARD);
      return 0;
    case VK_DOWN:
      Select(hwnd, rows[std::size_t(std::min(last, row + 1))], TVC_BYKEYBOARD);
      return 0;
    case VK_PRIOR:
      // Moves one row less than a page, keeping a row in common: with 10 rows a page, row 20 goes
      // to 11, and VK_NEXT goes to 29.
      Select(hwnd, rows[std::size_t(std::max(0, row - PageRows(hwnd, *s) + 1))], TVC_BYKEYBOARD);
      return 0;
    case VK_NEXT:
      Select(hwnd, rows[std::size_t(std::min(last, row + PageRows(hwnd, *s) - 1))], TVC_BYKEYBOARD);
      return 0;
    case VK_HOME:
      Select(hwnd, rows.front(), TVC_BYKEYBOARD);
      return 0;
    case VK_END:
      Select(hwnd, rows.back(), TVC_BYKEYBOARD);
      return 0;
    case VK_LEFT:
      // Left first collapses an expanded item and only on a collapsed one moves to the parent;
      // right mirrors this by expanding first and then moving to the first child.
      if (node.expanded)
        Expand(hwnd, current, TVE_COLLAPSE);
      else if (node.parent != 0)
        Select(hwnd, node.parent, TVC_BYKEYBOARD);
      return 0;
    case VK_RIGHT:
      if (!node.expanded && HasButton(node))
        Expand(hwnd, current, TVE_EXPAND);
      else if (!node.children.empty())
        Select(hwnd, node.children.front(), TVC_BYKEYBOARD);
      return 0;
    default:
      return 0;
  }
}

void Scroll(HWND hwnd, int bar, WPARAM code) {
  TreeState* s = States().Find(hwnd);
  if (s == nullptr) return;
  const int thumb = HIWORD(DWORD(code));
  // The vertical position counts rows and the horizontal one pixels, so each has its own step,
  // page and extent.
  if (bar == SB_VERT)
    s->top = ScrolledPosition(s->top, code, 1, PageRows(hwnd, *s), int(Rows(*s).size()), thumb);
  else
    s->left = ScrolledPosition(s->left, code, kLineStep, int(Client(hwnd).right), Widest(hwnd, *s), thumb);
  Changed(hwnd, *s);
}

// No control shows more than the screen's width: a wider indent would only
// draw its connectors off the control.
LRESULT SetIndent(HWND hwnd, TreeState& s, WPARAM indent) {
  const int widest = std::max(GetSystemMetrics(SM_CXSCREEN), kButtonSize + 2);
  // The upper limit is applied while the value is still a WPARAM, so a huge one cannot turn
  // negative as an int. The lower limit of 11 leaves room for the button: 5 becomes 11.
  s.indent = std::max(int(std::min<WPARAM>(indent, WPARAM(widest))), kButtonSize + 2);
  Changed(hwnd, s);
  return 0;
}

LRESULT TreeMessage(const Message& m) {
  const HWND hwnd = m.hwnd;
  TreeState& s = m.state;
  const WPARAM wParam = m.wParam;
  LPARAM lParam = m.lParam;
  switch (m.id) {
    case TVM_INSERTITEMW:
      return Insert(hwnd, s, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam));
    case TVM_DELETEITEM:
      return Delete(hwnd, HTREEITEM(lParam));
    case TVM_EXPAND:
      return Expand(hwnd, HTREEITEM(lParam), wParam);
    case TVM_GETITEMRECT:
      return ItemRect(hwnd, s, wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TVM_GETCOUNT:
      return LRESULT(s.items.size());
    case TVM_GETINDENT:
      return s.indent;
    case TVM_SETINDENT:
      return SetIndent(hwnd, s, wParam);
    case TVM_GETIMAGELIST:
      return wParam == TVSIL_NORMAL ? s.images : 0;
    case TVM_SETIMAGELIST:
      if (wParam != TVSIL_NORMAL) return 0;
      // The swap leaves the previous image list in the local lParam, which is then the answer.
      std::swap(s.images, lParam);
      Changed(hwnd, s);
      return lParam;
    case TVM_GETNEXTITEM:
      return NextItem(s, wParam, HTREEITEM(lParam));
    case TVM_SELECTITEM:
      if (wParam != TVGN_CARET) return FALSE;
      // Opens the ancestors and scrolls before selecting. For handle 0 it does nothing, and Select
      // then clears the selection.
      EnsureVisible(hwnd, HTREEITEM(lParam));
      return Select(hwnd, HTREEITEM(lParam), TVC_UNKNOWN);
    case TVM_GETVISIBLECOUNT:
      return PageRows(hwnd, s);
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (info == nullptr) return 0;
      *info = HitTest(hwnd, s, info->pt);
      return LRESULT(info->hItem);
    }
    case TVM_ENSUREVISIBLE:
      EnsureVisible(hwnd, HTREEITEM(lParam));
      return FALSE;
    case TVM_GETITEMW:
      return lParam != 0 ? CopyItem(s, *reinterpret_cast<TVITEMW*>(lParam)) : FALSE;
    case TVM_SETITEMW: {
      const auto* given = reinterpret_cast<const TVITEMW*>(lParam);
      TreeItem* node = given != nullptr ? Find(s, given->hItem) : nullptr;
      if (node == nullptr) return FALSE;
      StoreItem(*node, *given);
      Changed(hwnd, s);
      return TRUE;
    }
    default:
      return 0;
  }
}

LRESULT SetFont(const Message& m) {
  m.state.font = HFONT(m.wParam);
  Changed(m.hwnd, m.state);
  return 0;
}

LRESULT FitScrollBars(const Message& m) {
  UpdateScrollBars(m.hwnd, m.state);
  return 0;
}

// The first row covers the whole span from TV_FIRST to TVM_SETITEMW; a tree message with a higher
// number would need the upper bound raised as well as a case in TreeMessage.
const MessageRow<TreeState> kRows[] = {
    {TV_FIRST, TVM_SETITEMW, TreeMessage},
    {WM_CREATE, FitScrollBars},
    {WM_SIZE, FitScrollBars},
    {WM_PAINT, Paint},
    {WM_LBUTTONDBLCLK, DoubleClick},
};
constexpr auto& kViewRows = kItemViewRows<TreeState, MouseDown, KeyDown, Scroll, SetFont>;

}  // namespace

ATOM RegisterTreeViewClass() {
  return RegisterControlClass(kTreeViewClassName, RowProc<TreeState, kRows, kViewRows>, IDC_ARROW,
                              CS_HREDRAW | CS_VREDRAW);
}

}  // namespace vxctl
