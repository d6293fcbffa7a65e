/*
 * Shows one chosen item in a painted field and, on demand, a list box to choose another. The field
 * keeps the items and the index; the list box is created once, then refilled and placed whenever
 * it drops down. Keys and clicks end in SetDroppedDown or SetItemIndex, and SetItemIndex is the
 * one place that fires OnChange. Whether the list is dropped down is not stored but read from the
 * list's visibility.
 */
#include "platform/vcl/dialogs/DropDownList.h"

#include <algorithm>

#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/vcl/components/Messages.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr int kButtonWidth = 17;
constexpr int kMaxListRows = 8;

// The shown list keeps Enter and Escape for itself instead of the dialog's
// default and cancel buttons.
class TDropListBox final : public TListBox {
 public:
  using TListBox::TListBox;
  void Dispatch(TMessage& message) override {
    // Claiming the key lets it reach the list's OnKeyDown, where the owning field chooses or
    // closes.
    if (message.Msg == CM_WANTSPECIALKEY && (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE)) {
      message.Result = 1;
      return;
    }
    TListBox::Dispatch(message);
  }
};

}  // namespace

TDropDownList::TDropDownList(TComponent* owner) : TCustomControl(owner) {
  SetTabStop(true);
  list_ = new TDropListBox(this);
  list_->SetVisible(false);
  list_->OnMouseUp = [this](TPersistent*, TMouseButton, TShiftState, int, int) { ChooseFromList(); };
  list_->OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) {
    if (key == VK_RETURN) ChooseFromList();
    if (key == VK_ESCAPE) SetDroppedDown(false);
  };
  // Hides the list directly because SetDroppedDown(false) would also take the focus back from the
  // control the user is moving to.
  list_->OnExit = [this](TPersistent*) { list_->SetVisible(false); };
}

void TDropDownList::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // Only ever lowers the index: a shorter list moves the choice to its last item, an empty one
  // gives -1, and no choice stays no choice. OnChange does not fire here.
  itemIndex_ = std::min(itemIndex_, int(items_.size()) - 1);
  Invalidate();
}

void TDropDownList::SetItemIndex(int index) {
  // While there are items the lowest index is 0, so a caller cannot clear the choice; with no
  // items both bounds are -1.
  index = std::clamp(index, items_.empty() ? -1 : 0, int(items_.size()) - 1);
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Invalidate();
  if (OnChange) OnChange(this);
}

bool TDropDownList::DroppedDown() const { return list_->Visible(); }

void TDropDownList::SetDroppedDown(bool dropped) {
  // Without a parent there is nothing to place the list in.
  if (dropped == DroppedDown() || Parent() == nullptr) return;
  if (!dropped) {
    list_->SetVisible(false);
    if (CanFocus()) SetFocus();
    return;
  }
  list_->Items()->Clear();
  for (const std::string& item : items_) list_->Items()->Add(item);
  PlaceList();
  // The list has to be visible before SetFocus, as a hidden control cannot take the focus.
  list_->SetVisible(true);
  list_->BringToFront();
  list_->SetItemIndex(itemIndex_);
  list_->SetFocus();
}

// Below the field where the parent has room for it, else above.
void TDropDownList::PlaceList() {
  // As a child of the field's own parent, the list shares its coordinates and can reach beyond the
  // field's rectangle.
  list_->SetParent(Parent());
  // An empty list still gets the height of one row.
  const int rows = std::clamp(int(items_.size()), 1, kMaxListRows);
  const int height = rows * list_->ItemHeight() + 4;
  const int below = Top() + Height();
  // With the field at 214, 21 high, in a parent 244 high, a list 43 high would end at 235 + 43 =
  // 278, so it goes above, to 214 - 43 = 171. It never starts above the parent's top edge.
  const int top = below + height <= Parent()->ClientHeight() ? below : std::max(0, Top() - height);
  list_->SetBounds(Left(), top, Width(), height);
}

void TDropDownList::ChooseFromList() {
  const int chosen = list_->ItemIndex();
  // Closed before the choice is applied, so an OnChange handler finds the list hidden. The index
  // was read first and does not depend on the list any more.
  SetDroppedDown(false);
  if (chosen >= 0) SetItemIndex(chosen);
}

void TDropDownList::Dispatch(TMessage& message) {
  if (message.Msg == WM_GETDLGCODE) {
    // Asks for the arrow keys, which a dialog would otherwise use to move the focus between
    // controls.
    message.Result = DLGC_WANTARROWS;
    return;
  }
  // The highlight depends on the focus, so gaining or losing it needs a repaint.
  if (message.Msg == CM_ENTER || message.Msg == CM_EXIT) Invalidate();
  TCustomControl::Dispatch(message);
}

void TDropDownList::Paint() {
  TCanvas* canvas = Canvas();
  RECT field{0, 0, Width(), Height()};
  // BF_ADJUST shrinks the rectangle to the inside of the edge, and the fill, button and text are
  // all laid out from what remains.
  DrawEdge(canvas->Handle(), &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  canvas->Brush()->SetColor(clWindow);
  canvas->FillRect(field);
  RECT button{field.right - kButtonWidth, field.top, field.right, field.bottom};
  DrawEdge(canvas->Handle(), &button, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  const int cx = (button.left + button.right) / 2;
  const int cy = (button.top + button.bottom) / 2 - 1;
  const POINT arrow[] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
  canvas->Pen()->SetColor(clBtnText);
  canvas->Brush()->SetColor(clBtnText);
  canvas->Polygon(arrow, 3);
  if (itemIndex_ < 0) return;
  RECT text{field.left + 1, field.top + 1, button.left - 1, field.bottom - 1};
  const bool focused = Focused() && !DroppedDown();
  canvas->Brush()->SetColor(focused ? clHighlight : clWindow);
  canvas->Font()->SetColor(focused ? clHighlightText : clWindowText);
  canvas->FillRect(text);
  const int y = (text.top + text.bottom - canvas->TextHeight("Wg")) / 2;
  canvas->TextRect(text, text.left + 2, y, items_[itemIndex_]);
  if (focused) canvas->DrawFocusRect(text);
}

void TDropDownList::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  const bool alt = shift.Contains(ssAlt);
  // Tested before the plain arrows, otherwise Alt+Down would move the choice instead of opening
  // the list.
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    SetDroppedDown(!DroppedDown());
  } else if (key == VK_UP || key == VK_LEFT) {
    // No range check is needed as SetItemIndex clamps: Up on the first item changes nothing, and
    // Up with no choice selects the first.
    SetItemIndex(itemIndex_ - 1);
  } else if (key == VK_DOWN || key == VK_RIGHT) {
    SetItemIndex(itemIndex_ + 1);
  } else if (key == VK_HOME) {
    SetItemIndex(0);
  } else if (key == VK_END) {
    SetItemIndex(int(items_.size()) - 1);
  } else {
    return;
  }
  // Zero marks the key as used; keys not handled here return earlier with their value intact.
  key = 0;
}

void TDropDownList::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  if (CanFocus()) SetFocus();
  SetDroppedDown(!DroppedDown());
}
