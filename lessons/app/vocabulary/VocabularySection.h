// The vocabulary section of a lesson screen: a word-form list and a
// glossary whose items speak their word when clicked, and two game scenes
// that ask for one word after another while a panel over the scene shows the
// word's kind, pronunciation and meaning. Its components belong to the
// screen that makes it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/dex/DexImageStrip.h"
#include "controls/labels/LabelW.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "lessons/exercises/text/ListControl.h"
#include "platform/vcl/controls/text/Label.h"
#include "ui/buttons/DexButton.h"
#include "ui/hosts/DibanWindow.h"

namespace lessons {

// The scene object whose place the meaning panel takes.
constexpr std::int16_t VOCGAME_MEANING_OBJECT = 1000;
// A game's user event with this first value hides the meaning panel.
constexpr std::int32_t VOCGAME_EVENT_HIDE = 13;

class TVocabularySection final : public TComponent {
 public:
  // gameWords and wordForms: record numbers of "Vocabulary.odf" and
  // "WordForm.odf"; the glossary lists the game words as they are now.
  TVocabularySection(TWinControl* screen, std::vector<std::int32_t> gameWords,
                     std::vector<std::int32_t> wordForms);
  ~TVocabularySection() override;

  TAdvPanel* panVocButtons;
  TDexButton* btnWordForm;
  TDexButton* btnGlossary;
  TDexButton* btnGame1;
  TDexButton* btnGame2;
  TAdvPanel* panVocList;
  TUAdvListControl* lstVoc;
  TAdvScrollbar* scList;
  TAdvPanel* panWordFormList;
  TUAdvListControl* lstWordForm;
  TAdvScrollbar* scWordForm;
  TAdvPanel* panVocGame1;
  vxhosts::TDibanWindow* DibbanVocGame1;
  TAdvPanel* panMeaningVocGame1;
  TLabelW* lblVocGame1Pronunc;
  TLabel* lblVocGame1Kind;
  TLabelW* lblVocGame1VietNamese;
  TAdvPanel* panVocGame2;
  vxhosts::TDibanWindow* DibbanVocGame2;
  TAdvPanel* panMeaningVocGame2;
  TLabel* lblVocGame2Kind;
  TLabelW* lblVocGame2VietNamese;
  TDexButton* btnChooseWords;

  // The screen's vocabulary tab went down (or up): the section's panels
  // follow it, the games stop, and the word-form list (else the glossary)
  // opens.
  void ShowSection(bool down);
  // One of the four part buttons was pressed.
  void ShowVocabularyPart(TDexButton* sender);
  void StopGames();
  // The screen's background under a control of the section, so that the
  // control looks transparent.
  void PaintScreenBackground(const TControl& control, TCanvas& canvas);

  const std::vector<std::int32_t>& GameWords() const { return gameWords_; }
  const std::vector<std::int32_t>& GlossaryWords() const { return glossaryWords_; }
  std::int32_t GameWordIndex() const { return gameWordIndex_; }
  // The widths of the four columns measured so far.
  const std::int32_t* VocColumns() const { return vocColumns_; }
  const std::int32_t* WordFormColumns() const { return wordFormColumns_; }

  // The screen's StopLessonMedia.
  TNotifyEvent OnStopMedia;
  // Speaks a word's wave block (the block stays the caller's); a null
  // block stops the current sound.
  std::function<BOOL(HGLOBAL block, HWND window)> PlayWordSound;

 private:
  struct TGame;
  TDexButton* PartButton(const char* picture, int top);
  TUAdvListControl* MakeList(TAdvPanel* panel, TAdvScrollbar*& bar, const char* font, std::int32_t* columns);
  void MakeGame(TGame& game);
  void PlaceLabels(TGame& game);
  void BuildGlossary();
  void BuildWordFormList();
  void MeasureItem(TUAdvListControl& list, std::int32_t* columns, int index, const WCHAR* text, int& height);
  void DrawItem(TUAdvListControl& list, const std::int32_t* columns, TCanvas& canvas, int index,
                const WCHAR* text, int top, int height, bool selected);
  void SpeakItem(TUAdvListControl& list);
  void StartGame(TGame& game);
  void ShowNextWord(TGame& game);
  void GameEvent(TGame& game, std::int32_t para1);
  void PaintMeaning(TGame& game);
  void ChooseWords();

  TWinControl* screen_;
  std::vector<std::int32_t> gameWords_;
  std::vector<std::int32_t> glossaryWords_;
  std::vector<std::int32_t> wordForms_;
  std::int32_t gameWordIndex_ = 0;
  std::int32_t vocColumns_[4] = {};
  std::int32_t wordFormColumns_[4] = {};
  std::unique_ptr<TDEXBitmap> imgSound_;
  std::unique_ptr<TGame> game1_;
  std::unique_ptr<TGame> game2_;
};

}  // namespace lessons
