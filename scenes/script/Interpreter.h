// Running bound scripts: event runs with their system variables, blocks
// with their control statements, and procedure calls, each with a frame of
// its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scenes/script/Evaluator.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/Statements.h"

namespace vxscene {
struct TProcedureInfo;
}

namespace vxscene::script {

class TCompiledScript;

// If, While and Repeat each nest at most this deep in one block run.
constexpr int kMaxBlockNesting = 20;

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
