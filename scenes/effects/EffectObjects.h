// The class package of the pixel-effect objects (types 6 to 11, 13 to 24
// and 32): registers them with the scene file's class factory.
#pragma once

namespace vxscene {

void RegisterEffectObjects();

}  // namespace vxscene
