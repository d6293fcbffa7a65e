// The editor's keyboard files (".kbd"): a refused file leaves the map as it
// was; a read one is looked up and written back.
#include "editor/editing/EditorKeyboard.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_TARGET(EditorKeyboard)(const std::uint8_t* data, std::size_t size) {
  TEditorKeyboard keyboard;
  if (!keyboard.ReadFileBytes({data, size})) return 0;
  keyboard.FindShortcut(0x4059);
  keyboard.CommandOf(0x2000 | 0x2E);
  keyboard.FileBytes();
  return 0;
}
