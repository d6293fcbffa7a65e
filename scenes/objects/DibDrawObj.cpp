/*
 * Draws a picture once or as a row of copies, and tests hits against the same layout. Draw also
 * looks after the picture: with UnloadOutOfView it releases it while the object is outside the
 * view, and reloads it on return. For a repeated picture Draw sets Width too, which the hit tests
 * and PixelArea then use.
 */
#include "scenes/objects/DibDrawObj.h"

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

TDibDrawObj::TDibDrawObj() {
  TypeCode = SOT_DIBDRAW;
  DrawMode = 0;
}

void TDibDrawObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TDibDrawFields>(*this, source);
}

void TDibDrawObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  UnloadOutOfView = stream.U8();
  Repeat = stream.I16();
}

const TPropTable& TDibDrawObj::PropertyRows() const {
  static const TPropRow kRows[] = {TPropRowsOf<TDibDrawObj>::Field<&TDibDrawObj::Repeat>(PROP_REPEAT)};
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

void TDibDrawObj::Draw() {
  if (!Visible || !Scene) return;
  // Touching the edge still counts as in view: an object at XPos -50 with Width 50 keeps its
  // picture.
  if (UnloadOutOfView) {
    const bool meetsView =
        XPos <= Scene->ViewWidth() && YPos <= Scene->ViewHeight() && XPos + Width >= 0 && YPos + Height >= 0;
    if (!meetsView) {
      if (Dib) Scene->ReleaseDib(DibID, this);
      return;
    }
  }
  if (!Dib) Dib = Scene->ReloadDib(DibID);
  if (!Dib) return;
  if (Repeat < 2) {
    DrawPart(XPos, YPos, Width);
    return;
  }
  const int pictureWidth = Dib->Width;
  // Three copies of a picture 40 wide give Width 120 and start 0, 40 and 80 pixels from XPos.
  Width = std::int16_t(Repeat * pictureWidth);
  for (int copy = 0; copy < Repeat; ++copy) DrawPart(XPos + copy * pictureWidth, YPos, pictureWidth);
}

bool TDibDrawObj::HitTest(int x, int y) const {
  return x >= XPos && y >= YPos && x < XPos + Width && y < YPos + Height && PixelTest(x - XPos, y - YPos);
}

bool TDibDrawObj::PixelTest(int x, int y) const {
  if (!Dib || Dib->Width <= 0 || x < 0 || y < 0 || x >= Width || y >= Height) return false;
  // With a picture 40 wide, x 95 falls on column 15 of the third copy. Mirrored it is column 24,
  // as each copy is mirrored in itself.
  int lx = x % Dib->Width;
  if (FlipX < 0) lx = Dib->Width - 1 - lx;
  const int ly = FlipY < 0 ? Height - 1 - y : y;
  // In these modes the whole rectangle counts as hit; the others ask the picture's own pixel.
  if (DrawMode == 0 || DrawMode >= 3) return true;
  return PictureOpaqueAt(lx, ly);
}

// The picture repeats across the whole width.
RECT TDibDrawObj::PixelArea() const {
  if (!Dib || Dib->Width <= 0) return {};
  if (DrawMode == 0 || DrawMode >= 3) return {0, 0, Width, Height};
  const auto [top, bottom] = PictureSpan(FlipY, Height, 0, Dib->Height);
  return {0, top, Width, bottom};
}

}  // namespace vxscene
