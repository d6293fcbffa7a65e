// A row of an equation: items laid out left to right on one base line, in
// device pixels of the context it is given. The top of every equation tree
// is a row; items own their sub-rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "equations/model/EqFontId.h"
#include "platform/gdi/Gdi.h"

namespace vxeq {

class TEquationItem;

// The stored forms a row is written in and read from.
enum class EqForm { Stream, Buffer, Text };

inline constexpr COLORREF EqDefaultColor = 0;
inline constexpr COLORREF EqDefaultTextColor = 0;
inline constexpr int EmptyRowWidth = 10;
// The height of an empty row before its font was measured on a context.
inline constexpr int kUnmeasuredRowHeight = 18;

// A region's width, height, and extent above and below a base line, each 0
// where it would be negative.
int WidthOf(const RECT& region);
int HeightOf(const RECT& region);
int AboveOf(const RECT& region, int baseY);
int BelowOf(const RECT& region, int baseY);

// The rectangle of an empty row of the given height at a base point,
// centred on the base line.
RECT EmptyRowRectOf(int x, int y, int rowHeight);

// The layout passes run on this thread so far: one for each outermost
// SetBasePoint or Invalidate of a row.
std::uint64_t EqLayoutPasses();

class TEquation final {
 public:
  TEquation();
  virtual ~TEquation();
  TEquation(const TEquation&) = delete;
  TEquation& operator=(const TEquation&) = delete;

  // Back to a new row: no items, context or owner, default colours, font
  // and base point.
  virtual void Init();
  virtual void SetFontName(const char* name);
  // The length of the item list in a byte form: the stream form's unless
  // told otherwise.
  int GetDataSize(EqForm form = EqForm::Stream) const;

  void Clear();
  void SetCanvas(HDC dc);
  HDC Canvas() const { return canvas_; }
  // Hands the row and everything in it another context of the resolution
  // it was measured on, to paint on: nothing is measured or laid out.
  void ShareCanvas(HDC dc);

  void SetBasePoint(int x, int y);
  void CalcRegion();
  void Invalidate();
  void Paint();
  // Draws the row shrunk until it fits a box, then puts it back as it was.
  void DrawScale(int width, int height);

  void SetFontID(const TEqFontID& font);
  void SetFontSize(int size);
  const TEqFontID& FontID() const { return fontId_; }
  std::string GetFontName() const { return fontId_.Name; }

  void SetColor(COLORREF color);
  void SetTextColor(COLORREF color);
  COLORREF Color() const { return color_; }
  COLORREF TextColor() const { return textColor_; }

  void SetOwner(TEquationItem* owner);
  TEquationItem* Owner() const { return owner_; }

  void Add(std::unique_ptr<TEquationItem> item);
  // Appends an item as a reader made it: no context, owner or position.
  void AppendRead(std::unique_ptr<TEquationItem> item);
  void Insert(int index, std::unique_ptr<TEquationItem> item);
  void Delete(int index);
  TEquationItem* GetItem(int index) const { return items_.at(std::size_t(index)).get(); }
  int GetCount() const { return int(items_.size()); }

  int GetWidth() const { return WidthOf(Region); }
  int GetHeight() const { return HeightOf(Region); }
  int GetAboveHeight() const { return AboveOf(Region, BaseY); }
  int GetBelowHeight() const { return BelowOf(Region, BaseY); }
  RECT GetBoundsRect() const;
  void SetBounds(int left, int top, int right, int bottom) { bounds_ = RECT{left, top, right, bottom}; }
  int GetStoredSize() const { return GetDataSize() + int(kFontRecordSize); }

  // Appends the plain text of the row's items.
  void GetTextTo(std::string& text) const;

  // Moves the laid-out row and everything on it.
  void MoveBy(int dx, int dy);

  // The height of this row when empty: "Ag" in its own font on its own
  // context, measured whenever either changes.
  int EmptyRowHeight() const { return emptyRowHeight_; }
  // The rectangle of an empty row at a base point.
  RECT EmptyRowRect(int x, int y) const;

  // Geometry, recomputed by layout; parents adjust it in place.
  RECT Region{};
  int BaseX = 0;
  int BaseY = 0;
  // Ascent of the row font minus half the height of "A": where the row's
  // base line meets the base line of surrounding text.
  int Baseline = 0;

 private:
  void MeasureRowFont();

  std::vector<std::unique_ptr<TEquationItem>> items_;
  RECT bounds_{};
  HDC canvas_ = 0;
  COLORREF color_ = EqDefaultColor;
  COLORREF textColor_ = EqDefaultTextColor;
  TEqFontID fontId_{};
  TEquationItem* owner_ = nullptr;
  int emptyRowHeight_ = kUnmeasuredRowHeight;
  // The layout pass the row was last laid out in; 0 after any change.
  std::uint64_t laidOutPass_ = 0;
};

}  // namespace vxeq
