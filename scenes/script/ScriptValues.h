// Values of the scene script language: what an expression yields, the
// conversions every command relies on, and the variables of the three
// scopes (local, scene, application).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "scenes/core/HeldText.h"
#include "scenes/core/SceneScripts.h"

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

// Nearest integer, halves to the even neighbour (the rounding of the
// floating-point unit, without a library call: every assignment rounds).
inline double RoundHalfEven(double number) {
  constexpr double kTwoTo52 = 4503599627370496.0;  // from here on every double is whole
  if (!(number > -kTwoTo52 && number < kTwoTo52)) return number;
  const double shift = number < 0 ? -kTwoTo52 : kTwoTo52;
  return (number + shift) - shift;
}
// Rounded, then kept in 64 bits; 0 for what no 64-bit integer holds.
inline std::int64_t RoundToInt64(double number) {
#if defined(__SSE2__)
  // The converter rounds as the additions of RoundHalfEven do, in one step,
  // and gives the lowest integer for NaN and whatever lies outside 64 bits;
  // the one number it converts to that, -2^63, gives 0 as those do.
  const std::int64_t rounded = _mm_cvtsd_si64(_mm_set_sd(number));
  return rounded == INT64_MIN ? 0 : rounded;
#else
  // 2^63: the first value no 64-bit integer holds; NaN fails the test too.
  // Below 2^52 rounding cannot reach it, and above every double is whole.
  if (!(number > -9223372036854775808.0 && number < 9223372036854775808.0)) return 0;
  return std::int64_t(RoundHalfEven(number));
#endif
}
// Rounded into `rounded` when the result lies above the lowest 32-bit
// integer and within 32 bits; false otherwise (NaN included).
inline bool RoundsWithin32Bits(double number, std::int32_t& rounded) {
#if defined(__SSE2__)
  // The converter gives the lowest integer for whatever does not fit.
  rounded = _mm_cvtsd_si32(_mm_set_sd(number));
  return rounded != INT32_MIN;
#else
  const std::int64_t wide = RoundToInt64(number);
  rounded = std::int32_t(wide);
  return wide == rounded && rounded != INT32_MIN;
#endif
}
// Rounded, then truncated to 32 bits (the low 32 bits are kept).
inline std::int32_t RoundToInt32(double number) {
  std::int32_t rounded;
  if (RoundsWithin32Bits(number, rounded)) return rounded;
  return std::int32_t(std::uint32_t(std::uint64_t(RoundToInt64(number))));
}

// Names of variables are compared by a key that ignores letter case; equal
// keys mean equal names.
using TNameKey = std::uint32_t;
TNameKey NameKey(std::string_view name);

struct TVariableRec {
  std::string Name;  // with its `$`
  TNameKey Key = 0;
  TValueType Type = kNone;  // kNumber, kString, or kNone for another type word
  double Number = 0;
  THeldText Text;
};

// A stamp no list state has had before: lists take a new one whenever a
// variable joins or they are cleared, so a stamp names one layout of
// variables (names in order), and what was found in a list stays where it
// was. Lists built with the same names in the same order may share one
// (the frames of one procedure's calls).
std::uint64_t NextVariablesStamp();

class TVariableList final : public TScriptVariables {
 public:
  TVariableList() = default;
  // A copy would share the stamp while its variables live elsewhere.
  TVariableList(const TVariableList&) = delete;
  TVariableList& operator=(const TVariableList&) = delete;

  // Variables join through Add and leave through Clear only; their values
  // may be changed in place.
  std::vector<TVariableRec> Items;

  // The first variable of that name, or null.
  TVariableRec* Find(TNameKey key) {
    for (TVariableRec& item : Items)
      if (item.Key == key) return &item;
    return nullptr;
  }
  TVariableRec& Add(const std::string& name, TValueType type);
  // The same with the name's key known.
  TVariableRec& Add(const std::string& name, TNameKey key, TValueType type);
  // Takes Stamp, shared by the lists laid out as this one now is.
  void ShareStamp(std::uint64_t Stamp) { stamp_ = Stamp; }
  void Clear() override {
    Items.clear();
    stamp_ = NextVariablesStamp();
  }
  std::uint64_t Stamp() const { return stamp_; }

 private:
  std::uint64_t stamp_ = NextVariablesStamp();
};

// The variables a scene keeps for the language: the language makes every
// list it hands a scene (null for none).
inline TVariableList* VariablesOf(TScriptVariables* variables) {
  return static_cast<TVariableList*>(variables);
}
inline const TVariableList* VariablesOf(const TScriptVariables* variables) {
  return static_cast<const TVariableList*>(variables);
}

// Where a variable name was last found, with the stamps of the local, scene
// and application lists it was looked for in: while none of the three has
// changed, the same search finds the same variable; one found among the
// locals stays found, at the same place in any locals of the same stamp,
// while the locals alone are unchanged.
struct TVariableCache {
  std::uint64_t LocalsStamp = 0;
  std::uint64_t SceneStamp = 0;
  std::uint64_t AppStamp = 0;
  TVariableRec* Found = nullptr;  // of the scene or the application
  std::size_t LocalIndex = 0;
  bool FoundLocal = false;
};

// The type a declaration's type word gives: "NUMBER", "STRING" in any case,
// anything else untyped.
TValueType DeclaredType(std::string_view word);

}  // namespace vxscene::script
