// The numbered task buttons down the lesson screen's right edge: one per
// exercise of the list shown, up to ten, each carrying its record number as
// its tag.
#pragma once

#include <array>
#include <functional>

#include "controls/tools/AdvPanel.h"
#include "lessons/app/lesson/LessonLists.h"
#include "lessons/app/lesson/ScreenBuilder.h"
#include "ui/buttons/DexButton.h"

namespace lessons {

constexpr int kTaskButtons = 10;

class TTaskButtons final {
 public:
  TTaskButtons(TScreenBuilder& build, std::function<void(TDexButton* sender)> openTask);

  TAdvPanel* panTaskButtons;
  // btnTask01 to btnTask10, in creation order.
  std::array<TDexButton*, kTaskButtons> Buttons;

  void Hide();
  // Shows the buttons of the list's first ten records, all up; a list of
  // one shows no button unless loneShown.
  void Show(const TRecordList& list, bool loneShown);
  void OpenFirst();
  // Puts sender down among the visible buttons.
  void Select(TDexButton* sender);
  // Raises the button that is down.
  void Release();
};

}  // namespace lessons
