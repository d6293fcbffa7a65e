#!/usr/bin/env bash
# check-exports.sh <library> <list_exports>
# A library the system ships defines exactly the names of its export table,
# the table itself and its resource bounds as dynamic symbols, and it links
# the one platform library rather than carrying a copy.
set -euo pipefail
library=$1
list_exports=$2

expected=$({ "$list_exports" "$library"; echo vx_module_export_table; } | sort)
actual=$(nm -D --defined-only "$library" |
  awk '$3 != "__start_vx_resources" && $3 != "__stop_vx_resources" { print $3 }' | sort)
if [ "$expected" != "$actual" ]; then
  echo "$library: dynamic symbols differ from the export table (< table, > library):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

platforms=$(ldd "$library" | grep -c 'libvxplatform\.so' || true)
if [ "$platforms" != 1 ] || ldd "$library" | grep -q 'not found'; then
  echo "$library: expected one platform library:"
  ldd "$library"
  exit 1
fi
echo "$library: $(echo "$expected" | wc -l) dynamic symbols, as its table says; one platform library"
