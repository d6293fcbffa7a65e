/*
 * Registers seven control classes in one call, running the register function of each in turn, from
 * button to up-down.
 */
#include "platform/stdctrls/StandardControls.h"

#include "platform/windows/window/SystemClasses.h"

namespace vxwin {

void RegisterSystemClasses() {
  vxctl::RegisterButtonClass();
  vxctl::RegisterEditClass();
  vxctl::RegisterListBoxClass();
  vxctl::RegisterScrollBarClass();
  vxctl::RegisterStaticClass();
  vxctl::RegisterTabControlClass();
  vxctl::RegisterUpDownClass();
}

}  // namespace vxwin
