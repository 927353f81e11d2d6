#!/usr/bin/env python3
"""Checks that the project's libraries form layers.

Reads the link graph that `cmake --graphviz` writes and every `#include "..."` under src/, and
fails on
  (a) a cycle between the project's library targets (any link, PUBLIC, PRIVATE or INTERFACE);
  (b) a file whose folder belongs to no library target;
  (c) an include of a project folder whose target the including target does not link: directly,
      or through the PUBLIC (INTERFACE) links of what it links, which is what CMake hands on;
  (d) a header that includes a project folder its target hands on to nobody: the including
      target must reach it through PUBLIC (INTERFACE) links alone, since whoever includes the
      header compiles the include too;
  (e) a link to a project library none of whose files the linking target includes;
  (f) a PUBLIC (INTERFACE) link to a project library none of whose files the linking target's
      headers include: only its sources use it, so the link is PRIVATE.
A library's files are those of its folder and of subfolders without a CMakeLists.txt of their own.

Usage: check_layers.py SOURCE_DIR LINKS_DOT
"""

import os
import re
import sys

# Cycles the game needs and cannot break, each with its reason. None so far.
ALLOWED_CYCLES = {}

LIBRARY = re.compile(r'^\s*(?:qh_library\(\s*(\w+)|add_library\(\s*quelo_(\w+)\s+(?!ALIAS))', re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"\\]+)')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"(?:\s*\[\s*style\s*=\s*(\w+)\s*\])?')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def read_links(dot_path):
    """Returns {target: {dependency: visibility}} for the project's libraries (quelo_*)."""
    names, links = {}, {}
    with open(dot_path, encoding='utf-8') as dot:
        for line in dot:
            if m := NODE.match(line):
                names[m.group(1)] = m.group(2)
            elif m := EDGE.match(line):
                src, dst = names.get(m.group(1)), names.get(m.group(2))
                if not (src and dst and src.startswith('quelo_') and dst.startswith('quelo_')):
                    continue
                style = m.group(3) or 'solid'
                visibility = {'solid': 'PUBLIC', 'dotted': 'PRIVATE', 'dashed': 'INTERFACE'}[style]
                links.setdefault(src, {})[dst] = visibility
    for name in names.values():
        if name.startswith('quelo_'):
            links.setdefault(name, {})
    return links


def folder_targets(src_root):
    """Returns {folder relative to src_root: target} for folders whose CMakeLists makes a library."""
    owners = {}
    for folder, _, files in os.walk(src_root):
        if 'CMakeLists.txt' not in files:
            continue
        with open(os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8') as f:
            text = f.read()
        found = [a or b for a, b in LIBRARY.findall(text)]
        rel = os.path.relpath(folder, src_root)
        owners[rel] = 'quelo_' + found[0] if found else None
    return owners


def owner_of(rel_path, owners):
    """The target of a file (relative to src/): its nearest folder with a CMakeLists.txt."""
    folder = os.path.dirname(rel_path)
    while True:
        if folder in owners:
            return owners[folder]
        if folder in ('', '.'):
            return None
        folder = os.path.dirname(folder)


def strongly_connected(links):
    """Tarjan's components of more than one target."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in links.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1 or v in links.get(v, {}):
                result.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(links):
        if v not in index:
            visit(v)
    return result


def handed_on(links, target):
    """What `target` hands on to whoever links it: its PUBLIC/INTERFACE links, transitively."""
    seen, todo = set(), [target]
    while todo:
        t = todo.pop()
        for dep, visibility in links.get(t, {}).items():
            if visibility != 'PRIVATE' and dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def reachable(links, target):
    """What `target` compiles and links against: its own links and what they hand on."""
    seen = set()
    for dep in links.get(target, {}):
        seen.add(dep)
        seen |= handed_on(links, dep)
    return seen


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    src_root, dot_path = sys.argv[1], sys.argv[2]
    links = read_links(dot_path)
    owners = folder_targets(src_root)
    problems, allowed = [], []

    for component in strongly_connected(links):
        key = frozenset(component)
        if key in ALLOWED_CYCLES:
            allowed.append(component)
            continue
        problems.append('cycle between ' + ', '.join(component))

    reach, public = {}, {}
    included_targets, header_targets = {}, {}
    for folder, _, files in os.walk(src_root):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src_root)
            target = owner_of(rel, owners)
            if target is None:
                problems.append(f'{rel}: its folder belongs to no library target')
                continue
            if target not in links:
                problems.append(f'{rel}: target {target} is not in the link graph')
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            is_header = name.endswith(('.h', '.hpp', '.inl'))
            for included in INCLUDE.findall(text):
                if os.path.exists(os.path.join(folder, included)):
                    included_rel = os.path.relpath(os.path.join(folder, included), src_root)
                elif os.path.exists(os.path.join(src_root, included)):
                    included_rel = os.path.normpath(included)
                else:
                    continue  # generated or from outside src/
                dep = owner_of(included_rel, owners)
                included_targets.setdefault(target, set()).add(dep)
                if is_header:
                    header_targets.setdefault(target, set()).add(dep)
                if dep is None or dep == target:
                    continue  # an unowned file is reported once, where it lives
                if target not in reach:
                    reach[target] = reachable(links, target)
                    public[target] = handed_on(links, target)
                short = included_rel.split(os.sep)
                if dep not in reach[target]:
                    problems.append(f'{rel}: includes "{included}" of {dep}, which {target} does not link')
                elif is_header and dep not in public[target]:
                    problems.append(f'{rel}: header includes "{included}" of {dep}, which {target} '
                                    f'links PRIVATE only (consumers of the header do not get it)')

    for target, deps in sorted(links.items()):
        for dep in sorted(deps):
            if dep not in included_targets.get(target, set()):
                problems.append(f'{target} links {dep} but includes none of its files')
            elif deps[dep] != 'PRIVATE' and dep not in header_targets.get(target, set()):
                problems.append(f'{target} links {dep} PUBLIC but only its sources include it')

    for problem in problems:
        print(problem, flush=True)
    if problems:
        print(f'check_layers: {len(problems)} problem(s)', file=sys.stderr)
        return 1
    for component in allowed:
        print('allowed cycle between ' + ', '.join(component))
    print(f'check_layers: {len(links)} libraries, no cycle outside ALLOWED_CYCLES, every include linked, every link used')
    return 0


if __name__ == '__main__':
    sys.exit(main())
