/*
 * Builds the bytes of four icons as the library loads, and finds an icon by name among this
 * module's own resources.
 */
#include "support/keyboard/SystemIcons.h"

#include "platform/modules/Modules.h"

// The group records the image's size, so image must stay declared before group.
SystemIconBytes::SystemIconBytes(const vxwin::IconArt& art, WORD imageId)
    : image(vxwin::IconImageBytes(art)), group(vxwin::IconGroupBytes(imageId, DWORD(image.size()))) {}

namespace {

// Images 1 to 4; the main icon's is 5.
SYSTEM_ICON(kExclamation, u"ICOEXCLAM", 1, kYellow, kBlack, '!');
SYSTEM_ICON(kInformation, u"ICOINFO", 2, kBlue, kWhite, 'i');
SYSTEM_ICON(kQuestion, u"ICOQUESTION", 3, kDarkGreen, kWhite, '?');
SYSTEM_ICON(kStop, u"ICOSTOP", 4, kRed, kWhite, 'X');

}  // namespace

// No exception may leave an export.
HICON LoadSystemIcon(const char* name) {
  try {
    return name ? LoadIconA(ThisModule(), name) : 0;
  } catch (...) {
    return 0;
  }
}
