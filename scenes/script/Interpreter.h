// Running bound scripts: event runs with their system variables, blocks
// with their control statements, and procedure calls, each with a frame of
// its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scenes/script/Evaluator.h"
#include "scenes/script/Statements.h"

namespace vxscene {
struct TProcedureInfo;
}

namespace vxscene::script {

class TCompiledScript;

// If, While and Repeat each nest at most this deep in one block run.
constexpr int kMaxBlockNesting = 20;
// A top-level run (an event, a frame's main procedure, a text run at once, a
// message the host sends) carries out at most this many statements, the runs
// and procedure calls nested in it included; past it every run of the chain
// stops as Break does. No finite script of a course comes near it.
constexpr std::int64_t kRunStatementBudget = 10'000'000;
// Nor does it take more than this much of the interface thread's time
// (statements that draw can each take long); past it the chain stops as past
// the budget. The clock is read every kStatementsPerClockRead statements.
constexpr std::uint64_t kRunTimeBoundMicroseconds = 4'000'000;
constexpr std::int64_t kStatementsPerClockRead = 256;
// The time bound of the top-level runs that start from now on:
// kRunTimeBoundMicroseconds unless set otherwise (a test that counts
// statements up to the budget lifts it, so that a slow machine cannot stop
// it early).
void SetRunTimeBound(std::uint64_t microseconds);
// Script runs (events and procedure bodies) and For and Select bodies of a
// run whose blocks cross nest at most this deep, counted together; a deeper
// one runs nothing. The deepest chain stays well inside a thread's stack.
constexpr int kMaxRunNesting = 200;

// The number of the top-level run under way (counted from 1), 0 when no run
// is under way.
std::uint64_t TopLevelRunUnderWay();

// Runs a whole script as the event of a runner code.
void RunEventScript(TScriptedScene& scene, TAnimateObj* self, TCompiledScript& script, int runnerCode);

// Runs a whole script in a context; false when it stopped (Break or an
// error stop) or did not run (no statements, or the scene is not running).
bool RunScript(TContext& context, TCompiledScript& script);

// Calls a procedure with the arguments (tokens of a call's argument list,
// evaluated in the caller's context) in a frame of its own; result is the
// user function's result record. 0 when it ran, -1 when it has no
// statements.
int CallProcedure(const TProcedureInfo& procedure, TContext& caller, const TFormula* arguments,
                  TValue* result);

}  // namespace vxscene::script
