#!/usr/bin/env python3
"""Turns the list of apps (apps/apps.txt) into the calculator's table of listed apps: the include
of each app's header and a row with its folder, type number and install function, in the list's
order, which is the order the calculator installs them. The output checks at compile time that the
type numbers are places of the type table, other than the empty user app's, each taken once.

Usage: gen_app_list.py <apps.txt> <output.cpp>
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import app_list  # noqa: E402


def generate(apps, source):
    headers = []
    for app in apps:
        if app.header not in headers:
            headers.append(app.header)
    out = [f'// The apps the calculator installs, generated from {source} by tools/gen_app_list.py.',
           '#include "calc/app_list.h"', '', '#include <iterator>', '']
    out += [f'#include "{header}"' for header in headers]
    out += ['', 'constexpr TListedApp ListedApps[] = {']
    out += [f'    {{"{app.folder}", {app.type}, {app.install}}},' for app in apps]
    out += ['};', 'const long ListedAppCount = long(std::size(ListedApps));', '',
            'static_assert(ListedTypesAreSound(ListedApps, long(std::size(ListedApps))),',
            '              "each listed app takes a place of the type table of its own");', '']
    return '\n'.join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, output = sys.argv[1:]
    try:
        apps = app_list.read(source)
    except app_list.ListError as fault:
        sys.exit(str(fault))
    text = generate(apps, 'apps/apps.txt')
    if os.path.exists(output):
        with open(output, encoding='utf-8') as old:
            if old.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, 'w', encoding='utf-8') as out:
        out.write(text)


if __name__ == '__main__':
    main()
