#include "scenes/script/functions/FunctionArguments.h"

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/ScriptReferences.h"

namespace vxscene::script {

const TValue TArguments::kEmpty{kNone, 0, {}};

TArguments::TArguments(const TToken& call, TContext& context) : scene_(context.Scene) {
  count_ = call.SubFormula ? call.SubFormula->Tokens.size() : 0;
  kept_ = std::min(count_, kMaxKept);
  for (std::size_t i = 0; i < count_; ++i) EvaluateAt(call, context, i);
}

TArguments::TArguments(const TToken& call, TContext& context, std::initializer_list<TValueType> wanted)
    : scene_(context.Scene) {
  count_ = call.SubFormula ? call.SubFormula->Tokens.size() : 0;
  kept_ = std::min(count_, kMaxKept);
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
  arguments.scene_ = context.Scene;
  arguments.count_ = call.SubFormula ? call.SubFormula->Tokens.size() : 0;
  arguments.kept_ = std::min(arguments.count_, kMaxKept);
  if (arguments.count_ == 0) return arguments;
  arguments.EvaluateAt(call, context, arguments.count_ - 1);
  for (std::size_t i = 0; i + 1 < arguments.count_; ++i) arguments.EvaluateAt(call, context, i);
  return arguments;
}

void TArguments::EvaluateAt(const TToken& call, TContext& context, std::size_t i) {
  if (i < kMaxKept) {
    types_[i] = EvaluateTokenValue(call.SubFormula->Tokens[i], context, values_[i]);
    return;
  }
  TValue dropped;
  EvaluateTokenValue(call.SubFormula->Tokens[i], context, dropped);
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
