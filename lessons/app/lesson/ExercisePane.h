// The exercise area of the lesson screen: the exercise, its answer, its
// reading text and its translation in four holders, and under them the
// buttons that switch between the pages and check, answer and redo the
// exercise.
#pragma once

#include <cstdint>
#include <functional>

#include "controls/tools/AdvPanel.h"
#include "lessons/app/lesson/ScreenBuilder.h"
#include "lessons/exercises/holder/ExerciseHolder.h"
#include "ui/buttons/DexButton.h"

namespace lessons {

// STYLE of a checkable picture exercise.
constexpr std::int16_t kCheckableStyle = 2;

class TExercisePane final {
 public:
  // `stopRecording` stops the exercise's recording: the mark is spoken alone.
  TExercisePane(TScreenBuilder& build, std::function<void()> stopRecording);

  TAdvPanel* panExerHolder;
  TExerciseHolder* ExerHolderContent;
  TExerciseHolder* ExerHolderAnswer;
  TExerciseHolder* ExerHolderListAndRead;
  TExerciseHolder* ExerHolderVietnamese;
  TAdvPanel* panExerButtons;
  TDexButton* btnNgheVaDoc;
  TDexButton* btnChiNghe;
  TDexButton* btnVietnamese;
  TDexButton* btnEnglish;
  TDexButton* btnAnswer;
  TDexButton* btnCheck;
  TDexButton* btnRedo;
  TDexButton* btnQuestion;

  void SetVisible(bool visible);
  // Loads every page afresh from the record's blob of its field (0 when the
  // record lacks it, which leaves that holder empty); an exercise of
  // `style` kCheckableStyle can be checked.
  void Load(std::int16_t style, const std::function<HGLOBAL(const char* field)>& blob);

 private:
  TExerciseHolder* Holder(TScreenBuilder& build, const char* name);
  void BuildButtons(TScreenBuilder& build);
  void HideExercisePages();
  void ShowPage(TExerciseHolder* holder, TDexButton* hide, TDexButton* show);
  void ShowExercise();
  void Check();
  void ShowScoreDialog(double score);
  void Redo();
  void Answer();

  TForm& screen_;
  std::function<void()> stopRecording_;
  bool checkable_ = false;
};

}  // namespace lessons
