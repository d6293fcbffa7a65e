// Menu shortcuts: a 16-bit code holding the key in its low byte and
// 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; their text; accelerators.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

using TShortCut = WORD;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// "Ctrl+Shift+A", "F5", "Del"...; empty for 0 or an unnamed key.
std::string ShortCutToText(TShortCut shortCut);
// The inverse; 0 for text that names no shortcut.
TShortCut TextToShortCut(const std::string& text);
// The caption's accelerator (the character after a single '&') is the key,
// letter case ignored.
bool IsAccel(WORD key, const std::u16string& caption);
