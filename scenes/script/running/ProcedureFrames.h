// The frames procedure calls run in: a frame per nesting level of a body,
// kept laid out as the body was bound so that a call finds its parameters
// where binding placed them, and the arguments passed into it.
#pragma once

#include "scenes/script/Evaluator.h"
#include "scenes/script/ScriptValues.h"

namespace vxscene {
struct TProcedureInfo;
}

namespace vxscene::script {

class TCompiledScript;

// Whether the procedure's parameters are still those its body was bound
// with, compared once in each top-level run.
bool ParametersAsBound(TCompiledScript& body, const TProcedureInfo& procedure);

// An argument evaluated in the caller's context; a number for a numeric
// parameter is taken without a value record when its formula allows.
void PassArgument(TVariableRec& parameter, const TToken& argument, TContext& caller);

// The frame of a call at the body's present nesting level, holding the
// procedure's parameters with empty values. A frame its last call left
// laid out as bound is taken as it is.
TVariableList& TakeFrame(TCompiledScript& body, const TProcedureInfo& procedure, bool bound);

// Ends the call of the innermost frame: a frame laid out as bound keeps its
// parameters, cleared, and drops the variables its call declared.
void GiveBackFrame(TCompiledScript& body, TVariableList& frame, bool bound);

}  // namespace vxscene::script
