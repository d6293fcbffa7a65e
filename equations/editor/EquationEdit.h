// The control base of the equation editor, which owns a caret in content
// coordinates and a scroll origin, and the small wide-text edit box that
// edits one text item in place.
#pragma once

#include <functional>

#include "controls/wide/CustomEditW.h"
#include "platform/vcl/controls/base/WinControl.h"

class TEquationEdit : public TCustomControl {
 public:
  explicit TEquationEdit(TComponent* owner);

  // The caret's x and the vertical centre of it, in content coordinates.
  int CaretX() const { return caretX_; }
  int CaretY() const { return caretY_; }
  int CaretHeight() const { return caretHeight_; }
  void SetCaretX(int x);
  // Also keeps the caret inside the client area.
  void SetCaretY(int y);
  void SetCaretHeight(int height);
  // The content point at the client area's top-left corner.
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }

  // Scrolls so that the caret shows (50 pixels kept free on the right) and
  // puts the system caret there.
  void UpdateCaret();

  TNotifyEvent OnPaint;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  // Moves the scroll origin, scrolling the window by the difference or
  // repainting it when that is a client size or more.
  void ScrollTo(int originX, int originY);

 private:
  void MakeCaret();

  int caretX_ = 0;
  int caretY_ = 0;
  int caretHeight_ = 16;
  bool hasFocus_ = false;
  int originX_ = 0;
  int originY_ = 0;
};

// The in-place edit box; Insert fires OnInsert, and Up and Down, which a
// one-line box has no use for, go to OnRowKey.
class TEditEq final : public TCustomEditW {
 public:
  explicit TEditEq(TComponent* owner);

  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor color);
  HPALETTE Palette() const { return palette_; }
  void SetPalette(HPALETTE palette);
  TNotifyEvent OnInsert;
  std::function<void(WORD key)> OnRowKey;

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  TColor borderColor_ = 0;
  HPALETTE palette_ = 0;
};
