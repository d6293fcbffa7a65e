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
// The order of two numbers (equal when either is not a number).
inline int Order(double left, double right) { return left < right ? -1 : left > right ? 1 : 0; }

// Whether the comparison operator accepts the order of two values; one bit
// per order for each operator.
inline bool Holds(TOperator op, int order) {
  static constexpr std::uint8_t kAccepted[] = {0b100, 0b001, 0b010, 0b101, 0b110, 0b011};
  static_assert(kOpGreater + 5 == kOpLessEqual);
  return (kAccepted[op - kOpGreater] >> (order + 1)) & 1;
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
  return formula.SlotsStamp == locals.Stamp() && formula.SlotsLocal;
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

// The operands a short formula's last operator joins, the first two
// joined already when there are three.
struct TShortOperands {
  double Left;
  const TNumberStep* Right;
};

[[gnu::always_inline]] inline TShortOperands ShortOperands(const TFormula& formula,
                                                           const TVariableRec* locals) {
  const TNumberStep* steps = formula.Steps.data();
  const double first = ShortOperand(steps[0], locals);
  if (formula.ShortInner == kOpNone) return {first, steps + 1};
  return {JoinNumbers(formula.ShortInner, first, ShortOperand(steps[1], locals)), steps + 2};
}

// A short comparison at its slots.
[[gnu::always_inline]] inline bool ShortComparisonHolds(const TFormula& formula, const TVariableRec* locals) {
  const TShortOperands operands = ShortOperands(formula, locals);
  return Holds(formula.ShortOperator, Order(operands.Left, ShortOperand(*operands.Right, locals)));
}

// A short formula at its slots.
[[gnu::always_inline]] inline TNumberResult FoldShort(const TFormula& formula, const TVariableRec* locals) {
  const TShortOperands operands = ShortOperands(formula, locals);
  const TOperator op = formula.ShortOperator;
  if (op == kOpNone) return {operands.Left, kNumber, true};
  const double right = ShortOperand(*operands.Right, locals);
  if (op >= kOpGreater) return {Holds(op, Order(operands.Left, right)) ? 1.0 : 0.0, kLogical, true};
  return {JoinNumbers(op, operands.Left, right), kNumber, true};
}

// A numeric formula at its slots among the context's locals.
[[gnu::always_inline]] inline TNumberResult FoldAtSlots(const TFormula& formula, TContext& context) {
  return formula.Short ? FoldShort(formula, context.Locals->Items.data())
                       : FoldStepsAtSlots(formula, context);
}

// ConditionHolds, at once for a formula at its slots.
[[gnu::always_inline]] inline bool QuickConditionHolds(TMacroRec& statement, TContext& context) {
  const TFormula* formula = statement.Formula1.get();
  if (!formula || statement.Formula2 || !context.Locals || !AtSlots(*formula, *context.Locals))
    return ConditionHolds(statement, context);
  if (formula->Short && formula->ShortOperator >= kOpGreater)
    return ShortComparisonHolds(*formula, context.Locals->Items.data());
  return RoundToInt32(FoldAtSlots(*formula, context).Number) != 0;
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
// have, with the formula's variables at their slots.
[[gnu::always_inline]] inline bool QuickAssignNumber(TMacroRec& statement, TContext& context) {
  TVariableList* locals = context.Locals;
  // Without a scene no command runs.
  if (!locals || !context.Scene || statement.LocalStoreStamp != locals->Stamp() ||
      statement.Formula1->SlotsStamp != locals->Stamp())
    return AssignNumber(statement, context);
  // Taken first: the formula's calls may run this statement again.
  const std::uint32_t slot = statement.LocalStoreSlot;
  StoreAtSlot(slot, context, RoundToInt32(FoldAtSlots(*statement.Formula1, context).Number));
  return true;
}

}  // namespace vxscene::script
