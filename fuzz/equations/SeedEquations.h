// Rows for the equation form seeds: every kind once, with text in its rows.
#pragma once

#include <memory>

#include "equations/model/Equation.h"

namespace vxfuzz {

std::unique_ptr<vxeq::TEquation> EveryKindRow();

}  // namespace vxfuzz
