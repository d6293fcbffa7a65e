// The scene list object (type 39): a column of text items, each with a
// number it carries, drawn inside the scene with optional item numbers,
// separator lines and a selection bar. Items are as high as their text
// wraps in the list's width. A linked scene scroll bar or the keys scroll
// it; the mouse, the keys or a script select. "OnDrawItem" runs after each
// item is drawn so that a script can decorate it.
#pragma once

#include <optional>
#include <vector>

#include "scenes/core/AnimateObj.h"
#include "scenes/core/scripting/ScriptedObjects.h"

class TDibFont;

namespace vxscene {

enum : BYTE { SOT_LIST = kListType };

struct TAniListItem {
  THeldText Text;
  std::int32_t Data = 0;
  std::int32_t Height = 0;  // pixels, set by Measure
};

struct TListFields {
  std::string FontName = "Times New Roman";
  std::int16_t Size = 14;
  BYTE Bold = 1, Italic = 0;
  COLORREF FontColor = 0;
  COLORREF SelectedTextColor = 0xFFFFFF;
  COLORREF LineColor = RGB(0, 0, 192);
  BYTE UseDibFont = 0;
  std::int16_t TextIndent = 30;
  BYTE ShowNumbers = 1;
  COLORREF NumberColor = RGB(128, 0, 0);
  BYTE ShowLines = 1;
  BYTE BarInNumberColor = 0;
  std::string ScrollBarName;
};

class TAniListObj final : public TAnimateObj, public TItemObject, public TListFields {
 public:
  TAniListObj();

  BYTE AutoHeight = 1;
  std::int16_t ItemHeight = 20;

  std::vector<TAniListItem> Items;
  std::int16_t ItemIndex = -1;
  std::int32_t TopIndex = 0;
  std::int32_t MaxTopIndex = 0;
  TObjRef ScrollBar;
  TDibFont* Font = nullptr;  // resolved, not owned

  int Count() const { return int(Items.size()); }
  // Appends, measures, and selects the new item without its click event.
  void AddItem(const std::string& text, std::int32_t data) override;
  void DeleteItem(std::int32_t index) override;
  // Clear, then Measure, as the script command does.
  void ClearItems() override;
  void Clear();
  std::string ItemText(std::int32_t index) const override;
  std::int32_t ItemData(std::int32_t index) const override;
  // The item at y (relative to the object's top), -1 none.
  int ItemAt(int y) const;
  void SetTopIndex(int index);
  // Selects (-1: none), scrolls the item into view and runs the click event
  // when the selection changed.
  void SetItemIndex(int index);
  // Item heights, MaxTopIndex, and the scroll bar; the top and the
  // selection go back to the start. A wrapped item keeps its height from
  // the pass before while its text and the list's text area and font
  // metrics are the same.
  void Measure();

  void ScrollBy(int dx, int dy) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Draw() override;
  void Prepare() override;
  void Refresh() override { Measure(); }
  bool MouseDown(int x, int y) override;
  bool HitTest(int x, int y) const override;
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;
  void KeyDown(WORD key) override;
  void FontChanged() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TAniListObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  bool IsItem(int index) const { return index >= 0 && index < Count(); }
  // The bitmap font in bitmap-font mode, else the canvas with the font
  // chosen; DrawingFont resolves the font when it is missing or the
  // scene's default.
  TDibFont* DrawingFont();
  HDC PreparedCanvas();
  // The length of the item's text that can show, by the font's line height.
  int ShowableLength(const TAniListItem& item, int lineHeight) const;
  static int CanvasLineHeight(HDC dc);
  // The wrapped height of an item by the font set up for the whole pass.
  int MeasureItem(const TAniListItem& item, TDibFont* font, HDC dc) const;
  // Items before `first` keep the heights they were measured with while
  // the basis holds.
  void MeasureItems(TDibFont* font, HDC dc, std::size_t first);
  void MeasureFrom(std::size_t first);
  std::vector<LONG> MeasureBasis(const TDibFont* font, HDC dc) const;
  void UpdateScrollBar();
  // The top index that shows all of item `index` from the current one.
  int TopToShow(int index) const;
  void DrawItem(int index, int top);
  void DrawItemText(const TAniListItem& item, const RECT& rect, COLORREF color);
  void DrawNumber(int index, const RECT& textRect);

  // A wrapped height as measured, by item index, with the size and hash of
  // the text it was measured from.
  struct TKeptHeight {
    std::size_t Size = 0;
    std::size_t Hash = 0;
    std::optional<std::int32_t> Height;
  };
  std::vector<TKeptHeight> keptHeights_;
  // What the kept heights were measured with besides their texts.
  std::vector<LONG> keptBasis_;
};

}  // namespace vxscene
