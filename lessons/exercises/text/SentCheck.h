// The sentence check: a numbered list of sentences, each with a mark box
// at its right end that the pupil clicks (or presses the space bar on)
// through none, false and true.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lessons/exercises/base/ItemExercise.h"
#include "platform/vcl/graphics/Graphic.h"

// Marks: 0 none, 1 false, 2 true.
struct TSentCheckItem {
  std::u16string Text;
  RECT Rect{};
  BYTE Mark = 0;
  BYTE CorrectMark = 0;
};

// One sentence a line: the expected mark (0, 1 or 2; anything else is 0),
// one separator, the sentence. Every line becomes an item, an empty last
// one too; an empty text gives none.
std::vector<TSentCheckItem> ParseSentences(std::u16string_view text);

class TSentCheck final : public TItemExercise {
 public:
  explicit TSentCheck(TComponent* owner);

  // Takes the block and frees it; false (and nothing changed) for none.
  bool LoadFromMemory(HGLOBAL block);
  // Pictures not owned; the "none" picture sets BoxSize.
  void SetImages(TGraphic* none, TGraphic* markFalse, TGraphic* markTrue, TGraphic* wrong);
  const std::vector<TSentCheckItem>& Items() const { return items_; }
  int BoxSize() const { return boxSize_; }
  void SetBoxSize(int size);
  int ItemDistance() const { return itemDistance_; }
  void SetItemDistance(int distance);
  // 3: a mark goes back to none; 1 or 2: it alternates false and true.
  int StatusNumber() const { return statusNumber_; }
  void SetStatusNumber(int status);
  TColor NumberColor() const { return numberColor_; }
  void SetNumberColor(TColor color);
  bool DisplayLine() const { return displayLine_; }
  void SetDisplayLine(bool display);
  using TItemExercise::SetItemIndex;
  int Origin() const { return origin_; }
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
  int ItemCount() const override { return int(items_.size()); }
  void InvalidateItem(int index) override;

 private:
  RECT BoxRect(const TSentCheckItem& item) const;
  void ChangeMark(TSentCheckItem& item);
  int ContentBottom() const;

  std::vector<TSentCheckItem> items_;
  int boxSize_ = 30;
  int itemDistance_ = 2;
  int statusNumber_ = 3;
  TGraphic* bitmapNone_ = nullptr;
  TGraphic* bitmapFalse_ = nullptr;
  TGraphic* bitmapTrue_ = nullptr;
  TGraphic* bitmapWrong_ = nullptr;
  TColor numberColor_ = TColor(RGB(128, 0, 0));
  bool displayLine_ = true;
  int origin_ = 0;
  int numberWidth_ = 25;
};
