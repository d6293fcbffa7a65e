#!/usr/bin/env python3
"""Checks the tree's quoted includes against the layer table.

Every quoted include of a project file names the file's path from the root
of the tree, and a file of a layer includes nothing of a higher layer: the
same rule the configure applies to links. A file belongs to the longest
layer of `VX_LAYERS` (cmake/Layers.cmake) whose folder holds it. Tests,
test fixtures, fuzz targets and benchmarks stand outside the layers: they
may include anything but another folder's tests (a fixture shared by the
tests of several folders belongs in testsupport/), and no layered file may
include them. A wall of `VX_INCLUDE_WALLS` (`folder:header`) keeps the
layered files of a folder from reaching the header, directly or through
other headers; a wall that names a folder (`folder:walled/:open,...`)
keeps them from every header below it but the open ones, named from the
walled folder.

    python3 scripts/check-include-layers.py [--root DIR]
"""
import os
import re
import subprocess
import sys

SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.c', '.inc')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
OUTSIDE_FOLDERS = ('testsupport/', 'fuzz/', 'bench/')


def read_list(text, name):
    match = re.search(r'set\(' + name + r'\s+([^)]*)\)', text)
    return re.sub(r'#[^\n]*', '', match.group(1)).split() if match else None


def read_wall(wall):
    """(folder, walled, open headers) of a wall as the table writes it."""
    folder, walled, *opened = wall.split(':')
    return folder, walled, {walled + name for names in opened for name in names.split(',')}


def read_layers(root):
    """The layers by level, and the walls."""
    with open(os.path.join(root, 'cmake', 'Layers.cmake'), encoding='utf-8') as table:
        text = table.read()
    words = read_list(text, 'VX_LAYERS')
    if words is None:
        sys.exit('cmake/Layers.cmake: no set(VX_LAYERS ...)')
    walls = [read_wall(wall) for wall in read_list(text, 'VX_INCLUDE_WALLS') or []]
    return {layer: level for level, layer in enumerate(words)}, walls


def tree_files(root):
    if os.path.isdir(os.path.join(root, '.git')) or os.path.isfile(os.path.join(root, '.git')):
        listed = subprocess.run(['git', 'ls-files', '--cached', '--others', '--exclude-standard'],
                                cwd=root, capture_output=True, text=True, check=True).stdout.split('\n')
        return [p for p in listed if p and os.path.exists(os.path.join(root, p))]
    found = []
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders if not s.startswith(('.', 'build'))]
        found += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return found


def layer_of(path, layers):
    """The layer holding path, or None for a file outside the layers."""
    if path.startswith(OUTSIDE_FOLDERS) or '/tests/' in '/' + path:
        return None
    holders = [layer for layer in layers if path.startswith(layer + '/')]
    return max(holders, key=len) if holders else None


def tests_folder(path):
    """The folder whose tests/ holds path, or None outside every tests/."""
    at = ('/' + path).find('/tests/')
    if at < 0:
        return None
    return path[:at - 1] if at > 0 else ''


def faults_of(path, named_files, files, layers):
    own = layer_of(path, layers)
    for named in named_files:
        beside = os.path.normpath(os.path.join(os.path.dirname(path), named))
        if named not in files:
            if beside in files:
                yield f'{path} includes "{named}" by a path that does not start at the root ("{beside}")'
            continue
        if own is None:
            fixture_of = tests_folder(named)
            if fixture_of is not None and fixture_of != tests_folder(path):
                yield f'{path} includes {named}, a test file of another folder ({fixture_of}/tests/)'
            continue
        theirs = layer_of(named, layers)
        if theirs is None:
            yield f'{path} (layer {own}) includes {named}, which stands outside the layers'
        elif layers[theirs] > layers[own]:
            yield f'{path} (layer {own}) includes {named} of the higher layer {theirs}'


def walled_by(walled, opened):
    """Whether a header lies behind a wall."""
    if walled.endswith('/'):
        return lambda named: named.startswith(walled) and named not in opened
    return lambda named: named == walled


def include_chain(path, behind_wall, includes):
    """The files from path's first include to a header behind the wall, or
    None when path reaches none."""
    came_from = {path: None}
    waiting = [path]
    while waiting:
        current = waiting.pop()
        for named in includes.get(current, ()):
            if named in came_from:
                continue
            came_from[named] = current
            if behind_wall(named):
                chain = [named]
                while came_from[chain[-1]] != path:
                    chain.append(came_from[chain[-1]])
                return chain[::-1]
            waiting.append(named)
    return None


def wall_faults(walls, includes, layers):
    for folder, walled, opened in walls:
        behind_wall = walled_by(walled, opened)
        for path in sorted(includes):
            if not path.startswith(folder + '/') or layer_of(path, layers) is None:
                continue
            chain = include_chain(path, behind_wall, includes)
            if chain is None:
                continue
            through = f' through {", ".join(chain[:-1])}' if len(chain) > 1 else ''
            yield f'{path} reaches {chain[-1]}{through}, which {folder} may not include'


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if '--root' in sys.argv:
        root = os.path.abspath(sys.argv[sys.argv.index('--root') + 1])
    layers, walls = read_layers(root)
    files = set(tree_files(root))
    includes = {}
    for path in sorted(files):
        if path.endswith(SOURCE_ENDINGS):
            with open(os.path.join(root, path), encoding='utf-8') as source:
                includes[path] = INCLUDE.findall(source.read())
    faults = []
    for path, named_files in includes.items():
        faults += faults_of(path, named_files, files, layers)
    faults += wall_faults(walls, includes, layers)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) against the layers; see docs/architecture.md')
        return 1
    print(f'{len(files)} files, every include names its path and no higher layer')
    return 0


if __name__ == '__main__':
    sys.exit(main())
