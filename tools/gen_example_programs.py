#!/usr/bin/env python3
"""Writes the example programs of resources/programs as the data files the catalog lists.

Usage: gen_example_programs.py <source folder> <output folder>

A source <Name>.<encoding>.txt (UTF-8) becomes <Name>.prgm in that encoding: "utf8" or "utf16le",
both without a byte-order mark. Line ends are written as they stand in the source.
"""
import os
import sys

ENCODINGS = {"utf8": "utf-8", "utf16le": "utf-16-le"}


def main():
    source, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    for entry in sorted(os.listdir(source)):
        parts = entry.split(".")
        if len(parts) != 3 or parts[2] != "txt" or parts[1] not in ENCODINGS:
            continue
        with open(os.path.join(source, entry), encoding="utf-8", newline="") as f:
            text = f.read()
        with open(os.path.join(output, parts[0] + ".prgm"), "wb") as f:
            f.write(text.encode(ENCODINGS[parts[1]]))


if __name__ == "__main__":
    main()
