// The drop-down list of both combo boxes: a top-level tool pop-up shown
// below (or above) its combo, with its own scroll bar, hot tracking of the
// item under the mouse and, while it holds the mouse capture (and so the
// keyboard), navigation, choosing and closing.
#pragma once

#include "controls/scheme/Control256.h"
#include "controls/std/AdvScrollbar.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

class TDropComboBox;

class TDropList final : public TCustomControl256 {
 public:
  TDropList(TComponent* owner, TDropComboBox* combo);

  // -1 for none; a value past the items is ignored.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int TopIndex() const { return topIndex_; }
  // The whole rows that fit.
  int PageSize() const { return pageSize_; }
  // The right edge of the item area.
  int ItemRight() const { return itemRight_; }
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool ownerDraw) { ownerDraw_ = ownerDraw; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  int ScrollWidth() const { return scrollWidth_; }
  void SetScrollWidth(int width);
  // A font change sets ItemHeight to the height of "A" + 4 (unless OwnerDraw).
  void SetFontSetsItemHeight(bool sets) { fontSetsItemHeight_ = sets; }
  TAdvScrollbar* Scrollbar() const { return scrollbar_; }

  // Places the scroll bar and the item area for the combo's items.
  void UpdateScrollBar();
  // Hides the list and lets the mouse go.
  void Close();

  TNotifyEvent OnChanged;
  TDrawItemEvent OnDrawItem;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  bool ShowsWithoutParent() const override { return true; }
  void Paint() override;

 private:
  int Count() const;
  int RowTop(int index) const { return 3 + (index - topIndex_) * itemHeight_; }
  RECT ItemArea() const { return {3, 3, itemRight_, ClientHeight() - 3}; }
  void DrawItem(int index, const RECT& rect);
  void ShowTop(int oldIndex, int oldTop);
  void HotTrack(int x, int y);
  void ButtonDown(TMessage& message);
  void MoveByKey(TMessage& message);
  void PassKeyOn(TMessage& message);
  void Scrolled(int code, int position);
  void Wheel(int delta);
  void BackToCombo(bool click);

  TDropComboBox* combo_;
  TAdvScrollbar* scrollbar_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  int pageSize_ = 0;
  int itemRight_ = 0;
  bool ownerDraw_ = false;
  int itemHeight_ = 16;
  int scrollWidth_ = 14;
  bool fontSetsItemHeight_ = false;
};
