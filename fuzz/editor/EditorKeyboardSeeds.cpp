// Seeds: the default map, a changed one and a file cut after its header.
#include "editor/editing/EditorKeyboard.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_SEEDS(EditorKeyboard)() {
  TEditorKeyboard keyboard;
  const auto defaults = keyboard.FileBytes();
  keyboard.SetShortcut(53, 0x6000 | 'X');
  keyboard.SetShortcut(0, 0x4059);
  const auto changed = keyboard.FileBytes();
  return {{"defaults", Bytes(defaults.begin(), defaults.end())},
          {"changed", Bytes(changed.begin(), changed.end())},
          {"cut", Bytes(defaults.begin(), defaults.begin() + 40)}};
}
