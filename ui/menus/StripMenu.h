// The window of an open strip menu: top-most, caption-less and painted by
// itself; it slides open, tracks the pointer, cascades into sub-menus,
// answers the arrow keys and accelerators, and reports the chosen command.
#pragma once

#include <functional>

#include "controls/dex/DexImageStrip.h"
#include "controls/scheme/Control256.h"
#include "platform/vcl/graphics/ImageList.h"
#include "ui/menus/MenuBarSeam.h"
#include "ui/menus/MenuItems.h"

enum TMenuOrientation { moGoUp, moGoDown, moGoLeft, moGoRight, moGoDiagonal, moNone };
class TAdvMenuItem;
using TAdvDrawMenu = std::function<void(TPersistent* sender, TCanvas* canvas, const RECT& rect)>;
using TAdvDrawMenuItem = std::function<void(TPersistent* sender, TCanvas* canvas, const RECT& rect,
                                            TAdvMenuItem* item, bool selected)>;

class TStripMenu final : public TCustomControl256 {
 public:
  explicit TStripMenu(TComponent* owner);
  ~TStripMenu() override;

  // Not owned: the menu object's items or an item's sub-items; sets the
  // width and height.
  void SetItems(TAdvMenuItems* items);
  TAdvMenuItems* Items() const { return items_; }
  // A given item height holds only with FixedHeight; otherwise the font and
  // the images decide it.
  void SetFixedHeight(bool fixed) { fixedHeight_ = fixed; }
  void SetItemHeight(int height);
  int ItemHeight() const { return itemHeight_; }
  void SetOrientation(TMenuOrientation orientation) { orientation_ = orientation; }
  void SetFlat(bool flat) { flat_ = flat; }
  void SetHighlightText(TColor color);
  void SetImages(TImageList* images);
  void SetDexImages(TDEXImage* images);
  int IconColumnWidth() const;
  RECT ItemRect(int index) const;
  int HotIndex() const { return hotIndex_; }
  TStripMenu* SubMenu() const { return subMenu_; }
  TStripMenu* ParentMenu() const { return parentMenu_; }
  // The menu bar that opened a root menu as its pull-down menu; not owned.
  void SetBarLink(TMenuBarLink* bar) { barLink_ = bar; }
  // The window the command went through and the command.
  std::function<void(TStripMenu* window, int command)> CommandCallback;
  // Closing and freeing go through the owner of the chain.
  std::function<void(TStripMenu* root)> CloseChainCallback;
  std::function<void(TStripMenu* window)> FreeLaterCallback;

  TNotifyEvent OnClose;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnMouseOver;
  TAdvDrawMenu OnDrawMenu;
  TAdvDrawMenuItem OnDrawItem;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Paint() override;

 private:
  void Measure();
  void AutoItemHeight();
  // What ItemAtPoint finds besides an item's index: nothing that takes the
  // pointer (outside every menu of the chain, a separator, a disabled
  // item), or an item of the chain above this menu: of the menu `found`
  // names, or of the menu bar when `found` stays null.
  static constexpr int kNoItem = -1;
  static constexpr int kItemAbove = -2;
  int ItemAtPoint(POINT screen, TStripMenu*& found) const;
  void MouseMoved();
  void Clicked();
  void KeyPressed(WORD key);
  void MoveHot(int index);
  void OpenSubMenu(int index);
  void CloseSubMenu();
  void HideChain();
  void CloseChain();
  void FireCommand(int index);
  TStripMenu* Root();
  void DrawMenu(TCanvas& canvas);
  void DrawItem(TCanvas& canvas, int index);
  void DrawMark(TCanvas& canvas, const TAdvMenuItem& item, const RECT& cell, int top);
  void Animate();

  TAdvMenuItems* items_ = nullptr;
  int hotIndex_ = -1;
  TMenuOrientation orientation_ = moNone;
  TColor highlightText_ = clWhite;
  bool firstPaint_ = true;
  TImageList* images_ = nullptr;
  TDEXImage* dexImages_ = nullptr;
  TStripMenu* parentMenu_ = nullptr;
  TStripMenu* subMenu_ = nullptr;
  TMenuBarLink* barLink_ = nullptr;
  bool flat_ = true;
  int itemHeight_ = 0;
  bool fixedHeight_ = false;
  bool givenHeight_ = false;
  int openerIndex_ = -1;
};

// Whether menus slide open, and the wait before each step of it.
extern bool MenuAnimation;
extern unsigned MenuStepMicroseconds;
