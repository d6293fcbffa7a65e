// Buttons of the lesson screen that act as one group: the tabs, the lesson
// parts and the task buttons. One of a group is down at a time and cannot
// be pressed again while it is.
#pragma once

#include <span>

#include "ui/buttons/DexButton.h"

namespace lessons {

// Presses a button as a click would, also when it is disabled or hidden.
void Press(TDexButton* button);
// Presses the first visible button of the group, if any.
void PressFirstVisible(std::span<TDexButton* const> group);
// Puts `sender` down and the rest of the group up.
void DownOnly(std::span<TDexButton* const> group, TDexButton* sender);

}  // namespace lessons
