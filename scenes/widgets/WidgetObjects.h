// The class package of the text, list and behaviour objects: scroll bars
// (33), dialogs (35), groups (36) and timers (37). Registers them with the scene file's class factory.
#pragma once

namespace vxscene {

void RegisterWidgetObjects();

}  // namespace vxscene
