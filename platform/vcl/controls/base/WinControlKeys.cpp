// The keyboard side of a windowed control: keys and characters first offered
// to the control, dialog keys, the tab order and the focus.
#include "platform/vcl/controls/base/WinControl.h"

#include <algorithm>
#include <vector>

#include "platform/windows/WinUser.h"

// Returns true once the key is used up, which a handler signals by setting it to 0. The root
// previews first when it asks to, and whatever it leaves in WParam is what this control then
// reads.
bool TWinControl::DoKey(TMessage& message, bool up) {
  TWinControl* root = Root();
  // The root != this test stops the recursion: the root handles its own key once.
  if (root != this && root->PreviewsKeys() && root->DoKey(message, up)) return true;
  if (ControlStyle().Contains(csNoStdEvents)) return false;
  WORD key = WORD(message.WParam);
  TShiftState shift = KeyDataToShiftState(message.LParam);
  if (up) {
    KeyUp(key, shift);
  } else {
    KeyDown(key, shift);
  }
  // A changed key is written back even when it is not 0: a handler turning 13 into 9 leaves 9 in
  // WParam and the result false.
  message.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& message) {
  TWinControl* root = Root();
  if (root != this && root->PreviewsKeys() && root->DoKeyPress(message)) return true;
  if (ControlStyle().Contains(csNoStdEvents)) return false;
  // The key event takes a character of one byte; a wider one (a letter of
  // the keyboard's layout) passes on whole, never cut to its low byte.
  if (message.WParam > 0xFF) return false;
  char key = char(message.WParam);
  KeyPress(key);
  // Going through unsigned char keeps a high character positive: 0xE9 comes back as 0xE9, not
  // sign-extended where char is signed.
  message.WParam = static_cast<unsigned char>(key);
  return key == 0;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

// Result 1 tells the caller that the key was spent as a dialog key, 0 that it is an ordinary key.
// Keys outside the switch leave mask at 0 and so end with 0.
void TWinControl::CNKeyDown(TMessage& message) {
  message.Result = 1;
  LRESULT mask = 0;
  switch (int(message.WParam)) {
    case VK_TAB:
      mask = DLGC_WANTTAB;
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      mask = DLGC_WANTARROWS;
      break;
    case VK_RETURN:
    case 0x2B:  // VK_EXECUTE
    case VK_ESCAPE:
    case VK_CANCEL:
      mask = DLGC_WANTALLKEYS;
      break;
  }
  // A key the control does not want as its own moves between controls.
  if (mask != 0 && Perform(CM_WANTSPECIALKEY, message.WParam) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0 &&
      Root()->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0)
    return;
  message.Result = 0;
}

void TWinControl::CMDialogKey(TMessage& message) {
  // Only the top control moves the focus, and not while Alt is down (GetKeyState is negative for a
  // held key). Other keys, and Tab with Ctrl, go on to Broadcast.
  if (Parent() == nullptr && GetKeyState(VK_MENU) >= 0) {
    TWinControl* active = FindControl(GetFocus());
    int key = int(message.WParam);
    if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
      // Tab walks the whole tree by tab stops, backward with Shift. active may be null here, and
      // FindNextControl then starts from an end of the list.
      SelectNext(active, GetKeyState(VK_SHIFT) >= 0, true);
      message.Result = 1;
      return;
    }
    bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    if (arrow && active != nullptr && active->Parent() != nullptr) {
      // Arrows stay among the siblings of the active control and ignore TabStop.
      active->Parent()->SelectNext(active, key == VK_RIGHT || key == VK_DOWN, false);
      message.Result = 1;
      return;
    }
  }
  Broadcast(message);
}

int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  auto& list = Parent()->tabList_;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int tabOrder) {
  int current = TabOrder();
  if (current < 0) return;
  auto& list = Parent()->tabList_;
  tabOrder = std::clamp(tabOrder, 0, int(list.size()) - 1);
  if (tabOrder == current) return;
  // tabOrder is the final position, counted after the removal: moving A to 2 in A B C D gives B C
  // D, then B C A D.
  list.erase(list.begin() + current);
  list.insert(list.begin() + tabOrder, this);
}

// Appends depth first, so a container is followed by all it holds before its next sibling comes.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* control : tabList_) {
    list.push_back(control);
    control->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int count = int(list.size());
  auto found = std::find(list.begin(), list.end(), current);
  // With current not in the list, the start is chosen so that the first step lands on item 0 going
  // forward or on the last one going backward.
  int start = found != list.end() ? int(found - list.begin()) : (forward ? count - 1 : 0);
  int i = start;
  do {
    // Adding count - 1 steps back without a negative remainder: from 0 of 5, (0 + 4) % 5 is 4. The
    // start itself is tested last, so a sole candidate can be returned as its own successor.
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[i];
    if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
        (!checkParent || candidate->Parent() == this))
      return candidate;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  TWinControl* next = FindNextControl(current, forward, checkTabStop, !checkTabStop);
  if (next != nullptr) next->SetFocus();
}

bool TWinControl::CanFocus() const {
  const TWinControl* control = this;
  for (; control->Parent() != nullptr; control = control->Parent()) {
    if (!control->Visible() || !control->Enabled()) return false;
  }
  // The loop ends at the topmost control, so showing_ is asked of that one alone, while Visible
  // and Enabled must hold all the way up.
  return control->Visible() && control->Enabled() && control->showing_;
}

// Without the handle_ test a control with no window would match the 0 that GetFocus gives when
// nothing has the focus.
bool TWinControl::Focused() const { return handle_ != 0 && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}
