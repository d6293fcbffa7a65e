// A popup menu the system draws itself: a tree of items shown by Popup as
// a chain of strip-menu windows that report the chosen item's command.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/scheme/ColorScheme.h"
#include "platform/vcl/components/Component.h"
#include "ui/menus/StripMenu.h"

enum TMenuAlign { maLeft, maRight, maTop, maBottom };
using TAdvMenuClick = std::function<void(TPersistent* sender, int command)>;

class TStripMenuObj final : public TComponent {
 public:
  explicit TStripMenuObj(TComponent* owner);
  ~TStripMenuObj() override;

  TMenuAlign MenuAlign = maLeft;
  bool LockColor = true;
  TColor BackColor = TColor(0x00F7F7F7);
  TColor HighColor = TColor(0x00F8EEE4);
  TColor ShadColor = TColor(0x00DAB07A);
  TColor GradientColor1 = kDefaultGradientColor1;
  TColor GradientColor2 = kDefaultGradientColor2;
  // The text colour of the hot item.
  TColor HighlightText = clBlack;
  TImageList* Images = nullptr;
  TDEXImage* DexImages = nullptr;
  bool Flat = true;
  TMenuOrientation Orientation = moNone;
  // The menu bar this menu drops down from; set by the bar.
  TMenuBarLink* Opener = nullptr;

  TFont* Font() const { return font_.get(); }
  // A copy, in the normal style.
  void SetFont(const TFont* font);
  TAdvMenuItems* Items() const { return items_.get(); }
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool ownerDraw) { ownerDraw_ = ownerDraw; }
  int ItemHeight() const { return itemHeight_; }
  // Stored only while OwnerDraw is on.
  void SetItemHeight(int height);

  TAdvMenuClick OnCommand;
  TAdvDrawMenu OnDrawMenu;
  TAdvDrawMenuItem OnDrawItem;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnClose;
  TNotifyEvent OnMouseOver;
  TNotifyEvent OnInitMenu;

  // Shows the menu at a screen point; ignored while it is open.
  void Popup(int x, int y);
  // Closes the open menu, choosing nothing.
  void Close();
  // The opening bar goes away: no window of this menu refers to it again.
  void ForgetOpener();
  // The palette and colours of the next popup.
  void SetColors(HPALETTE palette, TColor back, TColor high, TColor shad);
  void SetItemEnabled(int index, bool enabled);
  // The first enabled top-level item with the shortcut fires OnCommand.
  bool ExecuteShortCut(TShortCut shortCut);
  bool IsOpen() const { return isOpen_; }
  // The open chain's root window, null when closed.
  TStripMenu* Window() const { return window_; }

 private:
  void CloseChain(TStripMenu* root);
  void FreeLater(TStripMenu* window);
  void FreePending();

  std::unique_ptr<TFont> font_;
  std::unique_ptr<TAdvMenuItems> items_;
  bool ownerDraw_ = false;
  int itemHeight_ = 0;
  HPALETTE palette_ = 0;
  bool isOpen_ = false;
  TStripMenu* window_ = nullptr;
  std::vector<TStripMenu*> pending_;
  HWND messages_ = 0;
};
