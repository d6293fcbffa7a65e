// The version information that tells the two builds of the keyboard library
// apart: UTF-16 "key=value" strings, each NUL-terminated. LIBRARY_NAME and
// LIBRARY_FILE come from the build of each library.
#include "platform/modules/Resources.h"

namespace {

constexpr WORD kVersionType = 16;
constexpr WORD kVersionId = 1;

constexpr WCHAR kVersion[] = u"InternalName=" LIBRARY_NAME u"\0OriginalFilename=" LIBRARY_FILE;

}  // namespace

MODULE_RESOURCE(kVersionResource, kVersionType, kVersionId, kVersion, sizeof kVersion);
