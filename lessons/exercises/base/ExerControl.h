// The base of every exercise: the three states of an exercise, the hint
// budget, an optional 24-bit back buffer whose background the owner paints,
// an external scroll bar and the change event. The exercise holder drives
// an exercise only through the virtual operations here.
#pragma once

#include <functional>
#include <memory>

#include "controls/scheme/Control256.h"
#include "controls/std/AdvScrollbar.h"
#include "platform/vcl/graphics/Bitmap.h"

using TExerDrawBackroundProc = std::function<void(TPersistent* sender, TCanvas* canvas)>;

enum TExerState : BYTE { esDoing = 0, esAnswerShown = 1, esChecked = 2 };

class TExerControl : public TCustomControl256 {
 public:
  explicit TExerControl(TComponent* owner);
  ~TExerControl() override;

  bool OwnerDrawBackground() const { return ownerDrawBackground_; }
  void SetOwnerDrawBackground(bool ownerDraw);
  bool EnableUpdate() const { return enableUpdate_; }
  // Switching it on lays the exercise out at once.
  void SetEnableUpdate(bool enable);
  int HintLimit() const { return hintLimit_; }
  void SetHintLimit(int limit) { hintLimit_ = limit; }
  int HintsUsed() const { return hintsUsed_; }
  TExerState State() const { return state_; }
  bool Doing() const { return state_ == esDoing; }
  TAdvScrollbar* Scrollbar() const { return scrollbar_; }
  virtual void SetScrollbar(TAdvScrollbar* scrollbar);
  int DefaultCursor() const { return defaultCursor_; }
  void SetDefaultCursor(int cursor) { defaultCursor_ = cursor; }
  // The back buffer while there is one.
  TBitmap* BackBuffer() const { return buffer_.get(); }

  // Creates the back buffer when there is none, 24 bits and the client's size.
  virtual void ResizeBuffer();
  virtual void UpdateScrollbar() {}
  virtual void DrawContent(TCanvas*) {}
  virtual void Relayout() {}
  virtual void RevealHint() {}
  virtual void Restart() {}
  // The fraction right, 0 to 1.
  virtual double Score() { return 0; }
  virtual void ShowAnswer() {}
  virtual bool CanCheck() { return state_ == esDoing; }

  TExerDrawBackroundProc OnDrawBackground;
  TExerDrawBackroundProc OnAfterDrawBackground;
  TNotifyEvent OnChanged;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void DoChanged();
  void SetState(TExerState state) { state_ = state; }
  void SetHintsUsed(int used) { hintsUsed_ = used; }
  // What a field on the exercise shows behind itself: the exercise as drawn
  // under it when the owner paints the background, else the field's colour.
  void PaintFieldBackground(const TControl& field, TCanvas* canvas);
  // Shows the content from `top` on (the caller limits it): moves what is on
  // screen where it can, else repaints; the bar's thumb stands at top + 1.
  void MoveOrigin(int& origin, int top);

 private:
  bool ownerDrawBackground_ = false;
  std::unique_ptr<TBitmap> buffer_;
  bool enableUpdate_ = true;
  int hintLimit_ = 2;
  int hintsUsed_ = 0;
  TExerState state_ = esDoing;
  TAdvScrollbar* scrollbar_ = nullptr;
  int defaultCursor_ = 0;
};
