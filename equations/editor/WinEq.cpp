/*
 * Runs the equation editor control: keys, mouse and commands change a tree of rows and items, and
 * one edit box is laid over the text item being typed. The caret is a row plus an index between
 * its items, and currentItem_ is the item being edited or selected. An edit closes the box,
 * changes the tree, calls Relayout and only then places the caret and updates the scroll bars,
 * because these read the regions the layout computes. Regions are in content coordinates;
 * subtracting OriginX and OriginY gives client coordinates.
 */
#include "equations/editor/WinEq.h"

#include <algorithm>

#include "equations/forms/EqByteForms.h"
#include "equations/items/TextItems.h"
#include "equations/model/EquationItem.h"
#include "platform/base/TextEncodings.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/text/Text.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/painting/Painting.h"

namespace vxeq {

namespace {

// The room kept free right of a row before it scrolls.
constexpr int kScrollMargin = 50;
// The left edge right after a load. The next Resize or CreateWnd moves the equation to
// kResizedBaseX.
constexpr int kLoadedBaseX = 10;
constexpr int kResizedBaseX = 5;
constexpr int kMinEditWidth = 20;
// What an emptied text item holds.
constexpr char16_t kEmptiedText[] = u"     ";

bool IsFirstRowText(const TEquation& row) { return row.GetCount() > 0 && IsTextItem(*row.GetItem(0)); }

}  // namespace

// The edit box is created once, hidden, and moved from item to item. Its events lead back here: a
// change rewrites the item's text, its insert event toggles the box, and its row keys move the
// caret along a stack.
TWinEq::TWinEq(TComponent* owner) : TEquationEdit(owner) {
  equation_ = new TEquation();
  currentRow_ = equation_;
  textEditor_ = new TEditEq(this);
  textEditor_->SetVisible(false);
  textEditor_->SetParent(this);
  textEditor_->SetBorderStyle(bsSingle);
  textEditor_->SetCtl3D(false);
  textEditor_->SetEnableAccent(true);
  textEditor_->Font()->SetSize(10);
  textEditor_->OnChange = [this](TPersistent*) { EditBoxChanged(); };
  textEditor_->OnInsert = [this](TPersistent*) { ToggleEditBox(); };
  textEditor_->OnRowKey = [this](WORD key) { RowKeyInBox(key); };
  // A memory context compatible with the screen lets the equation be measured before the control
  // has a window and between paints.
  layoutDc_ = CreateCompatibleDC(0);
  equation_->SetCanvas(layoutDc_);
}

TWinEq::~TWinEq() {
  if (!KeepEquation) {
    delete equation_;
  } else {
    // With KeepEquation set the tree outlives this control, so it must let go of the context that
    // is deleted next.
    equation_->SetCanvas(0);
  }
  DeleteDC(layoutDc_);
}

void TWinEq::SetEnableAccent(bool enable) { textEditor_->SetEnableAccent(enable); }

void TWinEq::SetHScrollbar(TAdvScrollbar* bar) {
  hScroll_ = bar;
  if (bar == nullptr) return;
  // Asks the bar to report its destruction through Notification, where the pointer is cleared.
  // Otherwise UpdateScrollBars would later use a freed bar.
  bar->FreeNotification(this);
  bar->SetRelativeControl(this);
}

void TWinEq::SetVScrollbar(TAdvScrollbar* bar) {
  vScroll_ = bar;
  if (bar == nullptr) return;
  bar->FreeNotification(this);
  bar->SetRelativeControl(this);
}

void TWinEq::Notification(TComponent* component, TOperation operation) {
  TEquationEdit::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == hScroll_) hScroll_ = nullptr;
  if (component == vScroll_) vScroll_ = nullptr;
}

void TWinEq::CreateWnd() {
  TEquationEdit::CreateWnd();
  equation_->SetFontName(Font()->Name().c_str());
  equation_->SetFontSize(Font()->Size());
  if (hScroll_ != nullptr) hScroll_->SetRelativeControl(this);
  if (vScroll_ != nullptr) vScroll_->SetRelativeControl(this);
  BaseAt(kResizedBaseX);
}

void TWinEq::Resize() {
  TEquationEdit::Resize();
  BaseAt(kResizedBaseX);
  UpdateScrollBars();
}

// Puts the base line at half the client height: a client area 200 high gives y 100. The regions
// are recomputed at once, since they depend on the base point.
void TWinEq::BaseAt(int x) {
  equation_->SetBasePoint(x, ClientHeight() / 2);
  equation_->CalcRegion();
}

// Refreshes the regions after a change in the tree. It does not repaint the window; callers
// invalidate the control themselves.
void TWinEq::Relayout() {
  equation_->Invalidate();
  equation_->CalcRegion();
}

// Insert commands.

TEquationItem* TWinEq::InsertItem(int command, int a, int p1, int p2, int) {
  if (currentRow_ == nullptr) return nullptr;
  // Built before anything is touched, so a command that yields no item leaves the edit box, the
  // caret and the tree as they are.
  InsertedItem made = MakeInsertItem(command, {a, p1, p2}, *currentRow_);
  if (made.item == nullptr) return nullptr;
  CloseEditBox();
  Invalidate();
  TEquationItem* item = made.item.get();
  if (made.appendTo != nullptr) {
    made.appendTo->Add(std::move(made.item));
  } else if (caretIndex_ >= currentRow_->GetCount()) {
    currentRow_->Add(std::move(made.item));
    caretIndex_ = currentRow_->GetCount();
  } else {
    // caretIndex_ keeps its value, which leaves the caret in front of the new item unless the edit
    // text below moves it on. With index 2 in a row of five the item lands at 2, and a plain text
    // item then sets the caret to 3.
    currentRow_->Insert(caretIndex_, std::move(made.item));
  }
  currentItem_ = item;
  Relayout();
  if (made.caretRow != nullptr) {
    currentRow_ = made.caretRow;
    caretIndex_ = 0;
  }
  if (made.editText != nullptr) {
    // The caret stands after the item typed into, as after a letter typed
    // at a row's end: what is inserted next follows what is typed.
    const int edited = IndexOf(made.editText);
    if (edited >= 0) caretIndex_ = edited + 1;
    // The box starts empty, although the item itself holds its placeholder spaces until something
    // is typed.
    OpenEditBox(*made.editText, false);
  }
  PlaceCaret();
  UpdateScrollBars();
  return item;
}

// Works only where the caret's row belongs directly to a multi-row item; otherwise returns null.
// While selecting, the new row goes in at the current row's index, else at the end.
TEquation* TWinEq::AddRow() {
  TEquationItem* owner = currentRow_ != nullptr ? currentRow_->Owner() : nullptr;
  if (owner == nullptr || !IsMultiRowItem(*owner)) return nullptr;
  const int at = owner->IndexOfRow(currentRow_);
  auto row = std::make_unique<TEquation>();
  TEquation* added = row.get();
  if (selecting_) {
    owner->InsertRow(at, std::move(row));
  } else {
    owner->AddRow(std::move(row));
  }
  currentRow_ = added;
  caretIndex_ = 0;
  // Gives the new row a text item and opens the box on it. currentRow_ must already be the new
  // row, because the insert goes to the caret.
  InsertItem(1);
  return added;
}

void TWinEq::NewEquation() {
  // Clear destroys the items, so the box is closed first. The caret row and current item are then
  // reset, as both may have pointed into what was destroyed.
  CloseEditBox();
  equation_->Clear();
  currentRow_ = equation_;
  currentItem_ = nullptr;
  caretIndex_ = 0;
  Relayout();
  PlaceCaret();
  UpdateScrollBars();
  Invalidate();
}

bool TWinEq::LoadFromFile(const std::string& fileName) {
  // A file that fails part-way leaves the items read whole: the caret must
  // not stay on an item the read replaced.
  const bool read = vxeq::LoadFromFile(*equation_, fileName);
  ResetAfterLoad();
  return read;
}

bool TWinEq::SaveToFile(const std::string& fileName) { return vxeq::SaveToFile(*equation_, fileName); }

bool TWinEq::LoadFromBuffer(const std::uint8_t* buffer, std::size_t size) {
  const bool read = vxeq::LoadFromBuffer(*equation_, {buffer, size});
  ResetAfterLoad();
  return read;
}

// Brings the control in line with a tree just read, whether or not the read succeeded. The font is
// taken over first so that the layout uses it, and the tree gets this control's measuring context
// again. The caret is set directly to the start of the equation, with the whole equation's height
// plus 4.
void TWinEq::ResetAfterLoad() {
  SyncFont();
  currentRow_ = equation_;
  currentItem_ = nullptr;
  caretIndex_ = 0;
  CloseEditBox();
  equation_->SetOwner(nullptr);
  equation_->SetCanvas(layoutDc_);
  Relayout();
  BaseAt(kLoadedBaseX);
  SetCaretHeight(equation_->GetHeight() + 4);
  SetCaretX(kLoadedBaseX);
  SetCaretY(ClientHeight() / 2);
  Invalidate();
  UpdateScrollBars();
}

// Colours and fonts.

void TWinEq::SetItemColor(COLORREF color) {
  // Colours apply only to an item selected by a right or Shift click. Just that item's rectangle
  // is repainted, and without a window the colour is still stored.
  if (!selecting_ || currentItem_ == nullptr) return;
  currentItem_->SetColor(color);
  const RECT rect = ClientRectOf(currentItem_->Region);
  if (HandleAllocated()) InvalidateRect(Handle(), &rect, TRUE);
}

void TWinEq::SetItemTextColor(COLORREF color) {
  if (!selecting_ || currentItem_ == nullptr) return;
  currentItem_->SetTextColor(color);
  const RECT rect = ClientRectOf(currentItem_->Region);
  if (HandleAllocated()) InvalidateRect(Handle(), &rect, TRUE);
}

void TWinEq::FontToTFont(TFont& font) const {
  const TEqFontID& record = equation_->FontID();
  font.SetName(record.Name);
  font.SetSize(record.Size);
  TFontStyles style;
  if (record.Bold != 0) style.Include(fsBold);
  if (record.Italic != 0) style.Include(fsItalic);
  if (record.Underline != 0) style.Include(fsUnderline);
  font.SetStyle(style);
}

// The equation's font record is the source: the control's font and the edit box's font follow it.
void TWinEq::SyncFont() {
  FontToTFont(*Font());
  FontToTFont(*textEditor_->Font());
  equation_->SetFontSize(Font()->Size());
}

// Caret.

int TWinEq::CaretXFor(const TEquation& row, int index) const {
  if (row.GetCount() == 0) return row.GetBoundsRect().left;
  if (index <= 0) return row.GetItem(0)->Region.left;
  return row.GetItem(std::min(index, row.GetCount()) - 1)->Region.right;
}

void TWinEq::PlaceCaret() {
  if (currentRow_ == nullptr) return;
  SetCaretHeight(HeightOf(currentRow_->GetBoundsRect()) + 4);
  SetCaretX(CaretXFor(*currentRow_, caretIndex_));
  SetCaretY(currentRow_->BaseY);
  UpdateCaret();
}

// Compares pointers among the direct items of currentRow_ only; an item nested deeper gives -1, as
// does a null row.
int TWinEq::IndexOf(const TEquationItem* item) const {
  for (int i = 0; currentRow_ != nullptr && i < currentRow_->GetCount(); ++i) {
    if (currentRow_->GetItem(i) == item) return i;
  }
  return -1;
}

RECT TWinEq::ClientRectOf(const RECT& content) const {
  RECT rect = content;
  OffsetRect(&rect, -OriginX(), -OriginY());
  return rect;
}

// Keys.

void TWinEq::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_CHAR:
      // Only codes above 32 start a text item. Space and Backspace are handled as key presses in
      // KeyPressed, so acting on their characters too would handle them twice.
      if (message.WParam > 32) CharTyped(WORD(message.WParam));
      return;
    case WM_LBUTTONDBLCLK:
      DoubleClicked({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      Scrolled(message.Msg == WM_HSCROLL, message.WParam, message.LParam);
      return;
    default:
      break;
  }
  TEquationEdit::Dispatch(message);
}

void TWinEq::KeyDown(WORD& key, TShiftState shift) {
  KeyPressed(key, shift.Contains(ssCtrl));
  // A zero key marks the press as handled, including keys KeyPressed ignores.
  key = 0;
}

void TWinEq::KeyPressed(WORD key, bool control) {
  if (key == VK_INSERT) return ToggleEditBox();
  // In an empty equation only Insert gets past this point.
  if (equation_->GetCount() == 0 || currentRow_ == nullptr) return;
  switch (key) {
    case VK_BACK:
      DeleteItem(true);
      break;
    case VK_DELETE:
      if (control) {
        DeleteRow();
      } else {
        DeleteItem(false);
      }
      break;
    case VK_SPACE:
      InsertItem(10, 0, 32);
      break;
    case VK_HOME:
      caretIndex_ = 0;
      break;
    case VK_END:
      caretIndex_ = currentRow_->GetCount();
      break;
    case VK_LEFT:
      caretIndex_ = std::max(0, caretIndex_ - 1);
      break;
    case VK_RIGHT:
      caretIndex_ = std::min(currentRow_->GetCount(), caretIndex_ + 1);
      break;
    case VK_UP:
    case VK_DOWN:
      MoveAlongStack(key);
      break;
    default:
      // Keys not listed leave without moving the caret or the scroll bar.
      return;
  }
  PlaceCaret();
  // Bar positions count from 1 while the origin counts from 0; Scrolled subtracts the 1 again.
  if (hScroll_ != nullptr) hScroll_->SetPosition(OriginX() + 1);
}

bool TWinEq::MoveAlongStack(WORD key) {
  TEquationItem* owner = currentRow_->Owner();
  if (owner == nullptr || owner->GetRowCount() < 2) return false;
  const int count = owner->GetRowCount();
  // Going up adds count - 1 so the remainder never turns negative. With three rows, up from row 0
  // gives (0 + 2) % 3 = 2, and down from row 2 gives (2 + 1) % 3 = 0, so both directions wrap
  // round. This holds for every owner with two or more rows, not just stacks.
  const int step = key == VK_UP ? count - 1 : 1;
  MoveToRow(owner->GetRow((owner->IndexOfRow(currentRow_) + step) % count));
  return true;
}

void TWinEq::RowKeyInBox(WORD key) {
  if (currentRow_ == nullptr || !MoveAlongStack(key)) return;
  // With the box closed the keys are the control's again.
  if (!EditBoxOpen() && CanFocus()) SetFocus();
  PlaceCaret();
  if (hScroll_ != nullptr) hScroll_->SetPosition(OriginX() + 1);
}

void TWinEq::CharTyped(WORD character) {
  if (!Focused()) return;
  // Typing on the control itself makes a text item and opens the box on it. The character is then
  // sent on to the box, whose change event writes it into the item.
  TEquationItem* item = InsertItem(1);
  if (item == nullptr) return;
  item->SetTextColor(NewTextColor);
  item->SetColor(NewColor);
  textEditor_->Perform(WM_CHAR, character, 0);
}

void TWinEq::DeleteItem(bool backspace) {
  if (currentRow_->GetCount() == 0) return;
  // While the box is open the caret stands after the edited item, so the item's own index is used.
  // When B is edited in A, B, C, Delete removes B and Backspace removes A.
  int index = EditBoxOpen() ? IndexOf(currentItem_) : caretIndex_;
  if (index < 0) index = caretIndex_;
  if (backspace) {
    // At the start of a row there is nothing before the caret.
    if (index == 0) return;
    --index;
  }
  if (index >= currentRow_->GetCount()) return;
  CloseEditBox();
  // Must happen before the delete, which would leave currentItem_ pointing at a destroyed item.
  if (currentItem_ == currentRow_->GetItem(index)) currentItem_ = nullptr;
  currentRow_->Delete(index);
  caretIndex_ = index;
  Relayout();
  Invalidate();
  UpdateScrollBars();
}

void TWinEq::DeleteRow() {
  TEquationItem* owner = currentRow_->Owner();
  // A stack keeps at least two rows, so the command does nothing at two or fewer.
  if (owner == nullptr || !IsMultiRowItem(*owner) || owner->GetRowCount() <= 2) return;
  const int at = owner->IndexOfRow(currentRow_);
  CloseEditBox();
  currentItem_ = nullptr;
  owner->DeleteRow(at);
  Relayout();
  // Moves to the row that took the deleted one's place, or to the new last row: deleting row 2 of
  // three gives min(2, 1) = 1. The layout has to come first, as MoveToRow may place the edit box
  // by the regions.
  MoveToRow(owner->GetRow(std::min(at, owner->GetRowCount() - 1)));
  Invalidate();
}

void TWinEq::MoveToRow(TEquation* row) {
  CloseEditBox();
  // Goes down through leading items that have rows, so a row starting with a fraction puts the
  // caret in the fraction's row 0. It stops at an empty row, a leading text or a leading item
  // without rows.
  while (row->GetCount() > 0 && !IsTextItem(*row->GetItem(0)) && row->GetItem(0)->GetRowCount() > 0) {
    row = row->GetItem(0)->GetRow(0);
  }
  currentRow_ = row;
  caretIndex_ = 0;
  if (!EditOnDoubleClick && IsFirstRowText(*row)) {
    currentItem_ = row->GetItem(0);
    OpenEditBox(static_cast<TSimpleExpr&>(*currentItem_), true);
  }
}

// The edit box.

void TWinEq::ToggleEditBox() {
  if (EditBoxOpen()) {
    CloseEditBox();
    if (currentItem_ != nullptr) {
      // A point just inside the item's corner makes HitTest set currentRow_ to the row holding it,
      // so that IndexOf can find it and the caret goes in front of it.
      POINT inside{currentItem_->Region.left + 1, currentItem_->Region.top + 1};
      if (HitTest(inside)) caretIndex_ = std::max(0, IndexOf(currentItem_));
    }
    PlaceCaret();
    if (CanFocus()) SetFocus();
    return;
  }
  // Opens the box on the item right of the caret; at the row's end there is none.
  if (currentRow_ == nullptr || caretIndex_ >= currentRow_->GetCount()) return;
  TEquationItem* item = currentRow_->GetItem(caretIndex_);
  if (!IsTextItem(*item)) return;
  currentItem_ = item;
  OpenEditBox(static_cast<TSimpleExpr&>(*item), true);
}

void TWinEq::OpenEditBox(TSimpleExpr& item, bool keepText) {
  currentItem_ = &item;
  textEditor_->Font()->SetSize(item.FontID.Size);
  textEditor_->Font()->SetColor(TColor(item.TextColor));
  // Set while the box is normally still hidden, so that EditBoxChanged ignores the change. It also
  // comes before PlaceEditBox, which measures the box's text in its font.
  textEditor_->SetTextW(keepText ? reinterpret_cast<const WCHAR*>(item.GetText()) : nullptr);
  PlaceEditBox();
  textEditor_->SetVisible(true);
  if (textEditor_->CanFocus()) textEditor_->SetFocus();
}

// Nothing is copied back here: EditBoxChanged has already written each change to the item.
// currentItem_ stays, and callers that destroy the item clear it themselves.
void TWinEq::CloseEditBox() {
  if (!textEditor_->Visible()) return;
  textEditor_->SetVisible(false);
}

void TWinEq::PlaceEditBox() {
  if (currentItem_ == nullptr) return;
  RECT rect = currentItem_->Region;
  // For marked texts the box covers only the text and leaves the mark visible.
  if (auto* marked = dynamic_cast<TMarkedText*>(currentItem_)) rect = marked->TextRect;
  // Over the item and past it as far as the box's own font needs: the text
  // typed shows whole, never scrolled to its end.
  const int frame = textEditor_->Width() - textEditor_->ClientWidth();
  // The widest need wins. An item 30 wide asks for 39; typed text 60 wide with a frame of 2 asks
  // for 62, so the box becomes 62.
  const int width = std::max({kMinEditWidth, WidthOf(rect) + 9, textEditor_->WholeTextClientWidth() + frame});
  textEditor_->SetBounds(rect.left - OriginX() - 1, rect.top - OriginY() - 1, width,
                         HeightOf(rect) + 1 + (textEditor_->Height() - textEditor_->ClientHeight()));
}

void TWinEq::EditBoxChanged() {
  auto* item = dynamic_cast<TSimpleExpr*>(currentItem_);
  if (item == nullptr || !textEditor_->Visible()) return;
  const std::u16string text = textEditor_->TextW();
  // An emptied box leaves spaces in the item, so the item never holds an empty text.
  item->SetText(text.empty() ? kEmptiedText : text.c_str());
  Relayout();
  Invalidate();
  // The item's region has changed with its text, so the box is placed again from the new layout.
  PlaceEditBox();
  UpdateScrollBars();
}

// The mouse.

bool TWinEq::HitTest(POINT point) {
  TEquation* row = equation_;
  TEquation* hitRow = equation_;
  TEquationItem* candidate = nullptr;
  for (bool descended = true; descended;) {
    descended = false;
    for (int i = 0; i < row->GetCount() && !descended; ++i) {
      TEquationItem* item = row->GetItem(i);
      if (!PtInRect(&item->Region, point)) continue;
      candidate = item;
      for (int r = 0; r < item->GetRowCount(); ++r) {
        const RECT bounds = item->GetRow(r)->GetBoundsRect();
        if (!PtInRect(&bounds, point)) continue;
        row = hitRow = item->GetRow(r);
        candidate = nullptr;
        descended = true;
        break;
      }
    }
  }
  if (candidate == nullptr && hitRow->GetCount() > 0 && hitRow == row) {
    bool anyHit = false;
    for (int i = 0; i < hitRow->GetCount(); ++i) anyHit |= PtInRect(&hitRow->GetItem(i)->Region, point) != 0;
    // A point in the row but on none of its items counts as its last item, so a click beside the
    // equation still hits something. Only an empty row gives no hit.
    if (!anyHit) candidate = hitRow->GetItem(hitRow->GetCount() - 1);
  }
  if (candidate == nullptr) {
    CloseEditBox();
    return false;
  }
  // Set before the box's text is changed below, so that a change event from an open box writes to
  // the item now hit and not to the previous one.
  currentItem_ = candidate;
  currentRow_ = hitRow;
  if (IsTextItem(*candidate)) {
    textEditor_->SetTextW(reinterpret_cast<const WCHAR*>(static_cast<TSimpleExpr*>(candidate)->GetText()));
  } else {
    CloseEditBox();
  }
  return true;
}

void TWinEq::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TEquationEdit::MouseDown(button, shift, x, y);
  const POINT point{x + OriginX(), y + OriginY()};
  // The caret always follows the click into the row hit: the index it had
  // belongs to the row it was in.
  const bool hit = HitTest(point);
  if (hit) {
    caretIndex_ = currentRow_->GetCount();
    for (int i = 0; i < currentRow_->GetCount(); ++i) {
      const RECT& region = currentRow_->GetItem(i)->Region;
      // The caret goes before the first item whose middle lies right of the click. With items at
      // 0-20 and 20-60, a click at 35 gives index 1 (middle 40), and one at 45 gives index 2, the
      // end.
      if ((region.left + region.right) / 2 > point.x) {
        caretIndex_ = i;
        break;
      }
    }
  }
  selecting_ = button == mbRight || shift.Contains(ssShift);
  if (selecting_ && currentItem_ != nullptr) Invalidate();
  if (!EditOnDoubleClick && hit && IsTextItem(*currentItem_))
    OpenEditBox(static_cast<TSimpleExpr&>(*currentItem_), true);
  // With the box open the focus stays in it, so the control takes neither focus nor caret.
  if (!EditBoxOpen()) {
    UpdateScrollBars();
    PlaceCaret();
    if (CanFocus()) SetFocus();
  }
}

void TWinEq::DoubleClicked(POINT client) {
  // In the other mode the first click has already opened the box.
  if (!EditOnDoubleClick) return;
  if (HitTest({client.x + OriginX(), client.y + OriginY()}) && IsTextItem(*currentItem_))
    OpenEditBox(static_cast<TSimpleExpr&>(*currentItem_), true);
}

// Scrolling and painting.

void TWinEq::UpdateScrollBars() {
  const int width = equation_->GetWidth(), height = equation_->GetHeight();
  int originX = OriginX();
  if (width > ClientWidth() - kScrollMargin) {
    // A width of 500 in a client area of 400 exceeds 350, so the range is 500 - 400 + 50 = 150. An
    // origin of 180 left from a wider equation is pulled back to 150. Vertically no margin is
    // kept.
    const int range = width - ClientWidth() + kScrollMargin;
    originX = std::min(originX, range);
    if (hScroll_ != nullptr) {
      hScroll_->SetMaxRange(range);
      hScroll_->SetEnabled(true);
    }
  } else {
    originX = 0;
    if (hScroll_ != nullptr) hScroll_->SetEnabled(false);
  }
  if (vScroll_ != nullptr) {
    vScroll_->SetEnabled(height > ClientHeight());
    if (height > ClientHeight()) vScroll_->SetMaxRange(height - ClientHeight());
  }
  ScrollTo(originX, OriginY());
}

void TWinEq::Scrolled(bool horizontal, WPARAM code, LPARAM position) {
  const int page = horizontal ? ClientWidth() : ClientHeight();
  const int range = horizontal ? std::max(0, equation_->GetWidth() - ClientWidth() + kScrollMargin)
                               : std::max(0, equation_->GetHeight() - ClientHeight());
  int origin = horizontal ? OriginX() : OriginY();
  switch (LOWORD(code)) {
    case SB_LINEUP:
      origin -= 1;
      break;
    case SB_LINEDOWN:
      origin += 1;
      break;
    case SB_PAGEUP:
      origin -= page;
      break;
    case SB_PAGEDOWN:
      origin += page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The position comes from LPARAM, not from the high word of WPARAM as with standard scroll
      // bars, and it counts from 1.
      origin = int(position) - 1;
      break;
    case SB_TOP:
      origin = 0;
      break;
    case SB_BOTTOM:
      origin = range;
      break;
    default:
      return;
  }
  // Both ranges were held at 0 or more above, which clamp needs: its lower bound must not exceed
  // the upper one.
  origin = std::clamp(origin, 0, range);
  if (horizontal) {
    ScrollTo(origin, OriginY());
  } else {
    ScrollTo(OriginX(), origin);
  }
  TAdvScrollbar* bar = horizontal ? hScroll_ : vScroll_;
  if (bar != nullptr) bar->SetPosition(origin + 1);
  // The box is a child window placed in client coordinates, so it has to be moved when the origin
  // changes.
  if (EditBoxOpen()) PlaceEditBox();
  UpdateCaret();
}

void TWinEq::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(ClientRect());
  const HDC dc = canvas.Handle();
  POINT old{};
  // Shifts the context so the tree and the selection draw at their content coordinates without
  // conversion.
  SetWindowOrgEx(dc, OriginX(), OriginY(), &old);
  // The window's context has the layout context's resolution: handing it
  // over measures nothing, and the tree is laid out once, on it.
  equation_->ShareCanvas(dc);
  equation_->Invalidate();
  equation_->Paint();
  // Inverts the selected item after the tree is drawn, since drawing it later would cover the
  // effect.
  if (selecting_ && currentItem_ != nullptr) InvertRect(dc, &currentItem_->Region);
  // The paint context is valid only during painting, so the tree goes back to the lasting one
  // before this method ends. The old window origin is restored before OnPaint, whose handler
  // therefore draws in client coordinates.
  equation_->ShareCanvas(layoutDc_);
  SetWindowOrgEx(dc, old.x, old.y, nullptr);
  if (OnPaint) OnPaint(this);
}

}  // namespace vxeq
