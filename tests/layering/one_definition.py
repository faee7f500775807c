#!/usr/bin/env python3
"""No external symbol is defined in two of the project's static libraries: a binary linking both
would take whichever definition the linker meets first, silently. Inline functions and templates
are weak symbols and may repeat; functions, objects and tables are strong and must not.

Usage: one_definition.py <archives file>, whose lines are "<library> <archive path>"."""
import subprocess
import sys
import unittest

STRONG = set('TDBR')


def strong_symbols(nm_output):
    """The strong defined symbols of an archive from `nm -g --defined-only` output."""
    symbols = set()
    for line in nm_output.splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[1] in STRONG:
            symbols.add(fields[2])
    return symbols


def repeated(definitions):
    """{symbol: [libraries]} for each symbol of {library: symbols} that more than one defines."""
    owners = {}
    for library, symbols in definitions.items():
        for symbol in symbols:
            owners.setdefault(symbol, []).append(library)
    return {s: sorted(libs) for s, libs in owners.items() if len(libs) > 1}


class Planted(unittest.TestCase):
    def test_a_symbol_in_two_libraries_is_found(self):
        a = strong_symbols('0000 T _Z1fv\n0010 W _Z6inlinev\n0020 D table\n                 U _Z1gv\n')
        b = strong_symbols('0000 T _Z1gv\n0010 W _Z6inlinev\n0020 T table\n')
        self.assertEqual(repeated({'a': a, 'b': b}), {'table': ['a', 'b']})


def main(path):
    definitions = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            if not line.strip():
                continue
            library, archive = line.split(maxsplit=1)
            out = subprocess.run(['nm', '-g', '--defined-only', archive.strip()], check=True,
                                 capture_output=True, text=True).stdout
            definitions[library] = strong_symbols(out)
    clashes = repeated(definitions)
    for symbol, libraries in sorted(clashes.items()):
        print(f'{symbol} is defined in {", ".join(libraries)}')
    return 1 if clashes else 0


if __name__ == '__main__':
    planted = unittest.main(argv=[sys.argv[0]], exit=False).result
    if not planted.wasSuccessful():
        sys.exit(1)
    sys.exit(main(sys.argv[1]))
