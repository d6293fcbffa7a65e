// The screen: its size, cursors, installed font faces and the forms, as
// the one global Screen.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/vcl/core/Strings.h"
#include "platform/vcl/forms/Forms.h"

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;

class TScreen final : public TComponent {
 public:
  explicit TScreen(TComponent* owner);
  ~TScreen() override;

  int Width() const;
  int Height() const;
  // The cursor of a number: the standard ones (crArrow...) and those set;
  // an unknown number gives the arrow.
  HCURSOR Cursors(TCursor index) const;
  void SetCursors(TCursor index, HCURSOR cursor);
  // Other than crDefault, it shows over every control.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // The installed font faces, sorted, made on first use.
  TStrings* Fonts();

  TForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }
  int FormCount() const { return int(forms_.size()); }
  TForm* Forms(int index) const;
  bool HasForm(const TForm* form) const;

 private:
  friend class TForm;
  void AddForm(TForm* form);
  void RemoveForm(TForm* form);
  void SetActiveForm(TForm* form) { activeForm_ = form; }

  TCursor cursor_ = crDefault;
  std::map<TCursor, HCURSOR> cursors_;
  std::unique_ptr<TStringList> fonts_;
  std::vector<TForm*> forms_;
  TForm* activeForm_ = nullptr;
};

extern TScreen* Screen;
