/*
 * Summarises the formats of a selection and writes a format, a name or a size back to it.
 * FormatContextOf fixes the selection's corners and merges the formats found there into one
 * TFormatContext; the three Apply functions work from that context and do not ask the sheet for
 * its selection again. Row 0 and column 0 address headers, and position 0,0 the sheet's own
 * record, reached as s->Sheet and not through get. Unsetting a format or a size touches existing
 * records alone.
 */
#include "apps/spreadsheet/sheet_format.h"

#include <cwchar>
#include <cwctype>

#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_view.h"
#include "objects/eval/zqobj.h"

namespace spreadsheet {

namespace {

long Field(const TSpreadsheet::TCell &c, int shift) { return (c.FlagsBitField >> shift) & 3; }

// FormatMissing sticks once set. A stored -1 cast to a byte is 255, the same as FormatMissing, so
// code that reads the byte as int8_t sees -1 for both.
void MergeByte(uint8_t &into, uint8_t value) {
  if (into == FormatUnseen)
    into = value;
  else if (into != value && into != FormatMissing)
    into = FormatMixed;
}
// The 64-bit type leaves room for negative markers beside a full 32-bit colour.
void MergeColour(int64_t &into, int64_t value) {
  if (into == ColourUnseen)
    into = value;
  else if (into != value && into != ColourMissing)
    into = ColourMixed;
}

// The record at a position without creating it: the sheet's own, a header's or a cell's.
TSpreadsheet::TCell *Existing(TSpreadsheet *s, long r, long c) {
  return r == 0 && c == 0 ? &s->Sheet : s->get(r, c, nullptr);
}

// Parses a whole integer, with either minus sign.
bool WholeNumber(const wchar_t *text, long &out) {
  if (text == nullptr) return false;
  while (*text == L' ') ++text;
  bool negative = false;
  if (*text == L'-' || *text == L'\u2212') {
    negative = true;
    ++text;
  }
  if (!iswdigit(wint_t(*text))) return false;
  long v = 0;
  for (; iswdigit(wint_t(*text)); ++text) {
    // Testing before the multiplication bounds v: 100000 may still take one digit, so 1000009 is
    // the largest number accepted.
    if (v > 100000) return false;
    v = v * 10 + (*text - L'0');
  }
  while (*text == L' ') ++text;
  // Anything but spaces after the number refuses the text, as in "12 px", and out is then left
  // unwritten.
  if (*text != 0) return false;
  out = negative ? -v : v;
  return true;
}

}  // namespace

TFormatContext FormatContextOf(TSpreadsheet *s) {
  TFormatContext ctx{};
  ctx.sheet = s;
  long r1, c1, r2, c2;
  s->GetSelection(r1, c1, r2, c2);
  ctx.r1 = r1;
  ctx.c1 = c1;
  ctx.r2 = r2;
  ctx.c2 = c2;
  // The zero coordinates tell the kind: a start at row 3, column 0 means rows, at row 0, column 2
  // columns, at 0,0 the sheet, which does not get FormatSingle.
  if (r1 != 0 && c1 != 0) {
    ctx.kind = SelectionCells;
    if (r1 == r2 && c1 == c2) ctx.flags |= FormatSingle;
  } else if (r1 != 0) {
    ctx.kind = SelectionRows;
    ctx.flags |= FormatWholeRows;
    if (r1 == r2) ctx.flags |= FormatSingle;
  } else if (c1 != 0) {
    ctx.kind = SelectionColumns;
    ctx.flags |= FormatWholeColumns;
    if (c1 == c2) ctx.flags |= FormatSingle;
  } else {
    ctx.kind = SelectionSheet;
    ctx.flags |= FormatWholeColumns | FormatWholeRows;
  }
  uint8_t *bytes[] = {&ctx.numberFormat, &ctx.digits, &ctx.font, &ctx.raw, &ctx.textbook, &ctx.vAlign, &ctx.hAlign};
  for (uint8_t *b : bytes) *b = FormatUnseen;
  ctx.fill = ctx.text = ColourUnseen;
  for (long r = r1; r <= r2; ++r)
    for (long c = c1; c <= c2; ++c) {
      const TSpreadsheet::TCell *cell = Existing(s, r, c);
      if (cell == nullptr) {
        // One position without a record outweighs the rest: later merges leave these markers
        // alone.
        for (uint8_t *b : bytes) *b = FormatMissing;
        ctx.fill = ctx.text = ColourMissing;
        continue;
      }
      MergeByte(ctx.numberFormat, uint8_t(cell->NumberFormat[0]));
      MergeByte(ctx.digits, uint8_t(cell->NumberFormat[1]));
      MergeByte(ctx.font, uint8_t(cell->font));
      MergeByte(ctx.hAlign, uint8_t(Field(*cell, 6)));
      MergeByte(ctx.vAlign, uint8_t(Field(*cell, 4)));
      MergeByte(ctx.raw, uint8_t(Field(*cell, 2)));
      MergeByte(ctx.textbook, uint8_t(Field(*cell, 0)));
      MergeColour(ctx.fill, int64_t(cell->Background[0]));
      MergeColour(ctx.text, int64_t(cell->Background[1]));
    }
  return ctx;
}

void ApplyFormat(const TFormatContext &ctx, long param, long value) {
  TSpreadsheet *s = ctx.sheet;
  if (s == nullptr) return;
  const bool colour = param == ParamTextColor || param == ParamFillColor;
  const bool unspecified = colour ? uint32_t(value) == ColorUnset || value < 0 : value < 0;
  // Both unspecified forms of a colour, ColorUnset and a negative value, reach SetParam as -1.
  zqObj v(unspecified ? TZQObj::NewReal(-1L) : TZQObj::NewReal(value));
  for (long r = ctx.r1; r <= ctx.r2; ++r)
    for (long c = ctx.c1; c <= ctx.c2; ++c) {
      TSpreadsheet::TCell *cell = r == 0 && c == 0 ? &s->Sheet : s->get(r, c, unspecified ? nullptr : s);
      if (cell == nullptr) continue;
      cell->SetParam(v.Get(), param, s);
      s->CleanCell(cell);
    }
  s->CacheInvalidate();
  MarkChanged(CurrentApp());
}

bool ApplyName(const TFormatContext &ctx, const wchar_t *name) {
  TSpreadsheet *s = ctx.sheet;
  if (s == nullptr || name == nullptr) return false;
  TSpreadsheet::TCell *cell = Existing(s, ctx.r1, ctx.c1);
  // An unchanged name succeeds before NameOk is asked, so OK without an edit is accepted.
  if (cell != nullptr && wcsncmp(cell->Name, name, NameRoom) == 0) return true;
  if (!s->NameOk(name)) return false;
  // The record is made after the name is accepted, so a refused name leaves no new record behind.
  cell = ctx.r1 == 0 && ctx.c1 == 0 ? &s->Sheet : s->get(ctx.r1, ctx.c1, s);
  if (cell == nullptr) return false;
  wcscpy(cell->Name, name);
  s->hasNames = 1;
  MarkChanged(CurrentApp());
  return true;
}

bool ApplySize(const TFormatContext &ctx, const wchar_t *text) {
  TSpreadsheet *s = ctx.sheet;
  const bool heights = (ctx.flags & FormatRowHeights) != 0;
  long v = 0;
  if (s == nullptr || !WholeNumber(text, v) || v < -1 || v > (heights ? MaxStretchedHeight : MaxStretchedWidth))
    return false;
  if (ctx.r1 == 0 && ctx.c1 == 0) {
    // The sheet's default size may not be 0, though that of a row or column may.
    if (v == 0) return false;
    s->ColWidth[heights ? 1 : 0] = int32_t(v);
    if (ctx.r2 == 0 && ctx.c2 == 0) s->Sheet.size = int16_t(v);
  } else {
    for (long r = ctx.r1; r <= ctx.r2; ++r)
      for (long c = ctx.c1; c <= ctx.c2; ++c) {
        TSpreadsheet::TCell *cell = s->get(r, c, v == -1 ? nullptr : s);
        if (cell == nullptr) continue;
        cell->size = int16_t(v);
        s->CleanCell(cell);
      }
  }
  s->CacheInvalidate();
  MarkChanged(CurrentApp());
  return true;
}

}  // namespace spreadsheet
