#include "WidgetObjects.h"

#include "DialogObj.h"
#include "GroupObj.h"
#include "ObjectClasses.h"
#include "ScrollbarObj.h"
#include "TimerObj.h"

namespace vxscene {

void RegisterWidgetObjects() {
  RegisterObjectClass(SOT_SCROLLBAR, ObjectClassOf<TDibScrollbarObj>(true, false));
  RegisterObjectClass(SOT_DIALOG, ObjectClassOf<TDialogObj>(false, false));
  RegisterObjectClass(SOT_GROUP, ObjectClassOf<TAniGroupObj>(false, false));
  RegisterObjectClass(SOT_TIMER, ObjectClassOf<TAniTimerObj>(false, false));
}

}  // namespace vxscene
