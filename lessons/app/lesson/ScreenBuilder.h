// What the lesson screen's panels are made with. The screen owns every
// control on it, and its two background pictures show through the panels,
// lists and pages laid over it, so each looks cut out of the screen.
#pragma once

#include <memory>

#include "controls/dex/DexImageStrip.h"
#include "controls/dex/DexPicture.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "lessons/app/lesson/ScreenLayout.h"
#include "platform/vcl/forms/Forms.h"
#include "ui/buttons/DexButton.h"

namespace lessons {

// Where the exercise and the grammar text lie on the screen.
constexpr RECT kExerciseArea{190, 58, 190 + 555, 58 + 410};

// Gives the control the place `area` (left, top, right, bottom).
void SetArea(TControl& control, const RECT& area);

class TScreenBuilder final {
 public:
  explicit TScreenBuilder(TForm& screen);
  ~TScreenBuilder();

  TForm& Screen() const { return screen_; }
  TDEXImage* Background() const { return background_.get(); }
  TDEXImage* GrammarBackground() const { return grammarBackground_.get(); }

  // A hidden panel on the screen, the screen's background showing through.
  TAdvPanel* Panel(const char* name);
  // A hidden up-down button with a bold caption.
  TDexButton* CaptionButton(TWinControl* parent, const char* name, const char16_t* caption, RECT bounds);
  // A hidden button of four picture cells.
  TDexButton* PictureButton(TWinControl* parent, const char* name, const char* picture, int left, int top,
                            const char16_t* hint);
  TDexPicture* Picture(TWinControl* parent, const char* name, TDEXImage* picture);
  // A scroll bar in the main window's skin along the right edge of a
  // parent `width` x `height` pixels.
  TAdvScrollbar* Scrollbar(TWinControl* parent, const char* name, int width, int height);
  // Both pictures lie at the screen's top left.
  void PaintBackground(TPersistent* sender, TCanvas& canvas) const;
  void PaintGrammarBackground(TPersistent* sender, TCanvas& canvas) const;

 private:
  TForm& screen_;
  std::unique_ptr<TDEXImage> background_;
  std::unique_ptr<TDEXImage> grammarBackground_;
};

}  // namespace lessons
