#!/usr/bin/env bash
# The format check passes on a tree laid out as .clang-format says and fails
# on one whose file differs, naming it.
set -uo pipefail
source_root=$(cd "$(dirname "$0")/../../.." && pwd)
check=$source_root/scripts/check-format.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0

tree() {  # tree <case>: the tree's style and one formatted unit
  local dir=$work/$1
  mkdir -p "$dir/low"
  cp "$source_root/.clang-format" "$dir/"
  printf 'int Twice(int value) { return 2 * value; }\n' >"$dir/low/Twice.cpp"
  echo "$dir"
}

expect() {  # expect <case> <pass|fail> [message]
  local output status
  output=$(bash "$check" "$work/$1" 2>&1)
  status=$?
  if [ "$2" = pass ] && [ $status -ne 0 ]; then
    echo "case $1: the check failed:"; echo "$output"; faults=$((faults + 1))
  elif [ "$2" = fail ] && { [ $status -eq 0 ] || ! grep -qF -- "$3" <<<"$output"; }; then
    echo "case $1: expected a failing check naming '$3':"; echo "$output"; faults=$((faults + 1))
  else
    echo "case $1: $2 as expected"
  fi
}

tree formatted >/dev/null
expect formatted pass

dir=$(tree unformatted)
printf 'int  Half( int value ){\nreturn value/2;}\n' >"$dir/low/Half.cpp"
expect unformatted fail "./low/Half.cpp"
exit $((faults > 0))
