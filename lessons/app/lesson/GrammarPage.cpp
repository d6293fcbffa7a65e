/*
 * Keeps one grammar text and its button in step: the button is down and disabled while the text is
 * up, and Release raises and enables it again when a task takes the text's place. The constructor
 * makes both hidden and sends clicks to the owner through showText, which is expected to call
 * Show. The button's visibility also serves as the state behind HasText.
 */
#include "lessons/app/lesson/GrammarPage.h"

#include "platform/vcl/controls/base/PlaceControl.h"

namespace lessons {

TGrammarPage::TGrammarPage(TScreenBuilder& build, std::function<void()> showText) {
  panGrammarDetail = build.Panel("panGrammarDetail");
  SetArea(*panGrammarDetail, kExerciseArea);
  const int width = kExerciseArea.right - kExerciseArea.left,
            height = kExerciseArea.bottom - kExerciseArea.top;
  scGrammrDetail = build.Scrollbar(panGrammarDetail, "scGrammrDetail", width, height);
  DibHotrackGrammar =
      PlaceControl<TDibHotrack>(&build.Screen(), panGrammarDetail, 0, 0, width - kScrollbarWidth, height);
  DibHotrackGrammar->SetName("DibHotrackGrammar");
  DibHotrackGrammar->SetScrollbar(scGrammrDetail);
  // Holds the builder by reference, so the builder must exist for as long as this page can be
  // painted.
  DibHotrackGrammar->OnDrawBackground = [&build](TPersistent* sender, TCanvas* canvas) {
    build.PaintBackground(sender, *canvas);
  };
  btnGrammarVanBan =
      build.PictureButton(&build.Screen(), "btnGrammarVanBan", "BTNGRAMMARVANBAN", 753, 4, u"Ngữ pháp");
  btnGrammarVanBan->SetStyle(bsUpDown);
  btnGrammarVanBan->OnClick = [showText](TPersistent*) { showText(); };
}

void TGrammarPage::SetVisible(bool visible) {
  panGrammarDetail->SetVisible(visible);
  btnGrammarVanBan->SetVisible(visible);
}

void TGrammarPage::Load(HGLOBAL page) { DibHotrackGrammar->LoadFromMemory(page); }

void TGrammarPage::Show() {
  panGrammarDetail->SetVisible(true);
  btnGrammarVanBan->SetDowned(true);
  // A disabled button cannot be clicked again while its own text is up; Release undoes this.
  btnGrammarVanBan->SetEnabled(false);
}

void TGrammarPage::Hide() { panGrammarDetail->SetVisible(false); }

void TGrammarPage::Release() {
  // A hidden button means there is no text to return to, and a raised one is already released.
  if (!btnGrammarVanBan->Visible() || !btnGrammarVanBan->Downed()) return;
  btnGrammarVanBan->SetDowned(false);
  btnGrammarVanBan->SetEnabled(true);
}

}  // namespace lessons
