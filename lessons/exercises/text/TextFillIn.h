// The text fill-in exercise: formatted running text with blanks, an answer
// field placed on each blank (a typed edit, or a check box in the
// check-box modes). The control keeps its content block as its text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lessons/exercises/base/ScrolledExercise.h"
#include "lessons/exercises/fields/AnswerField.h"

class TExerciseEdit;

// One piece of the text, as the flow lays it out.
struct TFillPiece {
  enum TKind : BYTE { Word, LineBreak, Tab, Label, Title, Blank };
  TKind Kind = Word;
  // A word with the blank after it, a label, a title, or a blank's answers.
  std::u16string Text;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Explain = false;
};

// The text read as the exercise's markup; words and answers of any length.
// A blank left open at the end is no blank.
std::vector<TFillPiece> ParseFillText(std::u16string_view text);

class TFillingControl final : public TScrolledExercise {
 public:
  explicit TFillingControl(TComponent* owner);
  ~TFillingControl() override;

  // Keeps the block as the text (freed when replaced or destroyed); 0 gives
  // an empty exercise.
  void LoadFromMemory(HGLOBAL block);
  void SetAnswerColors(TColor normal, TColor answer, TColor wrong);
  // Frees the fields and the content block.
  void ClearFields();
  // 0: measured edits, 1: edits as wide as the widest, 2: 80-pixel edits,
  // 3-5: check boxes of style 0, 1 (linked pairs) and 2.
  BYTE FillMode() const { return fillMode_; }
  void SetFillMode(BYTE mode) { fillMode_ = mode; }
  int FieldCount() const { return int(fields_.size()); }
  // Field n (from 1), named "EX"n with Tag n; null when there is none.
  TWinControl* Field(int n) const;
  TWinControl* CurrentField() const { return currentField_; }
  int LineHeight() const { return lineHeight_; }
  int LineCount() const { return lineCount_; }
  int Origin() const { return origin_; }
  int LabelWidth() const { return labelWidth_; }
  int FixedBlankWidth() const { return fixedBlankWidth_; }
  // Scrolls by lines: line 1 is the first.
  void ScrollTo(int line) override;

  TColor NumberColor = TColor(RGB(0, 60, 150));
  TColor LabelColor = TColor(RGB(146, 34, 22));
  TColor ExplainColor = TColor(RGB(34, 94, 156));
  TColor DotColor = TColor(RGB(52, 134, 190));

  void SetScrollbar(TAdvScrollbar* scrollbar) override;
  void UpdateScrollbar() override;
  void DrawContent(TCanvas* canvas) override;
  void RevealHint() override;
  void Restart() override;
  double Score() override;
  void ShowAnswer() override;
  void Dispatch(TMessage& message) override;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  std::optional<int> BarTarget(const TMessage& message) const override;
  std::optional<int> WheelTarget(const TMessage& message) const override;

 private:
  struct TFieldPlace {
    TWinControl* Field;
    TAnswerField* Answer;  // the same control
    POINT At;              // content coordinates
    int Width;
  };
  // Lays the text out; with a canvas it draws it too. Fields are made the
  // first time and placed every time.
  void Flow(TCanvas* canvas);
  int BlankWidth(HDC dc, const std::u16string& answers) const;
  int MeasuredBlankWidth(HDC dc, const std::u16string& answers) const;
  void MakeField(int n, const std::u16string& answers, int width);
  void SelectStyle(TCanvas* canvas, const TFillPiece& piece) const;
  void UpdateLineHeight();
  // The line at the top of the window, from 1.
  int TopLine() const;
  void MoveFocus(TWinControl* field, int step);
  void PlaceFields();

  TAnswerColors colors_;
  BYTE fillMode_ = 0;
  TWinControl* currentField_ = nullptr;
  HGLOBAL content_ = 0;
  std::vector<TFillPiece> pieces_;
  std::vector<TFieldPlace> fields_;
  bool makingFields_ = false;
  int lineHeight_ = 18;
  int origin_ = 0;
  int lineCount_ = 0;
  int fixedBlankWidth_ = 0;
  int labelWidth_ = 50;
};
