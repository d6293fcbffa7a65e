// The main icon, the one picture that differs between the two builds of the
// library: MAIN_ICON_FACE, MAIN_ICON_INK and MAIN_ICON_LETTER come from the
// build of each library.
#include "support/keyboard/SystemIcons.h"

namespace {

SYSTEM_ICON(kMainIcon, u"MAINICON", 5, MAIN_ICON_FACE, MAIN_ICON_INK, MAIN_ICON_LETTER);

}  // namespace
