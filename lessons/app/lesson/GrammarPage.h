// The grammar text of the lesson screen: a picture page with its scroll bar
// in the exercise area, and the button that brings it back after a task of
// the grammar item was opened.
#pragma once

#include <functional>

#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "lessons/app/lesson/ScreenBuilder.h"
#include "platform/base/GlobalMemory.h"
#include "ui/buttons/DexButton.h"
#include "ui/hotrack/DibHotrack.h"

namespace lessons {

class TGrammarPage final {
 public:
  TGrammarPage(TScreenBuilder& build, std::function<void()> showText);

  TAdvPanel* panGrammarDetail;
  TDibHotrack* DibHotrackGrammar;
  TAdvScrollbar* scGrammrDetail;
  TDexButton* btnGrammarVanBan;

  // The page and its button, as the Grammar tab is down or not.
  void SetVisible(bool visible);
  // Whether the grammar item shown has a text; its button shows when it has.
  bool HasText() const { return btnGrammarVanBan->Visible(); }
  void SetHasText(bool hasText) { btnGrammarVanBan->SetVisible(hasText); }
  void Load(HGLOBAL page);
  // Shows the page, its button down.
  void Show();
  void Hide();
  // Raises the button when it is down, for a task shown instead of the text.
  void Release();
};

}  // namespace lessons
