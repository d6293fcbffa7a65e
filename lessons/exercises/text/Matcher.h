// The matcher: two columns of texts; the pupil drags a line from a left
// text's mark to a right text, and a left text is right when it is linked
// to its partner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lessons/exercises/base/ItemExercise.h"
#include "platform/vcl/graphics/Graphic.h"

struct TMatchItem {
  std::u16string Text;
  RECT Rect{};
  // Left texts: the index of the right partner, -1 when unreadable.
  int Partner = 0;
  // Left texts: the right text linked by the pupil, -1 for none.
  int Link = -1;
};

struct TMatchContent {
  std::vector<TMatchItem> Left;
  std::vector<TMatchItem> Right;
};

// Non-empty lines are left texts until a backslash, whose line lists the
// partners (1-based, between commas); the non-empty lines after it are
// right texts. A left text the list does not reach is paired with the
// first right text.
TMatchContent ParseMatches(std::u16string_view text);

class TMatcher final : public TItemExercise {
 public:
  explicit TMatcher(TComponent* owner);

  bool LoadFromMemory(HGLOBAL block);
  const std::vector<TMatchItem>& Left() const { return left_; }
  const std::vector<TMatchItem>& Right() const { return right_; }
  int BetweenSpace() const { return betweenSpace_; }
  void SetBetweenSpace(int space);
  int RowHeight() const { return rowHeight_; }
  TGraphic* MarkBitmap() const { return markBitmap_; }
  void SetMarkBitmap(TGraphic* mark);
  TColor LineColor() const { return lineColor_; }
  void SetLineColor(TColor color);
  int Origin() const { return origin_; }
  void ScrollTo(int position) override;
  // Where a left text's line starts and a right text's line ends.
  POINT LeftAnchor(int index) const;
  POINT RightAnchor(int index) const;

  void SetScrollbar(TAdvScrollbar* scrollbar) override;
  void UpdateScrollbar() override;
  void DrawContent(TCanvas* canvas) override;
  void Relayout() override;
  void RevealHint() override;
  void Restart() override;
  double Score() override;
  void ShowAnswer() override;
  bool CanCheck() override;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  std::optional<int> BarTarget(const TMessage& message) const override;
  std::optional<int> WheelTarget(const TMessage& message) const override;
  int ItemCount() const override { return int(left_.size()); }

 private:
  int ColumnWidth() const { return (ClientWidth() - betweenSpace_) / 2; }
  int MarkWidth() const;
  int ContentHeight() const;
  static bool Matched(const TMatchItem& item) { return item.Partner >= 0 && item.Link == item.Partner; }
  void DrawLink(HDC dc, POINT from, POINT to, COLORREF middle);
  void DrawText(TCanvas* canvas, const TMatchItem& item, bool left, bool selected);

  std::vector<TMatchItem> left_;
  std::vector<TMatchItem> right_;
  int betweenSpace_ = 80;
  int rowHeight_ = 0;
  TGraphic* markBitmap_ = nullptr;
  int origin_ = 0;
  bool dragging_ = false;
  POINT dragStart_{};
  POINT dragPoint_{};
  TColor lineColor_ = TColor(RGB(36, 202, 255));
};
