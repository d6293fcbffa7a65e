// Pictures of the system's icons, drawn in code: a round face in one of the
// 16 standard colours with a letter on it, as the bytes of an icon resource
// (RT_ICON: a 32 x 32 DIB of 16 colours followed by its transparency mask)
// and of the icon group (RT_GROUP_ICON) that names it.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace vxwin {

// Indices into the 16 standard colours.
enum class IconColor : BYTE {
  kBlack = 0,
  kDarkRed = 1,
  kDarkGreen = 2,
  kDarkYellow = 3,
  kDarkBlue = 4,
  kDarkMagenta = 5,
  kDarkCyan = 6,
  kLightGray = 7,
  kGray = 8,
  kRed = 9,
  kGreen = 10,
  kYellow = 11,
  kBlue = 12,
  kMagenta = 13,
  kCyan = 14,
  kWhite = 15,
};

struct IconArt {
  IconColor face;
  IconColor ink;
  char letter;  // one of ! ? i X A W Q K
};

constexpr int kIconSize = 32;

std::vector<BYTE> IconImageBytes(const IconArt& art);
// A group of one 32 x 32 16-colour image: the RT_ICON of id `imageId`.
std::vector<BYTE> IconGroupBytes(WORD imageId, DWORD imageBytes);

}  // namespace vxwin
