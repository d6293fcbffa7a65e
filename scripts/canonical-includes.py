#!/usr/bin/env python3
"""Rewrites every quoted include of the tree to name its file's path from the
repository root.

An include is resolved the way the compiler would find it: beside the
including file first, then by the file's own path from the root, then (for
an include that no longer names a path that exists, after a file moved) by
its name, which is unique among the tree's headers. An include that names no
file of the tree (a generated header, a system header in quotes) is kept.

    python3 scripts/canonical-includes.py [--check]

--check changes nothing and lists the includes that do not name their path.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.c', '.inc')
INCLUDE = re.compile(r'^(\s*#\s*include\s+)"([^"]+)"', re.M)


def tree_files():
    listed = subprocess.run(['git', 'ls-files', '--cached', '--others', '--exclude-standard'],
                            cwd=ROOT, capture_output=True, text=True, check=True).stdout.split('\n')
    return sorted(p for p in listed if p and os.path.exists(os.path.join(ROOT, p)))


def resolver(files):
    by_path = set(files)
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)

    def resolve(including, named):
        beside = os.path.normpath(os.path.join(os.path.dirname(including), named))
        if beside in by_path:
            return beside
        if named in by_path:
            return named
        candidates = by_name.get(os.path.basename(named), [])
        if len(candidates) == 1:
            return candidates[0]
        # More than one file of that name: the one whose path ends as named.
        ending = [c for c in candidates if c.endswith('/' + named)]
        if len(ending) == 1:
            return ending[0]
        return None
    return resolve


def main():
    check = '--check' in sys.argv[1:]
    files = tree_files()
    resolve = resolver(files)
    changed = []
    for path in files:
        if not path.endswith(SOURCE_ENDINGS):
            continue
        full = os.path.join(ROOT, path)
        with open(full, encoding='utf-8') as source:
            text = source.read()

        def rewrite(match):
            target = resolve(path, match.group(2))
            if target is None or target == match.group(2):
                return match.group(0)
            return match.group(1) + '"' + target + '"'

        new_text = INCLUDE.sub(rewrite, text)
        if new_text != text:
            changed.append(path)
            if not check:
                with open(full, 'w', encoding='utf-8') as source:
                    source.write(new_text)
    if check:
        for path in changed:
            print(f'{path}: an include does not name its path from the root')
        return 1 if changed else 0
    print(f'{len(changed)} files rewritten')
    return 0


if __name__ == '__main__':
    sys.exit(main())
