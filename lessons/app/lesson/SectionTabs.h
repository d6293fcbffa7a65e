// The section tabs along the top of the lesson screen, and under the Lesson
// tab the buttons of the seven lesson parts. A tab or part shows only when
// the lesson has material for it.
#pragma once

#include <array>
#include <functional>

#include "controls/tools/AdvPanel.h"
#include "lessons/app/lesson/LessonLists.h"
#include "lessons/app/lesson/ScreenBuilder.h"
#include "ui/buttons/DexButton.h"

namespace lessons {

class TSectionTabs final {
 public:
  using TButtonEvent = std::function<void(TDexButton* sender)>;
  TSectionTabs(TScreenBuilder& build, TButtonEvent openSection, TButtonEvent openPart);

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

  // The tabs in the order the first visible one is opened.
  std::array<TDexButton*, 6> Order() const;
  // The part buttons in the order of the lesson's part lists.
  std::array<TDexButton*, kLessonParts> Parts() const;

  // Shows the tabs and parts whose lists are not empty; the listening tests
  // take the vocabulary's place when there is no vocabulary.
  void ShowFor(const TLessonLists& lists);
  void OpenFirst();
  // Puts sender down among the tabs and, under the Lesson tab, shows the
  // parts and opens the first.
  void Select(TDexButton* sender);
  // A tab alone on the screen is not shown.
  void HideLone(TDexButton* sender);

 private:
  void BuildTabs(TScreenBuilder& build);
  void BuildParts(TScreenBuilder& build);
};

}  // namespace lessons
