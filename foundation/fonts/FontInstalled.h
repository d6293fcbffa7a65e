// Whether a face can be had before a dialog switches its font to it.
#pragma once

// True when the screen's font families include `faceName` (any letter case).
bool IsFontInstalled(const char* faceName);
