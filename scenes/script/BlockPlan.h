// The blocks of a bound script laid out once for running: every statement
// gets a step that says what a run does with it, with the statement its
// control flow continues at found at bind time (past statements that do
// nothing, such as an EndIf). A condition that fails
// jumps past what it skips, running only the declarations in between
// (declarations take effect whether their block runs or not). For bodies
// and Select branches are blocks of their own: a statement that ends its
// block jumps to the block's end, where a For's next pass starts or a
// Select's branch ends.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "scenes/script/Statements.h"

namespace vxscene::script {

enum class TStepKind : std::uint8_t {
  // Statements, each then on at Target: the next one, or where the Else or
  // Case after it goes.
  kStatement,      // prepared and carried out
  kAssignNumber,   // a number assignment, at once when AssignNumber may carry it out
  kStoreProperty,  // a number stored into a property, the same by StoreProperty
  kSetElement,     // an element written, the same by SetArrayElement
  kNothing,        // a comment, or a block end a run passes over
  kIf,             // false: on at Target
  kElse,           // reached by a run of the If's own branch: on at Target
  kWhile,          // false: on at Target
  kLoop,           // the EndWhile: back to the While at Target
  kUntil,          // false: back to Target, the statement after its Repeat
  kStrayUntil,     // an Until without Repeat stops the run
  kFor,            // body up to Target, its EndFor
  kNextPass,       // the EndFor: the next pass of the For at Target
  kForWithoutEnd,  // runs no body; on at Target, the end of its block
  kSelect,         // Target indexes the plan's Selects
  kBranchEnd,      // a Case, CaseElse or EndSelect ending a branch: on at Target
  kBreak,
  kDeclare,
  kDo,
  // Past the statements: where a run that reaches the end goes, and where
  // one that stops goes.
  kEnd,
  kStop,
};

struct TBlockStep {
  TStepKind Kind = TStepKind::kStatement;
  std::uint8_t ForDepth = 0;  // of kFor and kNextPass: how many Fors hold it
  // Of kIf, kWhile and kElse: the statements a jump to Target skips
  // declare something.
  bool SkipsDeclarations = false;
  std::uint32_t Target = 0;
};

// Fors nest at most this deep in a planned script; a deeper script runs
// statement by statement.
constexpr int kMaxPlannedFors = 16;

// One branch of a Select: statements First..End-1.
struct TSelectBranch {
  std::uint32_t First = 0;
  std::uint32_t End = 0;
};

// A number a Case matches, and the branch it takes.
struct TCaseValue {
  std::int32_t Value = 0;
  std::uint32_t Branch = 0;
};

constexpr std::uint32_t kNoCaseElse = UINT32_MAX;

// The first branch that is a CaseElse or whose Case holds the value runs.
struct TSelectPlan {
  std::vector<TSelectBranch> Branches;
  std::vector<TCaseValue> Values;        // in the order of their branches
  std::uint32_t CaseElse = kNoCaseElse;  // the first CaseElse's branch
  // How many of Values come before the CaseElse's branch: no other value
  // takes its branch.
  std::uint32_t ValuesBeforeCaseElse = 0;
  // Where the run goes on: after the EndSelect, or, without one, at the end
  // of the Select's block.
  std::uint32_t Next = 0;
};

// A condition that is one short comparison (TFormula::Short): its formula,
// which the statement keeps (null for any other condition), the orders its
// operator accepts (AcceptedOrders) and, when what it compares with is a
// number, that number; the shape of most conditions, a variable compared
// with a number, is marked.
struct TShortCondition {
  const TFormula* Formula = nullptr;
  double Number = 0;
  std::uint8_t Accepted = 0;
  bool AgainstNumber = false;
  bool VariableAgainstNumber = false;
};

struct TBlockPlan {
  // One per statement, then a kEnd and a kStop: a run goes on at any step
  // without asking first whether it is past the statements.
  std::vector<TBlockStep> Steps;
  std::vector<TSelectPlan> Selects;
  // For each step, the condition of its statement when that is one short
  // comparison, which a run of kIf, kWhile or kUntil folds at once.
  std::vector<TShortCondition> ShortConditions;
  // The Var, Global and AppVar statements in order, and for each statement
  // index how many of them come before it.
  std::vector<std::uint32_t> Declarations;
  std::vector<std::uint32_t> DeclarationsBefore;
};

// The plan of a bound script whose blocks BindScript accepted; nothing when
// blocks cross one another (an If closed inside a While it opened, ...): the
// meaning the interpreter's flags give such a script is kept by running it
// statement by statement.
std::optional<TBlockPlan> PlanBlocks(const TStatementList& script);

}  // namespace vxscene::script
