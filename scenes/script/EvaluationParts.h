// What the units of the evaluator share: the operations on numbers both
// the folding and the general evaluation apply, the scopes' stamps and the
// cached variable look-up, the objects names and handles give, and the
// calls each unit makes into the other. Internal to the evaluator.
#pragma once

#include <cmath>
#include <cstdint>

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/NumberFolding.h"
#include "scenes/script/Statements.h"

namespace vxscene::script {

inline double Power(double base, double exponent) {
  const std::int64_t n = RoundToInt64(exponent);
  if (n == 0) return 1;
  if (n < 0) return base;
  if (n > 64) return std::pow(base, double(n));
  double product = base;
  for (std::int64_t i = 1; i < n; ++i) product *= base;
  return product;
}

inline double Bitwise(TOperator op, double left, double right) {
  const std::int64_t a = RoundToInt64(left), b = RoundToInt64(right);
  return double(op == kOpAnd ? (a & b) : op == kOpOr ? (a | b) : (a ^ b));
}

// One operator applied to the numbers, for a right operand of any type
// but text: a sum takes numbers and dates only, a comparison of other types
// only makes the result logical.
[[gnu::always_inline]] inline void CombineNumbers(double& result, TValueType& resultType, TOperator op,
                                                  TValueType type, double value) {
  switch (op) {
    case kOpNone:
    case kOpNot:
      break;
    case kOpAdd:
      if (type == kNumber || type == kDate) result += value;
      break;
    case kOpSubtract:
      result -= value;
      break;
    case kOpMultiply:
      result *= value;
      break;
    case kOpDivide:
      if (value != 0) result /= value;
      break;
    case kOpRemainder:
    case kOpQuotient:
      result = IntegerDivision(op, result, value);
      break;
    case kOpPower:
      result = Power(result, value);
      break;
    case kOpAnd:
    case kOpOr:
    case kOpXor:
      result = Bitwise(op, result, value);
      break;
    default:
      if (type == kNumber || type == kDate) result = NumbersHold(op, result, value) ? 1 : 0;
      resultType = kLogical;
      break;
  }
}

inline std::uint64_t StampOf(const TScriptVariables* list) { return list ? VariablesOf(list)->Stamp() : 0; }
inline std::uint64_t SceneStamp(const TContext& context) {
  return context.Scene ? StampOf(context.Scene->SceneVariables()) : 0;
}
inline std::uint64_t AppStamp(const TContext& context) {
  return context.Scene ? StampOf(context.Scene->ApplicationVariables()) : 0;
}

// A variable looked for in the scopes again, the cache filled with where
// it was found.
TVariableRec* SearchAgain(const TContext& context, TNameKey key, TVariableCache& cache);

[[gnu::always_inline]] inline TVariableRec* FindCached(const TContext& context, TNameKey key,
                                                       TVariableCache& cache) {
  if (cache.LocalsStamp == StampOf(context.Locals)) {
    if (cache.FoundLocal) return &context.Locals->Items[cache.LocalIndex];
    if (cache.SceneStamp == SceneStamp(context) && cache.AppStamp == AppStamp(context)) return cache.Found;
  }
  return SearchAgain(context, key, cache);
}

// The object a handle finds, asked of the scene only when the cache does
// not hold it; a handle that finds nothing is asked again next time.
inline TAnimateObj* ObjectOf(const TContext& context, std::uint32_t handle, THandleCache& cache) {
  if (!context.Scene) return nullptr;
  const std::uint64_t dropped = context.Scene->DroppedHandles();
  if (cache.Object && cache.Handle == handle && cache.Dropped == dropped) return cache.Object;
  TAnimateObj* object = context.Scene->ObjectByHandle(handle);
  cache = {handle, dropped, object};
  return object;
}

// A property of an object as a number, read with the reader the scene
// gave for it, asked again only for another object or after a drop.
[[gnu::always_inline]] inline bool ReadObjectNumber(const TScriptedScene& scene, const TAnimateObj& object,
                                                    int code, TNumberReaderCache& cache, double& number) {
  const std::uint64_t dropped = scene.DroppedHandles();
  if (cache.Object != &object || cache.Dropped != dropped)
    cache = {&object, dropped, scene.ObjectNumberReader(object, code)};
  return cache.Read ? cache.Read(object, number) : scene.ObjectNumber(object, code, number);
}

// The object a name's object part of that kind gives without a variable:
// the named one, the script's own or the scene's current one; null for any
// other.
[[gnu::always_inline]] inline TAnimateObj* ObjectNamedBy(std::uint8_t kind, const TToken& token,
                                                         const TContext& context) {
  switch (kind) {
    case kThisObject:
      return context.Self;
    case kNamedObject:
      return ObjectOf(context, token.ObjectHandle, token.ObjectCache);
    case kCurrentObject:
      return context.Scene ? context.Scene->CurrentObject() : nullptr;
    default:
      return nullptr;
  }
}

// The call's result record is out itself, cleared.
TValueType CallUserFunction(const TToken& token, TContext& context, TValue& out);

// Both operands, when they are numeric formulas, evaluated without text
// values; a statement without operands prepares zeros. The second must not
// stop the first's calls from counting: with both, the first calls none.
bool PrepareNumbers(TMacroRec& statement, TContext& context);

}  // namespace vxscene::script
