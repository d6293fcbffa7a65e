// The lesson screen of one unit, opened from the chooser. The unit's record
// of "Lesson.odf" lists, section by section, the records of its material;
// the screen offers the sections as tabs, each section's exercises as task
// buttons, and shows a task's exercise, answer, reading text and
// translation in four exercise holders, with its recording and the buttons
// to check, answer, redo and switch pages. Back returns to a new chooser.
// The screen owns its panels and composes them; each panel's controls
// belong to the screen.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/dex/DexPicture.h"
#include "lessons/app/forms/ChildForm.h"
#include "lessons/app/lesson/ExercisePane.h"
#include "lessons/app/lesson/GrammarPage.h"
#include "lessons/app/lesson/LessonLists.h"
#include "lessons/app/lesson/RecordingBar.h"
#include "lessons/app/lesson/ScreenBuilder.h"
#include "lessons/app/lesson/SectionTabs.h"
#include "lessons/app/lesson/TaskButtons.h"
#include "lessons/app/lesson/TitleList.h"
#include "lessons/app/vocabulary/VocabularySection.h"

namespace lessons {

class TPFuncsFrm final : public TPChildFrm {
 public:
  explicit TPFuncsFrm(TComponent* owner);
  ~TPFuncsFrm() override;

  // Shows lesson record `lesson` with its record lists and opens its first
  // section.
  void ShowLesson(std::int32_t lesson, TLessonLists lists);
  void Back() override;
  // Shows content record recNo in the exercise area with its recording.
  void LoadExercise(std::int32_t recNo);

  std::int32_t Lesson() const { return LessonNo; }

  TDexPicture* imgBkg;
  TDexPicture* ImgPanGrammar;
  std::unique_ptr<TSectionTabs> Sections;
  std::unique_ptr<TTaskButtons> Tasks;
  std::unique_ptr<TTitleList> GrammarTitles;
  std::unique_ptr<TTitleList> TestTitles;
  std::unique_ptr<TTitleList> ListeningTestTitles;
  std::unique_ptr<TGrammarPage> Grammar;
  std::unique_ptr<TExercisePane> Exercise;
  std::unique_ptr<TRecordingBar> Recording;
  // The vocabulary section, made with the lesson's word lists.
  TVocabularySection* Vocabulary = nullptr;

  std::int32_t LessonNo = 0;
  std::int32_t LoadedExercise = 0;
  TLessonLists Lists;

 private:
  void BuildTitleLists();
  void FormClose(TCloseAction& action);
  void ShowSection(TDexButton* sender);
  void ShowLessonPart(TDexButton* sender);
  void ShowTaskButtons(const TRecordList& list, bool openFirst);
  void OpenTask(TDexButton* sender);
  void LoadGrammar(std::int32_t recNo);
  void LoadPractice(TODFObj& table, std::int32_t recNo);
  void ShowGrammarText();

  TScreenBuilder build_;
};

}  // namespace lessons
