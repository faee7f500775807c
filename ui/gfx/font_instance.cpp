// Font instances by size index and variant, and the glyph lookups.
#include <cstdint>
#include <cstdlib>

#include "ui/gfx/font.h"

namespace {

// Line height and baseline of each size index.
constexpr long kLineHeights[kFontSizes] = {8, 10, 12, 16, 20, 22, 24, 26};
// Entry i of both tables stands for pixel size 2 * i + 8, so the two must stay in step: size 16 is
// index 4, with line height 20 and baseline 16.
constexpr long kBaselines[kFontSizes] = {7, 8, 10, 13, 16, 18, 20, 22};

// Load flags: light hinting with forced auto-hinting; upright lookups also ignore the face's shear.
constexpr FT_Int32 kItalicLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT;
constexpr FT_Int32 kUprightLoadFlags = kItalicLoadFlags | FT_LOAD_IGNORE_TRANSFORM;

// Filled by FontGet on first use. The table keeps ownership of its records, so callers hold on to
// the pointers but must not free them.
TFont* fontSlots[kFontSlots];

// FreeType's cache treats a face id as an opaque pointer-sized value, so the small integer is
// carried in the pointer and not dereferenced; FtcFaceRequester casts it back.
FTC_FaceID FaceIdOf(long id) { return reinterpret_cast<FTC_FaceID>(static_cast<std::uintptr_t>(id)); }

// Only the regular font of index 0 uses the bitmap face; bold and monospaced text of that size
// (slots 8 and 16) still come from the TrueType faces.
long FaceIdOfSlot(long slot) {
  if (slot == 0) return 4;
  if (slot < 8) return 1;
  if (slot < 16) return 2;
  return 3;
}

// Position of a face id in the manager's face fields (faces 1, 4, 2, 3).
long FaceField(long id) {
  // Indexed by face id, so entry 0 is mere filler; id 4 lands in field 1 and id 2 in field 2.
  static constexpr long kFields[5] = {0, 0, 2, 3, 1};
  return kFields[id];
}

// Line metrics of a pixel size; a size outside the table gets those of 14 pixels.
void TableMetrics(long pixelSize, long* height, long* baseline) {
  long index = (pixelSize - 8) / 2;
  // The parity test also catches 7, for which (7 - 8) / 2 truncates to the valid index 0.
  if (pixelSize % 2 != 0 || index < 0 || index >= kFontSizes) index = 3;
  *height = kLineHeights[index];
  *baseline = kBaselines[index];
}

// A result of 0 means either that the face has no mapping or that there is no cache. The 0 passed
// to the lookup selects the face's first charmap by position.
FT_UInt GlyphIndex(long faceId, wchar_t character) {
  if (!fontManger().cmapCache) return 0;
  return FTC_CMapCache_Lookup(fontManger().cmapCache, FaceIdOf(faceId), 0, static_cast<FT_UInt32>(character));
}

TGlyph* Lookup(TFont const* font, wchar_t character, long italic) {
  if (!fontManger().sbitCache) return nullptr;
  FTC_ImageTypeRec type;
  type.face_id = FaceIdOf(font->faceId);
  type.width = static_cast<FT_UInt>(font->pixelSize);
  type.height = static_cast<FT_UInt>(font->pixelSize);
  type.flags = italic ? kItalicLoadFlags : kUprightLoadFlags;
  // Index 0 is not refused here: it fetches the missing-glyph shape, so callers that care must
  // test GlyphIndex first.
  FT_UInt index = GlyphIndex(font->faceId, character);
  // The null node argument means no reference is taken on the cache entry, which is why a later
  // lookup may evict the bitmap.
  if (FTC_SBitCache_Lookup(fontManger().sbitCache, &type, index, &fontManger().lastGlyph, nullptr)) return nullptr;
  return static_cast<TGlyph*>(fontManger().lastGlyph);
}

}  // namespace

TFont* FontGet(long index, long bold, long mono) {
  if (index < 0 || index >= kFontSizes) return nullptr;
  // Index 3 gives slot 3 regular, 11 bold and 19 monospaced; with both flags set it is 19.
  long slot = mono ? 16 + index : bold ? 8 + index : index;
  TFont* font = fontSlots[slot];
  if (!font) {
    font = static_cast<TFont*>(std::calloc(1, sizeof(TFont)));
    if (!font) return nullptr;
    font->faceId = FaceIdOfSlot(slot);
    font->pixelSize = 2 * index + 8;
    fontSlots[slot] = font;
  }
  if (!font->loaded) {
    if (fontManger().manager)
      FTC_Manager_LookupFace(fontManger().manager, FaceIdOf(font->faceId),
                             &fontManger().faces[FaceField(font->faceId)]);
    // The error is dropped and the font marked as loaded either way, so a failed load is not
    // repeated and the metrics stay at the zeros from calloc.
    font->LoadFont();
    font->loaded = 1;
  }
  return font;
}

FT_Error TFont::LoadFont() {
  if (!fontManger().manager) return FT_Err_Invalid_Cache_Handle;
  FTC_ScalerRec scaler;
  scaler.face_id = FaceIdOf(faceId);
  scaler.width = 0;
  // With pixel set to 0 the size is read as 26.6 points at the given resolution. At 72 dpi a point
  // is one pixel, so 14 pixels are passed as 14 * 64 = 896.
  scaler.height = static_cast<FT_UInt>(pixelSize * 64);
  scaler.pixel = 0;
  scaler.x_res = 72;
  scaler.y_res = 72;
  FT_Size size;
  FT_Error error = FTC_Manager_LookupSize(fontManger().manager, &scaler, &size);
  if (error) return error;
  TableMetrics(pixelSize, &height, &baseline);
  // FreeType gives these metrics in 26.6 fixed point; the shift rounds down, so 900 becomes 14.
  maxAdvance = size->metrics.max_advance >> 6;
  lineSpacing = size->metrics.height >> 6;
  glyphCount = size->face->num_glyphs;
  return 0;
}

// Nothing to release: the record holds plain numbers, while faces and sizes belong to the cache
// manager.
void TFont::CloseFont() {}

TGlyph* TFont::GetGlyph(wchar_t character, long italic) const { return Lookup(this, character, italic); }

void TFont::GlyphInfo(wchar_t character, long italic, long* advance, long* advance2, long* top) const {
  if (!advance && !advance2 && !top) return;
  TGlyph const* glyph = Lookup(this, character, italic);
  long a = glyph ? glyph->xadvance : 0;
  if (advance) *advance = a;
  if (advance2) *advance2 = a;
  if (top) *top = glyph ? glyph->top : 0;
}

bool TFont::GlyphExists(wchar_t character, long italic, long* advance, long* advance2, long* top) const {
  // Tested before the metrics are fetched, because GlyphInfo would otherwise report those of the
  // missing-glyph shape.
  if (GlyphIndex(faceId, character) == 0) {
    if (advance) *advance = 0;
    if (advance2) *advance2 = 0;
    if (top) *top = 0;
    return false;
  }
  GlyphInfo(character, italic, advance, advance2, top);
  return true;
}

long FontGetHeight(long index) {
  TFont const* font = FontGet(index, 0, 0);
  return font ? font->height : 0;
}

long FontGetBaseline(long index) {
  TFont const* font = FontGet(index, 0, 0);
  return font ? font->baseline : 0;
}

TGlyph* FontGetGlyph(wchar_t character, long index, long bold, long italic, long mono) {
  TFont const* font = nullptr;
  if (bold || mono) {
    font = FontGet(index, bold, mono);
    // Dropping the font here sends the character to the regular one below, which is not tested in
    // turn, so a character missing there too shows as the missing-glyph shape.
    if (font && GlyphIndex(font->faceId, character) == 0) font = nullptr;
  }
  if (!font) font = FontGet(index, 0, 0);
  return font ? font->GetGlyph(character, italic) : nullptr;
}

bool FontGlyphExistsFast(wchar_t character) { return GlyphIndex(1, character) != 0; }

unsigned FontGetLastChar(long index) {
  TFont const* font = FontGet(index, 0, 0);
  if (!font) return 0;
  // Stops before code point 0, which keeps a result of 0 free to mean that nothing is mapped.
  for (unsigned c = 0xFFFF; c > 0; --c) {
    if (GlyphIndex(font->faceId, static_cast<wchar_t>(c)) != 0) {
      font->GetGlyph(static_cast<wchar_t>(c), 0);
      return c;
    }
  }
  return 0;
}
