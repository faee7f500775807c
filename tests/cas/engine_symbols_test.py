#!/usr/bin/env python3
"""Lists the strong definitions an executable makes in the engine's namespace and fails on any
that the allow list does not name. Weak definitions are the engine's own inline functions from
its headers and are left out.

Usage: engine_symbols_test.py <executable> <allow list>
"""
import re
import subprocess
import sys

STRONG = set("TDBR")


def engine_definitions(executable):
    out = subprocess.run(["nm", "-C", "--defined-only", executable], check=True, capture_output=True,
                         text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) != 3 or parts[1] not in STRONG or not parts[2].startswith("giac::"):
            continue
        name = re.sub(r"\[abi:[^\]]*\]", "", parts[2]).split("(", 1)[0]
        names.add(name)
    return names


def allowed_names(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def is_allowed(name, allowed):
    return any(name == a or (a.endswith("::") and name.startswith(a)) for a in allowed)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    allowed = allowed_names(sys.argv[2])
    unlisted = sorted(n for n in engine_definitions(sys.argv[1]) if not is_allowed(n, allowed))
    for name in unlisted:
        print("defined in the engine's namespace without being allowed:", name)
    return 1 if unlisted else 0


if __name__ == "__main__":
    sys.exit(main())
