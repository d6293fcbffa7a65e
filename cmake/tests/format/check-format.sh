#!/usr/bin/env bash
# The format check passes on a tree laid out as .clang-format says and fails
# on one whose file differs, naming it.
set -uo pipefail
source_root=$(cd "$(dirname "$0")/../../.." && pwd)
check=$source_root/scripts/check-format.sh
source "$(dirname "$0")/../CheckCases.sh"
run_check() { bash "$check" "$1"; }

tree() {  # tree <case>: the tree's style and one formatted unit
  local dir=$work/$1
  mkdir -p "$dir/low"
  cp "$source_root/.clang-format" "$dir/"
  printf 'int Twice(int value) { return 2 * value; }\n' >"$dir/low/Twice.cpp"
  echo "$dir"
}


tree formatted >/dev/null
expect formatted pass

dir=$(tree unformatted)
printf 'int  Half( int value ){\nreturn value/2;}\n' >"$dir/low/Half.cpp"
expect unformatted fail "./low/Half.cpp"
exit $((faults > 0))
