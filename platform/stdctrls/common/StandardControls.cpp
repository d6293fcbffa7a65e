/*
 * Registers the built-in control classes in one call, one registration function per class, so a
 * new control class needs its own line here.
 */
#include "platform/stdctrls/common/StandardControls.h"

#include "platform/windows/window/SystemClasses.h"

namespace vxwin {

void RegisterSystemClasses() {
  vxctl::RegisterButtonClass();
  vxctl::RegisterEditClass();
  vxctl::RegisterHeaderClass();
  vxctl::RegisterListBoxClass();
  vxctl::RegisterListViewClass();
  vxctl::RegisterScrollBarClass();
  vxctl::RegisterStaticClass();
  vxctl::RegisterTabControlClass();
  vxctl::RegisterTreeViewClass();
  vxctl::RegisterUpDownClass();
}

}  // namespace vxwin
