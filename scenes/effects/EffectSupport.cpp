/*
 * Small helpers shared by the effect classes, covering scene-driven chance, 16-bit coordinate
 * shifts, rounding, a colour table check and table reading.
 */
#include "scenes/effects/EffectSupport.h"

#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/DibCoordinates.h"
#include "platform/base/ByteOrder.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"

namespace vxscene {

int RandomBelow(TDibAnimator* scene, int n) {
  if (n <= 0 || !scene) return 0;
  // The product is cut to a whole number, so with n = 6 a Random() of 0.5 gives 3; the clamp keeps
  // even a value of 1.0 at 5.
  return std::clamp(int(scene->Random() * n), 0, n - 1);
}

void ShiftAll(int delta, std::initializer_list<std::int16_t*> coordinates) {
  for (std::int16_t* coordinate : coordinates) *coordinate = std::int16_t(*coordinate + delta);
}

int RoundToEven(double value) { return int(RoundEven(value)); }

bool HasColorTable(const TDibBaseObj* picture) {
  return picture && picture->BytesPerPixel == 1 && picture->DibPal && picture->HasImage();
}

void ReadShorts(TSceneStream& stream, SHORT* table, std::size_t count) {
  const std::uint8_t* bytes = stream.Bytes(count * 2);
  for (std::size_t i = 0; i < count; ++i) table[i] = le::GetI16(bytes + 2 * i);
}

}  // namespace vxscene
