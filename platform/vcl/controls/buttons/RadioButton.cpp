/*
 * Keeps one radio button checked among those of its parent: checking one unchecks its siblings,
 * then raises Click.
 */
#include "platform/vcl/controls/buttons/RadioButton.h"

#include "platform/windows/WinUser.h"

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::CreateParams(TCreateParams& params) {
  CreateButtonParams(params, BS_RADIOBUTTON, alignment_);
}

void TRadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  // Only the checked button is a tab stop, so Tab enters the group there.
  SetTabStop(checked);
  if (HandleAllocated()) Perform(BM_SETCHECK, CheckState());
  if (!checked) return;
  if (Parent() != nullptr) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
      // The sibling returns before its own loop, so this goes no deeper and raises no Click.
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
