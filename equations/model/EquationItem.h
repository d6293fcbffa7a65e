// The base of every item kind: one mathematical construct on a row, with
// its own font, colours, base point and region, and the sub-rows it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "equations/model/EqFontId.h"
#include "equations/model/Equation.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "platform/gdi/Gdi.h"

namespace vxeq {

// The fields a kind stores after its rows, in their stored order: one list
// serves every stored form and the record's size.
class EqFieldVisitor {
 public:
  virtual void Byte(std::uint8_t& value) = 0;
  virtual void Int(std::int32_t& value) = 0;
  // A text of at most kMaxStoredText characters and its NUL.
  virtual void Text(char16_t* text) = 0;

 protected:
  ~EqFieldVisitor() = default;
};

inline constexpr int kMaxStoredText = 100;
// Counts of marks and signs read from stored forms: what a byte holds.
inline constexpr std::int32_t kMaxStoredCount = 255;
// Fixed character heights read from stored forms, in pixels: taller than
// any page.
inline constexpr std::int32_t kMaxStoredCharHeight = 4096;

class TEquationItem {
 public:
  virtual ~TEquationItem();
  TEquationItem(const TEquationItem&) = delete;
  TEquationItem& operator=(const TEquationItem&) = delete;

  // The class name is the stored vocabulary: the kind table finds an
  // item's code by it.
  virtual const char* ClassName() const = 0;

  virtual void Draw() = 0;
  virtual void SetFontID(const TEqFontID& font);
  virtual void SetFontName(const char* name);
  virtual void SetFontSize(int size);
  int GetRowsSize(EqForm form = EqForm::Stream) const;
  // The length of the item's record in a byte form.
  int GetDataSize(EqForm form = EqForm::Stream) const;
  // The kind's own stored fields; none by default.
  virtual void VisitFields(EqFieldVisitor& fields);
  // Derives what follows from the fields just read in a form.
  virtual void FieldsRead(EqForm form);
  // Appends the item's plain text: its rows' in order by default.
  virtual void GetTextTo(std::string& text) const;
  virtual void SetBasePoint(int x, int y);
  virtual void CalcRegion() = 0;
  virtual void Paint();
  // Moves the laid-out item, its geometry and its rows.
  virtual void MoveBy(int dx, int dy);

  void SetCanvas(HDC dc);
  HDC Canvas() const { return canvas_; }
  // The context alone, for the item and its rows (see TEquation).
  void ShareCanvas(HDC dc);
  void SetOwnerRow(TEquation* row);
  TEquation* OwnerRow() const { return ownerRow_; }
  // Lays the sub-rows out again and recomputes the region.
  void Relayout();
  void SetColor(COLORREF color);
  void SetTextColor(COLORREF color);

  bool HasRowList() const { return hasRows_; }
  void AddRow(std::unique_ptr<TEquation> row);
  void InsertRow(int index, std::unique_ptr<TEquation> row);
  TEquation* GetRow(int index) const { return rows_.at(std::size_t(index)).get(); }
  int IndexOfRow(const TEquation* row) const;
  int GetRowCount() const { return int(rows_.size()); }
  void DeleteRow(int index);

  int GetWidth() const { return WidthOf(Region); }
  int GetHeight() const { return HeightOf(Region); }
  int GetAboveHeight() const { return AboveOf(Region, BaseY); }
  int GetBelowHeight() const { return BelowOf(Region, BaseY); }

  TEqFontID FontID{};
  COLORREF Color = EqDefaultColor;
  COLORREF TextColor = EqDefaultTextColor;
  RECT Region{};
  int BaseX = 0;
  int BaseY = 0;
  // Extra room the owning row leaves before the item (matrix columns).
  int LeftGap = 0;
  std::int32_t Version = 0;

 protected:
  // The base state of a new item, with the default font record; kinds
  // that keep an empty record until they join a row pass false.
  explicit TEquationItem(bool defaultFont = true);

  // Gives the item a list of `count` new rows at its own font.
  void CreateRows(int count);
  // A font made from the item's record on its context.
  TOwnedFont MakeFont() const;
  // The rectangle of an empty row at the item's base point.
  RECT EmptyRect() const;
  // PointsToPixels on the item's context.
  int Points(double points) const;

 private:
  void PrepareRow(TEquation& row);

  std::vector<std::unique_ptr<TEquation>> rows_;
  bool hasRows_ = false;
  HDC canvas_ = 0;
  TEquation* ownerRow_ = nullptr;
};

}  // namespace vxeq
