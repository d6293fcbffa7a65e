// The word chooser: a modal dialog with the words of a lesson not chosen
// on the left and the chosen ones on the right, buttons that move one word
// or all of them, and acceptance that hands back the chosen record numbers
// in the order of the right list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "lessons/exercises/text/ListControl.h"
#include "lessons/screens/PictureForm.h"

namespace lessons {

class TPChooseWordFrm final : public TPictureForm {
 public:
  explicit TPChooseWordFrm(TComponent* owner);

  TAdvPanel* panNonChoose;
  TUAdvListControl* lstOriginVoc;
  TAdvScrollbar* scListGram;
  TAdvPanel* panChoose;
  TUAdvListControl* lstChooseVoc;
  TAdvScrollbar* AdvScrollbar1;
  TDexButton* btnChooseWord;
  TDexButton* btnChooseAll;
  TDexButton* btnDelWord;
  TDexButton* btnDelAll;
  TDexButton* btnChapNhan;

  // all: every word of the lesson ("Vocabulary.odf" record numbers), in
  // order; chosen: those that start on the right.
  void Init(const std::vector<std::int32_t>& chosen, const std::vector<std::int32_t>& all);
  // The chosen words, valid after the dialog ended with mrOk.
  const std::vector<std::int32_t>& Result() const { return result_; }

 private:
  // A button sized by its picture.
  TDexButton* ActionButton(const char* picture, int left, int top);
  TUAdvListControl* WordList(TAdvPanel* panel, TAdvScrollbar*& bar);
  void FillWithAll(TUAdvListControl& list);
  void MoveWord(TUAdvListControl& from, TUAdvListControl& to);
  void MoveAll(TUAdvListControl& from, TUAdvListControl& to);
  void btnChapNhanClick();

  std::vector<std::int32_t> all_;
  std::vector<std::int32_t> result_;
};

}  // namespace lessons
