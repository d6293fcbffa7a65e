// Class properties kept in 16-bit fields and flags, as one table per class:
// a row names the property code and the field. Numbers are stored by
// truncation to 16 bits; a flag stores whether the number is not 0.
// And the copy of a class's fields: the fields a clone takes sit in one
// struct the class derives from, so one assignment copies them all.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "scenes/core/AnimateObj.h"

namespace vxscene {

template <typename T>
struct TFieldRow {
  int Code;
  std::int16_t T::*Number = nullptr;
  BYTE T::*Flag = nullptr;
};

template <typename T>
const TFieldRow<T>* FindField(std::span<const TFieldRow<T>> rows, int code) {
  for (const TFieldRow<T>& row : rows)
    if (row.Code == code) return &row;
  return nullptr;
}

template <typename T>
void StoreField(T& object, const TFieldRow<T>& row, std::int32_t number) {
  if (row.Flag)
    object.*row.Flag = number != 0 ? 1 : 0;
  else
    object.*row.Number = std::int16_t(std::uint16_t(number));
}

template <typename T>
TPropValue ReadField(const T& object, const TFieldRow<T>& row) {
  return {kPropNumber, double(row.Flag ? object.*row.Flag : object.*row.Number), {}};
}

// Copies the fields kept in the base Fields from a source of the same
// class T; run state stays out of Fields and is not copied.
template <typename Fields, typename T>
void CopyFields(T& target, const TAnimateObj& source) {
  static_cast<Fields&>(target) = static_cast<const Fields&>(static_cast<const T&>(source));
}

// SetProp and GetProp through a table: false when the code is not in it.
template <typename T>
bool SetFieldProp(T& object, std::span<const TFieldRow<std::type_identity_t<T>>> rows, int code,
                  std::int32_t number) {
  const TFieldRow<T>* row = FindField(rows, code);
  if (row) StoreField(object, *row, number);
  return row != nullptr;
}

template <typename T>
bool GetFieldProp(const T& object, std::span<const TFieldRow<std::type_identity_t<T>>> rows, int code,
                  TPropValue& value) {
  const TFieldRow<T>* row = FindField(rows, code);
  if (row) value = ReadField(object, *row);
  return row != nullptr;
}

template <typename T>
void ListFields(std::vector<TPropEntry>& list, std::span<const TFieldRow<T>> rows) {
  for (const TFieldRow<T>& row : rows) ListPropCodes(list, {row.Code});
}

}  // namespace vxscene
