// The advance of one character as every text operation measures it (internal to the text code).
#pragma once

// The x advance of the character in the variant font, or in the regular font of the same size
// when the variant's face lacks it; 0 when no glyph can be rendered.
long TextCharAdvance(wchar_t character, long index, long bold, long italic, long mono);
