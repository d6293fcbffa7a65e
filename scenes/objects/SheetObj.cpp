/*
 * Picks one cell out of a picture sheet for drawing and hit testing. Drawing goes through
 * LocateCell, which stores the cell size in Width or Height, and the tests then measure against
 * that stored size, so they fit the picture once it has been drawn.
 */
#include "scenes/objects/SheetObj.h"

#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

// With 4 cells, a ShownCell of 0 gives index 0 and 9 gives index 3.
int TSheetObj::CellIndex() const { return std::clamp(ShownCell(), 1, CellCount()) - 1; }

bool TSheetObj::LocateCell(int& sx, int& sy) {
  if (!Dib || !Dib->HasImage()) return false;
  const int index = CellIndex();
  if (Vertical) {
    Height = std::int16_t(Dib->Height / CellCount());
    sx = 0;
    sy = index * Height;
  } else {
    Width = std::int16_t(Dib->Width / CellCount());
    sx = index * Width;
    sy = 0;
  }
  return true;
}

void TSheetObj::DrawCell(int x, int y) {
  int sx, sy;
  if (LocateCell(sx, sy)) DrawSource(x, y, sx, sy, Width, Height, FlipX, FlipY);
}

bool TSheetObj::PixelTest(int x, int y) const {
  if (!Dib || !Dib->HasImage()) return false;
  if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
  if (DrawMode == 0 || DrawMode >= 3) return true;
  // The mirror is undone within the cell before the cell's offset is added: in a 10-wide cell, x 0
  // becomes 9, and cell 3 then adds 20. The other order would land in another cell.
  if (FlipX < 0) x = Width - 1 - x;
  if (FlipY < 0) y = Height - 1 - y;
  const int index = CellIndex();
  if (Vertical)
    y += index * Height;
  else
    x += index * Width;
  return PictureOpaqueAt(x, y);
}

// The shown cell's part of the picture, mirrored as PixelTest mirrors.
RECT TSheetObj::PixelArea() const {
  if (!Dib || !Dib->HasImage()) return {};
  if (DrawMode == 0 || DrawMode >= 3) return {0, 0, Width, Height};
  const int index = CellIndex();
  const int offsetX = Vertical ? 0 : index * Width, offsetY = Vertical ? index * Height : 0;
  const auto [left, right] = PictureSpan(FlipX, Width, -offsetX, Dib->Width - offsetX);
  const auto [top, bottom] = PictureSpan(FlipY, Height, -offsetY, Dib->Height - offsetY);
  return {left, top, right, bottom};
}

void TSheetObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TSheetFields>(*this, source);
}

}  // namespace vxscene
