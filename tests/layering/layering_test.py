#!/usr/bin/env python3
"""The layering check: the product tree and its libraries pass their table, and a planted fixture
fails. ZQ_LIBRARY_LINKS names the file of the libraries' links that the CMake build writes."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, 'check_layers.py')
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
PRODUCT = ['runtime', 'decimal', 'numlib', 'objects', 'builtins', 'cas', 'ui', 'eqw', 'widgets',
           'calc', 'home', 'menus', 'plot', 'apps', 'io', 'link', 'shell']
# The test binaries of the calculator's wiring, the only ones that link the calculator library
# (directly or through a library above it); the others build a calculator state of their own
# (tests/support/calc_state.h, tests/support/cas_state.h).
WIRING_TESTS = {'test_calc', 'test_home', 'test_menus', 'test_shell'}
# The end-to-end test binaries of single apps (tests/e2e_<app>/) link it too, by their name.
E2E_PREFIX = 'test_e2e_'


def read_links(path):
    """The "<name> <folder>: <libraries>" lines CMake writes, as {name: [libraries]}."""
    links = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            head, _, libs = line.partition(':')
            if head.strip():
                links[head.split()[0]] = libs.split()
    return links


def reaches(name, library_links, target, seen=None):
    """Whether name is target or links it through the libraries' links."""
    seen = set() if seen is None else seen
    if name == target:
        return True
    if name in seen or name not in library_links:
        return False
    seen.add(name)
    return any(reaches(lib, library_links, target, seen) for lib in library_links[name])


def run(table, root, folders, links):
    folders = [f for f in folders if os.path.isdir(os.path.join(root, f))]
    done = subprocess.run([sys.executable, CHECK, table, root, '--links', links] + folders,
                          capture_output=True, text=True)
    return done.returncode, done.stdout


class Layering(unittest.TestCase):
    def test_the_product_tree_and_its_libraries_keep_their_layers(self):
        links = os.environ.get('ZQ_LIBRARY_LINKS', '')
        self.assertTrue(os.path.isfile(links), 'ZQ_LIBRARY_LINKS names no file: ' + links)
        code, out = run(os.path.join(HERE, 'layers.txt'), ROOT, PRODUCT, links)
        self.assertEqual(code, 0, out)

    def test_only_the_wiring_tests_link_the_calculator(self):
        library_links = read_links(os.environ.get('ZQ_LIBRARY_LINKS', ''))
        test_links = read_links(os.environ.get('ZQ_TEST_LINKS', ''))
        self.assertIn('test_cas', test_links)
        linking = {test for test, libs in test_links.items()
                   if any(reaches(lib, library_links, 'calc') for lib in libs)}
        self.assertTrue(WIRING_TESTS <= linking, linking)
        self.assertEqual({test for test in linking - WIRING_TESTS if not test.startswith(E2E_PREFIX)}, set())

    def test_planted_faults_fail(self):
        fixture = os.path.join(HERE, 'fixture')
        code, out = run(os.path.join(fixture, 'layers.txt'), fixture, ['low', 'high', 'engine', 'top'],
                        os.path.join(fixture, 'library_links.txt'))
        self.assertEqual(code, 1)
        faults = out.splitlines()
        expected = [
            'layers table: a library spans two layers: base -> upper -> base',
            'low/planted.h:3: high/upper.h: low may not include high',
            'low/planted.h:3: high/upper.h: a header of the CAS engine outside engine',
            'low/planted.h:4: QString: Qt outside high',
            'high/upper.h:5: engine/wrapper.h: high may not include engine',
            'high/upper.h:5: engine/wrapper.h: a header of the CAS engine outside engine',
            'layers table: later does not exist',
            'layers table: later is in no library',
            'layers table: engine names high, which none of its files include',
            'library upper links top, which its parts do not include',
            'library upper does not link base, which its parts include',
            'library stray (low/extra) is not in the layers table',
            'top/relative.h:3: ../low/clean.h: not a path from the root',
            'top/relative.h:4: top.h: not a path from the root',
        ]
        self.assertCountEqual(faults, expected, out)


if __name__ == '__main__':
    unittest.main()
