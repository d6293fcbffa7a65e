/*
 * Ties four scene object type codes to the classes that represent them, in one call that must come
 * before a scene holding such objects is read.
 */
#include "scenes/objects/PictureObjects.h"

#include "scenes/core/ObjectClasses.h"
#include "scenes/objects/BackgroundObj.h"
#include "scenes/objects/DibDrawObj.h"
#include "scenes/objects/DibFloatObj.h"

namespace vxscene {

void RegisterPictureObjects() {
  RegisterObjectClass(SOT_BACKGROUND, ObjectClassOf<TBackgroundObj>(false, true));
  RegisterObjectClass(SOT_DIBDRAW, ObjectClassOf<TDibDrawObj>(true, true));
  RegisterObjectClass(SOT_DIBFLOAT, ObjectClassOf<TDibFloatObj>(true, true));
  RegisterObjectClass(SOT_DIBFLOATSHADOW, ObjectClassOf<TDibFloatShadow>(true, true));
}

}  // namespace vxscene
