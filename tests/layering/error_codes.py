#!/usr/bin/env python3
"""The product's sources name their error codes: no error is made from a bare number
(`Errors(0)`, `static_cast<Errors>(24)`); a number read from outside or computed is converted from
a variable, which the check leaves alone. The reader is lexical (comments and literals dropped)."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
PRODUCT = ['runtime', 'decimal', 'numlib', 'decfloat', 'objects', 'builtins', 'cas', 'ui', 'eqw', 'widgets',
           'calc', 'home', 'kit', 'apps', 'io', 'link', 'shell']

COMMENT_OR_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
BARE = re.compile(r'\b(?:Errors\s*[({]|static_cast\s*<\s*Errors\s*>\s*\()\s*[-+]?\s*(?:0[xX][0-9a-fA-F]+|\d+)\s*[)}]')


def blank(match):
    """A comment or literal as spaces, its line breaks kept so that lines still count."""
    text = match.group(0)
    if text.startswith('"'):
        return '""'
    return re.sub(r'[^\n]', ' ', text)


def bare_codes(text):
    """(line, text) of each error made from a number literal."""
    code = COMMENT_OR_LITERAL.sub(blank, text)
    return [(code.count('\n', 0, m.start()) + 1, ' '.join(m.group(0).split())) for m in BARE.finditer(code)]


class Planted(unittest.TestCase):
    def test_numbers_are_found_and_names_and_variables_are_not(self):
        source = '\n'.join([
            'return Errors(0);',
            'if (e != static_cast<Errors>(24)) return Errors{0x2F};',
            'return Errors(-length);',
            'return ERNone;',
            '// return Errors(5);',
            'const char *s = "Errors(7)";',
        ])
        self.assertEqual(bare_codes(source), [(1, 'Errors(0)'), (2, 'static_cast<Errors>(24)'),
                                              (2, 'Errors{0x2F}')])


class ErrorCodes(unittest.TestCase):
    def test_the_product_names_its_error_codes(self):
        found = []
        for folder in PRODUCT:
            for base, _, files in os.walk(os.path.join(ROOT, folder)):
                for file in sorted(files):
                    if not file.endswith(('.h', '.cpp')):
                        continue
                    path = os.path.join(base, file)
                    with open(path, encoding='utf-8') as f:
                        for line, text in bare_codes(f.read()):
                            found.append(f'{os.path.relpath(path, ROOT)}:{line} {text}')
        self.assertEqual(found, [], 'errors made from a bare number instead of their name')


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
