// The lesson screen of one unit, opened from the chooser. The unit's record
// of "Lesson.odf" lists, section by section, the records of its material;
// the screen offers the sections as tabs, each section's exercises as task
// buttons, and shows a task's exercise, answer, reading text and
// translation in four exercise holders, with its recording and the buttons
// to check, answer, redo and switch pages. Back returns to a new chooser.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/tools/AdvPanel.h"
#include "controls/std/AdvScrollbar.h"
#include "lessons/app/forms/ChildForm.h"
#include "ui/buttons/DexButton.h"
#include "controls/dex/DexPicture.h"
#include "ui/hotrack/DibHotrack.h"
#include "lessons/exercises/holder/ExerciseHolder.h"
#include "lessons/exercises/text/ListControl.h"
#include "platform/vcl/media/MPlayer.h"
#include "controls/media/MedScroll.h"
#include "platform/vcl/components/Timer.h"
#include "lessons/app/vocabulary/VocabularySection.h"

class TODFFile;
class TODFObj;

namespace lessons {

using TRecordList = std::vector<std::int32_t>;

// The seven lesson parts, in the order of their buttons and list fields.
constexpr int kLessonParts = 7;
constexpr int kTaskButtons = 10;
// STYLE of a checkable picture exercise.
constexpr std::int16_t kCheckableStyle = 2;

class TPFuncsFrm : public TPChildFrm {
 public:
  explicit TPFuncsFrm(TComponent* owner);
  ~TPFuncsFrm() override;

  // Reads lesson record `lesson` and opens its first section.
  void LoadLesson(std::int32_t lesson);
  void Back() override;

  std::int32_t Lesson() const { return LessonNo; }

  TDexPicture* imgBkg;
  TDexPicture* ImgPanGrammar;
  TDexButton* btnLesson;
  TDexButton* btnVocabulary;
  TDexButton* btnGrammar;
  TDexButton* btnTesting;
  TDexButton* btnRelax;
  TDexButton* btnTestingListen;
  TAdvPanel* panLesson;
  TDexButton* btnGettingStarted;
  TDexButton* btnListenAndRead;
  TDexButton* btnSpeak;
  TDexButton* btnListen;
  TDexButton* btnRead;
  TDexButton* btnWrite;
  TDexButton* btnLanguageFocus;
  TAdvPanel* panTaskButtons;
  // btnTask01 to btnTask10, in creation order.
  std::array<TDexButton*, kTaskButtons> TaskButtons;
  TAdvPanel* panListGrammar;
  TUAdvListControl* lstGrammar;
  TAdvScrollbar* scListGram;
  TAdvPanel* panListTesting;
  TUAdvListControl* lstTesting;
  TAdvScrollbar* scListTesting;
  TAdvPanel* panListTestingListen;
  TUAdvListControl* lstTestingListen;
  TAdvScrollbar* scListTestingListen;
  TAdvPanel* panGrammarDetail;
  TDibHotrack* DibHotrackGrammar;
  TAdvScrollbar* scGrammrDetail;
  TDexButton* btnGrammarVanBan;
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
  TAdvPanel* panSound;
  TDexPicture* DexPicSound;
  TDexButton* btnPlay;
  TDexButton* btnPause;
  TDexButton* btnStop;
  TMedScroll* scrSound;
  TMediaPlayer* Media;
  TTimer* TimerMedia;

  std::int32_t LessonNo = 0;
  std::int32_t LoadedExercise = 0;
  std::int16_t ExerciseStyle = 0;
  TRecordList GrammarList;
  TRecordList TestingList;
  TRecordList TestingListenList;
  TRecordList GameWords;
  TRecordList WordFormList;
  // The vocabulary section, made with the lesson's word lists.
  TVocabularySection* Vocabulary = nullptr;
  std::array<TRecordList, kLessonParts> LessonPartLists;
  TRecordList RelaxList;

  // The section buttons in the order the first visible one is opened.
  std::array<TDexButton*, 6> SectionOrder() const;
  std::array<TDexButton*, kLessonParts> LessonPartButtons() const;

  // Handlers, as the buttons and lists call them.
  void ShowSection(TDexButton* sender);
  void ShowLessonPart(TDexButton* sender);
  void ShowTaskButtons(const TRecordList& list, bool openFirst);
  void OpenTask(TDexButton* sender);
  void LoadExercise(std::int32_t recNo);
  void LoadGrammar(std::int32_t recNo);
  void LoadTest(std::int32_t recNo);
  void LoadListeningTest(std::int32_t recNo);
  void ShowGrammarText();
  void StopLessonMedia();
  void ResetLessonMedia();

 private:
  void FormCreate();
  void FormClose(TCloseAction& action);
  void BuildSections();
  void BuildLessonParts();
  void BuildTaskButtons();
  void BuildLists();
  void BuildGrammarDetail();
  void BuildHolders();
  void BuildExerciseButtons();
  void BuildSoundPanel();
  TAdvPanel* ScreenPanel(const char* name);
  TDexButton* CaptionButton(TWinControl* parent, const char* name, const char16_t* caption, RECT bounds);
  TDexButton* PictureButton(TWinControl* parent, const char* name, const char* picture, int left, int top,
                            const char* hint);
  TUAdvListControl* RecordListControl(TAdvPanel* panel, const char* name, const char* barName, TAdvScrollbar*& bar,
                                      int indent);
  TExerciseHolder* Holder(const char* name);
  void ReadLessonRecord();
  void UpdateSectionButtons();
  void ShowRecordList(TAdvPanel* panel, TUAdvListControl* list, bool down, void (TPFuncsFrm::*build)());
  void BuildGrammarList();
  void BuildTestList();
  void BuildListeningTestList();
  void BuildTitleList(TODFObj* table, const TRecordList& numbers, TUAdvListControl* list);
  void LoadPractice(TODFObj* table, std::int32_t recNo);
  void LoadHolders(bool recordValid);
  void LoadSound(TODFFile& content, bool recordValid);
  void HideExercisePages();
  void ShowPage(TExerciseHolder* holder, TDexButton* hide, TDexButton* show);
  void ShowExerciseHolder();
  void CheckExercise();
  void ShowScoreDialog(double score);
  void RedoExercise();
  void AnswerExercise();
  void PlayRecording();
  void PauseRecording();
  void SeekRecording(int position);
  void PaintScreenBackground(TPersistent* sender, TCanvas& canvas);
  void PaintGrammarBackground(TPersistent* sender, TCanvas& canvas);

  std::unique_ptr<TDEXImage> backgroundPicture_;
  std::unique_ptr<TDEXImage> grammarPicture_;
  std::unique_ptr<TDEXImage> soundFramePicture_;
};

// Presses a button as a click would, also when it is disabled or hidden.
void Press(TDexButton* button);

}  // namespace lessons
