// The multi-checker: a table whose header names a text column and several
// check columns; the pupil ticks one cell a row (mcUnique) or any number
// (mcMulti), and a row is right when its ticks are exactly the expected.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lessons/exercises/base/ItemExercise.h"
#include "platform/vcl/graphics/Graphic.h"

enum TMultiCheckStyle : BYTE { mcUnique = 0, mcMulti = 1 };

// Marks and Expected: a character a check column, '1' ticked, ' ' empty.
struct TMultiCheckItem {
  std::u16string Text;
  RECT Rect{};
  std::string Marks;
  std::string Expected;
  TMultiCheckStyle Style = mcUnique;
};

struct TMultiCheckContent {
  std::vector<std::u16string> Titles;
  std::vector<TMultiCheckItem> Items;
};

// The first line: the column titles between tabs; every further line, an
// empty last one too: the expected ticks, a backslash, the row's text
// (without a backslash the whole line is the text and nothing is expected).
TMultiCheckContent ParseMultiCheck(std::u16string_view text);

class TMultiChecker final : public TItemExercise {
 public:
  explicit TMultiChecker(TComponent* owner);
  ~TMultiChecker() override;

  bool LoadFromMemory(HGLOBAL block);
  void SetImages(TGraphic* none, TGraphic* markFalse, TGraphic* markTrue, TGraphic* wrong);
  const std::vector<TMultiCheckItem>& Items() const { return items_; }
  const std::vector<std::u16string>& Titles() const { return titles_; }
  TMultiCheckStyle Style() const { return style_; }
  void SetStyle(TMultiCheckStyle style) { style_ = style; }
  int ItemDistance() const { return itemDistance_; }
  void SetItemDistance(int distance);
  int StatusNumber() const { return statusNumber_; }
  void SetStatusNumber(int status) { statusNumber_ = status; }
  TColor NumberColor() const { return numberColor_; }
  void SetNumberColor(TColor color);
  bool DisplayLine() const { return displayLine_; }
  void SetDisplayLine(bool display);
  using TItemExercise::SetItemIndex;
  int HeaderHeight() const { return headerHeight_; }
  int ColumnWidth() const { return columnWidth_; }
  int TextRight() const { return textRight_; }
  int Offset() const { return offset_; }
  void ScrollUp(int pixels);
  void ScrollDown(int pixels);
  // Scrolls up or down to top, in pixels from the first row.
  void ScrollTo(int top) override;

  void SetScrollbar(TAdvScrollbar* scrollbar) override;
  void UpdateScrollbar() override;
  void DrawContent(TCanvas* canvas) override;
  void Relayout() override;
  void RevealHint() override;
  void Restart() override;
  double Score() override;
  void ShowAnswer() override;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  std::optional<int> BarTarget(const TMessage& message) const override;
  std::optional<int> WheelTarget(const TMessage& message) const override;
  int ItemCount() const override { return int(items_.size()); }
  void InvalidateItem(int index) override;

 private:
  void LayoutHeader();
  void Tick(TMultiCheckItem& item, int column);
  void ScrolledBy(int pixels);

  std::vector<TMultiCheckItem> items_;
  std::vector<std::u16string> titles_;
  std::unique_ptr<TFont> headerFont_;
  int headerHeight_ = 16;
  int columnWidth_ = 30;
  int textRight_ = 100;
  int itemDistance_ = 2;
  int statusNumber_ = 0;
  TGraphic* bitmapNone_ = nullptr;
  TGraphic* bitmapFalse_ = nullptr;
  TGraphic* bitmapTrue_ = nullptr;
  TGraphic* bitmapWrong_ = nullptr;
  TColor numberColor_ = TColor(RGB(128, 0, 0));
  bool displayLine_ = true;
  int offset_ = 0;
  int numberWidth_ = 22;
  TMultiCheckStyle style_ = mcUnique;
};
