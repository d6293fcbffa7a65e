# Sourced by the checks' own tests: planted trees in a scratch folder, and
# expect, which runs the check (the sourcing test's run_check <tree>) on one
# and tells whether it passed or failed naming what it should.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0

expect() {  # expect <case> <pass|fail> [message]
  local output status
  output=$(run_check "$work/$1" 2>&1)
  status=$?
  if [ "$2" = pass ] && [ $status -ne 0 ]; then
    echo "case $1: the check failed:"; echo "$output"; faults=$((faults + 1))
  elif [ "$2" = fail ] && { [ $status -eq 0 ] || ! grep -qF -- "$3" <<<"$output"; }; then
    echo "case $1: expected a failing check saying '$3':"; echo "$output"; faults=$((faults + 1))
  else
    echo "case $1: $2 as expected"
  fi
}
