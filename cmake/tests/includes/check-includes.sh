#!/usr/bin/env bash
# The include check fails on an include of a higher layer's header and on an
# include that does not name its path from the root, naming the offending
# file; it lets a downward include pass, goes by the longest layer holding a
# file, and leaves tests outside the layers, though a test may not include
# another folder's tests. In a folder made only of sub-layers, as the
# equations are, the model may not include the formula editor above it,
# which may include the model. The script core reaches a scene only through
# its interface: with the tree's own layer table, a file of scenes/script
# that includes the scene class, itself or through another header, fails the
# check, and its tests may. Editing reaches the window API only for the codes
# and types its messages carry: a window header, included itself or through
# another header, fails it, and so does any header of the standard controls,
# which its tests may include.
set -uo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
check=$root/scripts/check-include-layers.py
source "$(dirname "$0")/../CheckCases.sh"
run_check() { python3 "$check" --root "$1"; }

tree() {  # tree <case>: a tiny tree of three layers, one low folder's sub-layer above the others
  local dir=$work/$1
  mkdir -p "$dir/cmake" "$dir/low/tests" "$dir/low/top" "$dir/high"
  printf 'set(VX_LAYERS\n  low\n  high  # above low\n  low/top)\n' >"$dir/cmake/Layers.cmake"
  echo '#pragma once' >"$dir/low/Low.h"
  echo '#include "low/Low.h"' >"$dir/high/High.h"
  echo '#include "high/High.h"' >"$dir/low/top/Top.h"
  echo '#include "low/top/Top.h"' >"$dir/low/tests/LowTest.cpp"
  echo "$dir"
}


tree downward >/dev/null
expect downward pass

dir=$(tree upward)
echo '#include "high/High.h"' >"$dir/low/Low.cpp"
expect upward fail "low/Low.cpp (layer low) includes high/High.h of the higher layer high"

dir=$(tree sub-layer)
echo '#include "low/top/Top.h"' >"$dir/low/Low.cpp"
expect sub-layer fail "low/Low.cpp (layer low) includes low/top/Top.h of the higher layer low/top"

formula_tree() {  # formula_tree <case>: a folder of sub-layers only, the model below the formula editor
  local dir=$work/$1
  mkdir -p "$dir/cmake" "$dir/equations/model" "$dir/equations/editor"
  printf 'set(VX_LAYERS\n  equations/model equations/editor)\n' >"$dir/cmake/Layers.cmake"
  echo '#pragma once' >"$dir/equations/model/Equation.h"
  echo '#include "equations/model/Equation.h"' >"$dir/equations/editor/WinEq.h"
  echo "$dir"
}

formula_tree editor-onto-model >/dev/null
expect editor-onto-model pass

dir=$(formula_tree model-into-editor)
echo '#include "equations/editor/WinEq.h"' >"$dir/equations/model/Equation.cpp"
expect model-into-editor fail \
  "equations/model/Equation.cpp (layer equations/model) includes equations/editor/WinEq.h of the higher layer equations/editor"

dir=$(tree bare-name)
echo '#include "High.h"' >"$dir/high/High.cpp"
expect bare-name fail 'high/High.cpp includes "High.h" by a path that does not start at the root'

dir=$(tree test-support)
mkdir -p "$dir/testsupport" && echo '#pragma once' >"$dir/testsupport/Fixture.h"
echo '#include "testsupport/Fixture.h"' >"$dir/high/High.cpp"
expect test-support fail "high/High.cpp (layer high) includes testsupport/Fixture.h, which stands outside the layers"
walled_tree() {  # walled_tree <case> [<file> <line>]...: the tree's layer table and files of one line each
  local dir=$work/$1
  shift
  mkdir -p "$dir/cmake"
  cp "$root/cmake/Layers.cmake" "$dir/cmake/"
  while [ $# -gt 0 ]; do
    mkdir -p "$dir/$(dirname "$1")"
    echo "$2" >"$dir/$1"
    shift 2
  done
  echo "$dir"
}

script_tree() {  # script_tree <case>: the scene class and the script interface
  walled_tree "$1" \
    scenes/core/ScriptedScene.h '#pragma once' \
    scenes/core/DibAnimator.h '#include "scenes/core/ScriptedScene.h"' \
    scenes/core/SceneHost.h '#include "scenes/core/DibAnimator.h"' \
    scenes/script/Commands.cpp '#include "scenes/core/ScriptedScene.h"' \
    scenes/script/tests/CommandsTest.cpp '#include "scenes/core/DibAnimator.h"' \
    scenes/player/Player.cpp '#include "scenes/core/DibAnimator.h"'
}

script_tree script-interface >/dev/null
expect script-interface pass

dir=$(script_tree script-scene)
echo '#include "scenes/core/DibAnimator.h"' >>"$dir/scenes/script/Commands.cpp"
expect script-scene fail "scenes/script/Commands.cpp reaches scenes/core/DibAnimator.h, which scenes/script may not include"

dir=$(script_tree script-scene-through)
echo '#include "scenes/core/SceneHost.h"' >"$dir/scenes/script/Commands.h"
expect script-scene-through fail \
  "scenes/script/Commands.h reaches scenes/core/DibAnimator.h through scenes/core/SceneHost.h, which scenes/script may not include"

editing_tree() {  # editing_tree <case>: editing on the codes of the window API
  walled_tree "$1" \
    platform/windows/messages/MessageCodes.h '#pragma once' \
    platform/windows/exchange/Clipboard.h '#pragma once' \
    platform/stdctrls/ClipboardUser.h '#include "platform/windows/exchange/Clipboard.h"' \
    editor/editing/Editing.cpp '#include "platform/windows/messages/MessageCodes.h"' \
    editor/editing/tests/EditingTest.cpp '#include "platform/windows/exchange/Clipboard.h"'
}

editing_tree editing-codes >/dev/null
expect editing-codes pass

dir=$(editing_tree editing-clipboard)
echo '#include "platform/windows/exchange/Clipboard.h"' >>"$dir/editor/editing/Editing.cpp"
expect editing-clipboard fail \
  "editor/editing/Editing.cpp reaches platform/windows/exchange/Clipboard.h, which editor/editing may not include"

dir=$(editing_tree editing-standard-controls)
echo '#include "platform/stdctrls/ClipboardUser.h"' >>"$dir/editor/editing/tests/EditingTest.cpp"
echo '#include "platform/stdctrls/ClipboardUser.h"' >"$dir/editor/editing/Editing.h"
expect editing-standard-controls fail \
  "editor/editing/Editing.h reaches platform/stdctrls/ClipboardUser.h, which editor/editing may not include"

dir=$(editing_tree editing-clipboard-through)
echo '#include "platform/stdctrls/ClipboardUser.h"' >"$dir/editor/editing/Editing.h"
expect editing-clipboard-through fail \
  "editor/editing/Editing.h reaches platform/windows/exchange/Clipboard.h through platform/stdctrls/ClipboardUser.h, which editor/editing may not include"

fixture_tree() {  # fixture_tree <case>: a fixture in low's tests, beside a test of its own folder
  local dir
  dir=$(tree "$1")
  echo '#pragma once' >"$dir/low/tests/LowFixture.h"
  echo '#include "low/tests/LowFixture.h"' >>"$dir/low/tests/LowTest.cpp"
  echo "$dir"
}

fixture_tree own-fixture >/dev/null
expect own-fixture pass

dir=$(fixture_tree other-folders-fixture)
mkdir -p "$dir/high/tests" && echo '#include "low/tests/LowFixture.h"' >"$dir/high/tests/HighTest.cpp"
expect other-folders-fixture fail \
  "high/tests/HighTest.cpp includes low/tests/LowFixture.h, a test file of another folder (low/tests/)"

dir=$(fixture_tree sub-layers-fixture)
mkdir -p "$dir/low/top/tests" && echo '#include "low/tests/LowFixture.h"' >"$dir/low/top/tests/TopTest.cpp"
expect sub-layers-fixture fail \
  "low/top/tests/TopTest.cpp includes low/tests/LowFixture.h, a test file of another folder (low/tests/)"
exit $((faults > 0))
