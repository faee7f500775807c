/*
 * Builds the coloured and text cells of a table editor and turns typed input into values. Typed
 * text goes through the CAS parser into a temporary value, which becomes a kept object or an error
 * with its position. In the other direction a CAS value becomes a text item.
 */
#include "calc/views/catalogs/table_cells.h"

#include <cstdlib>
#include <cwchar>

#include "calc/core/cmdline_parse.h"
#include "cas/vector_edit.h"
#include "objects/eval/zqobj.h"
#include "ui/gfx/theme.h"

namespace tablecells {

namespace {

enum : int { kColorFG = 0, kColorBG = 2, kColorBG2 = 3 };

CTableEdit::CItem *Coloured(CTableEdit::CItem *item, uint8_t flags, int background) {
  item->flags = flags;
  item->textColor = ThemeColour(kColorFG);
  item->bgColor = ThemeColour(background);
  return item;
}

}  // namespace

CTableEdit::CItem *HeaderItem(CTableEdit::CItem *item, uint8_t flags) { return Coloured(item, flags, kColorBG2); }

CTableEdit::CItem *BodyItem(CTableEdit::CItem *item, uint8_t flags) { return Coloured(item, flags, kColorBG); }

CTableEdit::CItem *CasTextItem(TCasValue *element) {
  wchar_t *text = CasToText(element);
  // element is released once its text exists, and the text is freed once the item has been built
  // from it.
  CasValueRelease(element);
  CTableEdit::CItem *item = CTableEdit::CItem::OfText(text != nullptr ? text : L"");
  free(text);
  return item;
}

TZQObj *ParseCasCell(const wchar_t *text, TStringID *error, long *errorPos) {
  TCasValue parsed;
  // Gives parsed a valid value before the parser runs, since the failure path releases it too.
  CasInteger(0, &parsed);
  const wchar_t *stop = CasParseString(EngineCasParser, text, &parsed, long(wcslen(text)));
  if (stop != nullptr) {
    CasValueRelease(&parsed);
    if (error != nullptr) *error = CasSyntaxErrorId;
    // An offset in characters: stopping at the third character gives 2.
    if (errorPos != nullptr) *errorPos = long(stop - text);
    return nullptr;
  }
  TZQObj *value = TZQObj::NewGen(&parsed);
  CasValueRelease(&parsed);
  return zqObj::Keep(value);
}

bool IntegerOf(const zqreal *value, long &n) {
  const zqObj number(TZQObj::NewReal(value));
  return number->GetInteger(&n);
}

}  // namespace tablecells
