#!/usr/bin/env python3
"""Checks the includes of a source tree against its table of layers.

Usage: check_layers.py <layers table> <root> <folder>...
Reads every .h/.cpp file under the given folders of root and fails (exit 1, one line per fault)
on an include the table does not allow: a part including a part above it or beside it, a part
missing from the table, Qt headers outside the Qt parts, and the CAS engine's headers outside the
engine's part, directly or through a header of that part.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_table(path):
    allowed, special = {}, {}
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        name, _, rest = line.partition(':')
        name, uses = name.strip(), rest.split()
        if name in ('qt', 'giac'):
            special[name] = uses
        else:
            allowed[name] = uses
    return allowed, special


def closure(allowed):
    """Every part each part may include: itself, what it names, and what those may include."""
    reach = {}

    def visit(part, trail):
        if part in reach:
            return reach[part]
        if part in trail:
            sys.exit('layers table: cycle through ' + ' -> '.join(trail + [part]))
        if part not in allowed:
            sys.exit('layers table: unknown part ' + part)
        parts = {part}
        for used in allowed[part]:
            parts |= visit(used, trail + [part])
        reach[part] = parts
        return parts

    for part in allowed:
        visit(part, [])
    return reach


def part_of(path, parts):
    best = None
    for part in parts:
        if path == part or path.startswith(part.rstrip('/') + '/'):
            if best is None or len(part) > len(best):
                best = part
    return best


def in_parts(path, names):
    return any(path == n or path.startswith(n + '/') for n in names)


def check(table, root, folders):
    allowed, special = read_table(table)
    reach = closure(allowed)
    faults = []
    files = []
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            files += [os.path.relpath(os.path.join(base, n), root) for n in names
                      if n.endswith(('.h', '.cpp'))]
    includes = {}
    for path in sorted(files):
        found = []
        for number, line in enumerate(open(os.path.join(root, path), encoding='utf-8', errors='replace'), 1):
            m = INCLUDE.match(line)
            if m:
                found.append((number, m.group(1), m.group(2)))
        includes[path] = found
    # Headers that include the engine's headers, directly or through another such header.
    giac_headers = {p for p, found in includes.items()
                    if p.endswith('.h') and any(k == '<' and name.startswith('giac/') for _, k, name in found)}
    grown = True
    while grown:
        more = {p for p, found in includes.items()
                if p.endswith('.h') and p not in giac_headers and any(k == '"' and name in giac_headers for _, k, name in found)}
        giac_headers |= more
        grown = bool(more)
    for path, found in includes.items():
        mine = part_of(path, allowed)
        if mine is None:
            faults.append(f'{path}: not in the layers table')
            continue
        for number, kind, name in found:
            where = f'{path}:{number}: {name}'
            if kind == '<':
                if re.match(r'Q[A-Za-z]|Qt', name) and not in_parts(path, special.get('qt', [])):
                    faults.append(where + ': Qt outside ' + ' '.join(special.get('qt', [])))
                if name.startswith('giac/') and not in_parts(path, special.get('giac', [])):
                    faults.append(where + ': the CAS engine outside ' + ' '.join(special.get('giac', [])))
                continue
            if not os.path.exists(os.path.join(root, name)):
                continue
            if name in giac_headers and not in_parts(path, special.get('giac', [])):
                faults.append(where + ': a header of the CAS engine outside ' + ' '.join(special.get('giac', [])))
            theirs = part_of(name, allowed)
            if theirs is None:
                faults.append(where + ': includes a file outside the layers table')
            elif theirs not in reach[mine]:
                faults.append(f'{where}: {mine} may not include {theirs}')
    return faults


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    faults = check(sys.argv[1], sys.argv[2], sys.argv[3:])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
