// The class package of the interactive objects: buttons (25, 27), movies
// (12), frame-list movies (26), markers (28) and host-drawn objects (255).
// Registers them with the scene file's class factory.
#pragma once

namespace vxscene {

void RegisterPlayerObjects();

}  // namespace vxscene
