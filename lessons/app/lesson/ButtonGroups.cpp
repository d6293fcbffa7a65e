/*
 * Triggers button handlers from code and keeps a group of buttons to one pressed member.
 */
#include "lessons/app/lesson/ButtonGroups.h"

namespace lessons {

void Press(TDexButton* button) {
  if (button->OnClick) button->OnClick(button);
}

void PressFirstVisible(std::span<TDexButton* const> group) {
  for (TDexButton* button : group) {
    if (!button->Visible()) continue;
    return Press(button);
  }
}

// A sender outside the group, or null, matches no button and so leaves them all up and enabled.
void DownOnly(std::span<TDexButton* const> group, TDexButton* sender) {
  for (TDexButton* button : group) {
    button->SetDowned(button == sender);
    button->SetEnabled(!button->Downed());
  }
}

}  // namespace lessons
