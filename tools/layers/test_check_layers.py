#!/usr/bin/env python3
"""Cases of check_layers.py on small trees: each fault it looks for fails it, and a clean tree passes."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')
STYLES = {'PUBLIC': '', 'PRIVATE': ' [ style = dotted ]', 'INTERFACE': ' [ style = dashed ]'}


def run(files, links):
    """Runs the check on a tree of `files` {path: text} whose link graph is `links`
    [(target, dependency, visibility)]; returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, 'src')
        for path, text in files.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        names = sorted({t for t, _, _ in links} | {d for _, d, _ in links} |
                       {'quelo_' + p.split('/')[0] for p in files if p.endswith('CMakeLists.txt')})
        node = {name: f'node{i}' for i, name in enumerate(names)}
        lines = ['digraph "G" {']
        for name in names:
            lines.append(f'    "{node[name]}" [ label = "{name}\\n(Quelo::{name[6:]})", shape = octagon ];')
        for target, dep, visibility in links:
            lines.append(f'    "{node[target]}" -> "{node[dep]}"{STYLES[visibility]} // {target} -> {dep}')
        lines.append('}')
        dot = os.path.join(root, 'links.dot')
        with open(dot, 'w', encoding='utf-8') as f:
            f.write('\n'.join(lines) + '\n')
        done = subprocess.run([sys.executable, CHECK, src, dot], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def tree(low_h='', high_h='', high_cpp=''):
    """Two libraries: `low` and `high` (which may include low)."""
    return {
        'low/CMakeLists.txt': 'qh_library(low SOURCES Low.cpp)\n',
        'low/Low.h': '#pragma once\n' + low_h,
        'low/Low.cpp': '#include "low/Low.h"\n',
        'high/CMakeLists.txt': 'qh_library(high SOURCES High.cpp PUBLIC Quelo::low)\n',
        'high/High.h': '#pragma once\n' + high_h,
        'high/High.cpp': '#include "high/High.h"\n' + high_cpp,
    }


class CheckLayersTest(unittest.TestCase):
    def assertFails(self, files, links, message):
        code, out = run(files, links)
        self.assertEqual(code, 1, out)
        self.assertIn(message, out)

    def test_a_clean_tree_passes(self):
        code, out = run(tree(high_h='#include "low/Low.h"\n'), [('quelo_high', 'quelo_low', 'PUBLIC')])
        self.assertEqual(code, 0, out)

    def test_a_back_edge_is_a_cycle(self):
        self.assertFails(tree(low_h='#include "high/High.h"\n', high_h='#include "low/Low.h"\n'),
                         [('quelo_high', 'quelo_low', 'PUBLIC'), ('quelo_low', 'quelo_high', 'PUBLIC')],
                         'cycle between quelo_high, quelo_low')

    def test_an_include_of_a_library_not_linked(self):
        self.assertFails(tree(high_cpp='#include "low/Low.h"\n'), [],
                         'high/High.cpp: includes "low/Low.h" of quelo_low, which quelo_high does not link')

    def test_a_library_linked_privately_by_a_dependency_is_not_reached(self):
        files = tree(high_h='#include "low/Low.h"\n')
        files['top/CMakeLists.txt'] = 'qh_library(top SOURCES Top.cpp)\n'
        files['top/Top.cpp'] = '#include "high/High.h"\n#include "low/Low.h"\n'
        self.assertFails(files, [('quelo_high', 'quelo_low', 'PRIVATE'), ('quelo_top', 'quelo_high', 'PRIVATE')],
                         'top/Top.cpp: includes "low/Low.h" of quelo_low, which quelo_top does not link')

    def test_a_header_needs_a_public_link(self):
        self.assertFails(tree(high_h='#include "low/Low.h"\n'), [('quelo_high', 'quelo_low', 'PRIVATE')],
                         'high/High.h: header includes "low/Low.h" of quelo_low')

    def test_a_public_link_only_the_sources_use(self):
        self.assertFails(tree(high_cpp='#include "low/Low.h"\n'), [('quelo_high', 'quelo_low', 'PUBLIC')],
                         'quelo_high links quelo_low PUBLIC but only its sources include it')

    def test_a_link_nothing_includes(self):
        self.assertFails(tree(), [('quelo_high', 'quelo_low', 'PRIVATE')],
                         'quelo_high links quelo_low but includes none of its files')

    def test_a_folder_without_a_target(self):
        files = tree()
        files['loose/Loose.h'] = '#pragma once\n'
        self.assertFails(files, [], 'loose/Loose.h: its folder belongs to no library target')


if __name__ == '__main__':
    unittest.main()
