// The menu bar: a row (or column) of pull-down items, each dropping down
// its strip menu. While a menu of the bar is open, moving onto another item
// or pressing Left or Right opens that item's menu instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/scheme/Control256.h"
#include "ui/buttons/ButtonFace.h"
#include "ui/menus/MenuBarSeam.h"

class TImage;
class TStripMenuObj;
class TPullDownMenu;

enum TPullDownItemAlign { pdaLeft, pdaCenter, pdaRight };
enum TPulldownMenuAlign { pmaTop, pmaLeft };

class TPullDownItem final : public TGraphicControl256 {
 public:
  explicit TPullDownItem(TComponent* owner);

  // The menu the item opens; not owned.
  TStripMenuObj* Menu() const { return menu_; }
  void SetMenu(TStripMenuObj* menu);
  // The item's menu is the bar's open menu.
  bool Pressed() const { return pressed_; }
  void StorePressed(bool pressed) { pressed_ = pressed; }
  bool Hovering() const { return hovering_; }
  const std::u16string& CaptionW() const { return captionW_; }
  void SetCaptionW(const std::u16string& caption);
  TPullDownItemAlign Alignment() const { return alignment_; }
  void SetAlignment(TPullDownItemAlign alignment);
  // Where Image stands against the caption.
  TPicButtonLayout Layout() const { return layout_; }
  void SetLayout(TPicButtonLayout layout);
  // Its picture is drawn beside the caption; not owned.
  TImage* Image() const { return image_; }
  void SetImage(TImage* image);

  // Closes the other items' menus and drops this one's down.
  void OpenMenu();

  void Dispatch(TMessage& message) override;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TPullDownMenu* Bar() const;
  void PaintWithImage(TCanvas& canvas, const RECT& rect, TColor high, TColor shad);
  void PaintText(TCanvas& canvas, RECT rect, UINT format);

  TStripMenuObj* menu_ = nullptr;
  bool pressed_ = false;
  bool hovering_ = false;
  std::u16string captionW_;
  TPullDownItemAlign alignment_ = pdaLeft;
  TPicButtonLayout layout_ = blLeft;
  TImage* image_ = nullptr;
};

using TDrawPullDownItem = std::function<void(TPersistent* sender, const RECT& rect, bool active,
                                             bool selected, const std::u16string& text)>;

class TPullDownMenu final : public TCustomControl256, public TMenuBarLink {
 public:
  explicit TPullDownMenu(TComponent* owner);
  ~TPullDownMenu() override;

  // One caption per item; setting them makes the items anew.
  const std::vector<std::u16string>& Items() const { return items_; }
  void SetItems(const std::vector<std::u16string>& items);
  int ItemCount() const { return int(itemControls_.size()); }
  TPullDownItem* Item(int index) const { return itemControls_.at(std::size_t(index)); }
  // Taken at the next SetItems: the width added to each item, or with
  // Equal every item's whole width.
  WORD ExtraSpace = 0;
  bool Equal = false;
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  // 0 a plain fill, 1 to 8 the scheme's gradients; larger values read 8.
  BYTE Gradient() const { return gradient_; }
  void SetGradient(int gradient);
  TPulldownMenuAlign MenuAlign = pmaTop;
  TNotifyEvent OnPaint;
  TDrawPullDownItem OnDrawItem;

  bool MenuOpen() const { return menuOpen_; }
  TPullDownItem* ActiveItem() const { return active_; }
  // The item whose menu has just opened.
  void NoteOpened(TPullDownItem* item);

  TWinControl& Bar() override { return *this; }
  void SetMenuOpen(bool open) override { menuOpen_ = open; }
  void MenuKey(WORD key) override;
  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void PaletteObjectChanged() override { Invalidate(); }

 private:
  bool Horizontal() const;
  void Rebuild();
  void FreeItems();
  bool OpenAccelerator(WORD key);
  // The next enabled item after the active one (step 1) or before it
  // (step -1), going round the bar.
  void MoveActive(int step);

  std::vector<std::u16string> items_;
  std::vector<TPullDownItem*> itemControls_;
  bool flat_ = false;
  BYTE gradient_ = 0;
  bool menuOpen_ = false;
  TPullDownItem* active_ = nullptr;
};

// "pdi" and the ASCII letters of a caption: the name of its item.
std::string PullDownItemName(const std::u16string& caption);
