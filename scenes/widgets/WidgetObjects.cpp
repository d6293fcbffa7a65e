#include "WidgetObjects.h"

#include "DialogObj.h"
#include "DibFontObj.h"
#include "GroupObj.h"
#include "HotrackObj.h"
#include "LabelObj.h"
#include "ListObj.h"
#include "ObjectClasses.h"
#include "ScrollbarObj.h"
#include "TableObj.h"
#include "TextBoxObj.h"
#include "TimerObj.h"

namespace vxscene {

void RegisterWidgetObjects() {
  RegisterObjectClass(SOT_LABEL, ObjectClassOf<TDibLabelObj>(false, false));
  RegisterObjectClass(SOT_TEXT, ObjectClassOf<TDibTextObj>(false, false));
  RegisterObjectClass(SOT_SCROLLBAR, ObjectClassOf<TDibScrollbarObj>(true, false));
  RegisterObjectClass(SOT_HOTRACK, ObjectClassOf<TDibHotrackObj>(false, false));
  RegisterObjectClass(SOT_DIALOG, ObjectClassOf<TDialogObj>(false, false));
  RegisterObjectClass(SOT_GROUP, ObjectClassOf<TAniGroupObj>(false, false));
  RegisterObjectClass(SOT_TIMER, ObjectClassOf<TAniTimerObj>(false, false));
  RegisterObjectClass(script::kTableBoundType, ObjectClassOf<TAniODFObj>(false, false));
  RegisterObjectClass(SOT_DIBFONT, ObjectClassOf<TDibFontObj>(false, false));
  RegisterObjectClass(SOT_LIST, ObjectClassOf<TAniListObj>(false, false));
}

}  // namespace vxscene
