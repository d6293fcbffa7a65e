// How numeric formulas fold: the operations on numbers every evaluation
// shares (comparisons, integer division), short formulas (see TFormula)
// folded at once while their variables are at their slots among the locals,
// and the conditions and number stores a run carries out in place. Each
// gives what the general evaluation gives.
#pragma once

#include <cstdint>

#include "scenes/script/Evaluator.h"
#include "scenes/script/Statements.h"

namespace vxscene::script {

// A three-way comparison's result as an order: -1 below, 0 equal, 1 above.
inline int Sign(int comparison) { return (comparison > 0) - (comparison < 0); }

// The orders of two values a comparison operator accepts, one bit each:
// bit 0 below, bit 1 equal, bit 2 above.
inline std::uint8_t AcceptedOrders(TOperator op) {
  static constexpr std::uint8_t kAccepted[] = {0b100, 0b001, 0b010, 0b101, 0b110, 0b011};
  static_assert(kOpGreater + 5 == kOpLessEqual);
  return kAccepted[op - kOpGreater];
}

// Whether an order (-1 below, 0 equal, 1 above) is among those accepted.
inline bool Accepts(std::uint8_t orders, int order) { return (orders >> (order + 1)) & 1; }

// Whether the comparison operator accepts the order of two values.
inline bool Holds(TOperator op, int order) { return Accepts(AcceptedOrders(op), order); }

// The order of two numbers; numbers that are not ordered (not a number)
// are equal.
[[gnu::always_inline]] inline int NumberOrder(double left, double right) {
  return int(left > right) - int(left < right);
}

// Whether a comparison operator holds between two numbers, worked out from
// their order with no jump by operator.
[[gnu::always_inline]] inline bool NumbersHold(TOperator op, double left, double right) {
  return Holds(op, NumberOrder(left, right));
}

// Remainder or quotient into left when both operands and the divisor's
// sign change fit 32 bits, whose division is the cheaper one (script
// numbers mostly do); false, with left unchanged, otherwise.
[[gnu::always_inline]] inline bool DivideWithin32Bits(TOperator op, double& left, double right) {
  std::int32_t a, b;
  if (!RoundsWithin32Bits(left, a) || !RoundsWithin32Bits(right, b) || b == 0 || b == -1) return false;
  left = double(op == kOpRemainder ? a % b : a / b);
  return true;
}

// Remainder and quotient of the rounded operands; a zero divisor keeps the
// left value, as division does.
inline double WideIntegerDivision(TOperator op, double left, double right) {
  const std::int64_t a = RoundToInt64(left), b = RoundToInt64(right);
  if (b == 0) return left;
  if (b == -1) return op == kOpRemainder ? 0 : -double(a);
  return double(op == kOpRemainder ? a % b : a / b);
}

[[gnu::always_inline]] inline double IntegerDivision(TOperator op, double left, double right) {
  return DivideWithin32Bits(op, left, right) ? left : WideIntegerDivision(op, left, right);
}

// Whether the formula's variables are at their slots among the locals.
inline bool AtSlots(const TFormula& formula, const TVariableList& locals) {
  return !formula.ReadsVariables || (formula.SlotsStamp == locals.Stamp() && formula.SlotsLocal);
}

[[gnu::always_inline]] inline double ShortOperand(const TNumberStep& step, const TVariableRec* locals) {
  return step.Source() == TNumberStep::kLiteral ? step.Value : locals[step.Slot].Number;
}

// Two numbers joined by an arithmetic operator of short formulas.
[[gnu::always_inline]] inline double JoinNumbers(TOperator op, double left, double right) {
  if (op == kOpAdd) return left + right;
  if (op == kOpSubtract) return left - right;
  if (op == kOpMultiply) return left * right;
  return IntegerDivision(op, left, right);
}

// The operands a short formula's last operator joins, those before the
// last joined already when there are three or four.
struct TShortOperands {
  double Left;
  const TNumberStep* Right;
};

[[gnu::always_inline]] inline TShortOperands ShortOperands(const TFormula& formula,
                                                           const TVariableRec* locals) {
  const TNumberStep* steps = formula.Steps.data();
  const double first = ShortOperand(steps[0], locals);
  if (formula.ShortInner == kOpNone) return {first, steps + 1};
  const double inner = JoinNumbers(formula.ShortInner, first, ShortOperand(steps[1], locals));
  if (formula.ShortMiddle == kOpNone) return {inner, steps + 2};
  return {JoinNumbers(formula.ShortMiddle, inner, ShortOperand(steps[2], locals)), steps + 3};
}

// A short comparison at its slots.
[[gnu::always_inline]] inline bool ShortComparisonHolds(const TFormula& formula, const TVariableRec* locals) {
  const TShortOperands operands = ShortOperands(formula, locals);
  return NumbersHold(formula.ShortOperator, operands.Left, ShortOperand(*operands.Right, locals));
}

// A short formula at its slots.
[[gnu::always_inline]] inline TNumberResult FoldShort(const TFormula& formula, const TVariableRec* locals) {
  const TShortOperands operands = ShortOperands(formula, locals);
  const TOperator op = formula.ShortOperator;
  if (op == kOpNone) return {operands.Left, kNumber, true};
  const double right = ShortOperand(*operands.Right, locals);
  if (op >= kOpGreater) return {NumbersHold(op, operands.Left, right) ? 1.0 : 0.0, kLogical, true};
  return {JoinNumbers(op, operands.Left, right), kNumber, true};
}

TNumberResult FoldElementShort(const TFormula& formula, TContext& context);

// A numeric formula at its slots among the context's locals.
[[gnu::always_inline]] inline TNumberResult FoldAtSlots(const TFormula& formula, TContext& context) {
  if (formula.Short) return FoldShort(formula, context.Locals->Items.data());
  return formula.ElementShort ? FoldElementShort(formula, context) : FoldStepsAtSlots(formula, context);
}

// A numeric formula, at once when at its slots; one operand (an index, a
// value) is read there without folding.
[[gnu::always_inline]] inline TNumberResult QuickNumber(const TFormula& formula, TContext& context) {
  if (!AtSlots(formula, *context.Locals)) return EvaluateNumbers(formula, context);
  const TVariableRec* locals = context.Locals->Items.data();
  // A short formula of one operand has no operator.
  if (formula.Short && formula.ShortOperator == kOpNone)
    return {ShortOperand(formula.Steps[0], locals), kNumber, true};
  return FoldAtSlots(formula, context);
}

// An element as Array reads it, its numeric arguments folded; false when
// an argument reads a missing variable or one holding no number, or is not
// a number.
[[gnu::always_inline]] inline bool ReadArrayElement(const TToken& call, TContext& context, double& element) {
  const TToken* arguments = call.SubFormula->Tokens.data();
  const TNumberResult array = QuickNumber(*arguments[0].SubFormula, context);
  if (!array.Found || array.Type != kNumber) return false;
  const TNumberResult index = QuickNumber(*arguments[1].SubFormula, context);
  if (!index.Found || index.Type != kNumber) return false;
  const TScriptArray* found = FindArray(std::uint32_t(RoundToInt32(array.Number)), call.ArrayCache);
  element = found ? found->Get(RoundToInt64(index.Number)) : 0;
  return true;
}

// ReadArrayElement in a call of its own: a fold that reads an element only
// seldom this way keeps its frame small, as it nests with every user
// function a formula calls.
bool ReadElementStep(const TToken& call, TContext& context, double& element);

// Looks for the variables an ElementShort formula's array and index read
// among the locals; true when both are there holding numbers.
bool PlaceElementSlots(const TFormula& formula, TVariableList& locals);

// An element of an ElementShort formula read at once when its array and
// index are variables at their slots among the locals: what ReadArrayElement
// reads then; false, with nothing read, otherwise.
[[gnu::always_inline]] inline bool ReadElementAtSlots(const TFormula& formula, const TToken& call,
                                                      const TContext& context, double& element) {
  TVariableList& locals = *context.Locals;
  const bool local = formula.ElementSlotsStamp == locals.Stamp() ? formula.ElementArgumentsLocal
                                                                 : PlaceElementSlots(formula, locals);
  if (!local) return false;
  const TVariableRec* items = locals.Items.data();
  const double array = items[formula.ElementSlots[0]].Number;
  const TScriptArray* found = FindArray(std::uint32_t(RoundToInt32(array)), call.ArrayCache);
  element = found ? found->Get(RoundToInt64(items[formula.ElementSlots[1]].Number)) : 0;
  return true;
}

// An ElementShort formula at its slots.
inline TNumberResult FoldElementShort(const TFormula& formula, TContext& context) {
  const TNumberStep* steps = formula.Steps.data();
  const TNumberStep& last = formula.ShortOperator == kOpNone ? steps[0] : steps[1];
  double element;
  if (!ReadElementAtSlots(formula, *last.Token, context, element) &&
      !ReadElementStep(*last.Token, context, element))
    return {0, kNumber, false};
  const TOperator op = formula.ShortOperator;
  if (op == kOpNone) return {element, kNumber, true};
  const double left = ShortOperand(steps[0], context.Locals->Items.data());
  if (op >= kOpGreater) return {NumbersHold(op, left, element) ? 1.0 : 0.0, kLogical, true};
  return {JoinNumbers(op, left, element), kNumber, true};
}

// Carries out `SetArray $a index, value` at once when its operands are
// numeric (no command reads the statement's prepared operands then); false,
// with nothing done, otherwise. The array is looked for after the operands,
// which may call, as the command does. Only a run carries it out, with its
// scene and locals.
[[gnu::always_inline]] inline bool SetArrayElement(TMacroRec& statement, TContext& context) {
  const TNumberResult at = QuickNumber(*statement.Formula1, context);
  if (!at.Found) return false;
  const TNumberResult number = QuickNumber(*statement.Formula2, context);
  if (!number.Found) return false;
  const TVariableRec* variable = FindVariable(context, statement.TargetKey, statement.TargetCache);
  if (!variable || variable->Type != kNumber) return true;
  if (TScriptArray* array = FindArray(std::uint32_t(RoundToInt32(variable->Number)), statement.ArrayCache))
    array->Set(RoundToInt32(at.Number), RoundToInt32(number.Number));
  return true;
}

// ConditionHolds, at once for a formula at its slots.
[[gnu::always_inline]] inline bool QuickConditionHolds(TMacroRec& statement, TContext& context) {
  const TFormula* formula = statement.Formula1.get();
  if (!formula || statement.Formula2 || !context.Locals || !AtSlots(*formula, *context.Locals))
    return ConditionHolds(statement, context);
  if (formula->Short && formula->ShortOperator >= kOpGreater)
    return ShortComparisonHolds(*formula, context.Locals->Items.data());
  if (formula->Short) return RoundToInt32(FoldShort(*formula, context.Locals->Items.data()).Number) != 0;
  const TNumberResult number = FoldAtSlots(*formula, context);
  return number.Found ? RoundToInt32(number.Number) != 0 : ConditionHolds(statement, context);
}

// Where an assignment stores a number: a local at its slot, or the
// caller's result record, a number leaving no text there.
inline void StoreAtSlot(std::uint32_t slot, TContext& context, std::int32_t number) {
  if (slot != kResultSlot) {
    context.Locals->Items[slot].Number = number;
  } else if (context.Result) {
    context.Result->Number = number;
    context.Result->Text.clear();
  }
}

// AssignNumber, at once for a store noted for the layout the locals still
// have, with the formula's variables at their slots. Only a run carries
// statements out, and a run has its scene and locals. A store is noted
// only while its formula's variables are at their slots, which the same
// layout finds them at again: with the formula's stamp the locals' too,
// they are there.
[[gnu::always_inline]] inline bool QuickAssignNumber(TMacroRec& statement, TContext& context) {
  const TVariableList& locals = *context.Locals;
  // A statement without a formula is never noted.
  if (statement.LocalStoreStamp != locals.Stamp()) return AssignNumber(statement, context);
  const TFormula& formula = *statement.Formula1;
  if (formula.ReadsVariables && formula.SlotsStamp != locals.Stamp()) return AssignNumber(statement, context);
  // Taken first: the formula's calls may run this statement again.
  const std::uint32_t slot = statement.LocalStoreSlot;
  if (formula.Short) {
    StoreAtSlot(slot, context, RoundToInt32(FoldShort(formula, locals.Items.data()).Number));
    return true;
  }
  // An element read folds only while its arguments hold numbers.
  const TNumberResult number = FoldAtSlots(formula, context);
  if (!number.Found) return AssignNumber(statement, context);
  StoreAtSlot(slot, context, RoundToInt32(number.Number));
  return true;
}

}  // namespace vxscene::script
