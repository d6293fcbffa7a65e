#include "PictureObjects.h"

#include "BackgroundObj.h"
#include "DibDrawObj.h"
#include "DibFloatObj.h"
#include "ObjectClasses.h"

namespace vxscene {

void RegisterPictureObjects() {
  RegisterObjectClass(SOT_BACKGROUND, ObjectClassOf<TBackgroundObj>(false, true));
  RegisterObjectClass(SOT_DIBDRAW, ObjectClassOf<TDibDrawObj>(true, true));
  RegisterObjectClass(SOT_DIBFLOAT, ObjectClassOf<TDibFloatObj>(true, true));
  RegisterObjectClass(SOT_DIBFLOATSHADOW, ObjectClassOf<TDibFloatShadow>(true, true));
}

}  // namespace vxscene
