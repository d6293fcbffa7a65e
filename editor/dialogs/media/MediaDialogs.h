// The metafile, sound and video objects made and edited through their
// dialogs: the hooks of the three kinds.
#pragma once

namespace vxedit {

void InstallMediaDialogs();

}  // namespace vxedit
