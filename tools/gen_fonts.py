"""Builds the calculator's three TrueType faces from the system's free sans-serif faces.

Each face is a renamed copy (the upstream licence requires modified copies to carry another name;
its copyright and licence records are kept) with two glyphs added for the private-use characters
the firmware writes:
  U+E003  the imaginary unit: a slanted copy of "i";
  U+E004  superscript minus one: superscript minus followed by superscript one.

Usage: gen_fonts.py SOURCE_DIR OUTPUT_DIR
"""
import os
import sys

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


def add_glyph(font, name, code, glyph, metrics):
    order = font.getGlyphOrder() + [name]
    font["glyf"][name] = glyph
    font["hmtx"][name] = metrics
    font.setGlyphOrder(order)
    font["glyf"].glyphOrder = order
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[code] = name


def rename(font, family, subfamily, postscript):
    full = family if subfamily == "Book" else f"{family} {subfamily}"
    version = font["name"].getDebugName(5) or ""
    names = {1: family, 3: f"{full}: {version}", 4: full, 6: postscript, 16: family, 17: subfamily}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]


def build(source, target, family, subfamily, postscript, mono):
    font = TTFont(source, recalcTimestamp=False)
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

    rename(font, family, subfamily, postscript)
    font.save(target)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    source_dir, output_dir = argv[1], argv[2]
    os.makedirs(output_dir, exist_ok=True)
    for source, target, family, subfamily, postscript, mono in FACES:
        build(os.path.join(source_dir, source), os.path.join(output_dir, target),
              family, subfamily, postscript, mono)


if __name__ == "__main__":
    main(sys.argv)
