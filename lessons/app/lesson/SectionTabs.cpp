#include "lessons/app/lesson/SectionTabs.h"

#include <algorithm>

#include "lessons/app/lesson/ButtonGroups.h"

namespace lessons {

namespace {

constexpr int kPartPitch = 38;

}  // namespace

TSectionTabs::TSectionTabs(TScreenBuilder& build, TButtonEvent openSection, TButtonEvent openPart) {
  BuildTabs(build);
  BuildParts(build);
  for (TDexButton* button : Order())
    button->OnClick = [openSection](TPersistent* sender) { openSection(static_cast<TDexButton*>(sender)); };
  for (TDexButton* button : Parts())
    button->OnClick = [openPart](TPersistent* sender) { openPart(static_cast<TDexButton*>(sender)); };
}

void TSectionTabs::BuildTabs(TScreenBuilder& build) {
  TForm* screen = &build.Screen();
  // Left, top, width and height of each tab.
  btnLesson = build.CaptionButton(screen, "btnLesson", u"Lesson", {26, -1, 108, 40});
  btnVocabulary = build.CaptionButton(screen, "btnVocabulary", u"Vocabulary", {138, 0, 140, 40});
  btnGrammar = build.CaptionButton(screen, "btnGrammar", u"Grammar", {282, -1, 135, 40});
  btnTesting = build.CaptionButton(screen, "btnTesting", u"Testing", {421, -1, 115, 40});
  btnRelax = build.CaptionButton(screen, "btnRelax", u"Relax", {540, -1, 103, 40});
  btnTestingListen = build.CaptionButton(screen, "btnTestingListen", u"Listening", {647, -1, 104, 40});
}

void TSectionTabs::BuildParts(TScreenBuilder& build) {
  panLesson = build.Panel("panLesson");
  panLesson->SetBounds(6, 80, 176, kLessonParts * kPartPitch + 4);
  const struct {
    TDexButton** button;
    const char* name;
    const char16_t* caption;
  } parts[] = {
      {&btnGettingStarted, "btnGettingStarted", u"Getting Started"},
      {&btnListenAndRead, "btnListenAndRead", u"Listen and Read"},
      {&btnSpeak, "btnSpeak", u"Speak"},
      {&btnListen, "btnListen", u"Listen"},
      {&btnRead, "btnRead", u"Read"},
      {&btnWrite, "btnWrite", u"Write"},
      {&btnLanguageFocus, "btnLanguageFocus", u"Language Focus"},
  };
  int top = 2;
  for (const auto& part : parts) {
    *part.button = build.CaptionButton(panLesson, part.name, part.caption, {2, top, 172, 34});
    top += kPartPitch;
  }
}

std::array<TDexButton*, 6> TSectionTabs::Order() const {
  return {btnLesson, btnVocabulary, btnTesting, btnGrammar, btnTestingListen, btnRelax};
}

std::array<TDexButton*, kLessonParts> TSectionTabs::Parts() const {
  return {btnGettingStarted, btnListenAndRead, btnSpeak, btnListen, btnRead, btnWrite, btnLanguageFocus};
}

void TSectionTabs::ShowFor(const TLessonLists& lists) {
  const auto parts = Parts();
  bool anyPart = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i]->SetVisible(!lists.Parts[i].empty());
    anyPart = anyPart || !lists.Parts[i].empty();
  }
  btnLesson->SetVisible(anyPart);
  btnVocabulary->SetVisible(!lists.GameWords.empty());
  btnGrammar->SetVisible(!lists.Grammar.empty());
  btnTesting->SetVisible(!lists.Testing.empty());
  btnRelax->SetVisible(!lists.Relax.empty());
  btnTestingListen->SetVisible(!lists.TestingListen.empty());
  if (btnTestingListen->Visible() && !btnVocabulary->Visible())
    btnTestingListen->SetLeft(btnVocabulary->Left());
}

void TSectionTabs::OpenFirst() { PressFirstVisible(Order()); }

void TSectionTabs::Select(TDexButton* sender) {
  DownOnly(Order(), sender);
  panLesson->SetVisible(btnLesson->Downed());
  if (panLesson->Visible()) PressFirstVisible(Parts());
}

void TSectionTabs::HideLone(TDexButton* sender) {
  const auto tabs = Order();
  if (std::count_if(tabs.begin(), tabs.end(), [](TDexButton* tab) { return tab->Visible(); }) == 1)
    sender->SetVisible(false);
}

}  // namespace lessons
