// What the effect classes share: their 16-bit number and 0/1 flag
// properties as one table per class, chance as the scene gives it, and the
// binding of a picture that was released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "AnimateObj.h"

namespace vxscene {

class TDibAnimator;
class TSceneStream;

// One property row: a 16-bit number, or a flag stored as 0 or 1. Tables
// list their rows in the order ListProps reports them.
template <typename T>
struct TFieldProp {
  int Code;
  std::int16_t T::*Number = nullptr;
  BYTE T::*Flag = nullptr;
};

template <typename T, std::size_t N>
const TFieldProp<T>* FindFieldProp(const TFieldProp<T> (&table)[N], int code) {
  for (const TFieldProp<T>& row : table)
    if (row.Code == code) return &row;
  return nullptr;
}

// Numbers are cut to 16 bits, flags are 1 for anything but 0. False when
// the code is not in the table.
template <typename T, std::size_t N>
bool SetFieldProp(T& object, const TFieldProp<T> (&table)[N], int code, std::int32_t number) {
  const TFieldProp<T>* row = FindFieldProp(table, code);
  if (!row) return false;
  if (row->Flag)
    object.*row->Flag = number != 0 ? 1 : 0;
  else
    object.*row->Number = std::int16_t(std::uint16_t(number));
  return true;
}

template <typename T, std::size_t N>
bool GetFieldProp(const T& object, const TFieldProp<T> (&table)[N], int code, TPropValue& value) {
  const TFieldProp<T>* row = FindFieldProp(table, code);
  if (!row) return false;
  value = {kPropNumber, double(row->Flag ? object.*row->Flag : object.*row->Number), {}};
  return true;
}

template <typename T, std::size_t N>
void ListFieldProps(const TFieldProp<T> (&table)[N], std::vector<TPropEntry>& list) {
  for (const TFieldProp<T>& row : table) ListPropCodes(list, {row.Code});
}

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
// low + round(r x (high - low)), r uniform in [0, 1).
int RandomBetween(TDibAnimator* scene, int low, int high);
// Rounded to nearest, halves to the even neighbour.
int RoundToEven(double value);

// Binds the picture by its index when it was released; true when there is one.
bool BindPicture(TAnimateObj& object);
// An 8-bit picture with its colour table.
bool HasColorTable(const TDibBaseObj* picture);

// count little-endian 16-bit values.
void ReadShorts(TSceneStream& stream, SHORT* table, std::size_t count);

}  // namespace vxscene
