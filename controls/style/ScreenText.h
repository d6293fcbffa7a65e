// Text measured in a font on the screen's device context, as controls
// measure before they paint.
#pragma once

#include <string>

#include "platform/text/Text.h"

int ScreenTextHeight(HFONT font);
int ScreenTextWidth(HFONT font, const std::string& text);
