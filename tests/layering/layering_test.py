#!/usr/bin/env python3
"""The layering check: the product tree passes its table, and a planted fixture fails."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, 'check_layers.py')
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
PRODUCT = ['runtime', 'decimal', 'numlib', 'objects', 'builtins', 'cas', 'ui', 'eqw', 'widgets',
           'calc', 'home', 'plot', 'apps', 'io', 'shell']


def run(table, root, folders):
    folders = [f for f in folders if os.path.isdir(os.path.join(root, f))]
    done = subprocess.run([sys.executable, CHECK, table, root] + folders, capture_output=True, text=True)
    return done.returncode, done.stdout


class Layering(unittest.TestCase):
    def test_the_product_tree_keeps_its_layers(self):
        code, out = run(os.path.join(HERE, 'layers.txt'), ROOT, PRODUCT)
        self.assertEqual(code, 0, out)

    def test_a_planted_upward_include_fails(self):
        fixture = os.path.join(HERE, 'fixture')
        code, out = run(os.path.join(fixture, 'layers.txt'), fixture, ['low', 'high', 'engine'])
        self.assertEqual(code, 1)
        faults = out.splitlines()
        self.assertIn('low/planted.h:3: high/upper.h: low may not include high', faults)
        self.assertIn('low/planted.h:3: high/upper.h: a header of the CAS engine outside engine', faults)
        self.assertIn('low/planted.h:4: QString: Qt outside high', faults)
        self.assertIn('high/upper.h:5: engine/wrapper.h: high may not include engine', faults)
        self.assertIn('high/upper.h:5: engine/wrapper.h: a header of the CAS engine outside engine', faults)
        self.assertEqual(len(faults), 5, out)


if __name__ == '__main__':
    unittest.main()
