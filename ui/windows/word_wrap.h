// Breaking a text into rows that fit a width in a font.
#pragma once

class Cbitmap;

// Breaks text into rows no wider than width in the font: after the last space that still fits,
// else after the last character that fits (at least one per row), and at every line feed. wraps
// receives a malloc'ed array of (start, length) pairs, rows their count (at least one row, empty
// for an empty text). False, with *wraps null and rows 0, when memory ran out.
bool WordWrap(const Cbitmap* b, const wchar_t* text, long** wraps, long* rows, long width, long font);
