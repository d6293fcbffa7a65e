/*
 * Ties six type codes to the classes of the interactive objects. A scene that mixes these with
 * pictures or floats needs RegisterPictureObjects as well, and both calls must come before the
 * scene is read.
 */
#include "scenes/objects/PlayerObjects.h"

#include "scenes/core/ObjectClasses.h"
#include "scenes/objects/AniExternalObj.h"
#include "scenes/objects/DibButton.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FrameMovies.h"

namespace vxscene {

void RegisterPlayerObjects() {
  RegisterObjectClass(SOT_MOVIE, ObjectClassOf<TDibMovieObj>(true, true));
  RegisterObjectClass(SOT_BUTTON, ObjectClassOf<TDibButton>(true, true));
  RegisterObjectClass(SOT_MOVIEEX, ObjectClassOf<TDibMovieExObj>(true, true));
  RegisterObjectClass(SOT_MOVEBUTTON, ObjectClassOf<TMoveButton>(true, true));
  RegisterObjectClass(SOT_MARKER, ObjectClassOf<TMarkerObj>(false, false));
  RegisterObjectClass(SOT_EXTERNAL, ObjectClassOf<TAniExternalObj>(false, true));
}

}  // namespace vxscene
