"""Reads the list of apps (apps/apps.txt): one line per app with its folder, the library the folder
builds into, its type number, the header that declares its install function and that function.

The generator of the calculator's install calls (gen_app_list.py), the build and the layering check
read the list through this module. read() refuses a line of the wrong form, a header outside its
app's folder, a type number or install function named twice and a folder given two libraries.
"""
import re
from collections import namedtuple

App = namedtuple('App', 'folder library type header install line')

FIELDS = 5
FUNCTION = re.compile(r'^[A-Za-z_]\w*(::[A-Za-z_]\w*)*$')
NAME = re.compile(r'^[A-Za-z_]\w*$')
FOLDER = re.compile(r'^[A-Za-z_][\w/]*[A-Za-z0-9_]$')


class ListError(ValueError):
    pass


def parse(lines, path):
    apps, types, installs, libraries = [], {}, {}, {}
    for number, text in enumerate(lines, 1):
        text = text.split('#', 1)[0].strip()
        if not text:
            continue
        where = f'{path}:{number}'
        fields = text.split()
        if len(fields) != FIELDS:
            raise ListError(f'{where}: {len(fields)} fields, not {FIELDS} (folder library type header install)')
        folder, library, type_text, header, install = fields
        if not FOLDER.match(folder) or '//' in folder:
            raise ListError(f'{where}: {folder} is not a folder from the root')
        if not NAME.match(library):
            raise ListError(f'{where}: {library} is not a library name')
        if not type_text.isdigit():
            raise ListError(f'{where}: the type {type_text} is not a number')
        if not header.startswith(folder + '/') or not header.endswith('.h'):
            raise ListError(f'{where}: the header {header} is not a header of {folder}')
        if not FUNCTION.match(install):
            raise ListError(f'{where}: {install} is not a function name')
        app_type = int(type_text)
        if app_type in types:
            raise ListError(f'{where}: the type {app_type} is taken on line {types[app_type]}')
        if install in installs:
            raise ListError(f'{where}: {install} is named on line {installs[install]}')
        if libraries.setdefault(folder, library) != library:
            raise ListError(f'{where}: {folder} builds into {libraries[folder]}, not {library}')
        types[app_type], installs[install] = number, number
        apps.append(App(folder, library, app_type, header, install, number))
    return apps


def read(path):
    with open(path, encoding='utf-8') as lines:
        return parse(lines, path)
