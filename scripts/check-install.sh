#!/usr/bin/env bash
# check-install.sh <build dir> <program folder under the prefix> <libraries...>
# Installs the build into a scratch prefix and checks what a user gets: the
# libraries in the program's folder, each with RUNPATH $ORIGIN, and each
# finding the one platform library beside it; and install_manifest.txt
# naming every file and link installed.
set -euo pipefail
build=$1
folder=$2
shift 2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

faults=0
for library in libvxplatform.so "$@"; do
  path="$prefix/$folder/$library"
  if [ ! -f "$path" ]; then
    echo "missing: $folder/$library"; faults=$((faults + 1)); continue
  fi
  runpath=$(readelf -d "$path" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  if [ "$runpath" != '$ORIGIN' ]; then
    echo "$library: RUNPATH '$runpath', expected \$ORIGIN"; faults=$((faults + 1))
  fi
  if [ "$library" != libvxplatform.so ]; then
    platform=$(env -u LD_LIBRARY_PATH ldd "$path" | awk '$1 == "libvxplatform.so" { print $3 }')
    if [ "$platform" != "$prefix/$folder/libvxplatform.so" ]; then
      echo "$library: platform library '$platform', expected the one beside it"; faults=$((faults + 1))
    fi
  fi
done
# Everything under the prefix that is not a folder, against the manifest.
unlisted=$(comm -23 <(find "$prefix" ! -type d | sort) <(sort "$build/install_manifest.txt"))
if [ -n "$unlisted" ]; then
  echo "installed but not in install_manifest.txt:"; echo "$unlisted"; faults=$((faults + 1))
fi

[ $faults -eq 0 ] && echo "installed in $folder: libvxplatform.so $*"
exit $((faults > 0))
