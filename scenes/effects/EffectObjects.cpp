/*
 * Ties the type codes of the effect objects to the C++ classes that implement them. One call
 * enters them all in the class table of the scene core, which can then create an effect from its
 * code without knowing the class. It has to run before a scene with such objects is loaded.
 */
#include "scenes/effects/EffectObjects.h"

#include "scenes/core/ObjectClasses.h"
#include "scenes/effects/PaletteObjects.h"
#include "scenes/effects/ParticleObj.h"
#include "scenes/effects/PerspectiveObjects.h"
#include "scenes/effects/RotateObjects.h"
#include "scenes/effects/ScaleObjects.h"
#include "scenes/effects/ScrollObjects.h"
#include "scenes/effects/StarObjects.h"
#include "scenes/effects/WaveObjects.h"

namespace vxscene {

// The codes are stored in scene files, so a class must keep its number; swapping two rows would
// load existing scenes with the wrong effect. A class that sets its own TypeCode, as TBrightObj
// does with SOT_BRIGHT, has to agree with its row here.
void RegisterEffectObjects() {
  RegisterObjectClass(SOT_DISTORTY, ObjectClassOf<TDibDistortY>(true, true));
  RegisterObjectClass(SOT_DISTORTX, ObjectClassOf<TDibDistortX>(true, true));
  RegisterObjectClass(SOT_ROTATE, ObjectClassOf<TDibRotate>(true, true));
  RegisterObjectClass(SOT_SCALEROTATE, ObjectClassOf<TScaleRotate>(true, true));
  RegisterObjectClass(SOT_RUNHORZ, ObjectClassOf<TDibRunHorz>(true, true));
  RegisterObjectClass(SOT_RUNVERT, ObjectClassOf<TDibRunVert>(true, true));
  RegisterObjectClass(SOT_SCALE, ObjectClassOf<TDibScaleObj>(true, true));
  RegisterObjectClass(SOT_FLOATLIMIT, ObjectClassOf<TFloatLimitObj>(true, true));
  RegisterObjectClass(SOT_PERSPECTY, ObjectClassOf<TPerspectYObj>(true, true));
  RegisterObjectClass(SOT_RUNPERSY, ObjectClassOf<TRunPersYObj>(true, true));
  RegisterObjectClass(SOT_PERSPECTX, ObjectClassOf<TPerspectXObj>(true, true));
  RegisterObjectClass(SOT_RUNPERSX, ObjectClassOf<TRunPersXObj>(true, true));
  RegisterObjectClass(SOT_BRIGHT, ObjectClassOf<TBrightObj>(true, true));
  RegisterObjectClass(SOT_RUNSCALE, ObjectClassOf<TRunScaleObj>(true, true));
  RegisterObjectClass(SOT_MERGE, ObjectClassOf<TMergeObj>(true, true));
  RegisterObjectClass(SOT_STARS, ObjectClassOf<TStarsObj>(false, true));
  RegisterObjectClass(SOT_PALETTE, ObjectClassOf<TAniPaletteObj>(true, true));
  RegisterObjectClass(SOT_SQUARES, ObjectClassOf<TAniSquaresObj>(false, true));
  RegisterObjectClass(SOT_PARTICLE, ObjectClassOf<TParticleObj>(false, false));
}

}  // namespace vxscene
