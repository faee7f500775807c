#!/usr/bin/env python3
"""The layering check: the product tree, the calculator's generated list of apps and the libraries
pass their table, the list of apps names exactly the app folders, and planted fixtures fail.
ZQ_LIBRARY_LINKS names the file of the libraries' links that the CMake build writes."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, 'check_layers.py')
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
APPS = os.path.join(ROOT, 'apps', 'apps.txt')
GENERATOR = os.path.join(ROOT, 'tools', 'gen_app_list.py')
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, 'tools'))
import app_list  # noqa: E402
import check_layers  # noqa: E402
PRODUCT = ['runtime', 'decimal', 'numlib', 'decfloat', 'objects', 'builtins', 'cas', 'ui', 'eqw', 'widgets',
           'calc', 'home', 'kit', 'apps', 'io', 'link', 'shell']
# The test binaries of the calculator's wiring and the plot engine's (whose Plot views run on a
# calculator), the only ones that link the calculator library (directly or through a library
# above it); the others build a calculator state of their own
# (tests/support/calc_state.h, tests/support/cas_state.h).
WIRING_TESTS = {'test_calc', 'test_home', 'test_menus', 'test_plot', 'test_shell'}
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


def run(table, root, folders, links, extra=()):
    folders = [f for f in folders if os.path.isdir(os.path.join(root, f))]
    done = subprocess.run([sys.executable, CHECK, *extra, table, root, '--links', links] + folders,
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class Layering(unittest.TestCase):
    def test_the_product_tree_and_its_libraries_keep_their_layers(self):
        links = os.environ.get('ZQ_LIBRARY_LINKS', '')
        self.assertTrue(os.path.isfile(links), 'ZQ_LIBRARY_LINKS names no file: ' + links)
        # The calculator's includes of the apps, generated from the list as the build does, are
        # checked as a file of the wiring's part.
        with tempfile.TemporaryDirectory() as work:
            generated = os.path.join(work, 'app_list.cpp')
            done = subprocess.run([sys.executable, GENERATOR, APPS, generated], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            code, out = run(os.path.join(HERE, 'layers.txt'), ROOT, PRODUCT, links,
                            ['--apps', APPS, '--generated', generated, 'calc/app_list.cpp'])
        self.assertEqual(code, 0, out)

    def test_a_listed_app_whose_header_the_wiring_may_not_include_fails(self):
        # An app whose folder is not in the list: its header in the generated file breaks the
        # wiring's row, which gains only the listed folders.
        with tempfile.TemporaryDirectory() as work:
            apps = os.path.join(work, 'apps.txt')
            with open(APPS, encoding='utf-8') as source:
                kept = [line for line in source if not line.startswith('apps/streamer ')]
            with open(apps, 'w', encoding='utf-8') as out:
                out.writelines(kept)
            generated = os.path.join(work, 'app_list.cpp')
            with open(generated, 'w', encoding='utf-8') as out:
                out.write('#include "calc/app_list.h"\n#include "apps/streamer/streamer_app.h"\n')
            code, out = run(os.path.join(HERE, 'layers.txt'), ROOT, ['calc', 'apps'],
                            os.environ.get('ZQ_LIBRARY_LINKS', ''),
                            ['--apps', apps, '--generated', generated, 'calc/app_list.cpp'])
        self.assertEqual(code, 1)
        self.assertIn('calc/app_list.cpp:2: apps/streamer/streamer_app.h: calc may not include apps/streamer', out)
        self.assertIn('apps list: apps/streamer installs an app type but is not in the list', out)

    def test_the_list_of_apps_names_every_app_folder_and_only_existing_ones(self):
        world = os.path.join(HERE, 'fixture', 'apps_world')
        apps = app_list.read(os.path.join(world, 'apps.txt'))
        self.assertCountEqual(check_layers.check_apps(apps, world), [
            'apps list: apps/gone does not exist',
            'apps list: apps/unlisted installs an app type but is not in the list',
        ])

    def test_a_malformed_list_of_apps_is_refused(self):
        line = 'apps/one   one  0  apps/one/one_app.h  OneAppInstall\n'
        cases = [
            ('apps/two two 3 apps/two/two_app.h\n', 'fields'),
            ('apps/two two x apps/two/two_app.h TwoAppInstall\n', 'not a number'),
            ('apps/two two 0 apps/two/two_app.h TwoAppInstall\n', 'the type 0 is taken on line 1'),
            ('apps/two two 3 apps/one/one_app.h TwoAppInstall\n', 'not a header of apps/two'),
            ('apps/two two 3 apps/two/two_app.h OneAppInstall\n', 'named on line 1'),
            ('apps/one other 3 apps/one/two_app.h TwoAppInstall\n', 'builds into one, not other'),
            ('apps/two two 3 apps/two/two_app.h Two-Install\n', 'not a function name'),
            ('../two two 3 ../two/two_app.h TwoAppInstall\n', 'not a folder from the root'),
        ]
        for second, message in cases:
            with self.subTest(second=second):
                with self.assertRaises(app_list.ListError) as caught:
                    app_list.parse([line, second], 'apps.txt')
                self.assertIn('apps.txt:2: ', str(caught.exception))
                self.assertIn(message, str(caught.exception))
        two = app_list.parse([line, '# a comment\n', '\n', 'apps/one one 3 apps/one/two_app.h ns::TwoInstall\n'],
                             'apps.txt')
        self.assertEqual([(a.folder, a.library, a.type, a.install) for a in two],
                         [('apps/one', 'one', 0, 'OneAppInstall'), ('apps/one', 'one', 3, 'ns::TwoInstall')])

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
        code, out = run(os.path.join(fixture, 'layers.txt'), fixture, ['low', 'high', 'engine', 'top', 'north', 'east', 'west', 'deep'],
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
            'folders high low include each other in a circle',
            'folders east north west include each other in a circle',
            'folders deep/one deep/two include each other in a circle',
            'layers table: the circle low top is gone',
        ]
        self.assertCountEqual(faults, expected, out)


if __name__ == '__main__':
    unittest.main()
