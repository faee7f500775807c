// The calculator's fonts: one FreeType cache manager over four faces, and the font instances
// addressed by a size index (0 to 7, pixel size 2 * index + 8) and a variant.
//
// Faces (the face ids the cache manager carries):
//   1  "KeldaSansFull.ttf"   regular text of indexes 1 to 7, and the face of character tests
//   2  "KeldaSansBold.ttf"   bold text of every index
//   3  "KeldaSansMono.ttf"   monospaced text of every index
//   4  the embedded bitmap face "ZQ_mini", regular text of index 0
// Every face carries a shear transform; only italic lookups let it act.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

// A cached glyph bitmap, exactly the cache's small-bitmap record: width, height, left bearing,
// top (baseline up to the top row), pixel format (1: one bit per pixel, leftmost pixel in the top
// bit; 2: 8-bit coverage), grey levels, pitch, x and y advance, and the pixel rows. Valid only
// until the next glyph lookup, which may evict it.
struct TGlyph : FTC_SBitRec {};

// One face at one pixel size.
struct TFont {
  long faceId;
  unsigned char loaded;
  long pixelSize;
  long height;       // line height, from the size table
  long baseline;     // top of the line to the baseline, from the size table
  long maxAdvance;   // whole pixels
  long lineSpacing;  // whole pixels
  long glyphCount;

  // The glyph of the character in this font alone; null on failure. A character the face lacks
  // gives the face's missing-glyph shape.
  TGlyph* GetGlyph(wchar_t character, long italic) const;
  // Metrics of the glyph through the non-null pointers (both advances are the x advance); all 0
  // when there is no glyph.
  void GlyphInfo(wchar_t character, long italic, long* advance, long* advance2, long* top) const;
  // Whether the face maps the character to a glyph, with its metrics (0 when it does not).
  bool GlyphExists(wchar_t character, long italic, long* advance, long* advance2, long* top) const;
  // Looks up the size and fills the metrics; returns the FreeType error.
  FT_Error LoadFont();
  void CloseFont();
};

// The one font manager.
struct TManagedFont {
  FT_Library library;
  FTC_Manager manager;
  FTC_SBitCache sbitCache;
  FTC_SBit lastGlyph;  // the glyph of the last lookup
  FTC_CMapCache cmapCache;
  FT_Face faces[4];  // faces 1, 4, 2 and 3, filled when first looked up

  void CreateFontManager();
  void ReleaseFontManager();
};

// The program's one font manager, built at static initialisation (or at its first use, when that
// comes first) and released at program exit.
TManagedFont& fontManger();

// Slot count of the font table: regular i, bold 8 + i, monospaced 16 + i.
inline constexpr long kFontSlots = 24;
inline constexpr long kFontSizes = 8;

// The font of a size index and variant (mono wins over bold), loaded on first use; null for an
// index outside 0 to 7 or when memory is short.
TFont* FontGet(long index, long bold, long mono);
// Line height and baseline of the regular font of the index (0 when it cannot be had).
long FontGetHeight(long index);
long FontGetBaseline(long index);
// The glyph of a character; a character missing from the bold or monospaced face comes from the
// regular face of the same size. Null on failure.
TGlyph* FontGetGlyph(wchar_t character, long index, long bold, long italic, long mono);
// Whether face 1 maps the character to a glyph.
bool FontGlyphExistsFast(wchar_t character);
// Highest code point below 0x10000 that the regular font of the index maps; 0 when none.
unsigned FontGetLastChar(long index);

// Opens a face for the cache manager: the font files through the resource streams, the embedded
// face from memory.
FT_Error FtcFaceRequester(FTC_FaceID faceId, FT_Library library, FT_Pointer data, FT_Face* face);
// Opens a TrueType face from the "fonts" resources; 1 (cannot open resource) when the file is
// missing.
FT_Error FontResourceGetter(FT_Library library, char const* name, FT_Long index, FT_Face* face);

// The embedded bitmap face: BDF text held in the program.
extern const unsigned char miniFontBDF[];
long sizeofminiFontBDF();
