// The item kinds: each class's stored code and the constructor a reader
// makes it with, in one table.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "equations/model/EquationItem.h"

namespace vxeq {

inline constexpr std::int32_t EQK_SIMPLE_EXPR = 1;
inline constexpr std::int32_t EQK_FRACTION = 2;
inline constexpr std::int32_t EQK_SQUARE_ROOT = 3;
inline constexpr std::int32_t EQK_INTEGRAL = 4;
inline constexpr std::int32_t EQK_SIMPLE_SUPER = 8;
inline constexpr std::int32_t EQK_SIMPLE_SUB = 9;
inline constexpr std::int32_t EQK_SPECIAL_CHAR = 10;
inline constexpr std::int32_t EQK_FENCE = 11;
inline constexpr std::int32_t EQK_ABSOLUTE = 12;
inline constexpr std::int32_t EQK_SIMPLE_VECTOR = 13;
inline constexpr std::int32_t EQK_EQUATION_SYSTEM = 14;
inline constexpr std::int32_t EQK_ARRAY_EQUATION = 15;
inline constexpr std::int32_t EQK_DETERMINANT = 16;
inline constexpr std::int32_t EQK_FRACTION_EX = 17;
inline constexpr std::int32_t EQK_3SUB_OTHERWISE = 18;
inline constexpr std::int32_t EQK_SIMPLE_ANGLE = 19;
inline constexpr std::int32_t EQK_SIMPLE_ARC = 20;
inline constexpr std::int32_t EQK_SIMPLE_VALUE = 21;
inline constexpr std::int32_t EQK_EQUATION_OR = 22;
inline constexpr std::int32_t EQK_ARROW = 24;
inline constexpr std::int32_t EQK_SPECIAL_ARROW = 25;
inline constexpr std::int32_t EQK_MULTI_INTEGRAL = 26;
inline constexpr std::int32_t EQK_RIGHT_INTEGRAL = 27;
inline constexpr std::int32_t EQK_LIM = 28;
inline constexpr std::int32_t EQK_COS = 29;
inline constexpr std::int32_t EQK_LOG = 30;
inline constexpr std::int32_t EQK_ANGLE_VECTO = 31;
inline constexpr std::int32_t EQK_INTEGRAL_EX = 32;
inline constexpr std::int32_t EQK_ARC_VECTO = 34;
inline constexpr std::int32_t EQK_MIN_MAX = 35;
inline constexpr std::int32_t EQK_BRACKET_HOR = 36;
inline constexpr std::int32_t EQK_SIGN = 37;
inline constexpr std::int32_t EQK_SIMPLE_VALUE_EX = 38;
inline constexpr std::int32_t EQK_SIMPLE_VECTOR_EX = 39;
inline constexpr std::int32_t EQK_SPECIAL_CHAR_EX = 42;

struct EqKind {
  const char* className;
  std::int32_t code;
  std::unique_ptr<TEquationItem> (*create)();
};

// Every item class, 35 of them.
std::span<const EqKind> EqKinds();

// The code of an item, found by its class name; 0 for a class outside the
// table.
std::int32_t KindOfItem(const TEquationItem& item);

// A new item of a kind, or null for a code no class carries.
std::unique_ptr<TEquationItem> CreateItemOfKind(std::int32_t code);

}  // namespace vxeq
