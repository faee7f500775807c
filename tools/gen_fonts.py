"""Builds the calculator's three TrueType faces from the system's free sans-serif faces.

Each face is a renamed copy (the upstream licence requires modified copies to carry another name;
its copyright and licence records are kept) with glyphs added for characters the firmware writes
that the faces lack:
  U+E003  the imaginary unit: a slanted copy of "i";
  U+E004  superscript minus one: superscript minus followed by superscript one;
  U+2315  the search mark of the choosers: a magnifier, a raised "o" with the lower half of "\"
          as its handle.

The regular face, which the others fall back to for a character they lack, also gets a glyph for
every character of the TEXT files (the language and help sources, and the list of characters the
firmware writes itself, as "U+XXXX" at the start of a line) that it lacks: copied from the
FALLBACK face, scaled to the regular face's units. A character neither face has is an error. A
line starting "U+XXXX..U+YYYY" names a block of characters a user may enter (the Han characters
of the character chooser's Pinyin input among them): each of them the FALLBACK face has is copied
in the same way, and those it lacks are left out.

Usage: gen_fonts.py SOURCE_DIR FALLBACK OUTPUT_DIR TEXT...
"""
import os
import re
import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

# (source file, output file, family, subfamily, PostScript name, monospaced)
FACES = [
    ("DejaVuSans.ttf", "KeldaSansFull.ttf", "Kelda Sans", "Book", "KeldaSans", False),
    ("DejaVuSans-Bold.ttf", "KeldaSansBold.ttf", "Kelda Sans", "Bold", "KeldaSans-Bold", False),
    ("DejaVuSansMono.ttf", "KeldaSansMono.ttf", "Kelda Sans Mono", "Book", "KeldaSansMono", True),
]

IMAGINARY_UNIT = 0xE003
SUPERSCRIPT_MINUS_ONE = 0xE004
SEARCH_MARK = 0x2315
SLANT = 0.2  # horizontal shift per unit of height of the imaginary unit


def draw(font, parts, advance):
    """A new glyph made of (glyph name, 2x3 affine transform) parts, and its metrics."""
    glyph_set = font.getGlyphSet()
    pen = TTGlyphPen(glyph_set)
    for name, transform in parts:
        glyph_set[name].draw(TransformPen(pen, transform))
    glyph = pen.glyph()
    glyph.recalcBounds(font["glyf"])
    lsb = glyph.xMin if glyph.numberOfContours else 0
    return glyph, (advance, lsb)


def add_glyphs(font, added):
    """Adds the (name, code, glyph, metrics) glyphs at the end of the glyph order, in one step:
    the tables' own one-glyph insertion searches the whole order each time."""
    glyf, hmtx = font["glyf"], font["hmtx"]
    order = font.getGlyphOrder() + [name for name, _, _, _ in added]
    for name, _, glyph, metrics in added:
        glyf.glyphs[name] = glyph
        hmtx[name] = metrics
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    for table in font["cmap"].tables:
        if table.isUnicode():
            for name, code, _, _ in added:
                table.cmap[code] = name


def add_glyph(font, name, code, glyph, metrics):
    add_glyphs(font, [(name, code, glyph, metrics)])


def wanted_characters(paths):
    """The characters of the text sources: their printable characters and the code points listed
    as "U+XXXX" at the start of a line; and apart, the characters of the blocks listed as
    "U+XXXX..U+YYYY"."""
    chars, blocks = set(), set()
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                block = re.match(r"U\+([0-9A-Fa-f]{4,6})\.\.U\+([0-9A-Fa-f]{4,6})\b", line)
                listed = re.match(r"U\+([0-9A-Fa-f]{4,6})\b", line)
                if block:
                    blocks.update(range(int(block.group(1), 16), int(block.group(2), 16) + 1))
                elif listed:
                    chars.add(int(listed.group(1), 16))
                elif not line.lstrip().startswith("#"):
                    chars.update(ord(c) for c in line if ord(c) >= 0x20 and ord(c) != 0x7F)
    return chars, blocks


def add_from_fallback(font, fallback, chars, blocks=()):
    """Adds to font a copy of the fallback's glyph of every character in chars that font lacks,
    and of every character of blocks that font lacks and the fallback has."""
    cmap, fallback_cmap = font.getBestCmap(), fallback.getBestCmap()
    absent = [f"U+{c:04X}" for c in sorted(chars) if c not in cmap and c not in fallback_cmap]
    if absent:
        sys.exit("no face has a glyph for " + " ".join(absent))
    missing = sorted(c for c in set(chars) | set(blocks) if c not in cmap and c in fallback_cmap)
    scale = font["head"].unitsPerEm / fallback["head"].unitsPerEm
    glyph_set = fallback.getGlyphSet()
    added = []
    for code in missing:
        name = fallback_cmap[code]
        # Components are resolved in the fallback face, so the copy stands on its own.
        outline = DecomposingRecordingPen(glyph_set)
        glyph_set[name].draw(outline)
        pen = TTGlyphPen(None)
        outline.replay(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
        glyph = pen.glyph()
        glyph.recalcBounds(font["glyf"])
        lsb = glyph.xMin if glyph.numberOfContours else 0
        advance = round(fallback["hmtx"][name][0] * scale)
        added.append((f"uni{code:04X}", code, glyph, (advance, lsb)))
    add_glyphs(font, added)


def rename(font, family, subfamily, postscript):
    full = family if subfamily == "Book" else f"{family} {subfamily}"
    version = font["name"].getDebugName(5) or ""
    names = {1: family, 3: f"{full}: {version}", 4: full, 6: postscript, 16: family, 17: subfamily}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]


def build(source, target, family, subfamily, postscript, mono, fallback=None, chars=(), blocks=()):
    font = TTFont(source, recalcTimestamp=False)
    if fallback is not None:
        add_from_fallback(font, fallback, chars, blocks)
    cmap = font.getBestCmap()
    i_name = cmap[ord("i")]
    i_advance = font["hmtx"][i_name][0]
    glyph, metrics = draw(font, [(i_name, (1, 0, SLANT, 1, 0, 0))], i_advance)
    add_glyph(font, "uniE003", IMAGINARY_UNIT, glyph, metrics)

    minus_name, one_name = cmap[0x207B], cmap[0x00B9]
    minus_advance = font["hmtx"][minus_name][0]
    one_advance = font["hmtx"][one_name][0]
    if mono:
        # Keep the face monospaced: both halves are condensed into one cell.
        scale = 0.5
        advance = font["hmtx"][cmap[ord("0")]][0]
    else:
        scale = 1.0
        advance = minus_advance + one_advance
    parts = [(minus_name, (scale, 0, 0, 1, 0, 0)),
             (one_name, (scale, 0, 0, 1, scale * minus_advance, 0))]
    glyph, metrics = draw(font, parts, advance)
    add_glyph(font, "uniE004", SUPERSCRIPT_MINUS_ONE, glyph, metrics)

    o_name, stroke_name = cmap[ord("o")], cmap[ord("\\")]
    o_advance = font["hmtx"][o_name][0]
    em = font["head"].unitsPerEm
    lift = round(0.22 * em)
    handle = 0.45
    parts = [(o_name, (1, 0, 0, 1, 0, lift)),
             (stroke_name, (handle, 0, 0, handle, round(0.62 * o_advance), round(-0.05 * em)))]
    advance = font["hmtx"][cmap[ord("0")]][0] if mono else round(1.2 * o_advance)
    glyph, metrics = draw(font, parts, advance)
    add_glyph(font, "zqsearchmark", SEARCH_MARK, glyph, metrics)

    rename(font, family, subfamily, postscript)
    font.save(target)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    source_dir, fallback_path, output_dir = argv[1], argv[2], argv[3]
    chars, blocks = wanted_characters(argv[4:])
    drawn_here = {IMAGINARY_UNIT, SUPERSCRIPT_MINUS_ONE, SEARCH_MARK}
    chars -= drawn_here
    blocks -= drawn_here
    fallback = TTFont(fallback_path)
    os.makedirs(output_dir, exist_ok=True)
    for i, (source, target, family, subfamily, postscript, mono) in enumerate(FACES):
        # The first face is the regular one.
        build(os.path.join(source_dir, source), os.path.join(output_dir, target),
              family, subfamily, postscript, mono, fallback if i == 0 else None, chars, blocks)


if __name__ == "__main__":
    main(sys.argv)
