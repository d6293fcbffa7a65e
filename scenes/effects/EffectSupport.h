// What the effect classes share: their fields copied as one block, chance
// as the scene gives it, and the binding of a picture that was released.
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

// Copies the class fields kept in the base Fields from a source of the
// same class T.
template <typename Fields, typename T>
void CopyFields(T& target, const TAnimateObj& source) {
  static_cast<Fields&>(target) = static_cast<const Fields&>(static_cast<const T&>(source));
}

// Moves every coordinate by delta (regions and restart points that belong
// to the scene, not to the object).
void ShiftAll(int delta, std::initializer_list<std::int16_t*> coordinates);

// random(n) of the scene: uniform in 0 .. n - 1, and 0 when n is not above 0.
int RandomBelow(TDibAnimator* scene, int n);
// Rounded to nearest, halves to the even neighbour.
int RoundToEven(double value);

// Binds the picture by its index when it was released; true when there is one.
bool BindPicture(TAnimateObj& object);
// An 8-bit picture with its colour table.
bool HasColorTable(const TDibBaseObj* picture);

// count little-endian 16-bit values.
void ReadShorts(TSceneStream& stream, SHORT* table, std::size_t count);

}  // namespace vxscene
