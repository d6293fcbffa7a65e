// The raised or sunken 3-D frame that panels, bevels and bands draw.
#pragma once

#include "platform/vcl/graphics/GraphicsCanvas.h"

// Draws a 3-D frame of width pixels inside rect, top-left in topColor and
// bottom-right in bottomColor, and moves rect inside it.
void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, int width);
