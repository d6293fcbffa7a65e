// The owner-drawn list: wide-text items of varying height, each drawn
// word-wrapped with an optional bold number and a line under it, with a
// selection, keys and pixel scrolling through an external scroll bar. It
// scores nothing; lists of the lesson screens use it, and the arranger
// derives from it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lessons/exercises/base/ScrolledExercise.h"

struct TUListItem {
  // Empty when the item has no text.
  std::optional<std::u16string> Text;
  std::int32_t Data = 0;
  int Height = 0;
};

// The height of a list item of wrapped text: the text set in by `indent`
// within `width`, in the font selected into dc, and the item's spacing.
int WrappedItemHeight(HDC dc, int indent, int width, const std::u16string& text);

using TUListDrawItem = std::function<void(TPersistent* sender, TCanvas* canvas, int index, const WCHAR* text,
                                          int y, int height, bool selected)>;
using TUMeasureItem =
    std::function<void(TPersistent* sender, int index, const WCHAR* text, const RECT& rect, int& h)>;

class TUAdvListControl : public TScrolledExercise {
 public:
  explicit TUAdvListControl(TComponent* owner);

  int Add(const WCHAR* text) { return AddObject(text, 0); }
  int AddObject(const WCHAR* text, std::int32_t data);
  void Delete(int index);
  void Clear();
  // Null when out of range or without text.
  const WCHAR* Strings(int index) const;
  std::int32_t ItemData(int index) const;
  int Count() const { return int(items_.size()); }
  // The first item whose top <= y <= bottom, y in client pixels; -1 for none.
  int ItemAt(int y) const;
  RECT ItemRect(int index) const;
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // One item a non-empty line; the block is freed. False for no block.
  virtual bool LoadFromMemory(HGLOBAL block);

  int Indent() const { return indent_; }
  void SetIndent(int indent);
  bool ShowNumber() const { return showNumber_; }
  void SetShowNumber(bool show);
  TColor NumberColor() const { return numberColor_; }
  void SetNumberColor(TColor color);
  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool show);
  bool AutoLineHeight() const { return autoLineHeight_; }
  void SetAutoLineHeight(bool autoHeight) { autoLineHeight_ = autoHeight; }
  // Adding and deleting lay the list out while this is on.
  void SetAutoRelayout(bool enable);
  int Origin() const { return origin_; }
  int TotalHeight() const { return totalHeight_; }
  void ScrollTo(int position) override;

  TUListDrawItem OnDrawItem;
  TUMeasureItem OnMeasureItem;
  // The selection changed (the exercise's change event is another).
  TNotifyEvent OnChanged;
  TNotifyEvent OnOriginChanged;

  void SetScrollbar(TAdvScrollbar* scrollbar) override;
  void UpdateScrollbar() override;
  void DrawContent(TCanvas* canvas) override;
  void Relayout() override;
  void Dispatch(TMessage& message) override;

 protected:
  virtual void DrawItem(TCanvas* canvas, int index, bool selected, int y, const TUListItem& item);
  // The text colour of an item that is not selected.
  virtual TColor ItemTextColor(int index) const;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  std::optional<int> BarTarget(const TMessage& message) const override;
  std::optional<int> WheelTarget(const TMessage& message) const override;
  void InvalidateItem(int index);
  std::vector<TUListItem>& Items() { return items_; }
  void LoadItems(std::vector<TUListItem> items);
  bool drawingForDrag_ = false;

 private:
  int ItemTop(int index) const;
  int EndOrigin() const;

  std::vector<TUListItem> items_;
  int indent_ = 30;
  bool showNumber_ = true;
  TColor numberColor_ = TColor(RGB(128, 0, 0));
  int itemIndex_ = -1;
  bool showLines_ = true;
  bool autoLineHeight_ = true;
  bool autoRelayout_ = true;
  int origin_ = 0;
  int totalHeight_ = 0;
};
