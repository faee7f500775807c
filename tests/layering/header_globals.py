#!/usr/bin/env python3
"""The mutable globals that the product's headers publish (`extern` declarations of objects that
are not constant) are the ones header_globals.txt lists, and no more: a new one fails the check
with its file and line, and so does a list longer than the headers need.

A declaration counts when it declares an object or a function pointer whose type is not
constant: a `const` object, a reference or a pointer to const (the hook tables the wiring points
at a constant record), a `const` pointer (`T *const p`) and a constant function pointer do not
count. Functions and `extern "C"` blocks do not count.
The reader is lexical (comments and literals dropped), so it needs no build."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
LIST = os.path.join(HERE, 'header_globals.txt')
PRODUCT = ['runtime', 'decimal', 'numlib', 'decfloat', 'objects', 'builtins', 'cas', 'ui', 'eqw', 'widgets',
           'calc', 'home', 'kit', 'apps', 'io', 'link', 'shell']

COMMENT_OR_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
EXTERN = re.compile(r'\bextern\b(?!\s*"C")([^;{}]*);')
FUNCTION_POINTER = re.compile(r'\(\s*\*\s*(const\s+)?(\w+)\s*\)')
NAME = re.compile(r'(\w+)\s*(\[[^\]]*\]\s*)*(=[^;]*)?$')


def blank(match):
    """A comment or literal as spaces, its line breaks kept so that lines still count."""
    text = match.group(0)
    if text.startswith('"'):
        return '""'
    return re.sub(r'[^\n]', ' ', text)


def mutable_name(declaration):
    """The name a declaration publishes as a mutable global, or None."""
    text = ' '.join(declaration.split())
    pointer = FUNCTION_POINTER.search(text)
    if pointer:
        return None if pointer.group(1) else pointer.group(2)
    if '(' in text:
        return None  # a function
    found = NAME.search(text)
    if not found:
        return None
    before = text[:found.start()]
    if re.match(r'\s*(thread_local\s+)?(constexpr|const)\b', before):
        return None
    last = max(before.rfind('*'), before.rfind('&'))
    qualifiers = before[last + 1:] if last >= 0 else before
    if re.search(r'\bconst\b', qualifiers):
        return None
    return found.group(1)


def published(text):
    """(line, name) of each mutable global the header text declares."""
    code = COMMENT_OR_LITERAL.sub(blank, text)
    found = []
    for match in EXTERN.finditer(code):
        name = mutable_name(match.group(1))
        if name is not None:
            found.append((code.count('\n', 0, match.start()) + 1, name))
    return found


def scan(root):
    """{'<header> <name>': line} over the product's headers."""
    globals_ = {}
    for folder in PRODUCT:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith('.h'):
                    continue
                path = os.path.join(base, file)
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                for line, name in published(text):
                    globals_[f'{os.path.relpath(path, root)} {name}'] = line
    return globals_


def listed(path):
    with open(path, encoding='utf-8') as lines:
        return [line.strip() for line in lines if line.strip() and not line.startswith('#')]


class Planted(unittest.TestCase):
    def test_the_kinds_of_declaration(self):
        header = '\n'.join([
            'extern TMenuHost MenuHost;',
            'extern CCalc *Calc;',
            'extern char *Word;',
            'extern const THost *Host;',
            'extern const TType &Type;',
            'extern bool (*Invalid)(const wchar_t *name);',
            'extern thread_local int storing;',
            'extern TView Views[Count];',
            '// extern int InAComment;',
            'extern const TTable Table;',
            'extern const char *const Text;',
            'extern zqreal T::*const Results[9];',
            'extern int (*const Fixed)(int);',
            'extern "C" {',
            'extern void Function(int a);',
            'extern constexpr int Size;',
            'const char *s = "extern int InAString;";',
        ])
        self.assertEqual([name for _, name in published(header)],
                         ['MenuHost', 'Calc', 'Word', 'Invalid', 'storing', 'Views'])

    def test_lines_count_past_comments(self):
        self.assertEqual(published('/* one\n two */\n\nextern int X;'), [(4, 'X')])


class HeaderGlobals(unittest.TestCase):
    def test_the_headers_publish_the_listed_globals_only(self):
        found = scan(ROOT)
        allowed = listed(LIST)
        new = [f'{key.split()[0]}:{line} {key.split()[1]}' for key, line in sorted(found.items())
               if key not in allowed]
        self.assertEqual(new, [], 'mutable globals published by headers and not listed in ' + LIST)
        gone = [key for key in allowed if key not in found]
        self.assertEqual(gone, [], 'listed globals that no header publishes any more')
        self.assertLessEqual(len(found), len(allowed))


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
