// Values of the scene script language: what an expression yields, the
// conversions every command relies on, and the variables of the three
// scopes (local, scene, application).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SceneScripts.h"

namespace vxscene::script {

// Value type codes; evaluation yields only none, Number, String, Date and
// Logical.
enum TValueType : std::uint8_t {
  kNone = 0,
  kProperty = 1,
  kNumber = 2,
  kString = 3,
  kDate = 4,
  kLogical = 5,
  kFunction = 6,
};

struct TValue {
  TValueType Type = kNumber;
  double Number = 0;
  std::string Text;
};

// Nearest integer, halves to the even neighbour.
double RoundHalfEven(double number);
// Rounded, then kept in 64 bits; 0 for what no 64-bit integer holds.
std::int64_t RoundToInt64(double number);
// Rounded, then truncated to 32 bits (the low 32 bits are kept).
std::int32_t RoundToInt32(double number);

// Names of variables are compared by a key that ignores letter case; equal
// keys mean equal names.
using TNameKey = std::uint32_t;
TNameKey NameKey(std::string_view name);

struct TVariableRec {
  std::string Name;  // with its `$`
  TNameKey Key = 0;
  TValueType Type = kNone;  // kNumber, kString, or kNone for another type word
  double Number = 0;
  std::string Text;
};

class TVariableList final : public TScriptVariables {
 public:
  std::vector<TVariableRec> Items;

  // The first variable of that name, or null.
  TVariableRec* Find(TNameKey key) {
    for (TVariableRec& item : Items)
      if (item.Key == key) return &item;
    return nullptr;
  }
  TVariableRec& Add(const std::string& name, TValueType type);
  void Clear() override { Items.clear(); }
};

// The type a declaration's type word gives: "NUMBER", "STRING" in any case,
// anything else untyped.
TValueType DeclaredType(std::string_view word);

}  // namespace vxscene::script
