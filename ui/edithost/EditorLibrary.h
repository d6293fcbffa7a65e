// The editor library, bound at run time: it lies in the program's folder,
// and loading it registers the two editor window classes.
#pragma once

#include "platform/base/WinTypes.h"

namespace vxhosts {

inline constexpr char kEditorLibraryFile[] = "libqxeditw.so";

// The library's module handle from its GetEditInstance; the first call
// loads it. 0 when the library or the entry is missing: the host controls
// then create plain windows that answer nothing.
HINSTANCE EditInstance();

}  // namespace vxhosts
