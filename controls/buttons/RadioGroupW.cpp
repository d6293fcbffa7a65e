/*
 * Keeps one child radio button per string and the index of the checked one. A change in the list
 * runs ItemsChange, which limits the index, and then UpdateButtons, which matches the number of
 * buttons, sets their captions, checks the current one and arranges them. In the other direction a
 * button's OnClick reaches ButtonClick, which stores the index and raises the group's own Click.
 * Buttons enter buttons_ in their constructor and leave it in their destructor, and a button's
 * position there is its item index.
 */
#include "controls/buttons/RadioGroupW.h"

#include <algorithm>

#include "controls/style/ScreenText.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr WORD kBnClicked = 0;
constexpr WORD kBnDoubleClicked = 5;

}  // namespace

TGroupButtonW::TGroupButtonW(TRadioGroupW* group) : TRadioButtonW(group), group_(group) {
  group->buttons_.push_back(this);
  // Stays hidden until ArrangeButtons has given it a place.
  SetVisible(false);
  SetEnabled(group->Enabled());
  OnClick = [group, this](TPersistent*) { group->ButtonClick(this); };
  SetParent(group);
}

// Keeps buttons_ free of dead pointers and lets the deleting loop in SetButtonCount come to an
// end.
TGroupButtonW::~TGroupButtonW() { group_->ForgetButton(this); }

void TGroupButtonW::Dispatch(TMessage& message) {
  if (message.Msg != CN_COMMAND) {
    TRadioButtonW::Dispatch(message);
    return;
  }
  // Drops a command that arrives while an earlier one is still being handled.
  if (inClick_) return;
  inClick_ = true;
  const WORD code = HIWORD(message.WParam);
  // When the group may not be modified, the click never reaches the inherited code that would act
  // on it.
  if ((code == kBnClicked || code == kBnDoubleClicked) && group_->CanModify()) {
    try {
      TRadioButtonW::Dispatch(message);
    } catch (...) {
      // Caught here so that inClick_ is cleared below; otherwise the button would ignore all later
      // clicks.
      Application->HandleException(this, std::current_exception());
    }
  }
  inClick_ = false;
}

void TGroupButtonW::KeyPress(char& key) {
  TRadioButtonW::KeyPress(key);
  group_->KeyPress(key);
  // A zero key counts as handled, so backspace and space have no further effect.
  if ((key == '\b' || key == ' ') && !group_->CanModify()) key = 0;
}

void TGroupButtonW::KeyDown(WORD& key, TShiftState shift) {
  TRadioButtonW::KeyDown(key, shift);
  group_->KeyDown(key, shift);
}

TRadioGroupW::TRadioGroupW(TComponent* owner)
    : TAdvGroupBox(owner), items_(std::make_unique<TWideStringList>()) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  items_->OnChange = [this](TPersistent*) { ItemsChange(); };
}

TRadioGroupW::~TRadioGroupW() {
  items_->OnChange = nullptr;
  // Each deleted button calls ForgetButton, so this must happen while buttons_ still exists, not
  // later in the base class's destructor.
  SetButtonCount(0);
}

void TRadioGroupW::ForgetButton(TGroupButtonW* button) { std::erase(buttons_, button); }

void TRadioGroupW::SetColumns(int columns) {
  columns = std::clamp(columns, 1, 16);
  if (columns_ == columns) return;
  columns_ = columns;
  ArrangeButtons();
  Invalidate();
}

void TRadioGroupW::SetItemIndex(int index) {
  // With no buttons both limits are -1, so the index can only be -1.
  index = std::clamp(index, -1, ButtonCount() - 1);
  if (itemIndex_ == index) return;
  if (itemIndex_ >= 0) Button(itemIndex_)->SetChecked(false);
  itemIndex_ = index;
  if (itemIndex_ >= 0) Button(itemIndex_)->SetChecked(true);
}

void TRadioGroupW::ItemsChange() {
  // With index 4 and a list cut to 3 items the index becomes 2; an empty list gives -1.
  if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
  UpdateButtons();
}

void TRadioGroupW::UpdateButtons() {
  SetButtonCount(items_->Count());
  for (int i = 0; i < ButtonCount(); ++i) Button(i)->SetCaptionW(items_->Strings(i));
  if (itemIndex_ >= 0) {
    // Keeps ButtonClick from reporting this check as a click by the user.
    updating_ = true;
    Button(itemIndex_)->SetChecked(true);
    updating_ = false;
  }
  ArrangeButtons();
  Invalidate();
}

void TRadioGroupW::SetButtonCount(int count) {
  while (ButtonCount() < count) new TGroupButtonW(this);
  while (ButtonCount() > count) delete buttons_.back();
}

void TRadioGroupW::ArrangeButtons() {
  // No buttons would mean zero rows, and the code below divides by that number.
  if (buttons_.empty()) return;
  const int textHeight = ScreenTextHeight(Font()->Handle());
  const int count = ButtonCount();
  // Rounds up: 7 buttons in 3 columns need 3 rows. Columns fill downwards, so button 4 lands in
  // column 1, row 1.
  const int rows = (count + columns_ - 1) / columns_;
  const int columnWidth = (Width() - 10) / columns_;
  const int free = Height() - textHeight - 5;
  const int buttonHeight = free / rows;
  // Half of what the rows leave over goes above them: height 101 and text height 13 leave 83, so 3
  // rows of 27 and a top margin of 15.
  const int topMargin = textHeight + 1 + (free % rows) / 2;
  // The windows move in one batch; before the group has a window its
  // buttons have none to move and only take their bounds.
  HDWP batch = HandleAllocated() ? BeginDeferWindowPos(count) : 0;
  for (int i = 0; i < count; ++i) {
    TGroupButtonW* button = Button(i);
    button->SetBiDiMode(BiDiMode());
    int x = (i / rows) * columnWidth + 8;
    if (button->UseRightToLeftAlignment()) x = ClientWidth() - x - columnWidth;
    const int y = (i % rows) * buttonHeight + topMargin;
    if (batch != 0) {
      button->HandleNeeded();
      // The call may return a different batch handle, and the next call must use that one.
      batch = DeferWindowPos(batch, button->Handle(), 0, x, y, columnWidth, buttonHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      button->SetBounds(x, y, columnWidth, buttonHeight);
    }
    button->SetVisible(true);
  }
  if (batch != 0) EndDeferWindowPos(batch);
}

void TRadioGroupW::ButtonClick(TGroupButtonW* button) {
  if (updating_) return;
  const auto found = std::find(buttons_.begin(), buttons_.end(), button);
  itemIndex_ = int(found - buttons_.begin());
  Click();
}

void TRadioGroupW::Dispatch(TMessage& message) {
  TAdvGroupBox::Dispatch(message);
  switch (message.Msg) {
    case CM_ENABLEDCHANGED:
      for (TGroupButtonW* button : buttons_) button->SetEnabled(Enabled());
      break;
    case CM_FONTCHANGED:
    case WM_SIZE:
      ArrangeButtons();
      break;
    case CM_COLORCHANGED:
      for (TGroupButtonW* button : buttons_)
        button->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
      // Paint fills the caption's background with Color(), so it has to follow BackColor().
      SetColor(BackColor());
      break;
    default:
      break;
  }
}
