// The properties of a moving object's motion frame (codes 17 to 24), for a
// class T that holds a TMotionFrame.
#pragma once

#include "scenes/core/PropertyRows.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

template <typename T>
constexpr TPropRow kMotionFrameRows[] = {
    TPropRowsOf<T>::template Field<&T::FromX>(PROP_FROMX),
    TPropRowsOf<T>::template Field<&T::FromY>(PROP_FROMY),
    TPropRowsOf<T>::template Field<&T::DX>(PROP_DX),
    TPropRowsOf<T>::template Field<&T::DY>(PROP_DY),
    TPropRowsOf<T>::template Field<&T::RegionLeft>(PROP_REGIONLEFT),
    TPropRowsOf<T>::template Field<&T::RegionTop>(PROP_REGIONTOP),
    TPropRowsOf<T>::template Field<&T::RegionRight>(PROP_REGIONRIGHT),
    TPropRowsOf<T>::template Field<&T::RegionBottom>(PROP_REGIONBOTTOM),
};

}  // namespace vxscene
