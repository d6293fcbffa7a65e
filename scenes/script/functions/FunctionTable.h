// The built-in functions of script expressions, one row per function: its
// name (found ignoring case), its signature text, how many arguments it
// takes and its entry. A row without an entry yields nothing (type 0).
#pragma once

#include <string_view>

#include "scenes/script/ScriptValues.h"

namespace vxscene::script {

struct TToken;
struct TContext;

constexpr int kFunctionCount = 81;
// The number of Array, whose calls the evaluator may read at once.
constexpr int kArrayFunction = 76;
constexpr int kAnyCount = -1;

// Computes a call: its token's sub-formula is the argument list.
using TFunctionEntry = TValueType (*)(const TToken& call, TContext& context, TValue& out);

struct TFunctionRow {
  const char* Name;
  const char* Signature;
  // The argument counts a call must have; a row with kAnyCount for both
  // evaluates its argument list as one expression (the first counts).
  int MinArgs;
  int MaxArgs;
  TFunctionEntry Entry;
};

// 1..kFunctionCount, 0 for a name not in the table.
int FunctionNumber(std::string_view name);
const TFunctionRow& FunctionRow(int number);

// Calls function `number` (1-based) with its arity checked.
TValueType CallFunction(int number, const TToken& call, TContext& context, TValue& out);

}  // namespace vxscene::script
