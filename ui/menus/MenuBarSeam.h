// What the strip menus need of a menu bar that opens them as pull-down
// menus: its items (`TPullDownItem`, each opening one menu and pressed
// while it is open) and the bar itself (`TMenuBarLink`), which keeps an
// open-menu state and takes Left and Right from an open menu. The menu bar
// (ui/menus/PullDownMenu.h) is the formula editor's; the other programs
// have none, so these paths do not run there.
#pragma once

#include "platform/vcl/components/Messages.h"

class TStripMenuObj;
class TPullDownItem;
class TWinControl;

class TMenuBarLink {
 public:
  virtual ~TMenuBarLink() = default;
  // The bar's control: its children are the pull-down items.
  virtual TWinControl& Bar() = 0;
  virtual void SetMenuOpen(bool open) = 0;
  // Left or Right from an open menu, which has closed itself.
  virtual void MenuKey(WORD key) = 0;
};

// Sets the item's pressed state, repainting it when it changed.
void SetPullDownItemDown(TPullDownItem& item, bool down);
// Clears the pressed state of every pull-down item on the bar.
void ResetPullDownItems(TWinControl& bar);
// Some enabled child control holds the point (bar client coordinates) and,
// when it is a pull-down item, it is not pressed already.
bool PullDownItemAt(TWinControl& bar, POINT point);
// The key message's shortcut (key code + 0x2000 Shift, 0x4000 Ctrl, 0x8000
// when the key data's Alt bit is set) run by the menus of the enabled
// pull-down items on the control, in order; true at the first that took it.
bool DispatchMenuShortCut(TWinControl& control, const TMessage& key);
