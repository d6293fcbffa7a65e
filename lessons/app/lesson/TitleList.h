// A list of record titles on the lesson screen's left, over the grammar
// background: the grammar list and the two test lists. Selecting a title
// opens its record.
#pragma once

#include <cstdint>
#include <functional>

#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "lessons/app/lesson/LessonLists.h"
#include "lessons/app/lesson/ScreenBuilder.h"
#include "lessons/exercises/text/ListControl.h"

namespace lessons {

class TTitleList final {
 public:
  struct TNames {
    const char* panel;
    const char* list;
    const char* scrollbar;
  };
  // A list of one title hides itself unless loneShown.
  TTitleList(TScreenBuilder& build, TNames names, int indent, bool loneShown,
             std::function<void(std::int32_t record)> open);

  TAdvPanel* Panel;
  TUAdvListControl* List;
  TAdvScrollbar* Scrollbar;

  // Shows the list when down: filled with the titles of table's records
  // `numbers` when it is empty, its first title selected, which opens it.
  void Show(bool down, TODFObj& table, const TRecordList& numbers);

 private:
  void Fill(TODFObj& table, const TRecordList& numbers);

  bool loneShown_;
};

}  // namespace lessons
