#include "lessons/app/lesson/TaskButtons.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "lessons/app/lesson/ButtonGroups.h"

namespace lessons {

namespace {

constexpr int kTaskPitch = 41;

}  // namespace

TTaskButtons::TTaskButtons(TScreenBuilder& build, std::function<void(TDexButton* sender)> openTask) {
  panTaskButtons = build.Panel("panTaskButtons");
  panTaskButtons->SetBounds(752, 46, 40, 411);
  for (int i = 0; i < kTaskButtons; ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string name = "btnTask" + std::string(i + 1 < 10 ? "0" : "") + number;
    TDexButton* button = build.CaptionButton(panTaskButtons, name.c_str(),
                                             std::u16string(number.begin(), number.end()).c_str(),
                                             {2, 2 + i * kTaskPitch, 36, 37});
    button->OnClick = [openTask](TPersistent* sender) { openTask(static_cast<TDexButton*>(sender)); };
    Buttons[std::size_t(i)] = button;
  }
}

void TTaskButtons::Hide() { panTaskButtons->SetVisible(false); }

void TTaskButtons::Show(const TRecordList& list, bool loneShown) {
  panTaskButtons->SetVisible(true);
  const bool single = list.size() == 1 && !loneShown;
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    TDexButton* task = Buttons[i];
    if (i >= list.size()) {
      task->SetVisible(false);
      continue;
    }
    task->SetTag(list[i]);
    task->SetVisible(!single);
    task->SetDowned(false);
    task->SetEnabled(true);
  }
}

void TTaskButtons::OpenFirst() { Press(Buttons[0]); }

void TTaskButtons::Select(TDexButton* sender) {
  std::vector<TDexButton*> shown;
  std::copy_if(Buttons.begin(), Buttons.end(), std::back_inserter(shown),
               [](TDexButton* task) { return task->Visible(); });
  DownOnly(shown, sender);
}

void TTaskButtons::Release() {
  for (TDexButton* task : Buttons) {
    if (!task->Visible() || !task->Downed()) continue;
    task->SetDowned(false);
    task->SetEnabled(true);
  }
}

}  // namespace lessons
