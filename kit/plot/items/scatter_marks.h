// The marks of plotted points: two-bit textures drawn with their centre texel on the point through
// the colour map {mark colour, background colour, 0, 0xFF000000}. The glyph table lists them in
// the order of the mark types. Generated from resources/images/scatter_marks.txt. (The texture
// type stays incomplete here: the sketch's cursor shares a name with the texture module's.)
#pragma once

class Cbitmap;
struct TTexture;

namespace ScatterMarks {

inline constexpr long kCount = 9;
extern const TTexture circle, box, thin_x, plus, diamond, fat_x, dot, thin_diamond, big_circle;
extern const TTexture *const glyphs[kCount];

// The mark of a type, the circle for a type beyond the table.
inline const TTexture &Glyph(long type) { return *glyphs[type >= 0 && type < kCount ? type : 0]; }

// Draws the mark with its centre at (x, y) in the colour over the background colour; a mark wholly
// off the bitmap costs nothing.
void Draw(Cbitmap &target, const TTexture &mark, long x, long y, unsigned colour, unsigned background);

}  // namespace ScatterMarks
