#!/usr/bin/env bash
# check-loadable.sh <library> <largest thread block in bytes>
# A shipped library loads with dlopen into any program, however late: it
# asks for no room in the static thread-local block, which the loader fixes
# when the program starts (no initial-exec model: neither the STATIC_TLS
# flag nor a TPOFF relocation), and its own thread-local block is small.
set -euo pipefail
library=$1
largest=$2
failed=0

if readelf -dW "$library" | grep -E '\(FLAGS\)' | grep -q STATIC_TLS; then
  echo "$library: flagged STATIC_TLS: a program that loads it late fails with \"cannot allocate memory in static TLS block\""
  failed=1
fi
relocations=$(readelf -rW "$library" | grep -E 'R_X86_64_TPOFF(32|64)' || true)
if [ -n "$relocations" ]; then
  echo "$library: initial-exec thread-local relocations:"
  echo "$relocations"
  failed=1
fi
# The TLS program header: type, offset, virtual and physical address, file
# size, memory size.
block=$(readelf -lW "$library" | awk '$1 == "TLS" { print $6 }')
block=$((${block:-0}))
if [ "$block" -gt "$largest" ]; then
  echo "$library: a thread-local block of $block bytes, more than $largest"
  failed=1
fi
[ "$failed" = 0 ] && echo "$library: loadable late; thread-local block $block bytes"
exit "$failed"
