/*
 * Builds a modal help form whose topic buttons pick a record of the help table and show its
 * picture, while a second player runs the thanks scene. Start has to run before the form is shown,
 * since the constructor loads neither a page nor the scene. Every topic click goes through
 * ShowPage, which keeps the buttons and the picture in step.
 */
#include "lessons/app/dialogs/HelpScreen.h"

#include "lessons/data/MainData.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "tabledb/files/ODFFile.h"

namespace lessons {

namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 595;

}  // namespace

TPAboutFrm::TPAboutFrm(TComponent* owner)
    : TPictureForm(owner, "IMGABOUT", kWidth, kHeight, poScreenCenter, {625, 4}) {
  Font()->SetHeight(-11);
  MainCaption->SetBounds(0, 0, kWidth, 68);
  btnClose->SetColors(0, TColor(PALETTERGB(255, 255, 238)), TColor(PALETTERGB(254, 254, 252)),
                      TColor(PALETTERGB(226, 220, 172)));
  btnClose->OnClick = [this](TPersistent*) { SetModalResult(mrOk); };

  btnUnit = TopicButton("BTNHELPUNIT", 70);
  btnLesson = TopicButton("BTNHELPLESSON", 111);
  btnVoc = TopicButton("BTNHELPVOC", 152);
  btnGrammar = TopicButton("BTNHELPGRAMMAR", 193);
  btnTesting = TopicButton("BTNHELPTESTING", 234);
  // Each handler stores its own page number by value as the loop counts up: btnUnit gets 1,
  // btnLesson 2, and so on to btnTesting with 5. The order of this list must therefore match the
  // record order of the table.
  int page = 1;
  for (TDexButton* button : {btnUnit, btnLesson, btnVoc, btnGrammar, btnTesting})
    button->OnClick = [this, button, shown = page++](TPersistent*) { ShowPage(shown, button); };
  DexButton2 = TopicButton("BTNHELPCLOSE", 275);
  DexButton2->OnClick = [this](TPersistent*) { Close(); };

  DibHotrackHelp = PlaceControl<TDibHotrack>(this, this, 210, 68, 422, 425);
  DibHotrackHelp->SetHotCursor(1);
  DibHotrackHelp->OnDrawBackground = [this](TPersistent*, TCanvas* canvas) {
    DrawPicture(*canvas, *DibHotrackHelp);
  };

  DibbanThanks = PlaceControl<vxhosts::TDibanWindow>(this, this, 9, 514, 630, 78);

  OnKeyDown = [this](TPersistent*, WORD&, TShiftState) { SetModalResult(mrOk); };
  OnClick = [this](TPersistent*) { SetModalResult(mrOk); };
  OnClose = [this](TPersistent*, TCloseAction&) {
    // The check keeps closing from touching the player when its window was never created, as when
    // Start was not called.
    if (DibbanThanks->HandleAllocated()) DibbanThanks->SetRunning(false);
  };
}

TDexButton* TPAboutFrm::TopicButton(const char* picture, int top) {
  TDexButton* button = PictureButton(this, this, picture, {2, top});
  button->SetStyle(bsUpDown);
  button->SetColors(0, TColor(PALETTERGB(226, 226, 226)), TColor(PALETTERGB(236, 236, 236)),
                    TColor(PALETTERGB(157, 157, 157)));
  return button;
}

void TPAboutFrm::Start() {
  ShowPage(1, btnUnit);
  DibbanThanks->HandleNeeded();
  DibbanThanks->SetRunning(false);
  DibbanThanks->LoadScene(DataFolder + "ThankYou.dad");
  DibbanThanks->Redraw();
  DibbanThanks->SetRunning(true);
}

void TPAboutFrm::ShowPage(int page, TDexButton* button) {
  for (TDexButton* topic : {btnUnit, btnLesson, btnVoc, btnGrammar, btnTesting}) {
    // The chosen topic is both down and disabled, so its page cannot be requested again by a click
    // until another topic is taken.
    topic->SetDowned(topic == button);
    topic->SetEnabled(topic != button);
  }
  TODFObj& table = *MainData->ODFHelp;
  table.SetActive(true);
  if (!table.Active()) return;
  // Records count from 1. With three records, page 4 skips the load and the earlier picture stays,
  // though the button states have already changed.
  if (page >= 1 && page <= table.Table()->RecordCount()) {
    if (const HGLOBAL block = ReadRecordBlob(&table, "CONTENTS", page)) {
      DibHotrackHelp->LoadFromMemory(block);
      // The block returned for the record belongs to this method and is released once the picture
      // has been loaded from it.
      GlobalFree(block);
    }
  }
  table.SetActive(false);
}

}  // namespace lessons
