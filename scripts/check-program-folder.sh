#!/usr/bin/env bash
# check-program-folder.sh <program> <build dir> <libraries it loads by name...>
# The program's folder in the build tree is self-contained: copied
# elsewhere, the program and every library in it find the project's
# libraries beside themselves (RUNPATH $ORIGIN, never a path into the build
# tree), and the libraries it loads by name are there. FFmpeg is loaded
# only when a video is opened: nothing in the folder needs it at start.
# Building the target program_folder alone (scripts/run-program.sh does)
# builds every file of the folder.
set -euo pipefail
program=$(realpath "$1")
build=$(realpath "$2")
shift 2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
folder=$(dirname "$program")
cp "$program" "$folder"/*.so "$copy"/

faults=0
fault() { echo "$*"; faults=$((faults + 1)); }

for library in "$@"; do
  [ -f "$copy/$library" ] || fault "missing beside the program: $library"
done
for file in "$copy/$(basename "$program")" "$copy"/*.so; do
  name=$(basename "$file")
  runpath=$(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  case "$runpath" in
    *"$build"*) fault "$name: RUNPATH '$runpath' leads into the build tree" ;;
  esac
  if readelf -d "$file" | grep -q 'NEEDED.*\[lib\(av\|sw\)'; then
    fault "$name: links FFmpeg, which is loaded when a video opens"
  fi
  while read -r needed path; do
    case "$path" in
      "not found") fault "$name: $needed not found" ;;
      "$build"/*) fault "$name: $needed taken from the build tree: $path" ;;
    esac
  done < <(env -u LD_LIBRARY_PATH ldd "$file" | awk '$2 == "=>" { print $1, ($3 == "not" ? "not found" : $3) }')
done
if [ -f "$build/build.ninja" ]; then
  if query=$(ninja -C "$build" -t query program_folder 2>&1); then
    inputs=$(awk '/^  outputs:/ { exit } /^    / { print $1 }' <<<"$query")
    for file in "$folder"/*; do
      [ -f "$file" ] || continue
      # The settings the program writes beside itself as it runs.
      case "$(basename "$file")" in ModeScreen.txt | BaseMusic.txt) continue ;; esac
      grep -qxF "${file#"$build"/}" <<<"$inputs" || fault "$(basename "$file"): not built by the target program_folder"
    done
  else
    fault "no target program_folder: $query"
  fi
fi
[ $faults -eq 0 ] && echo "self-contained: $(cd "$copy" && ls | tr '\n' ' ')"
exit $((faults > 0))
