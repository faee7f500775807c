"""Draws the emulator window's menu icons from their text pictures (resources/shell_icons).

Each picture of ICONS.txt becomes <name>_16x16.png and <name>_32x32.png in OUTPUT_DIR, every cell
a square block of pixels; the format is described at the top of the source file.

Usage: gen_shell_icons.py ICONS.txt OUTPUT_DIR
"""
import os
import struct
import sys
import zlib

LEGEND = {
    ".": (0, 0, 0, 0),
    "k": (0, 0, 0, 255),
    "w": (255, 255, 255, 255),
    "b": (42, 100, 200, 255),
    "g": (40, 150, 70, 255),
    "r": (208, 40, 40, 255),
    "y": (245, 197, 24, 255),
    "o": (180, 110, 30, 255),
    "s": (128, 128, 128, 255),
}
CELLS = 8
SIZES = (16, 32)


def read_icons(path):
    icons, name, rows = {}, None, []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if line.startswith("#") or not line.strip():
                continue
            if line.startswith("icon "):
                name, rows = line.split()[1], []
                icons[name] = rows
                continue
            if name is None or len(line) != CELLS or any(c not in LEGEND for c in line):
                sys.exit(f"{path}:{number}: a row of {CELLS} legend cells after an icon line expected")
            rows.append(line)
    for name, rows in icons.items():
        if len(rows) != CELLS:
            sys.exit(f"{path}: icon {name} has {len(rows)} rows, not {CELLS}")
    return icons


def png(size, rows):
    block = size // CELLS
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            raw.extend(LEGEND[rows[y // block][x // block]])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b"")


def main():
    source, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    for name, rows in read_icons(source).items():
        for size in SIZES:
            with open(os.path.join(output, f"{name}_{size}x{size}.png"), "wb") as out:
                out.write(png(size, rows))


if __name__ == "__main__":
    main()
