// Palette calls written down as they are made, in place of the platform's,
// for the palette selections that take their calls as a parameter: the
// context holds kHeld, takes kGiven and refuses anything else.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace vxtest {

constexpr HPALETTE kHeld = 0x20;
constexpr HPALETTE kGiven = 0x10;
constexpr HPALETTE kRefused = 0x30;

struct TRecordedPaletteCalls {
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  static HPALETTE Select(HDC, HPALETTE palette, BOOL forceBackground) {
    const char* name = palette == kGiven ? "given" : palette == kHeld ? "held" : "refused";
    Log().push_back(std::string("select ") + name + (forceBackground ? " background" : " foreground"));
    return palette == kGiven ? kHeld : 0;
  }
  static void Realize(HDC) { Log().push_back("realize"); }
};

}  // namespace vxtest
