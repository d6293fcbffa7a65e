#!/usr/bin/env bash
# The layer check fails the configure on a link to a higher layer (directly,
# privately or through an alias) and on a link to the all-in platform; it
# fails it on a target compiling a file outside its own folder; it lets a
# downward link pass, and a target not yet declared is not checked. Within
# the equation folder the formula editor may link the model, and the model
# may not link the editor.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0

configure() {  # configure <case> <expected exit: pass|fail> [message]
  local output status
  output=$(cmake -S "$here" -B "$work/$1" -DCASE="$1" 2>&1)
  status=$?
  # CMake wraps a long message; the expected one is matched across the breaks.
  if [ "$2" = pass ] && [ $status -ne 0 ]; then
    echo "case $1: the configure failed:"; echo "$output"; faults=$((faults + 1))
  elif [ "$2" = fail ] && { [ $status -eq 0 ] || ! tr -s ' \n' ' ' <<<"$output" | grep -q -- "$3"; }; then
    echo "case $1: expected a failing configure saying '$3':"; echo "$output"; faults=$((faults + 1))
  else
    echo "case $1: $2 as expected"
  fi
}

configure downward pass
configure undeclared pass
configure upward fail "dibs (layer graphics) links tables of the higher layer tabledb"
configure upward-private fail "fonts (layer foundation) links dibs of the higher layer graphics"
configure upward-alias fail "dibs (layer graphics) links tables of the higher layer tabledb"
configure outside-folder fail "records (layer tabledb) compiles graphics/Dibs.c, outside its folder"
configure all-in-platform fail "tables (layer tabledb) links the all-in platform"
configure editor-links-model pass
configure model-links-editor fail "rows (layer equations/model) links formula_editor of the higher layer equations/editor"
exit $((faults > 0))
