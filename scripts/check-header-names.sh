#!/usr/bin/env bash
# Every header name is unique across the tree, so that an include names one
# file whatever include folders a target sees.
set -euo pipefail
cd "$(dirname "$0")/.."
repeated=$(git ls-files --cached --others --exclude-standard '*.h' | xargs -n1 basename | sort | uniq -d)
if [ -n "$repeated" ]; then
  echo "Header names used more than once:"
  for name in $repeated; do git ls-files --cached --others --exclude-standard "*/$name" "$name"; done
  exit 1
fi
echo "$(git ls-files --cached --others --exclude-standard '*.h' | wc -l) headers, every name once"
