// Media-player errors never reach the pupil: the screens that play sounds
// run each call to the player through Quietly.
#pragma once

#include <exception>

namespace lessons {

template <class Action>
void Quietly(Action action) {
  try {
    action();
  } catch (const std::exception&) {
  }
}

}  // namespace lessons
