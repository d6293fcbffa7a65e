#include "scenes/script/functions/FunctionArguments.h"

#include <algorithm>
#include <vector>

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/ScriptReferences.h"

namespace vxscene::script {

const TValue TArguments::kEmpty{kNone, 0, {}};

namespace {

// Whether evaluating an argument calls nothing (no function, no group):
// its tokens are literals and names alone.
bool CallsNothing(const TToken& argument) {
  if (!argument.SubFormula) return true;
  const std::vector<TToken>& tokens = argument.SubFormula->Tokens;
  return std::none_of(tokens.begin(), tokens.end(),
                      [](const TToken& token) { return bool(token.SubFormula); });
}

// The variable an argument names when it is that alone; null otherwise.
const TToken* VariableAlone(const TToken& argument) {
  if (!argument.SubFormula || argument.SubFormula->Tokens.size() != 1) return nullptr;
  const TToken& name = argument.SubFormula->Tokens[0];
  if (name.Kind != kTokenName || name.SubFormula || name.Text.empty() || name.Text[0] != '$' ||
      (name.ObjectKind == kVariableObject && name.PropCode != 0))
    return nullptr;
  return &name;
}

}  // namespace

void TArguments::Start(const TToken& call, TContext& context) {
  scene_ = context.Scene;
  count_ = call.SubFormula ? call.SubFormula->Tokens.size() : 0;
  kept_ = std::min(count_, kMaxKept);
  const std::vector<TToken>* tokens = call.SubFormula ? &call.SubFormula->Tokens : nullptr;
  callsNothing_ = tokens && context.Locals && std::all_of(tokens->begin(), tokens->end(), CallsNothing);
}

TArguments::TArguments(const TToken& call, TContext& context) {
  Start(call, context);
  for (std::size_t i = 0; i < count_; ++i) EvaluateAt(call, context, i);
}

TArguments::TArguments(const TToken& call, TContext& context, std::initializer_list<TValueType> wanted) {
  Start(call, context);
  std::size_t i = 0;
  for (TValueType type : wanted) {
    if (i >= count_) break;
    EvaluateAt(call, context, i);
    if (types_[i++] != type) {
      ok_ = false;
      return;
    }
  }
}

TArguments TArguments::LastFirst(const TToken& call, TContext& context) {
  TArguments arguments;
  arguments.Start(call, context);
  if (arguments.count_ == 0) return arguments;
  arguments.EvaluateAt(call, context, arguments.count_ - 1);
  for (std::size_t i = 0; i + 1 < arguments.count_; ++i) arguments.EvaluateAt(call, context, i);
  return arguments;
}

void TArguments::EvaluateAt(const TToken& call, TContext& context, std::size_t i) {
  if (i < kMaxKept) {
    if ((borrowed_[i] = BorrowedText(call, context, i))) {
      types_[i] = kString;
      return;
    }
    types_[i] = EvaluateTokenValue(call.SubFormula->Tokens[i], context, values_[i]);
    return;
  }
  TValue dropped;
  EvaluateTokenValue(call.SubFormula->Tokens[i], context, dropped);
}

// The text of a string variable an argument is alone, read where it is, as
// string functions only read their arguments: a copy would cost an
// allocation a call. Only while no argument of the call calls anything,
// which could change the variable before the function reads it; null
// otherwise, and the argument is evaluated as any other.
const std::string* TArguments::BorrowedText(const TToken& call, TContext& context, std::size_t i) const {
  const TToken* name = callsNothing_ ? VariableAlone(call.SubFormula->Tokens[i]) : nullptr;
  if (!name) return nullptr;
  const TVariableRec* variable = FindVariable(context, name->VariableKey, name->VariableCache);
  if (!variable || variable->Type != kString) return nullptr;
  // Charged as the copy it stands for is.
  ChargeWork(variable->Text.size());
  return &variable->Text.str();
}

bool TArguments::Are(std::initializer_list<TValueType> types) const {
  std::size_t i = 0;
  for (TValueType type : types)
    if (Type(i++) != type) return false;
  return true;
}

TAnimateObj* TArguments::Object(std::size_t i) const {
  return scene_ ? scene_->ObjectByHandle(std::uint32_t(Integer32(i))) : nullptr;
}

TODFFile* TArguments::Table(std::size_t i) const { return OpenTableOf(scene_, Object(i)); }

TDibBaseObj* TArguments::Picture(std::size_t i) const { return FindPicture(std::uint32_t(Integer32(i))); }

}  // namespace vxscene::script
