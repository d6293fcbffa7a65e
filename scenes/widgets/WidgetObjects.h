// The class package of the text, list and behaviour objects: labels (30),
// text boxes (31), scroll bars (33), hot-track pages (34), dialogs (35), groups (36), timers
// (37), table-bound objects (38), lists (39) and bitmap-font objects (40). Registers
// them with the scene file's class factory.
#pragma once

namespace vxscene {

void RegisterWidgetObjects();

}  // namespace vxscene
