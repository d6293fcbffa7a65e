// A button of the picture exercises: a word or a small animated picture
// the pupil drags onto a target or clicks.
#pragma once

#include <memory>

#include "lessons/exercises/picture/DexFilling.h"
#include "lessons/exercises/picture/PicMatchBlob.h"

// One button; Record.Position is its home, Position where it is now.
struct TPicMatchButton {
  // Sized by its own picture strip, else by its text in the owner's font
  // (80 x 25 without an owner).
  TPicMatchButton(TDexFilling* owner, TPicMatchButtonRecord record);

  // Takes a strip shared by all buttons (a frame count of 0 taken as 1);
  // without one the button is its text's size + (16, 2).
  void UseStrip(std::shared_ptr<TDibBaseObj> strip);
  // Into the owner's back buffer: work is attached to its pixels, canvas
  // draws on them.
  void Draw(TDibBaseObj* work, TCanvas* canvas, int scrollY) const;
  // Picture buttons that are neither placed nor pressed show their next
  // cell; the last cell is the pressed look. True when one moved.
  bool Advance();

  // Inside the button and, for a picture with an alpha plane, on a pixel
  // that is not transparent.
  bool HitTest(int x, int y) const;
  void ResetPosition();
  // Right when attached to a target of the same, non-empty text; a button
  // on another target gets its wrong mark.
  bool Check();
  RECT Bounds() const { return {Position.x, Position.y, Position.x + Width, Position.y + Height}; }

  TDexFilling* Owner;
  TPicMatchButtonRecord Record;
  POINT Position{};
  int Width = 80;
  int Height = 25;
  WORD Frame = 1;
  bool Pressed = false;
  const TEditFillingItem* Target = nullptr;
  bool Wrong = false;

 private:
  void SizeByText(int heightPad);
  void DrawWrongMark(HDC dc, int y) const;
};

// The 100 ms animation timer (id 1) of the button exercises: started on
// WM_CREATE, stopped on WM_DESTROY; true when message is its tick.
bool AnimationTick(TWinControl* control, const TMessage& message);

using TPicMatchButtons = std::vector<std::unique_ptr<TPicMatchButton>>;

// The topmost button under a point of the picture; null when none.
TPicMatchButton* TopmostButtonAt(const TPicMatchButtons& buttons, int x, int y);
// The buttons' records as stored: where each button is now.
std::vector<TPicMatchButtonRecord> ButtonRecords(const TPicMatchButtons& buttons);
