// The insertion and property hooks of drop caps and animated pictures.
#pragma once

namespace vxedit {

// Fills the Insert and Edit hooks of OBJ_CAPTION and OBJ_ANIMATION.
void InstallCaptionAndAnimationDialogs();

}  // namespace vxedit
