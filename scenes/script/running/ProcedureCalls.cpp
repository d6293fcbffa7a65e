#include "scenes/script/Interpreter.h"

#include <algorithm>
#include <memory>
#include <span>

#include "scenes/core/SceneScripts.h"
#include "scenes/script/NumberFolding.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/running/RunSteps.h"

namespace vxscene::script {
namespace {

bool SameParameters(const TCompiledScript& body, const TProcedureInfo& procedure) {
  const std::vector<TProcedureParam>& now = procedure.Params;
  return body.FrameStamp != 0 && body.Parameters.size() == now.size() &&
         std::equal(now.begin(), now.end(), body.Parameters.begin(), [](const auto& a, const auto& b) {
           return a.Name == b.Name && a.ValueType == b.ValueType;
         });
}

// An argument into a parameter by the parameter's type.
void StoreArgument(TVariableRec& parameter, TValueType type, TValue& argument) {
  const bool numeric = parameter.Type == kNumber || parameter.Type == kLogical;
  if (type == kNumber && numeric) parameter.Number = argument.Number;
  if (type == kString && parameter.Type == kString &&
      VariableTextFits(parameter.Text.size(), argument.Text.size()))
    parameter.Text = std::move(argument.Text);
}

// Whether the procedure's parameters are still those its body was bound
// with, compared once in each top-level run.
bool ParametersAsBound(TCompiledScript& body, const TProcedureInfo& procedure) {
  const bool inRun = runChain.Depth > 0;
  if (inRun && body.ParametersConfirmedIn == runChain.TopLevelRuns) return true;
  if (!SameParameters(body, procedure)) return false;
  if (inRun) body.ParametersConfirmedIn = runChain.TopLevelRuns;
  return true;
}

// An argument evaluated in the caller's context; a number for a numeric
// parameter is taken without a value record when its formula allows.
void PassArgument(TVariableRec& parameter, const TToken& argument, TContext& caller) {
  if ((parameter.Type == kNumber || parameter.Type == kLogical) && argument.SubFormula) {
    const TFormula& formula = *argument.SubFormula;
    if (formula.Literal) {
      parameter.Number = formula.Steps[0].Value;
      return;
    }
    // Folded at once while the caller's variables are at their slots.
    const TNumberResult number =
        formula.Numeric && caller.Locals ? QuickNumber(formula, caller) : EvaluateNumbers(formula, caller);
    if (number.Found) {
      if (number.Type == kNumber) parameter.Number = number.Number;
      return;
    }
  }
  TValue value;
  StoreArgument(parameter, EvaluateTokenValue(argument, caller, value), value);
}

// The frame of a call at the body's present nesting level, holding the
// procedure's parameters with empty values. A frame its last call left
// laid out as bound is taken as it is.
TVariableList& TakeFrame(TCompiledScript& body, const TProcedureInfo& procedure, bool bound) {
  if (body.CallsUnderWay == body.Frames.size()) body.Frames.push_back(std::make_unique<TVariableList>());
  TVariableList& frame = *body.Frames[body.CallsUnderWay++];
  if (bound && frame.Stamp() == body.FrameStamp) return frame;
  frame.Clear();
  for (std::size_t i = 0; i < procedure.Params.size(); ++i) {
    const TProcedureParam& declared = procedure.Params[i];
    frame.Add(declared.Name, bound ? body.ParameterKeys[i] : NameKey(declared.Name),
              TValueType(declared.ValueType));
  }
  if (bound) frame.ShareStamp(body.FrameStamp);
  return frame;
}

// Ends the call of the innermost frame: a frame laid out as bound keeps its
// parameters, cleared, and drops the variables its call declared.
void GiveBackFrame(TCompiledScript& body, TVariableList& frame, bool bound) {
  --body.CallsUnderWay;
  if (!bound) {
    frame.Clear();
    return;
  }
  // A frame still of its bound stamp holds its parameters alone.
  if (frame.Stamp() != body.FrameStamp) {
    frame.Items.resize(body.Parameters.size());
    frame.ShareStamp(body.FrameStamp);
  }
  for (TVariableRec& parameter : frame.Items) {
    parameter.Number = 0;
    parameter.Text.clear();
  }
}

}  // namespace

int CallProcedure(const TProcedureInfo& procedure, TContext& caller, const TFormula* arguments,
                  TValue* result) {
  auto* body = static_cast<TCompiledScript*>(procedure.Body.Bound.get());
  if (!body || body->Statements.empty() || !TNestedRun::Room()) return -1;
  // Parameters as the body was bound with give frames of one layout.
  const bool bound = ParametersAsBound(*body, procedure);
  TVariableList& frame = TakeFrame(*body, procedure, bound);
  if (arguments) {
    TVariableRec* parameter = frame.Items.data();
    const std::size_t given = std::min(arguments->Tokens.size(), frame.Items.size());
    for (const TToken& argument : std::span(arguments->Tokens.data(), given))
      PassArgument(*parameter++, argument, caller);
  }
  TContext context{caller.Scene, caller.Self, &frame, result};
  RunWhole(context, *body);
  GiveBackFrame(*body, frame, bound);
  return 0;
}

}  // namespace vxscene::script
