/*
 * Ties the type codes of the widget objects to their classes, so that a reader that meets a code
 * in a scene file can build the matching object. It has to run before a scene holding these types
 * is read, since a record whose code names no class fails the load.
 */
#include "scenes/widgets/WidgetObjects.h"

#include "scenes/core/ObjectClasses.h"
#include "scenes/widgets/DialogObj.h"
#include "scenes/widgets/DibFontObj.h"
#include "scenes/widgets/GroupObj.h"
#include "scenes/widgets/HotrackObj.h"
#include "scenes/widgets/LabelObj.h"
#include "scenes/widgets/ListObj.h"
#include "scenes/widgets/ScrollbarObj.h"
#include "scenes/widgets/TableObj.h"
#include "scenes/widgets/TextBoxObj.h"
#include "scenes/widgets/TimerObj.h"

namespace vxscene {

void RegisterWidgetObjects() {
  RegisterObjectClass(SOT_LABEL, ObjectClassOf<TDibLabelObj>(false, false));
  RegisterObjectClass(SOT_TEXT, ObjectClassOf<TDibTextObj>(false, false));
  // The scroll bar alone passes true for the first flag; the others leave both false.
  RegisterObjectClass(SOT_SCROLLBAR, ObjectClassOf<TDibScrollbarObj>(true, false));
  RegisterObjectClass(SOT_HOTRACK, ObjectClassOf<TDibHotrackObj>(false, false));
  RegisterObjectClass(SOT_DIALOG, ObjectClassOf<TDialogObj>(false, false));
  RegisterObjectClass(SOT_GROUP, ObjectClassOf<TAniGroupObj>(false, false));
  RegisterObjectClass(SOT_TIMER, ObjectClassOf<TAniTimerObj>(false, false));
  RegisterObjectClass(SOT_ODF, ObjectClassOf<TAniODFObj>(false, false));
  RegisterObjectClass(SOT_DIBFONT, ObjectClassOf<TDibFontObj>(false, false));
  RegisterObjectClass(SOT_LIST, ObjectClassOf<TAniListObj>(false, false));
}

}  // namespace vxscene
