// The question-and-answer exercise: questions each followed by possible
// answers; the pupil clicks one answer per question.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lessons/exercises/base/ItemExercise.h"
#include "platform/vcl/graphics/Graphic.h"

struct TQueAnsAnswer {
  std::u16string Text;
  RECT Rect{};
};

struct TQueAnsItem {
  int MinHeight = 0;
  bool Hinted = false;
  std::u16string Text;
  std::vector<TQueAnsAnswer> Answers;
  // 1-based; 0 when unreadable, and then no answer is right.
  int CorrectNumber = 0;
  int Chosen = -1;
  RECT Rect{};
  bool Wrong = false;
};

// Triples of fields each ended by a backslash: the question, the number
// of its right answer, the answers one a line. A triple cut short is none.
std::vector<TQueAnsItem> ParseQuestions(std::u16string_view text);

class TQAExercise final : public TItemExercise {
 public:
  explicit TQAExercise(TComponent* owner);
  ~TQAExercise() override;

  bool LoadFromMemory(HGLOBAL block);
  void SetImages(TGraphic* none, TGraphic* check, TGraphic* wrong);
  const std::vector<TQueAnsItem>& Items() const { return items_; }
  int Count() const { return int(items_.size()); }
  TFont* AnsFont() const { return ansFont_.get(); }
  TColor NumberColor() const { return numberColor_; }
  void SetNumberColor(TColor color);
  int Origin() const { return origin_; }
  int TotalHeight() const { return totalHeight_; }
  void ScrollTo(int position) override;

  void SetScrollbar(TAdvScrollbar* scrollbar) override;
  void UpdateScrollbar() override;
  void DrawContent(TCanvas* canvas) override;
  void Relayout() override;
  void RevealHint() override;
  void Restart() override;
  double Score() override;
  void ShowAnswer() override;
  bool CanCheck() override;
  void Dispatch(TMessage& message) override;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  std::optional<int> BarTarget(const TMessage& message) const override;
  std::optional<int> WheelTarget(const TMessage& message) const override;
  int ItemCount() const override { return Count(); }

 private:
  void UpdateLineHeight();
  static bool Right(const TQueAnsItem& item);

  std::vector<TQueAnsItem> items_;
  std::unique_ptr<TFont> ansFont_;
  int lineHeight_ = 16;
  int totalHeight_ = 0;
  int answerIndent_ = 50;
  int origin_ = 0;
  TGraphic* none_ = nullptr;
  TGraphic* check_ = nullptr;
  TGraphic* wrong_ = nullptr;
  TColor numberColor_ = TColor(PALETTERGB(0, 60, 150));
};
