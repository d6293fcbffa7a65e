/*
 * Animates a star field and a set of square outlines, both made of random items held in a vector.
 * Rebuild clamps the settings and spawns every item afresh; it runs after construction, loading,
 * copying, Prepare and Refresh, so random positions are never carried from one object to another.
 * Step then moves or resizes the items and respawns those that leave their range, and Draw paints
 * them onto the scene's back buffer. Code that changes a count or the star levels directly must
 * call Refresh or Rebuild before the change takes effect.
 */
#include "scenes/effects/StarObjects.h"

#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"

namespace vxscene {
namespace {

constexpr int kMinStars = 10, kMaxStars = 200;
// The lower bound also keeps the division in BuildRamp away from zero, and the upper one lets a
// level fit in a BYTE.
constexpr int kMinLevels = 4, kMaxLevels = 32;
constexpr int kMinSquares = 4, kMaxSquares = 100;

// Stops at 0, since a plain subtraction would wrap a dark channel round to a bright one.
BYTE Dimmed(BYTE channel, int step) { return channel > step ? BYTE(channel - step) : 0; }

COLORREF DimmedColor(COLORREF color, int step) {
  return RGB(Dimmed(GetRValue(color), step), Dimmed(GetGValue(color), step), Dimmed(GetBValue(color), step));
}

}  // namespace

TStarsObj::TStarsObj() {
  TypeCode = SOT_STARS;
  Width = 320;
  Height = 240;
  // The size is set first because spawning scatters stars over it. StarCount is already 100 here,
  // but the empty Stars still lets the call through to Rebuild.
  SetStarCount(100);
}

void TStarsObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TStarFields>(*this, source);
  Rebuild();
}

// 10 bytes: count, levels, colour (red in the low byte) and direction.
void TStarsObj::ReadStarFields(TSceneStream& stream) {
  StarCount = stream.I16();
  Levels = stream.I16();
  StarColor = stream.U32();
  Direction = stream.I16();
  Rebuild();
}

void TStarsObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadStarFields(stream);
}

void TStarsObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadStarFields(stream);
}

void TStarsObj::Prepare() {
  TAnimateObj::Prepare();
  Rebuild();
}

void TStarsObj::SetStarCount(int count) {
  // The comparison is with the clamped count: asking for 500 stores 200, so asking for 500 again
  // rebuilds the field again.
  if (count == StarCount && !Stars.empty()) return;
  StarCount = std::int16_t(count);
  Rebuild();
}

// Levels is clamped before any star is spawned: spawning picks a level.
void TStarsObj::Rebuild() {
  StarCount = std::int16_t(std::clamp<int>(StarCount, kMinStars, kMaxStars));
  Levels = std::int16_t(std::clamp<int>(Levels, kMinLevels, kMaxLevels));
  BuildRamp();
  // The ramp is built by now, and its length matches the Levels that Spawn draws from, so each
  // star.Level is a valid index in Draw.
  Stars.assign(std::size_t(StarCount), TStar{});
  for (TStar& star : Stars) {
    TakeRectangle(star);
    Spawn(star);
  }
}

// Each level down loses 256 div Levels of every channel.
void TStarsObj::BuildRamp() {
  // With 8 levels the step is 32, and a white star colour gives channels 255, 223, 191 and so on
  // down to 31 at level 0.
  const int step = 256 / Levels;
  Ramp.assign(std::size_t(Levels), StarColor);
  for (int level = Levels - 2; level >= 0; --level) Ramp[level] = DimmedColor(Ramp[level + 1], step);
}

void TStarsObj::Spawn(TStar& star) {
  star.X = RandomBelow(Scene, star.Width) + star.Left;
  star.Y = RandomBelow(Scene, star.Height) + star.Top;
  // Level 0 is never picked. With 8 levels the draws 0 to 7 become 1 to 7, and both 6 and 7 give
  // level 7, so the brightest level is twice as likely as any other.
  star.Level = BYTE(std::min(RandomBelow(Scene, Levels) + 1, Levels - 1));
  star.MaxSize = star.Level / 2 + 1;
  // One draw in four twinkles, provided the star can grow: level 1 has MaxSize 1 and stays still
  // in size.
  if (RandomBelow(Scene, 500) % 4 == 0 && star.MaxSize >= 2) {
    star.Size = 1;
    star.SizeStep = 1;  // it twinkles
  } else {
    star.Size = star.MaxSize;
    star.SizeStep = 0;
  }
}

// True when the star's rectangle was not the object's.
bool TStarsObj::TakeRectangle(TStar& star) const {
  const bool changed = star.Left != XPos || star.Top != YPos || star.Width != Width || star.Height != Height;
  star.Left = XPos;
  star.Top = YPos;
  star.Width = Width;
  star.Height = Height;
  return changed;
}

void TStarsObj::Step() {
  if (!Visible || !Active) return;
  for (TStar& star : Stars) {
    // Brighter stars are also larger and faster, which gives depth: level 1 moves 1 pixel a tick,
    // level 7 moves 4. A star that leaves is respawned anywhere in the rectangle, not at the
    // opposite edge.
    const int speed = star.Level / 2 + 1;
    star.X += Direction > 0 ? speed : -speed;
    if (star.X < star.Left || star.X > star.Left + star.Width) Spawn(star);
    star.Size += star.SizeStep;
    // The step turns after the size has passed its bound, so with MaxSize 4 the size runs up to 5
    // and down to 0.
    if (star.Size <= 0 || star.Size > star.MaxSize) star.SizeStep = -star.SizeStep;
  }
  TakeParentMove();
}

void TStarsObj::Draw() {
  if (!Visible || !Scene || !Scene->BackBuffer()) return;
  TDib24Bits* target = Scene->BackBuffer();
  for (TStar& star : Stars) {
    // Moving or resizing the object is noticed here, not in Step, and scatters the whole field
    // anew. The rectangle is stored first because Spawn places the star by it.
    if (TakeRectangle(star)) Spawn(star);
    const COLORREF color = Ramp[star.Level];
    if (star.Size == 1)
      target->PutPixel(star.X, star.Y, color);
    else
      target->Bar(star.X, star.Y, star.X + star.Size - 1, star.Y + star.Size - 1, color);
  }
}

TAniSquaresObj::TAniSquaresObj() {
  TypeCode = SOT_SQUARES;
  Width = 320;
  Height = 240;
  Rebuild();
}

void TAniSquaresObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TSquareFields>(*this, source);
  Rebuild();
}

// 12 bytes: count, colour, growth, the two switches and the line width.
void TAniSquaresObj::ReadSquareFields(TSceneStream& stream) {
  SquareCount = stream.I16();
  SquareColor = stream.U32();
  Growth = stream.I16();
  RandomColors = stream.U8();
  Fade = stream.U8();
  LineWidth = stream.I16();
  Refresh();
}

void TAniSquaresObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadSquareFields(stream);
}

void TAniSquaresObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadSquareFields(stream);
}

void TAniSquaresObj::Prepare() {
  TAnimateObj::Prepare();
  Rebuild();
}

void TAniSquaresObj::Refresh() {
  // Rebuild leaves the line width alone, so loaded or edited values have to come through here to
  // be at least 1.
  LineWidth = std::max<std::int16_t>(LineWidth, 1);
  Rebuild();
}

void TAniSquaresObj::Rebuild() {
  SquareCount = std::int16_t(std::clamp<int>(SquareCount, kMinSquares, kMaxSquares));
  Squares.assign(std::size_t(SquareCount), TSquare{});
  for (TSquare& square : Squares) {
    // A fixed colour is set once and survives respawning; random colours are drawn anew by each
    // Spawn.
    if (!RandomColors) square.Color = SquareColor;
    Spawn(square);
  }
}

void TAniSquaresObj::Spawn(TSquare& square) {
  square.X = std::int16_t(RandomBelow(Scene, Width) + XPos);
  square.Y = std::int16_t(RandomBelow(Scene, Height) + YPos);
  // Growing squares start at no more than about half the width, to leave room to grow; shrinking
  // ones may start at full width.
  square.HalfSize = RandomBelow(Scene, Growth <= 0 ? Width : Width / 2) + 1;
  if (RandomColors) {
    // Separate statements fix the order of the three draws, which a single expression would leave
    // unspecified.
    const int red = RandomBelow(Scene, 256);
    const int green = RandomBelow(Scene, 256);
    const int blue = RandomBelow(Scene, 256);
    square.Color = RGB(red, green, blue);
  }
  if (Fade) square.Level = Growth <= 0 ? 100 : 20;
}

void TAniSquaresObj::Step() {
  if (!Visible || !Active) return;
  for (TSquare& square : Squares) {
    // The level changes before the respawn test, so a new square is first drawn at its starting
    // level. Growing squares need 40 ticks from 20 to 100. With Fade off the level returns to 100,
    // even if fading was on before.
    if (Fade)
      square.Level = std::int16_t(std::clamp(square.Level + (Growth > 0 ? 2 : -2), 5, 100));
    else
      square.Level = 100;
    square.HalfSize += Growth;
    if (square.HalfSize <= 0 || square.HalfSize > Width) Spawn(square);
  }
  TakeParentMove();
}

void TAniSquaresObj::Draw() {
  if (!Visible || !Scene || !Scene->BackBuffer()) return;
  TDib24Bits* target = Scene->BackBuffer();
  for (const TSquare& square : Squares) {
    // Only the centre is kept inside the object's rectangle when spawned; the outline may reach
    // beyond it. A square also keeps its place when the object moves, until it respawns.
    const LONG x1 = square.X - square.HalfSize, y1 = square.Y - square.HalfSize;
    const LONG x2 = square.X + square.HalfSize, y2 = square.Y + square.HalfSize;
    if (square.Level == 100)
      target->Rectangle(x1, y1, x2, y2, LineWidth, square.Color);
    else
      target->RectangleMerge(x1, y1, x2, y2, LineWidth, square.Color, WORD(square.Level));
  }
}

}  // namespace vxscene
