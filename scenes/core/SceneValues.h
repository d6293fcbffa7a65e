// The values of a scene that scripts address with an at sign (@Value1,
// @Hour, @DataPath, ...), by property code.
#pragma once

#include <cstdint>
#include <string>

#include "scenes/core/AnimateObj.h"

namespace vxscene {

class TDibAnimator;

// Kind 2 with 0 for a code that is no readable scene value.
TPropValue GetSceneValue(const TDibAnimator& scene, int code);
// False for a code that scripts cannot set on the scene.
bool SetSceneValue(TDibAnimator& scene, int code, std::int32_t number, const std::string& text);

}  // namespace vxscene
