#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks every #include "..." of the project against the libraries its target links.

Every target exports the source root as its include folder, so the compiler finds any header of
the tree from anywhere; this check stands in for per-target include folders. A file may include
a header of its own target, or of a library the target links (directly, or through the public
links of those). Anything else fails: an "upward" include when the header's library links the
including target, or lies in another subsystem (the first folder: common, compiler, link …) and
links one of the including target's subsystem; an "undeclared" include otherwise.

A header that no target lists among its sources belongs to the libraries that build a file in its
folder; a helper header of the programs and tests (in a folder that no library builds) counts as
part of each file that includes it. A file that several targets build must satisfy each of them.

usage: scripts/check-includes.py BUILD_DIR   (BUILD_DIR holds targets.txt, written by cmake)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.cxx')


def read_manifest(build_dir):
    targets = {}
    with open(os.path.join(build_dir, 'targets.txt'), encoding='utf-8') as manifest:
        for line in manifest:
            fields = line.rstrip('\n').split('\t')
            if len(fields) != 6:
                continue
            name, kind, folder, sources, links, interface = fields
            files = set()
            for source in filter(None, sources.split(';')):
                path = os.path.normpath(os.path.join(folder, source))
                if path.endswith(SOURCE_SUFFIXES):
                    files.add(path)
            targets[name] = {
                'kind': kind,
                'files': files,
                'links': link_names(links),
                'interface': link_names(interface),
            }
    return targets


def link_names(field):
    names = []
    for entry in filter(None, field.split(';')):
        if entry.startswith('$<LINK_ONLY:') or entry.startswith('::@'):
            continue  # private to the library that links it, or a folder marker
        names.append(entry)
    return names


def closures(targets):
    """Each target's own name plus every project target it links, public links followed."""
    def reach(name, seen):
        for dep in targets[name]['interface']:
            if dep in targets and dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    result = {}
    for name, target in targets.items():
        seen = {name}
        for dep in target['links']:
            if dep in targets and dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        result[name] = seen
    return result


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    build_dir = os.path.abspath(sys.argv[1])
    targets = read_manifest(build_dir)
    if not targets:
        sys.exit(f'check-includes: no targets in {build_dir}/targets.txt (run cmake first)')
    reach = closures(targets)

    listed_by = defaultdict(set)  # file -> the targets that list it
    library_folders = defaultdict(set)  # folder -> the libraries that build a file in it
    for name, target in targets.items():
        for path in target['files']:
            if path.startswith(root + os.sep) and not path.startswith(build_dir + os.sep):
                listed_by[path].add(name)
                if target['kind'] != 'EXECUTABLE':
                    library_folders[os.path.dirname(path)].add(name)

    def owners(path):
        """The targets a header belongs to; none for a helper header of programs or tests."""
        return listed_by.get(path) or library_folders.get(os.path.dirname(path), set())

    def resolve(including, name):
        for base in (root, os.path.dirname(including)):
            path = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(path) and path.startswith(root + os.sep):
                return path
        return None  # a generated file (moc) or one outside the tree

    includes_of = {}

    def includes(path):
        if path not in includes_of:
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            found = []
            for match in INCLUDE.finditer(text):
                line = text.count('\n', 0, match.start()) + 1
                header = resolve(path, match.group(1))
                if header:
                    found.append((line, match.group(1), header))
            includes_of[path] = found
        return includes_of[path]

    def subsystem(name):
        folders = {os.path.relpath(os.path.dirname(p), root).split(os.sep)[0]
                   for p in targets[name]['files']}
        return folders.pop() if len(folders) == 1 else None

    def is_above(upper, lower):
        """upper links lower, or lies outside lower's subsystem and links a target in it."""
        if lower in reach[upper]:
            return True
        home = subsystem(lower)
        return home is not None and subsystem(upper) != home and any(
            subsystem(t) == home for t in reach[upper] - {upper})

    problems = set()
    checked = 0

    def check(path, name, seen):
        """The includes of a file that target name builds; a helper header (one that belongs to
        no target) counts as part of the file that includes it."""
        nonlocal checked
        for line, written, header in includes(path):
            checked += 1
            header_owners = owners(header)
            rel = os.path.relpath(path, root)
            if not header_owners:
                if header not in seen:
                    seen.add(header)
                    check(header, name, seen)
                continue
            if header_owners & reach[name]:
                continue
            upward = sorted(o for o in header_owners if is_above(o, name))
            if upward:
                problems.add(f'{rel}:{line}: upward include "{written}": {name} is below '
                             f'{", ".join(upward)}')
            else:
                problems.add(f'{rel}:{line}: undeclared include "{written}": {name} links '
                             f'none of {", ".join(sorted(header_owners))}')

    for path in sorted(listed_by):
        for name in sorted(listed_by[path]):
            check(path, name, {path})

    for problem in sorted(problems):
        print(problem)
    if problems:
        print(f'check-includes: {len(problems)} include(s) that the targets do not declare')
        return 1
    print(f'check-includes: {checked} includes of {len(targets)} targets, all declared')
    return 0


if __name__ == '__main__':
    sys.exit(main())
