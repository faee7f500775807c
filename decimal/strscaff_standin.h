// What the display strings need from the calculator object and the desktop, which come later:
// the calculator's scratch buffer and the measuring of text.
#pragma once

// Characters of the calculator's scratch buffer, the terminator excluded.
constexpr long CalcScratchCapacity = 64;

// The calculator's one scratch buffer of CalcScratchCapacity characters and a terminator.
wchar_t *CalcScratchBuffer();

// The advance of the first count characters of text in the font, as the desktop measures it.
// Until the desktop exists each character counts 1, the unit of the stand-in formatter's length
// limit.
long DisplayTextAdvance(const wchar_t *text, long count, unsigned font);
