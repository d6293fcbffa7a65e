// The class library's wrappers of the standard control classes ("EDIT",
// "LISTBOX", "BUTTON", "SCROLLBAR") and its own group box and label.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/stdctrls/common/StandardControls.h"
#include "platform/vcl/core/Strings.h"
#include "platform/vcl/forms/Forms.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// Of the form border styles, bsNone and bsSingle.
using TBorderStyle = TFormBorderStyle;
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};

using TDrawItemEvent =
    std::function<void(TPersistent* control, int index, const RECT& rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TPersistent* control, int index, int& height)>;
using TScrollEvent = std::function<void(TPersistent* sender, TScrollCode code, int& position)>;

// A single-line edit: text, selection, clipboard and undo through the window.
class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // 0: no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char passwordChar);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  bool Modified();
  void SetModified(bool modified);
  int SelStart();
  void SetSelStart(int start);
  int SelLength();
  void SetSelLength(int length);
  std::string SelText();
  void SetSelText(const std::string& text);
  void SelectAll();
  void Clear() { SetText(""); }
  void ClearSelection() { Perform(WM_CLEAR); }
  void CopyToClipboard() { Perform(WM_COPY); }
  void CutToClipboard() { Perform(WM_CUT); }
  void PasteFromClipboard() { Perform(WM_PASTE); }
  bool CanUndo() { return Perform(EM_CANUNDO) != 0; }
  void Undo() { Perform(EM_UNDO); }

  TNotifyEvent OnChange;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  virtual void Change();

 private:
  bool readOnly_ = false;
  int maxLength_ = 0;
  char passwordChar_ = 0;
  TBorderStyle borderStyle_ = bsSingle;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
};

// A multi-line edit whose Lines follow the text both ways.
class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  TStrings* Lines() const { return lines_.get(); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool wantReturns) { wantReturns_ = wantReturns; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool wantTabs) { wantTabs_ = wantTabs; }
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Change() override;

 private:
  void LinesChanged();
  std::unique_ptr<TStringList> lines_;
  bool wordWrap_ = true;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool syncing_ = false;
};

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
  int itemHeight_ = 16;
  int itemIndex_ = -1;
  bool filling_ = false;
};

// A "BUTTON" window: clicks come from its BN_CLICKED, not from the mouse
// messages.
class TButtonControl : public TWinControl {
 public:
  void Dispatch(TMessage& message) override;

 protected:
  explicit TButtonControl(TComponent* owner);
  // The class and its button style; taLeftJustify puts the text left.
  void CreateButtonParams(TCreateParams& params, DWORD buttonStyle, TAlignment alignment);
  // Sends the font and the check state.
  void CreateWnd() override;
  virtual WPARAM CheckState() const { return BST_UNCHECKED; }
  virtual void ButtonClicked() = 0;
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* owner);
  // Return presses it wherever the focus is on its form.
  bool Default() const { return default_; }
  void SetDefault(bool value);
  // Escape presses it.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  // A click sets the form's ModalResult to this when it is not mrNone.
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  void Click() override;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void ButtonClicked() override { Click(); }

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* owner);
  // A change of state raises OnClick.
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState state);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
  // Clicks go unchecked, checked, grayed (when allowed), unchecked.
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool allow) { allowGrayed_ = allow; }
  // taRightJustify: the text right of the box.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

 protected:
  void CreateParams(TCreateParams& params) override;
  WPARAM CheckState() const override { return WPARAM(state_); }
  void ButtonClicked() override { Toggle(); }
  virtual void Toggle();

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  TAlignment alignment_ = taRightJustify;
};

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* owner);
  // Checking one unchecks the radio buttons beside it; raises OnClick.
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

 protected:
  void CreateParams(TCreateParams& params) override;
  WPARAM CheckState() const override { return checked_ ? BST_CHECKED : BST_UNCHECKED; }
  void ButtonClicked() override { SetChecked(true); }

 private:
  bool checked_ = false;
  TAlignment alignment_ = taRightJustify;
};

// An etched frame with the caption in its top edge, holding other controls.
class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* owner);
  RECT ClientRect() const override;

 protected:
  void Paint() override;
};

enum TTextLayout { tlTop, tlCenter, tlBottom };

// Text drawn on the parent, optionally sized to fit it. Derived labels draw
// their own text by overriding DoDrawText, which also measures it for the
// automatic size.
class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* owner);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // Where the text stands between the top and the bottom of the label.
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  // Without a background of its own the parent shows through.
  bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
  void SetTransparent(bool transparent);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // '&' marks the next character as the accelerator; "&&" is one '&'.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);
  // The control that Alt with the caption's "&" key focuses.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);
  void Dispatch(TMessage& message) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // The caption as it is shown, which holds the "&" key.
  virtual std::u16string AccelCaption() const;
  void Paint() override;
  // Draws the caption in rect with DrawText flags; with DT_CALCRECT draws
  // nothing and sets rect to the text's extent.
  virtual void DoDrawText(RECT& rect, UINT flags);
  // Sizes the label to its text (through DoDrawText with DT_CALCRECT).
  virtual void AdjustBounds();
  // Expand tabs, the alignment, and word breaks when WordWrap is on.
  UINT TextFlags() const;

 private:
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  bool autoSize_ = true;
  bool showAccelChar_ = true;
  TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;
};

class TScrollBar : public TWinControl {
 public:
  explicit TScrollBar(TComponent* owner);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind kind);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int min) { SetParams(position_, min, max_); }
  void SetMax(int max) { SetParams(position_, min_, max); }
  // Kept inside Min..Max; a change raises OnChange.
  void SetPosition(int position) { SetParams(position, min_, max_); }
  // EInvalidOperation "Scroll bar property out of range" when max < min.
  void SetParams(int position, int min, int max);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int change) { smallChange_ = change; }
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int change) { largeChange_ = change; }
  int PageSize() const { return pageSize_; }
  void SetPageSize(int pageSize);

  TNotifyEvent OnChange;
  // May change the position the scroll moves to.
  TScrollEvent OnScroll;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  virtual void Change();
  virtual void Scroll(TScrollCode code, int& position);

 private:
  void DoScroll(TMessage& message);
  void UpdateWindow();
  TScrollBarKind kind_ = sbHorizontal;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
  int pageSize_ = 0;
};
