#!/usr/bin/env python3
"""Checks that code outside the object library takes and gives back object references only through
the object handle (objects/eval/zqobj.h).

Usage: check_references.py <root> <folder>...
Reads every .h/.cpp file under the given folders of root and fails (exit 1, one line per call) on a
raw reference call: IncRef( or DecRef( on anything, TZQObj::Release(, and Delete() on anything but
a program. Programs have a Delete() of their own (it removes the program's files): a receiver
declared in the same file as a CProgram pointer, or written programs[...] or Program(...), is one.
Comments and string literals are not read.
"""
import os
import re
import sys

RAW = re.compile(r'\b(IncRef|DecRef)\s*\(|\bTZQObj\s*::\s*Release\s*\(')
DELETE = re.compile(r'([\w\]\)]+)\s*(?:->|\.)\s*Delete\s*\(\s*\)')
PROGRAM_NAME = re.compile(r'\bCProgram\s*\*\s*(?:const\s+)?(\w+)|\bauto\s*\*\s*(\w+)\s*=\s*new\s+CProgram\b')
PROGRAM_EXPR = re.compile(r'(?:\bprograms\s*\[[^\]]*\]|\bProgram\s*\([^)]*\))\s*(?:->|\.)\s*Delete\s*\(\s*\)')
STRING = re.compile(r'L?"(?:\\.|[^"\\])*"|L?\'(?:\\.|[^\'\\])*\'')


def code_lines(text):
    """The file's lines with comments and string literals blanked (line numbers kept)."""
    text = re.sub(r'/\*.*?\*/', lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text, flags=re.S)
    return [STRING.sub('""', line).split('//', 1)[0] for line in text.split('\n')]


def faults_in(path, shown):
    lines = code_lines(open(path, encoding='utf-8').read())
    programs = {m.group(1) or m.group(2) for line in lines for m in PROGRAM_NAME.finditer(line)}
    faults = []
    for number, line in enumerate(lines, 1):
        for m in RAW.finditer(line):
            faults.append(f'{shown}:{number}: {m.group(0).replace(" ", "").rstrip("(")}: use the object holder')
        rest = PROGRAM_EXPR.sub('', line)
        for m in DELETE.finditer(rest):
            if m.group(1) not in programs:
                faults.append(f'{shown}:{number}: {m.group(1)} Delete: use the object holder')
    return faults


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip())
        return 2
    root, folders = argv[1], argv[2:]
    faults = []
    for folder in folders:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(('.h', '.cpp')):
                    path = os.path.join(base, name)
                    faults += faults_in(path, os.path.relpath(path, root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
