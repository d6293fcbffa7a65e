/*
 * Wraps the system edit, list box, button and scroll bar windows and draws the group box and label
 * itself. For a wrapped control, CreateParams turns fields into window styles and CreateWnd sends
 * the rest of the state to the new window, so fields must hold whatever has to survive
 * RecreateWnd. Setters use a message where the live window can change and remake it where a
 * creation style is involved. What the user does comes back as CN_ messages to Dispatch, which
 * calls Change, Click, Scroll or the drawing methods, and these raise the events.
 */
#include "platform/vcl/controls/StdCtrls.h"

#include <algorithm>

#include "platform/base/TextCodec.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/ShortCuts.h"
#include "platform/vcl/core/List.h"
#include "platform/windows/WinUser.h"

namespace {

// The control's font to its window, now and after each font change.
void SendFont(TWinControl& control) { control.Perform(WM_SETFONT, WPARAM(control.Font()->Handle()), 1); }

// The colour messages the parent passes back: text in the font's colour on
// the control's colour.
bool AnswerCtlColor(TWinControl& control, TMessage& message) {
  switch (message.Msg) {
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORSTATIC:
    case CN_BASE + WM_CTLCOLORBTN:
    case CN_BASE + WM_CTLCOLORSCROLLBAR: {
      HDC dc = HDC(message.WParam);
      SetTextColor(dc, ColorToRGB(control.Font()->Color()));
      SetBkColor(dc, ColorToRGB(control.Color()));
      // The window fills its background with the brush returned here, so it has to match the
      // background colour set for the text.
      message.Result = LRESULT(control.Brush()->Handle());
      return true;
    }
    default:
      return false;
  }
}

WORD NotifyCode(const TMessage& message) { return HIWORD(message.WParam); }

}  // namespace

// --- TCustomEdit

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // Without csClickEvents the edit does not ask for click events from its mouse messages.
  SetControlStyle(ControlStyle() + TControlStyle{csSetCaption, csDoubleClicks} -
                  TControlStyle{csClickEvents});
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kEditClassName);
  // These styles suit a single line; TMemo takes ES_AUTOHSCROLL away again when it wraps.
  params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  if (readOnly_) params.Style |= ES_READONLY;
  if (passwordChar_ != 0) params.Style |= ES_PASSWORD;
  if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Sends what has no window style. It runs for each new window, so the font, limit and password
// character survive RecreateWnd.
void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  SendFont(*this);
  Perform(EM_LIMITTEXT, WPARAM(maxLength_));
  // The cast keeps a character such as 0xB7 at that value where char is signed, instead of
  // extending its sign through WPARAM.
  if (passwordChar_ != 0) Perform(EM_SETPASSWORDCHAR, WPARAM(static_cast<unsigned char>(passwordChar_)));
}

void TCustomEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (HandleAllocated()) Perform(EM_SETREADONLY, readOnly ? 1 : 0);
}

void TCustomEdit::SetMaxLength(int maxLength) {
  // A negative length becomes 0, which EM_LIMITTEXT takes as the control's own largest limit.
  maxLength_ = std::max(maxLength, 0);
  if (HandleAllocated()) Perform(EM_LIMITTEXT, WPARAM(maxLength_));
}

void TCustomEdit::SetPasswordChar(char passwordChar) {
  if (passwordChar_ == passwordChar) return;
  passwordChar_ = passwordChar;
  // ES_PASSWORD is chosen in CreateParams, so the window is made again.
  RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  RecreateWnd();
}

// The flag lives only in the window: without one this answers false, and SetModified does nothing.
bool TCustomEdit::Modified() { return HandleAllocated() && Perform(EM_GETMODIFY) != 0; }

void TCustomEdit::SetModified(bool modified) {
  if (HandleAllocated()) Perform(EM_SETMODIFY, modified ? 1 : 0);
}

int TCustomEdit::SelStart() {
  DWORD start = 0;
  Perform(EM_GETSEL, WPARAM(&start), 0);
  return int(start);
}

// Equal ends place the caret and drop the present selection, so the start has to be set before the
// length.
void TCustomEdit::SetSelStart(int start) { Perform(EM_SETSEL, WPARAM(start), LPARAM(start)); }

int TCustomEdit::SelLength() {
  DWORD start = 0;
  DWORD end = 0;
  Perform(EM_GETSEL, WPARAM(&start), LPARAM(&end));
  return int(end - start);
}

void TCustomEdit::SetSelLength(int length) {
  int start = SelStart();
  // The end is exclusive: start 5 and length 3 select 5 to 8.
  Perform(EM_SETSEL, WPARAM(start), LPARAM(start + length));
}

std::string TCustomEdit::SelText() {
  std::string text = Text();
  // Limits the start to the text's size, since substr throws beyond it; a length that runs past
  // the end is simply cut.
  int start = std::min(SelStart(), int(text.size()));
  return text.substr(std::size_t(start), std::size_t(SelLength()));
}

void TCustomEdit::SetSelText(const std::string& text) {
  std::u16string wide = TextCodec().Widen(text);
  // Replaces the selection, or inserts at the caret when nothing is selected. The 0 means that the
  // edit cannot undo it.
  Perform(EM_REPLACESEL, 0, LPARAM(wide.c_str()));
}

void TCustomEdit::SelectAll() { Perform(EM_SETSEL, 0, -1); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::Dispatch(TMessage& message) {
  if (AnswerCtlColor(*this, message)) return;
  switch (message.Msg) {
    case CN_COMMAND:
      // Other edit notifications are consumed without effect.
      if (NotifyCode(message) == EN_CHANGE) Change();
      return;
    case CM_FONTCHANGED:
      // The base class handles the change first, then the window gets the new font.
      TWinControl::Dispatch(message);
      if (HandleAllocated()) SendFont(*this);
      return;
    default:
      TWinControl::Dispatch(message);
  }
}

// --- TMemo

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), lines_(new TStringList) {
  SetBounds(0, 0, 185, 89);
  // Lines and window text mirror each other. A change of the list goes to LinesChanged, and a
  // change of the text goes to Change or CM_TEXTCHANGED; syncing_ stops each direction from
  // starting the other.
  lines_->OnChange = [this](TPersistent*) { LinesChanged(); };
}

// Detaches the handler so that no later change of the list calls into a memo being destroyed.
TMemo::~TMemo() { lines_->OnChange = nullptr; }

void TMemo::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  params.Style |= ES_MULTILINE;
  // A multi-line edit wraps its lines only when it does not scroll horizontally by itself.
  if (wordWrap_) params.Style &= ~DWORD(ES_AUTOHSCROLL);
  if (wantReturns_) params.Style |= ES_WANTRETURN;
}

void TMemo::SetWordWrap(bool wordWrap) {
  if (wordWrap_ == wordWrap) return;
  wordWrap_ = wordWrap;
  RecreateWnd();
}

void TMemo::LinesChanged() {
  if (syncing_) return;
  std::string text;
  // Breaks go between lines and not after the last: "a" and "b" give "a\r\nb".
  for (int i = 0; i < lines_->Count(); ++i) text += (i > 0 ? "\r\n" : "") + lines_->Strings(i);
  // SetText makes the edit report a change. With the flag set, that report does not rebuild the
  // list from which the text was just made.
  syncing_ = true;
  SetText(text);
  syncing_ = false;
}

void TMemo::Change() {
  if (!syncing_) {
    // Filling the list raises its OnChange; the flag makes LinesChanged return, so the text being
    // typed is not set again.
    syncing_ = true;
    lines_->SetText(Text());
    syncing_ = false;
  }
  // Outside the check, so OnChange is raised for changes that come from Lines too.
  TCustomEdit::Change();
}

void TMemo::Dispatch(TMessage& message) {
  if (message.Msg == WM_GETDLGCODE) {
    // The edit answers first, then the keys the memo does not want are taken out of its answer,
    // which leaves Return or Tab to the form.
    TCustomEdit::Dispatch(message);
    if (!wantReturns_) message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
    if (!wantTabs_) message.Result &= ~LRESULT(DLGC_WANTTAB);
    return;
  }
  // Covers text set by the program; typed text arrives through Change.
  if (message.Msg == CM_TEXTCHANGED && !syncing_) {
    syncing_ = true;
    lines_->SetText(Text());
    syncing_ = false;
  }
  TCustomEdit::Dispatch(message);
}

// --- TListBox

TListBox::TListBox(TComponent* owner) : TWinControl(owner), items_(new TStringList), canvas_(new TCanvas) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // Each change of the list fills the window again as a whole, so its rows keep the indexes of
  // Items.
  items_->OnChange = [this](TPersistent*) { FillWindow(); };
}

// Detaches the handler so that the list cannot call FillWindow on a list box being destroyed.
TListBox::~TListBox() { items_->OnChange = nullptr; }

void TListBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kListBoxClassName);
  // Items keeps the order (sorted or not); the window shows it as it is.
  params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
  if (multiSelect_) params.Style |= LBS_EXTENDEDSEL;
  if (style_ == lbOwnerDrawFixed) params.Style |= LBS_OWNERDRAWFIXED;
  if (style_ == lbOwnerDrawVariable) params.Style |= LBS_OWNERDRAWVARIABLE;
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::CreateWnd() {
  TWinControl::CreateWnd();
  // Owner-drawn items name their list by its window in the item records.
  SetWindowLongW(Handle(), GWL_ID, LONG(Handle()));
  SendFont(*this);
  // A fixed height is set once for all items. With lbOwnerDrawVariable the window asks per item
  // through CN_MEASUREITEM as FillWindow adds them.
  if (style_ == lbOwnerDrawFixed) Perform(LB_SETITEMHEIGHT, 0, itemHeight_);
  FillWindow();
  // Comes after FillWindow because the item must exist before it can be selected. A new window has
  // no selection of its own for FillWindow to keep.
  if (itemIndex_ >= 0) SetItemIndex(itemIndex_);
}

void TListBox::DestroyWnd() {
  // Has to be read while the window still exists, as ItemIndex asks the window; CreateWnd puts the
  // saved index back.
  itemIndex_ = ItemIndex();
  TWinControl::DestroyWnd();
}

void TListBox::FillWindow() {
  // Without a window there is nothing to do, since CreateWnd fills it later. The flag keeps a
  // nested call from filling a half-filled window.
  if (!HandleAllocated() || filling_) return;
  filling_ = true;
  // Selection and scroll position are saved by index, not by text, because LB_RESETCONTENT loses
  // both.
  int index = int(Perform(LB_GETCURSEL));
  int top = int(Perform(LB_GETTOPINDEX));
  Perform(LB_RESETCONTENT);
  for (int i = 0; i < items_->Count(); ++i) {
    std::u16string wide = TextCodec().Widen(items_->Strings(i));
    Perform(LB_ADDSTRING, 0, LPARAM(wide.c_str()));
  }
  // An index beyond the new end is dropped, which leaves no selection.
  if (index >= 0 && index < items_->Count() && !multiSelect_) Perform(LB_SETCURSEL, WPARAM(index));
  // With 3 items an old top of 10 becomes 2. For an empty list the inner value is -1 and the outer
  // limit makes it 0.
  Perform(LB_SETTOPINDEX, WPARAM(std::max(0, std::min(top, items_->Count() - 1))));
  filling_ = false;
}

int TListBox::ItemIndex() {
  if (!HandleAllocated()) return itemIndex_;
  // A multiple-selection list has no single current item, so the one with the caret stands for it.
  return int(Perform(multiSelect_ ? LB_GETCARETINDEX : LB_GETCURSEL));
}

void TListBox::SetItemIndex(int index) {
  // A bad index means no item here, while Selected and SetSelected report it as an error.
  if (index < -1 || index >= items_->Count()) index = -1;
  itemIndex_ = index;
  if (!HandleAllocated()) return;
  if (multiSelect_) {
    Perform(LB_SETCARETINDEX, WPARAM(index));
  } else {
    // Setting the selection by message sends no LBN_SELCHANGE, so neither Click nor OnChange
    // follows.
    Perform(LB_SETCURSEL, WPARAM(index));
  }
}

bool TListBox::Selected(int index) {
  if (index < 0 || index >= items_->Count()) RaiseListIndexError(index);
  // LB_GETSEL answers a positive value for a selected item and a negative one on error, so an
  // error reads as not selected.
  return Perform(LB_GETSEL, WPARAM(index)) > 0;
}

void TListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= items_->Count()) RaiseListIndexError(index);
  // LB_SETSEL works only in multiple-selection lists; the single kind needs LB_SETCURSEL.
  if (multiSelect_) {
    Perform(LB_SETSEL, selected ? 1 : 0, index);
  } else {
    Perform(LB_SETCURSEL, WPARAM(selected ? index : -1));
  }
}

int TListBox::SelCount() { return multiSelect_ ? int(Perform(LB_GETSELCOUNT)) : -1; }

void TListBox::SetMultiSelect(bool multiSelect) {
  if (multiSelect_ == multiSelect) return;
  multiSelect_ = multiSelect;
  RecreateWnd();
}

void TListBox::SetSorted(bool sorted) {
  if (items_->Sorted() == sorted) return;
  // The window is not created with a sort style, so the order comes from Items and the window has
  // to be filled again.
  items_->SetSorted(sorted);
  FillWindow();
}

void TListBox::SetStyle(TListBoxStyle style) {
  if (style_ == style) return;
  style_ = style;
  RecreateWnd();
}

void TListBox::SetItemHeight(int height) {
  if (height <= 0) return;
  itemHeight_ = height;
  // Otherwise the height is only stored, for CreateWnd or as the starting value in CN_MEASUREITEM.
  if (HandleAllocated() && style_ == lbOwnerDrawFixed) {
    Perform(LB_SETITEMHEIGHT, 0, height);
    Invalidate();
  }
}

int TListBox::TopIndex() { return int(Perform(LB_GETTOPINDEX)); }

void TListBox::SetTopIndex(int index) { Perform(LB_SETTOPINDEX, WPARAM(index)); }

int TListBox::ItemAtPos(POINT point) {
  // The low word is the nearest item and the high word is nonzero for a point outside the client
  // area. The test against the count also gives -1 for an empty list.
  LRESULT result = Perform(LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(point.x), WORD(point.y)));
  int index = LOWORD(result);
  return HIWORD(result) == 0 && index < items_->Count() ? index : -1;
}

RECT TListBox::ItemRect(int index) {
  // The rectangle starts empty and stays so if the window does not fill it in.
  RECT rect{0, 0, 0, 0};
  Perform(LB_GETITEMRECT, WPARAM(index), LPARAM(&rect));
  return rect;
}

void TListBox::DrawItem(int index, const RECT& rect, TOwnerDrawState state) {
  // A handler replaces the default drawing entirely, background included.
  if (OnDrawItem) return OnDrawItem(this, index, rect, state);
  canvas_->FillRect(rect);
  // An empty list with the focus can ask for item -1; its background is painted without text.
  if (index >= 0 && index < items_->Count())
    canvas_->TextOut(rect.left + 2, rect.top, items_->Strings(index));
}

void TListBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TListBox::CNDrawItem(TMessage& message) {
  auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
  TOwnerDrawState state;
  if (item.itemState & ODS_SELECTED) state.Include(odSelected);
  if (item.itemState & ODS_GRAYED) state.Include(odGrayed);
  if (item.itemState & ODS_DISABLED) state.Include(odDisabled);
  if (item.itemState & ODS_FOCUS) state.Include(odFocused);
  // The canvas selects its own font and brush into a device context that belongs to the list
  // window, so its state is saved and put back at the end.
  int saved = SaveDC(item.hDC);
  canvas_->SetHandle(item.hDC);
  // Works on copies, so the highlight colours set below leave the control's own font and brush as
  // they were.
  canvas_->Font()->Assign(Font());
  canvas_->Brush()->Assign(Brush());
  if (state.Contains(odSelected)) {
    canvas_->Brush()->SetColor(clHighlight);
    canvas_->Font()->SetColor(clHighlightText);
  }
  DrawItem(int(item.itemID), item.rcItem, state);
  if (state.Contains(odFocused)) canvas_->DrawFocusRect(item.rcItem);
  // The context is valid only during this message, so the canvas lets go of it before its state is
  // restored.
  canvas_->SetHandle(0);
  RestoreDC(item.hDC, saved);
  message.Result = 1;
}

void TListBox::Dispatch(TMessage& message) {
  if (AnswerCtlColor(*this, message)) return;
  switch (message.Msg) {
    case CN_COMMAND:
      if (NotifyCode(message) == LBN_SELCHANGE) {
        // Click comes before OnChange for the same selection.
        Click();
        if (OnChange) OnChange(this);
      }
      if (NotifyCode(message) == LBN_DBLCLK) DblClick();
      return;
    case CN_DRAWITEM:
      CNDrawItem(message);
      return;
    case CN_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
      // Starts from ItemHeight, so without a handler each item gets that height.
      int height = itemHeight_;
      MeasureItem(int(item.itemID), height);
      item.itemHeight = UINT(height);
      message.Result = 1;
      return;
    }
    case CM_FONTCHANGED:
      TWinControl::Dispatch(message);
      if (HandleAllocated()) SendFont(*this);
      return;
    default:
      TWinControl::Dispatch(message);
  }
}

// --- TButtonControl

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  // Replaces the style set instead of adding to it, so csClickEvents is absent: clicks come from
  // the window's BN_CLICKED.
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
}

void TButtonControl::CreateButtonParams(TCreateParams& params, DWORD buttonStyle, TAlignment alignment) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kButtonClassName);
  params.Style |= buttonStyle;
  // BS_LEFTTEXT puts the text to the left of the box or circle. TButton passes taRightJustify so
  // that the style is left out.
  if (alignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TButtonControl::CreateWnd() {
  TWinControl::CreateWnd();
  SendFont(*this);
  // The mark is window state, so each new window gets it again from CheckState.
  Perform(BM_SETCHECK, CheckState());
}

void TButtonControl::Dispatch(TMessage& message) {
  if (AnswerCtlColor(*this, message)) return;
  if (message.Msg == CN_COMMAND) {
    if (NotifyCode(message) == BN_CLICKED) ButtonClicked();
    return;
  }
  TWinControl::Dispatch(message);
}

// --- TButton

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TButton::CreateParams(TCreateParams& params) {
  CreateButtonParams(params, default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, taRightJustify);
}

void TButton::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  // The style can change on a live window; the last argument asks for a repaint.
  if (HandleAllocated()) Perform(BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
}

void TButton::Click() {
  if (modalResult_ != mrNone) {
    // The form's result is set before the inherited Click, so code run by that click can still
    // change it.
    if (TForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  }
  TButtonControl::Click();
}

// The "&" key of its caption clicks it, with Alt or typed on a button.
void TButton::Dispatch(TMessage& message) {
  if (message.Msg == CM_DIALOGCHAR) {
    // The message ends here either way; a Result left unset lets the sender go on looking for
    // another control with that key.
    if (IsAccel(WORD(message.WParam), TextCodec().Widen(Caption())) && CanFocus()) {
      Click();
      message.Result = 1;
    }
    return;
  }
  // A button takes no characters: a letter typed on it is the "&" key of a
  // control of its form, as a dialog box takes it without Alt.
  if (message.Msg == WM_CHAR && message.WParam > ' ') {
    TForm* form = GetParentForm(this);
    // Goes on to the normal handling only when no control of the form took the character. Space
    // and control characters are excluded above and stay with the button.
    if (form != nullptr && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) return;
  }
  if (message.Msg != CM_DIALOGKEY) return TButtonControl::Dispatch(message);
  int key = int(message.WParam);
  // Return presses the default button or the one with the focus, Escape the cancel button.
  bool pressed = (key == VK_RETURN && (default_ || Focused())) || (key == VK_ESCAPE && cancel_);
  // A held Shift, Ctrl or Alt keeps the key from counting as a press.
  if (pressed && CanFocus() && KeyDataToShiftState(message.LParam).Empty()) {
    Click();
    message.Result = 1;
    return;
  }
  TButtonControl::Dispatch(message);
}

// --- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

// BS_3STATE is not an automatic style: the window does not change its mark when clicked, so
// SetState remains the one place where it changes.
void TCheckBox::CreateParams(TCreateParams& params) { CreateButtonParams(params, BS_3STATE, alignment_); }

void TCheckBox::SetState(TCheckBoxState state) {
  if (state_ == state) return;
  state_ = state;
  if (HandleAllocated()) Perform(BM_SETCHECK, WPARAM(state));
  // A change made by the program counts as a click too; setting the present state again does not.
  Click();
}

void TCheckBox::SetAlignment(TAlignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  RecreateWnd();
}

// Unchecked leads to checked, then to grayed if that is allowed, then back to unchecked. A grayed
// box can always be left, even when AllowGrayed is off.
void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked:
      SetState(cbChecked);
      break;
    case cbChecked:
      SetState(allowGrayed_ ? cbGrayed : cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbUnchecked);
      break;
  }
}

// --- TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::CreateParams(TCreateParams& params) {
  // Not the automatic style, so the window leaves both its own mark and its siblings to
  // SetChecked.
  CreateButtonParams(params, BS_RADIOBUTTON, alignment_);
}

// Checking one button unchecks the other radio buttons of the same parent. With A checked,
// B.SetChecked(true) marks B, then calls A.SetChecked(false), then raises B's click.
void TRadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  // Only the checked button is a tab stop, so Tab enters the group there.
  SetTabStop(checked);
  if (HandleAllocated()) Perform(BM_SETCHECK, CheckState());
  // Ends the calls made for siblings, which therefore neither touch other buttons nor raise a
  // click.
  if (!checked) return;
  if (Parent() != nullptr) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
      if (sibling != nullptr && sibling != this) sibling->SetChecked(false);
    }
  }
  Click();
}

void TRadioButton::SetAlignment(TAlignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  RecreateWnd();
}

// --- TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 185, 105);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

// A font height can be negative, meaning character height, hence the absolute value. With -11 the
// caption takes 13, and an area of 185 by 105 becomes {2, 13, 183, 103}.
RECT TGroupBox::ClientRect() const {
  RECT rect = TCustomControl::ClientRect();
  // Room for the caption's line above and the frame around.
  int captionHeight = std::abs(Font()->Height()) + 2;
  rect.left += 2;
  rect.top += captionHeight;
  rect.right -= 2;
  rect.bottom -= 2;
  return rect;
}

void TGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  // Uses the full size, because ClientRect leaves out the very border that is painted here.
  RECT all{0, 0, Width(), Height()};
  canvas->FillRect(all);
  int textHeight = canvas->TextHeight("0");
  // The top line runs through the middle of the caption: a text height of 13 puts it at 6.
  RECT frame{0, textHeight / 2, Width(), Height()};
  DrawEdge(canvas->Handle(), &frame, EDGE_ETCHED, BF_RECT);
  if (Caption().empty()) return;
  RECT text{8, 0, 8 + canvas->TextWidth(Caption()) + 2, textHeight};
  // Erases the piece of the frame behind the caption, so it has to come after DrawEdge and before
  // the text.
  canvas->FillRect(text);
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(9, 0, Caption());
}

// --- TLabel

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  if (layout_ == layout) return;
  layout_ = layout;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  // Wrapping changes the measured size, so the bounds are adjusted before the repaint.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool transparent) {
  // Transparency has no field of its own; it is the absence of csOpaque.
  SetControlStyle(transparent ? ControlStyle().Exclude(csOpaque) : ControlStyle().Include(csOpaque));
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TCustomLabel::SetShowAccelChar(bool show) {
  showAccelChar_ = show;
  AdjustBounds();
  Invalidate();
}

UINT TCustomLabel::TextFlags() const {
  // Indexed by alignment_, so the order must follow the values of TAlignment: left, right, center.
  static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  UINT flags = DT_EXPANDTABS | kAlign[alignment_];
  if (wordWrap_) flags |= DT_WORDBREAK;
  return flags;
}

void TCustomLabel::DoDrawText(RECT& rect, UINT flags) {
  std::string text = Caption();
  // An empty caption is measured as one space, so an auto-sized label keeps the height of a line.
  // A lone "&" would be taken as a prefix without a letter, so it gets a space as well.
  if (((flags & DT_CALCRECT) && text.empty()) || (showAccelChar_ && text == "&")) text += ' ';
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  // Changes the canvas's copy of the font; the label's own colour returns once it is enabled.
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect, flags);
}

void TCustomLabel::AdjustBounds() {
  // While loading, properties are still arriving, so the size is left alone.
  if (!autoSize_ || ComponentState().Contains(csLoading)) return;
  TCanvas* canvas = Canvas();
  HDC screen = 0;
  // Measuring needs a device context even when the label is not being painted, so the screen's is
  // borrowed.
  if (!canvas->HandleAllocated()) {
    screen = GetDC(0);
    canvas->SetHandle(screen);
  }
  // The present width is the limit at which DT_WORDBREAK wraps; DT_CALCRECT then replaces the
  // rectangle with the size needed and draws nothing.
  RECT rect = ClientRect();
  DoDrawText(rect, TextFlags() | DT_CALCRECT);
  if (screen != 0) {
    // Detached before the release, so the canvas does not keep a handle it may no longer use.
    canvas->SetHandle(0);
    ReleaseDC(0, screen);
  }
  int left = Left();
  // Keeps the right edge in place: at left 100, shrinking from 65 to 45 moves the left to 120, and
  // the edge stays at 165.
  if (alignment_ == taRightJustify && !wordWrap_) left += Width() - rect.right;
  SetBounds(left, Top(), rect.right, rect.bottom);
}

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  RECT rect = ClientRect();
  if (!Transparent()) {
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
  }
  canvas->Brush()->SetStyle(bsClear);
  // DrawText centers vertically only for single lines, so the text is measured and moved down
  // here. In a height of 40 a text of 13 leaves 27: the bottom layout starts at 27, the centered
  // one at 13.
  if (layout_ != tlTop) {
    RECT measured = rect;
    DoDrawText(measured, TextFlags() | DT_CALCRECT);
    const int spare = rect.bottom - measured.bottom;
    rect.top += layout_ == tlBottom ? spare : spare / 2;
  }
  DoDrawText(rect, TextFlags());
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control;
  // Asks to be told when the control is destroyed, so that Notification can clear the pointer.
  if (control != nullptr) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // The comparison matters because a control set earlier may still send its notice.
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

std::u16string TCustomLabel::AccelCaption() const { return AnsiTextCodec().Widen(Caption()); }

void TCustomLabel::Dispatch(TMessage& message) {
  if (message.Msg == CM_DIALOGCHAR) {
    // A label cannot take the focus itself, so its "&" key passes it to the linked control.
    if (focusControl_ != nullptr && Enabled() && showAccelChar_ &&
        IsAccel(WORD(message.WParam), AccelCaption()) && focusControl_->CanFocus()) {
      focusControl_->SetFocus();
      message.Result = 1;
    }
    return;
  }
  TGraphicControl::Dispatch(message);
  // Comes after the base class has handled the message, so the label measures with the new text or
  // font.
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) {
    AdjustBounds();
    Invalidate();
  }
}

// --- TScrollBar

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
  SetTabStop(true);
  SetControlStyle(TControlStyle{csFramed, csDoubleClicks, csOpaque});
}

void TScrollBar::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kScrollBarClassName);
  params.Style |= kind_ == sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::CreateWnd() {
  TWinControl::CreateWnd();
  // Range, page and position are not styles, so each new window gets them here.
  UpdateWindow();
}

void TScrollBar::UpdateWindow() {
  if (!HandleAllocated()) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = min_;
  info.nMax = max_;
  info.nPage = UINT(pageSize_);
  info.nPos = position_;
  SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
}

void TScrollBar::SetKind(TScrollBarKind kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  // Swaps width and height, so a bar of 121 by 17 becomes 17 by 121 with its top left corner in
  // place.
  SetBounds(Left(), Top(), Height(), Width());
  RecreateWnd();
}

void TScrollBar::SetParams(int position, int min, int max) {
  // Thrown before any field changes, so a refused range leaves the bar as it was.
  if (max < min) throw EInvalidOperation("Scroll bar property out of range");
  // A position outside the range is moved into it without an error: 80 in a range of 0 to 50
  // becomes 50.
  position = std::clamp(position, min, max);
  bool changed = position != position_;
  if (position == position_ && min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  position_ = position;
  UpdateWindow();
  // Raised only when the position moves, not for a new range alone, and after the fields are set
  // so that a handler reads the new values.
  if (changed) Change();
}

void TScrollBar::SetPageSize(int pageSize) {
  // A page holds at most the whole range: from 0 to 100 that is 101 positions.
  pageSize_ = std::clamp(pageSize, 0, max_ - min_ + 1);
  UpdateWindow();
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode code, int& position) {
  if (OnScroll) OnScroll(this, code, position);
}

void TScrollBar::DoScroll(TMessage& message) {
  int code = LOWORD(message.WParam);
  if (code > SB_ENDSCROLL) return;
  int position = position_;
  switch (code) {
    case SB_LINEUP:
      position -= smallChange_;
      break;
    case SB_LINEDOWN:
      position += smallChange_;
      break;
    case SB_PAGEUP:
      position -= largeChange_;
      break;
    case SB_PAGEDOWN:
      position += largeChange_;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The message itself carries only 16 bits of the thumb position, so the full value is asked
      // from the window.
      SCROLLINFO info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(Handle(), SB_CTL, &info);
      position = info.nTrackPos;
      break;
    }
    case SB_TOP:
      position = min_;
      break;
    case SB_BOTTOM:
      position = max_;
      break;
    // SB_ENDSCROLL lands here: the position stays, but the scroll event is still raised.
    default:
      break;
  }
  position = std::clamp(position, min_, max_);
  // The handler gets the position by reference and may change it before SetPosition applies it.
  // The cast relies on TScrollCode having the values of the SB_ codes.
  Scroll(TScrollCode(code), position);
  SetPosition(position);
}

void TScrollBar::Dispatch(TMessage& message) {
  if (AnswerCtlColor(*this, message)) return;
  if (message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL) return DoScroll(message);
  TWinControl::Dispatch(message);
}
