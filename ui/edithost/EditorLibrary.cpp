/*
 * Loads the editor library from the program's folder on the first call of EditInstance and keeps
 * the result for the life of the process, even a 0, so a failed load is not tried again.
 */
#include "ui/edithost/EditorLibrary.h"

#include "platform/modules/Modules.h"

namespace vxhosts {

namespace {

using GetEditInstanceProc = HINSTANCE (*)();

HINSTANCE BindEditorLibrary() {
  const HMODULE module = LoadLibraryA(ProgramFolderPath(kEditorLibraryFile).c_str());
  if (module == 0) return 0;
  const auto getEditInstance =
      reinterpret_cast<GetEditInstanceProc>(GetProcAddress(module, "GetEditInstance"));
  return getEditInstance != nullptr ? getEditInstance() : 0;
}

}  // namespace

HINSTANCE EditInstance() {
  static const HINSTANCE instance = BindEditorLibrary();
  return instance;
}

}  // namespace vxhosts
