#!/usr/bin/env python3
"""The mutable variables kept at file scope in the apps, the system views and the link are the
ones docs/architecture.md lists (section "State kept at file scope", its tables headed
"| variable | file | why |"), and no more: a variable the list does not name fails with its file
and line, and so does a listed one the code no longer keeps. Folders that do not exist are
skipped. tools/count_file_state.py reads the code, with no build."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools'))
import count_file_state  # noqa: E402

DOC = os.path.join(ROOT, 'docs', 'architecture.md')
FOLDERS = ['apps', 'home', 'calc/views', 'link', 'kit']
SECTION = '## State kept at file scope'
HEADER = re.compile(r'^\|\s*variable\s*\|\s*file\s*\|\s*why\s*\|')
CODE = re.compile(r'`([^`]+)`')


def kept(root, folders):
    """{(file, name): line} of the mutable variables at file scope under the folders of root."""
    found = {}
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(base, name)
                for variable, line, where in count_file_state.read_file(path):
                    if where != 'local':
                        found[(os.path.relpath(path, root), variable)] = line
    return found


def listed(path):
    """The (file, name) pairs of the section's tables of variables."""
    pairs, inside, table = [], False, False
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            if line.startswith('## '):
                inside = line.strip() == SECTION
                table = False
            elif inside and HEADER.match(line):
                table = True
            elif table and line.startswith('|'):
                cells = line.split('|')
                files = CODE.findall(cells[2]) if len(cells) > 3 else []
                pairs += [(file, name) for file in files for name in CODE.findall(cells[1])]
            else:
                table = False
    return pairs


def differences(root, folders, doc):
    """What the code keeps and the list does not name, and what the list names and the code does
    not keep, as lines."""
    folders = [f for f in folders if os.path.isdir(os.path.join(root, f))]
    found, names = kept(root, folders), listed(doc)
    faults = [f'{file}:{line}: {name} is kept at file scope and not listed in {doc}'
              for (file, name), line in sorted(found.items()) if (file, name) not in names]
    faults += [f'{doc}: {name} ({file}) is listed but not kept at file scope'
               for file, name in names if (file, name) not in found
               and any(file.startswith(f + '/') for f in folders)]
    if len(found) != len(set(names)):
        faults.append(f'{len(found)} variables kept at file scope, {len(set(names))} listed')
    return faults


class Planted(unittest.TestCase):
    def test_an_unlisted_and_a_gone_variable_fail(self):
        fixture = os.path.join(HERE, 'fixture', 'file_state')
        doc = os.path.join(fixture, 'listed.md')
        self.assertEqual(differences(fixture, ['state', 'missing'], doc), [
            f'state/kept.cpp:4: Unlisted is kept at file scope and not listed in {doc}',
            f'{doc}: Gone (state/kept.cpp) is listed but not kept at file scope',
        ])


class FileState(unittest.TestCase):
    def test_the_state_kept_at_file_scope_is_the_listed_state(self):
        faults = differences(ROOT, FOLDERS, DOC)
        self.assertEqual(faults, [], '\n'.join(faults))


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
