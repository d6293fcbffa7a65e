// The commands and the scene's functions act on the scene itself, beyond
// what the language reads through its interface: they run only in runs of
// a scene's own scripts.
#pragma once

#include "scenes/core/DibAnimator.h"
#include "scenes/script/Evaluator.h"

namespace vxscene::script {

// The scene the run belongs to; null in a run without one.
inline TDibAnimator* SceneOf(const TContext& context) { return static_cast<TDibAnimator*>(context.Scene); }

}  // namespace vxscene::script
