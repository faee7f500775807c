// Font metrics, text drawing and bracket shapes shared by the node classes.
#pragma once

#include "eqw/tree.h"

class Cbitmap;

// The font size index of the editor attributes, -1 resolved to the calculator's setting.
long EqwFontIndex(const CEqw5Tree::Attributes::Editor& editor);
// Line height H(F) and the ascent A(F) of one line of text.
int EqwLineHeight(long font);
int EqwTextAscent(long font);
// Advance width of one character in the regular face of the size.
int EqwAdvance(long font, wchar_t c);
// Width of a text measured as drawn.
int EqwTextWidth(const Cbitmap* target, const wchar_t* text, long font);
// Draws text with its baseline on the node baseline at y + ascent.
void EqwDrawText(Cbitmap* bitmap, const wchar_t* text, int x, int baselineY, long font, unsigned colour);

// Brackets over the rows y .. y + h - 1, one pixel wide. Parentheses occupy the three columns
// from x0; a left brace has its point in column x0; a right brace ends at the right edge r.
void EqwLeftParenthesis(Cbitmap* bitmap, int x0, int y, int h, unsigned colour);
void EqwRightParenthesis(Cbitmap* bitmap, int x0, int y, int h, unsigned colour);
void EqwLeftBrace(Cbitmap* bitmap, int x0, int y, int h, unsigned colour);
void EqwRightBrace(Cbitmap* bitmap, int r, int y, int h, unsigned colour);
// A one-pixel line between two inclusive end points.
void EqwLine(Cbitmap* bitmap, int x1, int y1, int x2, int y2, unsigned colour);
