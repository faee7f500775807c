#!/usr/bin/env python3
"""Checks a source tree and its libraries against their table of layers.

Usage: check_layers.py [--apps <list>] <layers table> <root> [--links <file>]
                       [--generated <file> <place>] <folder>...
       check_layers.py [--apps <list>] --library-deps <layers table> <output>
Reads every .h/.cpp file under the given folders of root and fails (exit 1, one line per fault) on
a quoted include that is not a path from the root ("../x.h", a file beside the includer), on
an include the table does not allow (a part including a part its row does not name, a part
missing from the table, Qt headers outside the Qt parts, the CAS engine's headers outside the
engine's part, directly or through a header of that part), on a row naming a part that none of its
files include, on a part that does not exist or is in no library, and on a table whose rows form
a cycle or whose libraries do (a library whose parts lie above and below another library's), and
on folders whose files include each other in a circle of any length, among the top-level folders
and among the folders two levels down (a part's folder taken to its first two steps), unless the
table lists that circle as one still to be undone (a "circle:" row, which fails once it is gone).
With --links (a file CMake writes: "<library> <source folder>: <linked libraries>" per line) it
also fails on a library whose project links differ from the ones its parts' rows give it.
With --apps it reads the list of apps (apps/apps.txt): each listed folder joins the row of the
calculator's wiring (calc) and the library the list gives it, and the check also fails on a listed
folder that does not exist and on a folder under apps/ that installs an app type but is not listed.
With --generated it checks the includes of a file the build generates as if the file lay at place.
With --library-deps it writes, for CMake, each library's project libraries as ZQ_LAYER_DEPS_<library>.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import app_list  # noqa: E402

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SPECIAL = ('qt', 'giac')
# A row of folders that still include each other in a circle, to be undone.
CIRCLE = 'circle'
# The part whose files install the listed apps.
WIRING = 'calc'
# A call that puts an app type in place, and the declaration of such a function: a folder that
# declares one is the app framework's, not an app's.
INSTALLS_TYPE = re.compile(r'\bInstallApp(?:Once|Type)\s*\(\s*(const\b)?')


class Table:
    """The rows (part: the parts it includes), the libraries (library: its parts) and the parts
    that may include the Qt and CAS engine headers."""

    def __init__(self, path, apps=()):
        self.uses, self.special, self.libraries, self.circles = {}, {}, {}, []
        for line in open(path, encoding='utf-8'):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            name, _, rest = line.partition(':')
            name, names = name.strip(), rest.split()
            if name.startswith('library '):
                self.libraries[name.split(None, 1)[1]] = names
            elif name == CIRCLE:
                self.circles.append(sorted(names))
            elif name in SPECIAL:
                self.special[name] = names
            else:
                self.uses[name] = names
        for app in apps:
            for names, name in ((self.uses.setdefault(WIRING, []), app.folder),
                                (self.libraries.setdefault(app.library, []), app.folder)):
                if name not in names:
                    names.append(name)

    def part_of(self, path):
        return longest_prefix(path, self.uses)

    def library_of(self, part):
        holders = {folder: lib for lib, folders in self.libraries.items() for folder in folders}
        found = longest_prefix(part, holders)
        return holders[found] if found else None


def longest_prefix(path, names):
    best = None
    for name in names:
        if path == name or path.startswith(name.rstrip('/') + '/'):
            if best is None or len(name) > len(best):
                best = name
    return best


def in_parts(path, names):
    return any(path == n or path.startswith(n + '/') for n in names)


def find_cycle(graph):
    """A cycle of the graph (node: the nodes it points to) as a list of nodes, or None."""
    done, trail = set(), []

    def visit(node):
        if node in trail:
            return trail[trail.index(node):] + [node]
        if node in done:
            return None
        trail.append(node)
        for nxt in sorted(graph.get(node, ())):
            cycle = visit(nxt)
            if cycle:
                return cycle
        trail.pop()
        done.add(node)
        return None

    for node in sorted(graph):
        cycle = visit(node)
        if cycle:
            return cycle
    return None


def check_table(table, root):
    faults = []
    for part, used in table.uses.items():
        faults += [f'layers table: {part} names {u}, which is not a row' for u in used if u not in table.uses]
        if not os.path.isdir(os.path.join(root, part)):
            faults.append(f'layers table: {part} does not exist')
        if table.library_of(part) is None:
            faults.append(f'layers table: {part} is in no library')
    cycle = find_cycle(table.uses)
    if cycle:
        faults.append('layers table: cycle ' + ' -> '.join(cycle))
    cycle = find_cycle(library_graph(table))
    if cycle:
        faults.append('layers table: a library spans two layers: ' + ' -> '.join(cycle))
    return faults


def library_graph(table):
    """Each library: the other libraries its parts include."""
    graph = {lib: set() for lib in table.libraries}
    for part, used in table.uses.items():
        mine = table.library_of(part)
        for u in used:
            theirs = table.library_of(u)
            if mine and theirs and theirs != mine:
                graph[mine].add(theirs)
    return graph


def sources(root, folders):
    files = []
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            files += [os.path.relpath(os.path.join(base, n), root) for n in names
                      if n.endswith(('.h', '.cpp'))]
    return sorted(files)


def file_includes(path):
    found = []
    with open(path, encoding='utf-8', errors='replace') as lines:
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if m:
                found.append((number, m.group(1), m.group(2)))
    return found


def read_includes(root, folders, generated=()):
    """Each file's includes, by its path from the root; a generated (file, place) pair counts as a
    file at place."""
    includes = {path: file_includes(os.path.join(root, path)) for path in sources(root, folders)}
    for path, place in generated:
        includes[place] = file_includes(path)
    return includes


def engine_headers(includes):
    """Headers that include the engine's headers, directly or through another such header."""
    headers = {p for p, found in includes.items()
               if p.endswith('.h') and any(k == '<' and name.startswith('giac/') for _, k, name in found)}
    grown = True
    while grown:
        more = {p for p, found in includes.items()
                if p.endswith('.h') and p not in headers and any(k == '"' and name in headers for _, k, name in found)}
        headers |= more
        grown = bool(more)
    return headers


def from_root(root, path, name):
    """Whether a quoted include names its file from the root: no "." or ".." step, and not a file
    beside the includer that the root does not hold."""
    if any(step in ('.', '..') for step in name.split('/')):
        return False
    beside = os.path.join(root, os.path.dirname(path), name)
    return os.path.exists(os.path.join(root, name)) or not os.path.exists(beside)


def check_includes(table, root, folders, generated=()):
    faults = []
    includes = read_includes(root, folders, generated)
    giac_headers = engine_headers(includes)
    qt, giac = table.special.get('qt', []), table.special.get('giac', [])
    used, folders = set(), set()
    for path, found in includes.items():
        mine = table.part_of(path)
        if mine is None:
            faults.append(f'{path}: not in the layers table')
            continue
        for number, kind, name in found:
            where = f'{path}:{number}: {name}'
            if kind == '<':
                if re.match(r'Q[A-Za-z]|Qt', name) and not in_parts(path, qt):
                    faults.append(where + ': Qt outside ' + ' '.join(qt))
                if name.startswith('giac/') and not in_parts(path, giac):
                    faults.append(where + ': the CAS engine outside ' + ' '.join(giac))
                continue
            if not from_root(root, path, name):
                faults.append(where + ': not a path from the root')
                continue
            if not os.path.exists(os.path.join(root, name)):
                continue
            if name in giac_headers and not in_parts(path, giac):
                faults.append(where + ': a header of the CAS engine outside ' + ' '.join(giac))
            theirs = table.part_of(name)
            if theirs is not None:
                folders.add((mine, theirs))
            if theirs is None:
                faults.append(where + ': includes a file outside the layers table')
            elif theirs != mine and theirs not in table.uses[mine]:
                faults.append(f'{where}: {mine} may not include {theirs}')
            else:
                used.add((mine, theirs))
    scanned = {table.part_of(p) for p in includes}
    for part, names in table.uses.items():
        if part in scanned:
            faults += [f'layers table: {part} names {u}, which none of its files include'
                       for u in names if (part, u) not in used]
    return faults + check_folder_circles(folders, table.circles)


def folder_at(part, level):
    """The folder of a part taken to its first level steps."""
    return '/'.join(part.split('/')[:level])


def circles(graph):
    """The circles of a graph (node: the nodes it points to): each set of two or more nodes that
    reach one another, sorted."""
    order, low, trail, found = {}, {}, [], []

    def visit(node):
        order[node] = low[node] = len(order)
        trail.append(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in order:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in trail:
                low[node] = min(low[node], order[nxt])
        if low[node] == order[node]:
            ring = trail[trail.index(node):]
            del trail[trail.index(node):]
            if len(ring) > 1:
                found.append(sorted(ring))

    for node in sorted(graph):
        if node not in order:
            visit(node)
    return sorted(found)


def check_folder_circles(parts, listed):
    """Folders whose files include each other in a circle, at the top level and two levels down
    (parts: the (includer, included) pairs of parts met), and listed circles no longer there."""
    faults, met = [], []
    for level in (1, 2):
        graph = {}
        for mine, theirs in parts:
            a, b = folder_at(mine, level), folder_at(theirs, level)
            if a != b:
                graph.setdefault(a, set()).add(b)
        for ring in circles(graph):
            if ring in met:
                continue
            met.append(ring)
            if ring not in listed:
                faults.append('folders ' + ' '.join(ring) + ' include each other in a circle')
    faults += ['layers table: the circle ' + ' '.join(ring) + ' is gone' for ring in listed if ring not in met]
    return faults


def check_apps(apps, root):
    """The listed folders against the folders under apps/ whose files put an app type in place."""
    listed = {app.folder for app in apps}
    faults = [f'apps list: {folder} does not exist' for folder in sorted(listed)
              if not os.path.isdir(os.path.join(root, folder))]
    installing, declaring = set(), set()
    for path in sources(root, ['apps']):
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as lines:
            for line in lines:
                m = INSTALLS_TYPE.search(line.split('//', 1)[0])
                if m:
                    (declaring if m.group(1) else installing).add(os.path.dirname(path))
    installing -= declaring
    faults += [f'apps list: {folder} installs an app type but is not in the list'
               for folder in sorted(installing - listed)]
    return faults


def check_links(table, links_path):
    """The project libraries each CMake library links, against the ones its parts' rows give it."""
    faults = []
    expected = library_graph(table)
    for line in open(links_path, encoding='utf-8'):
        head, _, linked = line.partition(':')
        if not head.strip():
            continue
        library, folder = head.split()
        if library not in table.libraries:
            if table.part_of(folder) is not None:
                faults.append(f'library {library} ({folder}) is not in the layers table')
            continue
        actual = {name for name in linked.split() if name in table.libraries and name != library}
        faults += [f'library {library} links {name}, which its parts do not include'
                   for name in sorted(actual - expected[library])]
        faults += [f'library {library} does not link {name}, which its parts include'
                   for name in sorted(expected[library] - actual)]
    return faults


def write_library_deps(table, path):
    graph = library_graph(table)
    lines = [f'set(ZQ_LAYER_DEPS_{lib} {" ".join(sorted(graph[lib]))})\n' for lib in table.libraries]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = ''.join(lines)
    if not os.path.exists(path) or open(path, encoding='utf-8').read() != text:
        open(path, 'w', encoding='utf-8').write(text)


def take_option(args, name, count):
    """The values of an option that takes count values, removed from args; None when absent."""
    if name not in args:
        return None
    at = args.index(name)
    values = args[at + 1:at + 1 + count]
    if len(values) != count:
        sys.exit(__doc__)
    del args[at:at + 1 + count]
    return values


def main():
    args = sys.argv[1:]
    apps_path = take_option(args, '--apps', 1)
    try:
        apps = app_list.read(apps_path[0]) if apps_path else []
    except (OSError, app_list.ListError) as fault:
        print(f'apps list: {fault}')
        return 1
    if args[:1] == ['--library-deps'] and len(args) == 3:
        write_library_deps(Table(args[1], apps), args[2])
        return 0
    links = take_option(args, '--links', 1)
    pair = take_option(args, '--generated', 2)
    generated = [tuple(pair)] if pair else []
    if len(args) < 3:
        sys.exit(__doc__)
    table = Table(args[0], apps)
    faults = check_table(table, args[1]) + check_includes(table, args[1], args[2:], generated)
    if apps_path:
        faults += check_apps(apps, args[1])
    if links:
        faults += check_links(table, links[0])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
