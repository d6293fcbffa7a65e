// The compiled form of an expression: a formula is one level of it (the top
// level, the inside of parentheses, one function argument, or one run of
// multiplicative operands), a list of tokens each carrying the operator
// that follows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/core/PropertyValue.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/ScriptValues.h"

namespace vxscene {
class TAnimateObj;
struct TProcedureInfo;
}  // namespace vxscene

namespace vxscene::script {

struct TFormula;

// Token kinds: 6..83 are the built-in functions 1..78 (kind = number + 5).
enum : std::uint8_t {
  kTokenName = 1,
  kTokenNumber = 2,  // a group when it has a sub-formula
  kTokenString = 3,
  kTokenFirstFunction = 6,
  kTokenLastFunction = 83,
  kTokenProc = 84,
  kTokenUserFunction = 85,
  kTokenUserFunctionWithArgs = 86,
};
constexpr int kFunctionKindOffset = 5;

// What a name's object part stands for.
enum : std::uint8_t {
  kNamedObject = 0,
  kThisObject = 1,
  kCurrentObject = 2,
  kVariableObject = 3,
  kNoObject = 4,
};

// Operator codes, the index in the operator table less one.
enum TOperator : std::uint8_t {
  kOpNone = 0,
  kOpAdd,
  kOpSubtract,
  kOpMultiply,
  kOpDivide,
  kOpRemainder,
  kOpQuotient,
  kOpPower,
  kOpAnd,
  kOpOr,
  kOpNot,
  kOpXor,
  kOpGreater,
  kOpLess,
  kOpEqual,
  kOpNotEqual,
  kOpGreaterEqual,
  kOpLessEqual,
};

enum class TOperatorLevel : std::uint8_t { kNone, kAdditive, kMultiplicative };

// The operator whose symbol starts text at position i (0 when none), and
// how many characters it takes (`<=` and `>=` take two).
TOperator OperatorAt(std::string_view text, std::size_t i, std::size_t& length);
TOperatorLevel LevelOf(char symbol);

// Where a handle last found its object, and the count of dropped handles
// then (TScriptedScene::DroppedHandles): while the count stays the same,
// the handle finds the same object.
struct THandleCache {
  std::uint32_t Handle = 0;
  std::uint64_t Dropped = 0;
  TAnimateObj* Object = nullptr;
};

// The reader the scene last gave for a property of an object, and the
// count of dropped handles then: while both stay the same the object is
// the one it was given for (an object gone drops its handle), and its
// class reads the property the same way.
struct TNumberReaderCache {
  const TAnimateObj* Object = nullptr;
  std::uint64_t Dropped = 0;
  TPropNumberReader Read = nullptr;
};

struct TToken {
  // What a property read takes first, together, the kind and the operator
  // in the room beside the handle (a frame's objects each hold a copy of
  // their scripts' tokens).
  std::uint32_t ObjectHandle = 0;  // of a named object
  std::uint8_t ObjectKind = kNamedObject;
  std::uint8_t PropCode = 0;
  std::uint8_t Kind = kTokenName;
  TOperator Operator = kOpNone;
  mutable THandleCache ObjectCache;         // of a name's object
  mutable TNumberReaderCache NumberReader;  // of the property of that object
  std::string Name;
  const TProcedureInfo* Procedure = nullptr;
  double Value = 0;
  std::string Text;
  std::unique_ptr<TFormula> SubFormula;
  TNameKey VariableKey = 0;  // for a name whose object part is a `$` variable
  mutable TVariableCache VariableCache;
  mutable TArrayCache ArrayCache;  // of a call of Array
};

// One step of a numeric formula laid out flat. What it reads (a number, a
// variable, a call of a user function whose result is a number, the end
// of a group, whose value is then taken, an element of an array, or a
// property of an object) and
// what it does with the value (loads the formula's first level, starts an
// inner level and sets the one around it aside, or joins the level's value
// through an operator) are fused into one code at bind time, so a step is
// one dispatch.
struct TNumberStep {
  enum TSource : std::uint8_t { kLiteral, kVariable, kCall, kGroupEnd, kArrayElement, kProperty };
  static constexpr unsigned kSourceBits = 3;
  // Actions past the operators.
  static constexpr unsigned kLoad = kOpLessEqual + 1;
  static constexpr unsigned kStartLevel = kLoad + 1;
  static constexpr std::uint8_t CodeOf(unsigned action, TSource source) {
    return std::uint8_t(action << kSourceBits | source);
  }

  std::uint8_t Code = CodeOf(kLoad, kLiteral);
  // A property step's object kind and property code, beside its code: a
  // frame's objects each fold their own copy of a formula, and a property
  // of THIS is read without its token.
  std::uint8_t ObjectKind = kNoObject;
  std::uint8_t PropCode = 0;
  // A variable step's place among the locals its formula last found its
  // variables in (TFormula::SlotsStamp).
  mutable std::uint32_t Slot = 0;
  double Value = 0;
  const TToken* Token = nullptr;  // the variable's, the call's or the property's token

  TSource Source() const { return TSource(Code & ((1u << kSourceBits) - 1)); }
  unsigned Action() const { return Code >> kSourceBits; }
};
// Numeric formulas nest at most this deep when laid out flat.
constexpr std::size_t kMaxNumberLevels = 64;

struct TFormula {
  std::vector<TToken> Tokens;
  // Bound with numbers, plain `$` variables, objects' properties, calls of
  // user functions whose result is a number and groups of them only, no
  // variable or property read after a call: it evaluates through its steps,
  // without text, while those variables and properties hold numbers (and so
  // stops, when one does not, before any call).
  bool Numeric = false;
  // Numeric with calls among its steps.
  bool HasCalls = false;
  // Numeric with variables among its steps; one without is at its slots
  // among any locals.
  bool ReadsVariables = false;
  // Numeric and one number, the value of its one step.
  bool Literal = false;
  // Numeric and short: one number or variable; or two joined by
  // ShortOperator (+, -, *, %, : or a comparison); or three, the first two
  // joined by ShortInner (+, -, *, %, :), the result joined to the third by
  // ShortOperator; or four, the first three joined left to right by
  // ShortInner and ShortMiddle (+, -, *, %, :), the result joined to the
  // fourth by ShortOperator. It is folded at once, without dispatching its
  // steps.
  bool Short = false;
  // Numeric, and an element of an array alone or joined to one number or
  // variable before it by ShortOperator (+, -, *, %, : or a comparison):
  // the shape of sums and tests over arrays, folded without dispatching
  // its steps.
  bool ElementShort = false;
  TOperator ShortOperator = kOpNone;
  TOperator ShortInner = kOpNone;
  TOperator ShortMiddle = kOpNone;
  std::vector<TNumberStep> Steps;
  // The stamp of the locals the variables of its steps were last looked
  // for in (0 for none), and whether each was found there holding a
  // number, at its step's Slot: while the locals keep that stamp, the
  // steps read them there.
  mutable std::uint64_t SlotsStamp = 0;
  mutable bool SlotsLocal = false;
  // Of an ElementShort formula: whether its array and index are each a
  // variable found among the locals of ElementSlotsStamp holding a number,
  // at ElementSlots, which a fold then reads without their formulas.
  mutable bool ElementArgumentsLocal = false;
  mutable std::uint32_t ElementSlots[2] = {0, 0};
  mutable std::uint64_t ElementSlotsStamp = 0;
};

}  // namespace vxscene::script
