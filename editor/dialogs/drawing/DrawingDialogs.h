// The dialogs of drawings and text boxes, installed as the hooks of their
// kinds and of the drawing tool.
#pragma once

namespace vxedit {

void InstallDrawingDialogs();

}  // namespace vxedit
