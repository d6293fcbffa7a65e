// The entries of the commands and functions a family of the scene's parts
// carries out: each takes the part it acts on first, and its row holds it
// through Through, which hands it that part when the run's scene has one
// and otherwise carries out nothing (a function gives no value).
#pragma once

#include <tuple>

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/Evaluator.h"

namespace vxscene::script {

// The part of the run's scene a family acts on; null without a scene or
// when its table lacks the family.
template <typename Library>
Library* LibraryOf(const TContext& context) {
  return context.Scene ? context.Scene->Libraries().Of<Library>() : nullptr;
}

template <auto kEntry>
struct TThrough;

template <typename Result, typename Library, typename... Operands, Result (*kEntry)(Library&, Operands...)>
struct TThrough<kEntry> {
  static Result Run(Operands... operands) {
    Library* library = LibraryOf<Library>(std::get<TContext&>(std::tie(operands...)));
    if (!library) return Result();
    return kEntry(*library, operands...);
  }
};

// A family's entry as its table's row holds it: the row's own form, the
// family named by the entry's first parameter.
template <auto kEntry>
constexpr auto Through = &TThrough<kEntry>::Run;

}  // namespace vxscene::script
