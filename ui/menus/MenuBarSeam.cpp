/*
 * Links the strip menus with the pull-down items found among a bar's child controls. A strip menu
 * asks PullDownItemAt whether the pointer has reached the bar, and calls ResetPullDownItems as it
 * is destroyed. DispatchMenuShortCut turns a key message into a shortcut and offers it to the
 * items' menus.
 */
#include "ui/menus/MenuBarSeam.h"

#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"
#include "ui/menus/PullDownMenu.h"
#include "ui/menus/StripMenuObj.h"

namespace {

// Bit 29 of a key message's data: Alt was down.
constexpr LPARAM kAltBit = LPARAM(1) << 29;

}  // namespace

void SetPullDownItemDown(TPullDownItem& item, bool down) {
  if (item.Pressed() == down) return;
  item.StorePressed(down);
  item.Invalidate();
}

void ResetPullDownItems(TWinControl& bar) {
  for (int i = 0; i < bar.ControlCount(); ++i)
    if (auto* item = dynamic_cast<TPullDownItem*>(bar.Controls(i))) SetPullDownItemDown(*item, false);
}

bool PullDownItemAt(TWinControl& bar, POINT point) {
  for (int i = 0; i < bar.ControlCount(); ++i) {
    TControl* control = bar.Controls(i);
    const RECT bounds = control->BoundsRect();
    if (!control->Enabled() || !PtInRect(&bounds, point)) continue;
    auto* item = dynamic_cast<TPullDownItem*>(control);
    // A pressed item has its menu open already, so it does not count as a new target.
    return item == nullptr || !item->Pressed();
  }
  return false;
}

bool DispatchMenuShortCut(TWinControl& control, const TMessage& key) {
  // Ctrl+S gives 0x53 + 0x4000 = 0x4053.
  TShortCut shortCut = TShortCut(key.WParam & 0xFF);
  if (GetKeyState(VK_SHIFT) < 0) shortCut |= scShift;
  if (GetKeyState(VK_CONTROL) < 0) shortCut |= scCtrl;
  if (key.LParam & kAltBit) shortCut |= scAlt;
  for (int i = 0; i < control.ControlCount(); ++i) {
    auto* item = dynamic_cast<TPullDownItem*>(control.Controls(i));
    if (item != nullptr && item->Enabled() && item->Menu() != nullptr &&
        item->Menu()->ExecuteShortCut(shortCut))
      return true;
  }
  return false;
}
