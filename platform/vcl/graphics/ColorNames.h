// The names of the standard and the system colours, in the order a colour
// list shows them.
#pragma once

#include <span>

#include "platform/vcl/graphics/Graphics.h"

struct TColorName {
  TColor Value;
  const char* Name;
};

std::span<const TColorName> ColorNames();
