// What the 8-bit and the wide combo box share: the text area drawn by the
// combo (or an edit part), the drop-down button with its gradient face,
// hover, the borders, and the drop-down list it opens, places and takes
// the choice from. The items and the edit part belong to the derived
// combo.
#pragma once

#include "controls/combo/DropList.h"
#include "controls/scheme/Control256.h"
#include "controls/std/AdvScrollbar.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

enum TAdvComboBoxStyle { acsDropDownList, acsDropDown };

class TDropComboBox : public TCustomControl256 {
 public:
  explicit TDropComboBox(TComponent* owner);
  ~TDropComboBox() override;

  TAdvComboBoxStyle Style() const { return style_; }
  void SetStyle(TAdvComboBoxStyle style);
  int ItemIndex() const { return itemIndex_; }
  // Within -1 to the last item; a change shows the item and fires OnChange.
  void SetItemIndex(int index);
  // The derived combo's items; none while it is being made or destroyed.
  virtual int ItemCount() const { return 0; }
  // The item's text in rect: one line, vertically centred, 2 pixels in.
  virtual void DrawItemText(HDC, int, const RECT&) {}

  bool AutoNext() const { return autoNext_; }
  void SetAutoNext(bool autoNext) { autoNext_ = autoNext; }
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool autoScroll) { autoScroll_ = autoScroll; }
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  bool NoButton() const { return noButton_; }
  void SetNoButton(bool noButton);
  bool FlatScrollbar() const { return list_->Scrollbar()->Flat(); }
  void SetFlatScrollbar(bool flat) { list_->Scrollbar()->SetFlat(flat); }
  TScrollButtonPos ScrollButtonPos() const { return list_->Scrollbar()->ButtonPos(); }
  void SetScrollButtonPos(TScrollButtonPos pos) { list_->Scrollbar()->SetButtonPos(pos); }
  // 12 to 24.
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int width);
  bool HasBorder() const { return hasBorder_; }
  void SetHasBorder(bool hasBorder);
  // Switching it on also takes the border away.
  bool Animated() const { return animated_; }
  void SetAnimated(bool animated);
  // Rounded to whole rows at the first drop-down.
  int ListHeight() const { return listHeight_; }
  void SetListHeight(int height) { listHeight_ = height; }
  int ListWidth() const { return listWidth_; }
  void SetListWidth(int width) { listWidth_ = width; }
  bool DefaultWidth() const { return defaultWidth_; }
  void SetDefaultWidth(bool defaultWidth) { defaultWidth_ = defaultWidth; }
  int MaxLength() const { return maxLength_; }
  virtual void SetMaxLength(int maxLength) { maxLength_ = maxLength; }
  int ItemHeight() const { return list_->ItemHeight(); }
  // 0: the height of "A" in the font; the list becomes owner-drawn.
  virtual void SetItemHeight(int height);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);
  // The list draws its items through the handler while one is assigned.
  void SetOnDrawItem(TDrawItemEvent handler);

  TDropList* List() const { return list_; }
  TWinControl* EditPart() const { return editPart_; }
  void DropDown();
  void CloseUp();
  void SetBounds(int left, int top, int width, int height) override;

  TNotifyEvent OnChange;
  TDrawItemEvent OnDrawItem;

  void Dispatch(TMessage& message) override;

 protected:
  friend class TDropList;

  virtual void Change();
  // Stores the index without showing it or firing OnChange.
  void StoreItemIndex(int index) { itemIndex_ = index; }
  // The height of "A" in the combo's font.
  int TextHeightOfA();
  // The edit part of acsDropDown, owned and parented by the combo, with its
  // change event bound to EditChange.
  virtual TWinControl* MakeEditPart() = 0;
  // The edit part shows the item (empty for -1).
  virtual void ShowItemInEdit(int index) = 0;
  virtual bool EditPartFocused() const { return editPart_ != nullptr && editPart_->Focused(); }
  virtual void PaintBackground();
  void Paint() override;
  void ItemsChange();
  void EditKeyDown(WORD& key, TShiftState shift);
  // The list's click: takes its item.
  void ListClick();
  void RedrawFrame();

 private:
  void PlaceEdit();
  // The AutoNext keys and Down; true when the key was taken.
  bool ComboKey(WORD key);
  RECT ButtonRect() const;
  void DrawButton(HDC dc, bool pressed);
  void DrawAnimatedBorder(HDC dc, bool hover);
  void DrawSelectedItem(HDC dc);
  void Hover(int x, int y);
  void ColorsChanged();

  TDropList* list_;
  TWinControl* editPart_ = nullptr;
  TAdvComboBoxStyle style_ = acsDropDownList;
  int itemIndex_ = -1;
  bool hover_ = false;
  bool autoNext_ = false;
  bool autoScroll_ = false;
  bool flat_ = false;
  bool noButton_ = false;
  int buttonWidth_ = 14;
  bool hasBorder_ = true;
  bool animated_ = false;
  int listHeight_ = 120;
  int listWidth_ = 150;
  bool defaultWidth_ = true;
  int maxLength_ = 0;
  bool ctl3D_ = false;
};
