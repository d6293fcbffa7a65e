// The library's five icons, carried as icon resources of 32 x 32 pixels in
// 16 colours: "ICOEXCLAM", "ICOINFO", "ICOQUESTION", "ICOSTOP" and
// "MAINICON", the one icon that tells the two builds apart.
#pragma once

#include <vector>

#include "platform/modules/Resources.h"
#include "platform/windows/resources/IconArt.h"
#include "platform/windows/resources/Icons.h"

// The icon of that name from the library's own resources; 0 when there is none.
HICON LoadSystemIcon(const char* name);

// The bytes of one icon group holding one image, made when the library loads.
struct SystemIconBytes {
  SystemIconBytes(const vxwin::IconArt& art, WORD imageId);
  std::vector<BYTE> image;
  std::vector<BYTE> group;
};

#define SYSTEM_ICON(symbol, name, imageId, face, ink, letter)                                         \
  const SystemIconBytes symbol{vxwin::IconArt{vxwin::IconColor::face, vxwin::IconColor::ink, letter}, \
                               imageId};                                                              \
  MODULE_RESOURCE(symbol##Image, vxwin::kIconResourceType, imageId, symbol.image.data(),              \
                  DWORD(symbol.image.size()));                                                        \
  MODULE_RESOURCE(symbol##Group, vxwin::kIconGroupResourceType, name, symbol.group.data(),            \
                  DWORD(symbol.group.size()))
