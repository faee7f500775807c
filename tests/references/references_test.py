#!/usr/bin/env python3
"""The object reference check: calc/ and home/ make no raw reference call, and a planted fixture
fails on each kind while the holder, a program's own Delete and words in comments pass."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, 'check_references.py')
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))


def run(root, folders):
    done = subprocess.run([sys.executable, CHECK, root] + folders, capture_output=True, text=True)
    return done.returncode, done.stdout


class References(unittest.TestCase):
    def test_calc_and_home_hold_objects_through_the_holder(self):
        code, out = run(ROOT, ['calc', 'home'])
        self.assertEqual(code, 0, out)

    def test_planted_raw_calls_fail(self):
        code, out = run(os.path.join(HERE, 'fixture'), ['calc', 'home'])
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            'calc/planted.cpp:5: IncRef: use the object holder',
            'calc/planted.cpp:6: TZQObj::Release: use the object holder',
            'calc/planted.cpp:8: unused Delete: use the object holder',
            'calc/planted.cpp:9: DecRef: use the object holder',
        ])


if __name__ == '__main__':
    unittest.main()
