// The help screen: a modal form with five topic buttons, each showing one
// picture page of "Help.odf", and a strip along the bottom that plays the
// thanks scene. Any key or a click on the screen ends it.
#pragma once

#include "lessons/screens/PictureForm.h"
#include "ui/hosts/DibanWindow.h"
#include "ui/hotrack/DibHotrack.h"

namespace lessons {

class TPAboutFrm final : public TPictureForm {
 public:
  explicit TPAboutFrm(TComponent* owner);

  TDexButton* btnUnit;
  TDexButton* btnLesson;
  TDexButton* btnVoc;
  TDexButton* btnGrammar;
  TDexButton* btnTesting;
  TDexButton* DexButton2;
  TDibHotrack* DibHotrackHelp;
  vxhosts::TDibanWindow* DibbanThanks;

  // Page 1, and the thanks scene loaded, drawn once and started; called
  // before the screen is shown.
  void Start();
  // Page n (1 to 5) of the help table with its topic button down; a page
  // the table does not hold leaves the one shown.
  void ShowPage(int page, TDexButton* button);

 private:
  TDexButton* TopicButton(const char* picture, int top);
};

}  // namespace lessons
