// What the effect classes share: chance as the scene gives it, and the
// binding of a picture that was released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "scenes/core/AnimateObj.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

class TDibAnimator;
class TSceneStream;

// Moves every coordinate by delta (regions and restart points that belong
// to the scene, not to the object).
void ShiftAll(int delta, std::initializer_list<std::int16_t*> coordinates);

// random(n) of the scene: uniform in 0 .. n - 1, and 0 when n is not above 0.
int RandomBelow(TDibAnimator* scene, int n);
// Rounded to nearest, halves to the even neighbour.
int RoundToEven(double value);

// An 8-bit picture with its colour table.
bool HasColorTable(const TDibBaseObj* picture);

// count little-endian 16-bit values.
void ReadShorts(TSceneStream& stream, SHORT* table, std::size_t count);

}  // namespace vxscene
