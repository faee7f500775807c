/*
 * Reads and writes the surfaces' colours, the colouring style, the box settings and the cursor's
 * style as variables of the formula language. Getters and setters find their data through the row
 * they are called with and answer a value object or a static error; a setter that succeeds answers
 * the value it was given. Integers pass through one shared check and colours through a staged
 * copy, so a refused value leaves the stored setting as it was. Surface rows called without COLOR
 * go on to the shared formula routines.
 */
#include "apps/threed/app/threed_vars.h"

#include <cstring>

#include "kit/core/app_vars.h"
#include "kit/core/formula_vars.h"
#include "apps/threed/app/threed_app.h"
#include "decimal/zq.h"
#include "objects/eval/numserv.h"

namespace ThreeD {
namespace {

using TData = TThreeDData;

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

TData *DataOfRow(const TZQVarFuncDef *row) { return TData::Kit::DataOf(AppOfRow(row)); }

// Both bits go together: the change has to be saved and the plot brought up to date. A row that
// has no app is passed over.
void Touched(const TZQVarFuncDef *row) {
  if (CApp *app = AppOfRow(row)) app->state |= AppStateSave | AppStatePlot;
}

// The value as an integer: 0 with it, else the error of a value that is no real (47) or no integer
// (the code given).
Errors IntegerOf(const TZQObj *value, long long *out, Errors notInteger) {
  zqreal v;
  // Lists and strings are turned away before the conversion to a real, so they get this code
  // whatever notInteger is.
  if (value == nullptr || value->Kind() == ZQObjList || value->Kind() == ZQObjString || !NumservGetReal(value, &v))
    return ERBadArguementType;
  // 2.5 is a real, so it passes the test above and gets the caller's code here, as does an integer
  // that GetInteger refuses.
  if (!zqIsFinite(&v) || !fiInteger(&v) || !value->GetInteger(out, true)) return notInteger;
  return ERNone;
}

// Colours validated into place one by one, stored only when every one is accepted.
TZQObj *StoreColours(TBrush *at, long count, const TZQObj *value) {
  // Room for three colours, so count must be 1 to 3. Each entry starts as a copy of the brush in
  // place, so what SetColor leaves alone is kept.
  TBrush staged[3];
  if (count == 1) {
    staged[0] = at[0];
    if (TZQObj *e = staged[0].SetColor(value)) return e;
  } else {
    if (value == nullptr || value->Kind() != ZQObjList || value->List()->Length() != count) return Fail(ERInvalidInput);
    for (long i = 0; i < count; ++i) {
      staged[i] = at[i];
      if (TZQObj *e = staged[i].SetColor(value->List()->Item(i))) return e;
    }
  }
  memcpy(at, staged, sizeof(TBrush) * size_t(count));
  return nullptr;
}

// A single colour is answered bare, not as a list of one, which is also the form StoreColours
// takes for a count of 1.
TZQObj *ColoursAsList(const TBrush *at, long count) {
  if (count == 1) return at[0].AsNewInt();
  if (count == 2) return TZQObj::NewList(at[0].AsNewInt(), at[1].AsNewInt());
  return TZQObj::NewList(at[0].AsNewInt(), at[1].AsNewInt(), at[2].AsNewInt());
}

// The colour k (1 or 2) a surface's second argument names: 0 with it, else the error.
Errors ColourIndexOf(const TZQObj *arg, long *k) {
  long long v = 0;
  if (Errors e = IntegerOf(arg, &v, ERBadArguementType)) return e;
  // The user counts from 1: k = 2 becomes index 1, while 0 and 3 are out of bounds.
  if (v < 1 || v > 2) return ERooBounds;
  *k = long(v - 1);
  return ERNone;
}

}  // namespace

TZQObj *VariableGetSurface(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (n >= 1 && IsColorRequest(args[0])) {
    TFormulaGroupRef g;
    if (!FormulaGroupOf(row, &g)) return Fail(ERInvalidInput);
    if (n == 1) return ColoursAsList(g.brush, 2);
    long k = 0;
    if (Errors e = ColourIndexOf(args[1], &k)) return Fail(e);
    return g.brush[k].AsNewInt();
  }
  return VariableGetJustFormulaXY(row, args, n);
}

TZQObj *VariableSetSurface(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  if (n >= 1 && IsColorRequest(args[0])) {
    TFormulaGroupRef g;
    if (!FormulaGroupOf(row, &g)) return Fail(ERInvalidInput);
    if (n == 1) {
      if (TZQObj *e = StoreColours(g.brush, 2, value)) return e;
    } else {
      // The index is checked before the colour, so a bad k is the error reported when both are
      // wrong.
      long k = 0;
      if (Errors e = ColourIndexOf(args[1], &k)) return Fail(e);
      if (TZQObj *e = StoreColours(g.brush + k, 1, value)) return e;
    }
    Touched(row);
    return value;
  }
  return VariableSetJustFormula(row, value, args, n);
}

TZQObj *VariableGetColoring(const TZQVarFuncDef *row, const TZQObj **, long) {
  TData *d = DataOfRow(row);
  if (d == nullptr) return Fail(ERInvalidInput);
  const auto &c = d->plot.coloring;
  if (c.style == StyleCheckerboard)
    return TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewReal(long(c.checker.x)), TZQObj::NewReal(long(c.checker.y)));
  return TZQObj::NewList(TZQObj::NewReal(long(c.style)));
}

// The app is marked changed before the list is checked, so a refused list marks it too.
TZQObj *VariableSetColoring(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  TData *d = DataOfRow(row);
  if (d == nullptr) return Fail(ERInvalidInput);
  if (value == nullptr || value->Kind() != ZQObjList) return Fail(ERBadArguementType);
  Touched(row);
  const long length = value->List()->Length();
  if (length == 0) return Fail(ERInvalidInput);
  long long style = 0;
  if (Errors e = IntegerOf(value->List()->Item(0), &style, ERBadArguementType)) return Fail(e);
  if (style < 0 || style > long(StyleMax)) return Fail(ERooBounds);
  auto &c = d->plot.coloring;
  // Only the checkerboard takes sizes, so any other style must stand alone in its list.
  if (style != StyleCheckerboard) {
    if (length != 1) return Fail(ERInvalidInput);
    c.style = uint32_t(style);
    return value;
  }
  // The checkerboard given alone keeps the checker sizes already stored.
  if (length == 1) {
    c.style = uint32_t(style);
    return value;
  }
  if (length != 3) return Fail(ERInvalidInput);
  long long size[2] = {0, 0};
  for (long i = 0; i < 2; ++i) {
    if (Errors e = IntegerOf(value->List()->Item(i + 1), &size[i], ERooBounds)) return Fail(e);
    if (size[i] < long(CheckerMin) || size[i] > long(CheckerMax)) return Fail(ERooBounds);
  }
  // Style and sizes are replaced together, after both sizes have passed, so a bad second size does
  // not leave the first one changed.
  c = {uint32_t(style), {uint32_t(size[0]), uint32_t(size[1])}};
  return value;
}

namespace {

// The row's param is the index into BoxSettings; one outside the table gives null, which the
// callers answer with ERInvalidInput.
const TBoxSetting *SettingOf(const TZQVarFuncDef *row) {
  return row->param >= 0 && row->param < int64_t(std::size(BoxSettings)) ? &BoxSettings[row->param] : nullptr;
}
// colourAt counts bytes from the start of the data block, hence the cast before the addition. A
// setting of three colours needs its brushes side by side there.
TBrush *ColoursOf(TData *d, const TBoxSetting &s) {
  return reinterpret_cast<TBrush *>(reinterpret_cast<unsigned char *>(d) + s.colourAt);
}

}  // namespace

TZQObj *VariableGetBox(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TData *d = DataOfRow(row);
  const TBoxSetting *s = SettingOf(row);
  if (d == nullptr || s == nullptr) return Fail(ERInvalidInput);
  if (n >= 1) {
    if (n != 1 || !IsColorRequest(args[0])) return Fail(ERBadArguementType);
    return ColoursAsList(ColoursOf(d, *s), s->colours);
  }
  // The shift binds tighter than the mask: for KeyAxes (shift 13, mask 1) a word of 0x2000 reads
  // as 1.
  const uint32_t stored = d->grdata.flags >> s->shift & s->mask;
  return TZQObj::NewReal(long(s->frameKind ? FrameKindChoice(stored) : stored));
}

TZQObj *VariableSetBox(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  TData *d = DataOfRow(row);
  const TBoxSetting *s = SettingOf(row);
  if (d == nullptr || s == nullptr) return Fail(ERInvalidInput);
  if (n >= 1) {
    if (n != 1 || !IsColorRequest(args[0])) return Fail(ERInvalidInput);
    if (TZQObj *e = StoreColours(ColoursOf(d, *s), s->colours, value)) return e;
    Touched(row);
    return value;
  }
  long long v = 0;
  if (IntegerOf(value, &v, ERInvalidInput) != ERNone) return Fail(ERInvalidInput);
  // For a frame kind the table's largest is the stored 3, while the user's choices end at 2, so
  // the bound is set apart.
  const long long largest = s->frameKind ? 2 : static_cast<long long>(s->largest);
  if (v < 0 || v > largest) return Fail(ERooBounds);
  const uint32_t stored = s->frameKind ? FrameKindStored(uint32_t(v)) : uint32_t(v);
  // The field is cleared before the new bits go in, so its neighbours stay. A user's 2 for
  // BoxFrame is stored as 3 and fills both bits of its mask.
  d->grdata.flags = (d->grdata.flags & ~(s->mask << s->shift)) | stored << s->shift;
  Touched(row);
  return value;
}

TZQObj *VariableGetCursor(const TZQVarFuncDef *row, const TZQObj **, long) {
  TData *d = DataOfRow(row);
  if (d == nullptr) return Fail(ERInvalidInput);
  return TZQObj::NewReal(long(Field(d->grdata.flags, FlagCursorShift)));
}

TZQObj *VariableSetCursor(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  TData *d = DataOfRow(row);
  if (d == nullptr) return Fail(ERInvalidInput);
  long long v = 0;
  if (IntegerOf(value, &v, ERInvalidInput) != ERNone) return Fail(ERInvalidInput);
  if (v < 0 || v > 2) return Fail(ERooBounds);
  // The field is two bits wide and v is at most 2 by now, so nothing spills into the bits above
  // it.
  d->grdata.flags = (d->grdata.flags & ~(uint32_t(3) << FlagCursorShift)) | uint32_t(v) << FlagCursorShift;
  Touched(row);
  return value;
}

}  // namespace ThreeD
