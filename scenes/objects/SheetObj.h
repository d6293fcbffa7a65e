// The common part of the movie classes: a picture sheet of MaxFrames equal
// cells side by side (or stacked with Vertical), of which one is shown.
#pragma once

#include "scenes/core/AnimateObj.h"

namespace vxscene {

struct TSheetFields {
  std::int16_t MaxFrames = 1;
  BYTE Vertical = 0;
};

class TSheetObj : public TAnimateObj, public TSheetFields {
 public:
  // A local point of the object against the shown cell; a mirrored object
  // shows its last column at its left edge.
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;

 protected:
  // The shown cell, 1-based; the sheet clamps it to its cells.
  virtual int ShownCell() const = 0;
  // Width (or Height when stacked) becomes the cell size; the cell's place
  // in the picture. False without a picture.
  bool LocateCell(int& sx, int& sy);
  // The shown cell at (x, y) by DrawMode.
  void DrawCell(int x, int y);
  void CopyFrom(const TAnimateObj& source) override;

 private:
  // Cells in the sheet: a MaxFrames of 0 or less counts as 1.
  int CellCount() const { return MaxFrames > 0 ? MaxFrames : 1; }
  int CellIndex() const;
};

}  // namespace vxscene
