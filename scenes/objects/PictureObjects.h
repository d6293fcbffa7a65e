// The class package of the background, picture and floating objects
// (types 0 to 3): registers them with the scene file's class factory.
#pragma once

namespace vxscene {

void RegisterPictureObjects();

}  // namespace vxscene
