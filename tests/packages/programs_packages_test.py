"""Every external program that the tests, the scripts and the Makefile start comes from a Debian
package that scripts/packages.txt lists (or that such a package pulls in, or that every Debian
system has): a program missing from the list fails here on the developer's machine, not on a fresh
one.

Programs are found as they are started: the first element of a command list handed to
subprocess's functions (or a wrapper named run) in the Python sources; posix_spawnp, execlp,
execvp, popen and system with a literal name in the C++ test sources; the commands of the shell
scripts and of the Makefile's recipes; the names CMake's find_program looks for. Each is located
on PATH and its file looked up with dpkg -S.

Usage: programs_packages_test.py <source root>
"""
import os
import re
import subprocess
import sys

SHELL_WORDS = {
    "if", "then", "else", "elif", "fi", "for", "in", "do", "done", "while", "until", "case", "esac",
    "function", "select", "time", "!", "{", "}", "[[", "]]", "[", "cd", "echo", "exit", "wait", "read",
    "set", "export", "local", "return", "shift", "true", "false", "test", "printf", "trap", "continue",
    "break", "eval", "exec", "command", "source", ".", ":", "declare", "unset", "pwd", "kill", "type",
}
# Words that start the program they are given: the program is the next word that is no option.
WRAPPERS = {"sudo", "env", "xargs", "nice", "timeout", "exec"}
SEPARATORS = re.compile(r"\|\||&&|[;|&()`]|\$\(")


def package_list(root):
    with open(os.path.join(root, "scripts", "packages.txt"), encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def sources(root, folders, suffixes):
    for folder in folders:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith(suffixes):
                    yield os.path.join(base, name)


def python_programs(text):
    call = r"(?:subprocess\.)?(?:run|Popen|call|check_call|check_output)\(\s*\[\s*[\"']([A-Za-z0-9_.+-]+)[\"']"
    return set(re.findall(call, text))


def cpp_programs(text):
    call = r"\b(?:posix_spawnp|execlp|execvp|popen|system)\s*\([^\"()]*\"([A-Za-z0-9_.+-]+)[\" ]"
    return set(re.findall(call, text))


def unquoted(text):
    """The text with its quoted strings as a plain word each (their contents are no commands)."""
    return re.sub(r"'[^']*'|\"(?:[^\"\\]|\\.)*\"", " Q ", text)


def command_words(line):
    """The programs a shell command line starts, as far as its words show them."""
    found = set()
    for segment in SEPARATORS.split(line):
        words = segment.split()
        # A loop's or a case's head lists words, not commands.
        heads = [w for w in words if w not in SHELL_WORDS or w in ("for", "case", "select")]
        if heads and heads[0] in ("for", "case", "select"):
            continue
        i = 0
        while i < len(words):
            w = words[i]
            # Shell words, assignments and variables that stand for assignments ($(VALGRIND_ENV)).
            if w in SHELL_WORDS or re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", w) or re.match(r"^\$[A-Za-z_]+$", w):
                i += 1
                continue
            if w in WRAPPERS or w == "$sudo":
                if w not in ("$sudo", "exec"):
                    found.add(w)
                i += 1
                # The wrapper's options and their values (numbers, variables).
                while i < len(words) and (words[i].startswith("-") or words[i].isdigit() or "$" in words[i]):
                    i += 1
                continue
            break
        if i >= len(words):
            continue
        w = words[i]
        # Only plain names are programs: paths, variables, options and quoted words are not.
        if re.match(r"^[A-Za-z_][A-Za-z0-9_.+-]*$", w) and w not in SHELL_WORDS and w != "Q":
            found.add(w)
    return found


def shell_programs(text):
    found = set()
    for line in unquoted(text.replace("\\\n", " ")).splitlines():
        line = re.sub(r"(^|\s)#.*", "", line).strip()
        if line:
            found |= command_words(line)
    return found


def without_make_references(line):
    """A recipe line with make's own references ($(VAR), $(call ...)) as plain variables."""
    line = line.replace("$$", "\0")
    previous = None
    while previous != line:
        previous = line
        line = re.sub(r"\$[({][^(){}]*[)}]", "$V", line)
    return line.replace("\0", "$")


def makefile_programs(text):
    found = set()
    joined = text.replace("\\\n", " ")
    for line in joined.splitlines():
        if line.startswith("\t"):
            recipe = unquoted(without_make_references(line.strip().lstrip("@-")))
            found |= command_words(recipe)
        else:
            # A variable that holds a command (SOURCES = git ls-files ...).
            m = re.match(r"^([A-Z_]+)\s*[?:]?=\s*(.*)$", line)
            if m and re.search(r"\$[({]" + m.group(1) + r"[)}]\s*\|", joined):
                found |= command_words(unquoted(m.group(2)))
    return found


def cmake_programs(text):
    return set(re.findall(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([A-Za-z0-9_.+-]+)", text))


def installed_packages():
    """Every installed package: whether every system has it, and what it pulls in."""
    fields = "${Package}\t${Essential}\t${Priority}\t${Pre-Depends}\t${Depends}\t${Recommends}\t${Provides}\t${db:Status-Abbrev}\n"
    out = subprocess.run(["dpkg-query", "-W", "-f", fields], check=True, capture_output=True, text=True).stdout
    packages, provides = {}, {}
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) < 8 or not parts[7].startswith("ii"):
            continue
        name = parts[0]
        base = name.split(":")[0]
        pulled = []
        for relation in parts[3:6]:
            for item in relation.split(","):
                for alternative in item.split("|"):
                    dep = alternative.strip().split(" ")[0].split(":")[0]
                    if dep:
                        pulled.append(dep)
        packages[base] = (parts[1] == "yes" or parts[2] == "required", pulled)
        for item in parts[6].split(","):
            virtual = item.strip().split(" ")[0]
            if virtual:
                provides.setdefault(virtual, set()).add(base)
    return packages, provides


def closure(listed, packages, provides):
    seen, todo = set(), list(listed)
    while todo:
        p = todo.pop()
        for name in [p] + sorted(provides.get(p, ())):
            if name in seen or name not in packages:
                continue
            seen.add(name)
            todo.extend(packages[name][1])
    return seen


def owners(path):
    """The packages that hold a file, trying the forms a merged /usr gives one path."""
    candidates = [path, os.path.realpath(path)]
    for c in list(candidates):
        if c.startswith("/usr/"):
            candidates.append(c[4:])
        else:
            candidates.append("/usr" + c)
    for c in candidates:
        r = subprocess.run(["dpkg-query", "-S", c], capture_output=True, text=True)
        if r.returncode == 0:
            found = set()
            for line in r.stdout.splitlines():
                if ": " in line and not line.startswith("diversion"):
                    found |= {p.strip().split(":")[0] for p in line.split(": ")[0].split(",")}
            if found:
                return found
    return set()


def on_path(name):
    found = []
    for folder in os.environ.get("PATH", "").split(os.pathsep) + ["/usr/bin", "/bin", "/usr/sbin", "/sbin"]:
        candidate = os.path.join(folder, name)
        if os.access(candidate, os.X_OK) and not os.path.isdir(candidate) and candidate not in found:
            found.append(candidate)
    return found


def main():
    root = sys.argv[1]
    programs = {}

    def note(names, where):
        for n in names:
            programs.setdefault(n, set()).add(os.path.relpath(where, root))

    for path in sources(root, ["tests", "scripts", "fuzz", "tools"], (".py",)):
        with open(path, encoding="utf-8") as f:
            note(python_programs(f.read()), path)
    for path in sources(root, ["tests", "fuzz", "bench"], (".cpp", ".h")):
        with open(path, encoding="utf-8") as f:
            note(cpp_programs(f.read()), path)
    for path in sources(root, ["scripts", "fuzz", "tests", "tools"], (".sh",)):
        with open(path, encoding="utf-8") as f:
            note(shell_programs(f.read()), path)
    makefile = os.path.join(root, "Makefile")
    with open(makefile, encoding="utf-8") as f:
        note(makefile_programs(f.read()), makefile)
    for path in [os.path.join(root, "CMakeLists.txt")] + list(sources(root, ["cmake", "tests", "fuzz", "tools", "bench"],
                                                                         ("CMakeLists.txt", ".cmake"))):
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                note(cmake_programs(f.read()), path)

    listed = package_list(root)
    packages, provides = installed_packages()
    unlisted = [p for p in listed if p not in packages]
    provided = closure(listed, packages, provides)
    everywhere = {p for p, (base, _) in packages.items() if base}
    provided |= closure(everywhere, packages, provides)

    failures = []
    if unlisted:
        failures.append("listed packages that are not installed (run make deps): " + " ".join(sorted(unlisted)))
    for name in sorted(programs):
        where = ", ".join(sorted(programs[name]))
        paths = on_path(name)
        if not paths:
            failures.append(f"{name} (started by {where}) is not installed: list its package in scripts/packages.txt")
            continue
        # A program of the system's may stand behind one the user installed elsewhere on PATH.
        held = set()
        for path in paths:
            held = owners(path)
            if held & provided:
                break
        if not held:
            failures.append(f"{name} ({paths[0]}, started by {where}) belongs to no package")
        elif not held & provided:
            failures.append(f"{name} ({path}, started by {where}) comes from {' '.join(sorted(held))}, "
                            "which no package of scripts/packages.txt provides")
    for f in failures:
        print(f)
    print(f"{len(programs)} programs checked: {' '.join(sorted(programs))}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
