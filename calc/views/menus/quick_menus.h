// The quick grids: relations (Shift+6), special characters (Shift+9) and math templates
// (Templates), each a grid over the screen whose pick types into the window with the keys.
#pragma once

#include <cstdint>

class CChoose2;

namespace quickMenus {

struct TQuickTemplate {
  const wchar_t *text;
  int16_t cursor;  // applied after insertion
};
inline constexpr long RelationCount = 11, CharacterCount = 24, TemplateCount = 18;
extern const wchar_t *const Relations[RelationCount];
extern const wchar_t *const Characters[CharacterCount];
extern const TQuickTemplate Templates[TemplateCount];

// The text events a template pick sends, in order: in RPN entry inside a stack line (cursor
// context 4 or more) first the empty quoted expression, then the template.
struct TTemplateEvents {
  long count;
  const wchar_t *text[2];
  long cursor[2];
  uint32_t flags[2];
};
TTemplateEvents TemplateEvents(long cell, bool rpn, long cursorContext);

}  // namespace quickMenus

CChoose2 *QuickTest();
CChoose2 *QuickChar();
CChoose2 *QuickTemplate();
