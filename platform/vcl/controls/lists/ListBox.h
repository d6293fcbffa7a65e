// A list of strings over the "LISTBOX" window class, owner-drawn at will.
#pragma once

#include <memory>

#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "platform/vcl/core/Strings.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);
  ~TListBox() override;
  // The strings (and their objects) shown; changes reach the window.
  TStrings* Items() const { return items_.get(); }
  // The selected item (the focused one when MultiSelect); -1 for none.
  int ItemIndex();
  void SetItemIndex(int index);
  bool Selected(int index);
  void SetSelected(int index, bool selected);
  int SelCount();
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool multiSelect);
  bool Sorted() const { return items_->Sorted(); }
  void SetSorted(bool sorted);
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle style);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  // True: the window cuts its height to whole items.
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool integralHeight);
  int TopIndex();
  void SetTopIndex(int index);
  // The item at a client point, -1 for none.
  int ItemAtPos(POINT point);
  RECT ItemRect(int index);
  TCanvas* Canvas() const { return canvas_.get(); }
  void Clear() { items_->Clear(); }

  TNotifyEvent OnChange;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // OnDrawItem, or the item's text on the highlight when selected.
  virtual void DrawItem(int index, const RECT& rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);

 private:
  void FillWindow();
  void CNDrawItem(TMessage& message);
  std::unique_ptr<TStringList> items_;
  std::unique_ptr<TCanvas> canvas_;
  TListBoxStyle style_ = lbStandard;
  bool multiSelect_ = false;
  bool integralHeight_ = false;
  int itemHeight_ = 16;
  int itemIndex_ = -1;
  bool filling_ = false;
};
