#!/usr/bin/env python3
"""Seed corpora of the text-reading fuzz targets, made from the string literals of the tests.

Usage: text_seeds.py <source root> <output folder>

Each target below names the test sources whose literals are good inputs for it and the prefixes
its input format puts before the text (a grammar, a step budget, scanner settings). Every literal
becomes one file per prefix, named by the hash of its bytes, in <output folder>/<target>.
"""
import glob
import hashlib
import os
import re
import sys

TARGETS = {
    "parse": (["0", "1", "2", "3"],
              ["tests/objects/parse_*test.cpp", "tests/objects/literal_test.cpp",
               "tests/objects/statement_test.cpp", "tests/objects/print_*test.cpp",
               "tests/objects/newmat_parse_eval_test.cpp", "tests/objects/unit_text_test.cpp",
               "tests/builtins/prog_print_test.cpp", "tests/builtins/oprint_test.cpp"]),
    "eval": (["~", "\x05"],
             ["tests/builtins/*_test.cpp", "tests/objects/eval_test.cpp",
              "tests/objects/eval_program_test.cpp", "tests/calc/*_test.cpp"]),
    "progfile": ([""], ["tests/objects/progfile_test.cpp"]),
    "cas_text": ([""], ["tests/cas/*_test.cpp", "tests/calc/cas_program_test.cpp"]),
    "scan": (["0", "8", "\x09"], ["tests/objects/scanreal_test.cpp"]),
    "format": (["3\xf6", "0\xf6", "3{"],
               ["tests/objects/scanreal_test.cpp", "tests/decimal/realtext_test.cpp",
                "tests/decimal/fraction_test.cpp"]),
    "help_document": ([""], ["tests/shell/help_documents_test.cpp"]),
    "rename": (["\x02\x02"], ["tests/calc/programs/*_test.cpp"]),
    "implicit": (["0", "1"], ["tests/implicit/*_test.cpp"]),
}
# The targets whose tests write their inputs as narrow literals with digits.
NARROW_TARGETS = {"format", "help_document", "cas_text"}

# Wide literals L"..." everywhere; the narrow literals of the decimal tests hold numbers.
WIDE = re.compile(r'L"((?:[^"\\\n]|\\.)*)"')
NARROW = re.compile(r'(?<![A-Za-z0-9_])"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r'\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|[0-7]{1,3}|.)')
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "a": "\a", "b": "\b",
          "f": "\f", "v": "\v", "?": "?"}


def unescape(body):
    def one(m):
        e = m.group(1)
        if e[0] in "uU" and len(e) > 1:
            return chr(int(e[1:], 16))
        if e[0] == "x":
            return chr(int(e[1:], 16) & 0x10FFFF)
        if e[0] in "01234567":
            return chr(int(e, 8))
        return SIMPLE.get(e, e)
    return ESCAPE.sub(one, body)


def literals(path, narrow):
    text = open(path, encoding="utf-8").read()
    found = [unescape(b) for b in WIDE.findall(text)]
    if narrow:
        found += [unescape(b) for b in NARROW.findall(text) if re.search(r"\d", b)]
    return [s for s in found if s and "\0" not in s and not any(0xD800 <= ord(c) < 0xE000 for c in s)]


def main():
    root, out = sys.argv[1], sys.argv[2]
    for target, (prefixes, patterns) in TARGETS.items():
        folder = os.path.join(out, target)
        os.makedirs(folder, exist_ok=True)
        texts = set()
        for pattern in patterns:
            for path in sorted(glob.glob(os.path.join(root, pattern))):
                texts.update(literals(path, target in NARROW_TARGETS))
        for text in sorted(texts):
            for prefix in prefixes:
                data = prefix.encode("latin-1") + text.encode("utf-8", "surrogatepass")
                name = hashlib.sha1(data).hexdigest()
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(data)


if __name__ == "__main__":
    main()
