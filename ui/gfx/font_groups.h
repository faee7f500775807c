// The character groups (blocks of the Basic Multilingual Plane) for which the main face has glyphs.
#pragma once

// One block: first and last code point and the string id of its name.
struct TFontCharRefGroup {
  unsigned first;
  unsigned last;
  unsigned nameId;
};

inline constexpr long kFontCharRefGroupCount = 164;
extern const TFontCharRefGroup FontCharRefGroups[kFontCharRefGroupCount];

// A malloc'ed list of groups; the caller frees it.
struct TFontGroupList {
  long count;
  TFontCharRefGroup const* groups[];
};

// The groups, in table order, of which face 1 maps at least one code point from the first up to,
// not including, the last. Null when memory is short. The argument is not used.
TFontGroupList* FontGetGroups(long unused);
