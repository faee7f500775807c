#!/usr/bin/env python3
"""Writes the theme pictures described in resources/images/themes.txt as PNG files.

Usage: gen_theme_pictures.py <themes.txt> <output folder>

Each picture is an 8-bit RGB PNG; the gradients are computed as tools/gen_images.py computes
its own, so a picture matches the built-in face of the same colours.
"""
import os
import struct
import sys
import zlib

from gen_images import gradient

LARGEST_SIDE = 160


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack(">I", p)[1:] for p in row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main(source, folder):
    os.makedirs(folder, exist_ok=True)
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] != "gradient" or len(words) != 6:
                sys.exit(f"{source}:{number}: expected: gradient <file> <width> <height> <top> <bottom>")
            name, width, height = words[1], int(words[2]), int(words[3])
            if not (0 < width <= LARGEST_SIDE and 0 < height <= LARGEST_SIDE):
                sys.exit(f"{source}:{number}: a picture is at most {LARGEST_SIDE} by {LARGEST_SIDE}")
            rows = gradient(width, height, int(words[4], 16), int(words[5], 16))
            with open(os.path.join(folder, name), "wb") as out:
                out.write(png(rows))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
