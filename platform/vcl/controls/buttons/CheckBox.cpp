/*
 * Keeps the check state in state_ and mirrors it to the window, so clicks, through Toggle, and
 * calls in code both end in SetState.
 */
#include "platform/vcl/controls/buttons/CheckBox.h"

#include "platform/windows/WinUser.h"

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

// BS_3STATE does not change its mark by itself when clicked; Toggle does.
void TCheckBox::CreateParams(TCreateParams& params) { CreateButtonParams(params, BS_3STATE, alignment_); }

void TCheckBox::SetState(TCheckBoxState state) {
  if (state_ == state) return;
  state_ = state;
  // The enum values equal the BST_ ones: cbGrayed is 2, as BST_INDETERMINATE.
  if (HandleAllocated()) Perform(BM_SETCHECK, WPARAM(state));
  Click();
}

void TCheckBox::SetAlignment(TAlignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  RecreateWnd();
}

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
