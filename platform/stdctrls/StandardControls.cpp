#include "StandardControls.h"

#include "SystemClasses.h"

namespace vxwin {

void RegisterSystemClasses() {
  vxctl::RegisterButtonClass();
  vxctl::RegisterEditClass();
  vxctl::RegisterListBoxClass();
  vxctl::RegisterScrollBarClass();
  vxctl::RegisterStaticClass();
}

}  // namespace vxwin
