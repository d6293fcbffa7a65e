/*
 * Loads, copies and draws a coloured rectangle straight into the scene's back buffer, without a
 * picture. Draw paints the fill before the frame, so that the frame stays visible on top. The hit
 * tests use the rectangle alone, so the middle of an unfilled one still counts as hit.
 */
#include "scenes/objects/BackgroundObj.h"

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/files/SceneFile.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

TBackgroundObj::TBackgroundObj() {
  TypeCode = SOT_BACKGROUND;
  DrawMode = 0;
}

void TBackgroundObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TBackgroundFields>(*this, source);
}

void TBackgroundObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  Color = stream.U32();
}

void TBackgroundObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  Color = stream.U32();
  BorderWidth = stream.I16();
  BorderColor = stream.U32();
  // Older streams lack this byte, and reading it there would shift all that follows. Filled then
  // keeps its value, 1 in a new object.
  if (version >= SCENE_VERSION4) Filled = stream.U8();
}

const TPropTable& TBackgroundObj::PropertyRows() const {
  static const TPropRow kRows[] = {TPropRowsOf<TBackgroundObj>::Field<&TBackgroundObj::Color>(PROP_COLOR)};
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

void TBackgroundObj::Draw() {
  TDib24Bits* target = Scene ? Scene->BackBuffer() : nullptr;
  if (!Visible || !target) return;
  // The corners are inclusive: the fill reaches one pixel past the
  // rectangle that hit tests see.
  const int right = XPos + Width, bottom = YPos + Height;
  // Modes 2 and 4 blend by Opacity; in the other modes Opacity has no effect here.
  if (DrawMode == 2 || DrawMode == 4) {
    if (Filled) target->BarMerge(XPos, YPos, right, bottom, Color, WORD(Opacity));
    if (BorderWidth > 0)
      target->RectangleMerge(XPos, YPos, right, bottom, BorderWidth, BorderColor, WORD(Opacity));
  } else {
    if (Filled) target->Bar(XPos, YPos, right, bottom, Color);
    if (BorderWidth > 0) target->Rectangle(XPos, YPos, right, bottom, BorderWidth, BorderColor);
  }
}

// Right and bottom are exclusive: with XPos 10 and Width 5, x hits from 10 to 14.
bool TBackgroundObj::HitTest(int x, int y) const {
  return x >= XPos && y >= YPos && x < XPos + Width && y < YPos + Height;
}

// Takes coordinates relative to the object, over the same area that PixelArea returns.
bool TBackgroundObj::PixelTest(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

RECT TBackgroundObj::PixelArea() const { return {0, 0, Width, Height}; }

}  // namespace vxscene
