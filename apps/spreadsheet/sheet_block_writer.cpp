/*
 * Places the results of a block function into the cells beside and below the anchor.
 * StartBlockCall fills a TBlockCall from the arguments and the top of the sheet's stack; the block
 * function then passes the titles from BlockTitles to Headers, calls Values once per data set and
 * returns what Finish gives. Cells are written only through Put, which holds the first item back
 * as the function's own value. Headers must therefore run before Values, or a number would take
 * the anchor in place of the corner.
 */
#include "apps/spreadsheet/sheet_block_writer.h"

#include <algorithm>
#include <cwchar>

#include "kit/core/app.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/numserv.h"
#include "runtime/resfile.h"

namespace spreadsheet {

void TBlock::Put(long r, long c, TZQObj *value, bool raw) {
  zqObj held(value);
  // The first item belongs to the anchor, whatever r, c and raw say. It is kept for Finish instead
  // of being written, because writing would clear the content of the very cell being evaluated.
  if (!produced) {
    produced = true;
    result = held;
    return;
  }
  // Items past the grid are dropped without an error, so a block near the edge is cut off and its
  // other cells are still written.
  if (r > MaxRows || c > MaxCols) return;
  TSpreadsheet::TCell *cell = s->get(r, c, s);
  if (cell == nullptr) return;
  cell->ClearContent();
  cell->content = zqObj::Keep(held.Get());
  if (raw || resetRawForNumbers) {
    zqObj mark(TZQObj::NewReal(raw ? 1L : -1L));
    cell->SetParam(mark.Get(), ParamRawStrings, s);
  }
}

TZQObj *TBlock::Text(const wchar_t *text) { return TZQObj::NewString(text, long(wcslen(text))); }

void TBlock::Headers(const std::vector<std::wstring> &titles) {
  // The corner needs both a label column and a title row. With labels alone the first label falls
  // on the anchor and becomes the function's value; with titles alone the first title does.
  const bool corner = codes.labels && codes.titles;
  if (corner) Put(row, col, Text(kind->name), true);
  if (codes.labels) {
    long r = row + (codes.titles ? 1 : 0);
    for (int slot : codes.slots) {
      const wchar_t *label = CResourceFile::StringFromID(TStringID(kind->labels[slot] & 0xFFFFFF), 0);
      Put(r++, col, Text(label != nullptr ? label : L""), true);
    }
  }
  if (codes.titles) {
    long c = col + (codes.labels ? 1 : 0);
    for (const std::wstring &t : titles) Put(row, c++, Text(t.c_str()), true);
  }
}

void TBlock::Values(long d, Errors error, const zqreal *slots) {
  long r = row + (codes.titles ? 1 : 0);
  const long c = col + (codes.labels ? 1 : 0) + d;
  // With labels on and the anchor in column 701, set 0 goes to column 702 and set 1 is dropped
  // here.
  if (c > MaxCols) return;
  for (int slot : codes.slots) {
    zqreal v = BlockSuccess(error) ? slots[slot] : zqreal{};
    if (BlockSuccess(error)) fNorm_L(ERNone, &v);
    Put(r++, c, BlockSuccess(error) ? TZQObj::NewReal(&v) : ZQStaticError(error), false);
  }
}

TZQObj *TBlock::Finish() {
  // Reached with a code string such as "h" alone: labels are wanted but no rows are chosen, so
  // nothing was put.
  if (!produced) return Text(kind->name);
  return !result.IsDefault() ? result.HandOver() : Nothing();
}

namespace {

bool IsList(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjList; }

// The text of data column k: the header cell's name, else the column's letters or the row's
// number, or a number from 1 without a reference.
std::wstring ColumnText(const TSpreadsheet *s, bool reference, long r1, long c1, int layout, long k) {
  if (layout < 0) {
    const long r = reference ? r1 + k : k + 1;
    const TSpreadsheet::TCell *h = reference ? s->find(r, 0) : nullptr;
    return h != nullptr && h->Name[0] != 0 ? std::wstring(h->Name) : std::to_wstring(r);
  }
  const long c = reference ? c1 + k : k + 1;
  const TSpreadsheet::TCell *h = reference ? s->find(0, c) : nullptr;
  if (h != nullptr && h->Name[0] != 0) return h->Name;
  wchar_t name[4];
  ColNumToName(name, c);
  return name;
}

// The values given as separate arguments: every one real.
bool ReadValueArgs(const TZQObj **args, long count, std::vector<std::vector<zqreal>> &columns) {
  columns.assign(1, {});
  for (long i = 0; i < count; ++i) {
    zqreal x;
    if (IsList(args[i]) || !NumservGetReal(args[i], &x) || zqIsNaN(&x)) return false;
    columns[0].push_back(x);
  }
  return true;
}

}  // namespace

std::vector<std::wstring> BlockTitles(const TSpreadsheet *s, const TZQObj *written, int layout, long sets, long f) {
  long r1 = 0, c1 = 0;
  const TSpreadsheet *sheet = s;
  bool reference = false;
  if (written != nullptr && written->Kind() == ZQObjCall) {
    const TZQVarFuncDef *row = written->Function()->row;
    if (row != nullptr && row->evaluate == CellRefEvalCB && row->minArgs == 0) {
      reference = true;
      // The low 16 bits hold the row and the next 16 the column: 0x00030002 is row 2, column 3. A
      // zero becomes 1, since row 0 and column 0 hold the header names.
      r1 = long(uint64_t(row->param) & 0xFFFF);
      c1 = long(uint64_t(row->param) >> 16 & 0xFFFF);
      if (r1 == 0) r1 = 1;
      if (c1 == 0) c1 = 1;
      if (const TSpreadsheet *own = row->owner != nullptr ? SheetOf(row->owner) : nullptr) sheet = own;
    }
    // A reference of this sheet as written is still a bare name: its corners are read from it.
    const TZQObj *callee = written->Function()->callee;
    if (row == nullptr && callee != nullptr && callee->Kind() == ZQObjIdnt && callee->Idnt()->QualifierLength() == 0) {
      const wchar_t *name = callee->Idnt()->Name();
      long ra = 0, ca = 0, rb = 0, cb = 0;
      const long read = ParseReference(name, s, &ra, &ca, &rb, &cb, nullptr);
      // The whole name must have been read, or a longer name that merely begins like a reference
      // would count as one.
      if (read > 0 && name[read] == 0) {
        reference = true;
        r1 = std::max(1L, std::min(ra, rb != 0 ? rb : ra));
        c1 = std::max(1L, std::min(ca, cb != 0 ? cb : ca));
      }
    }
  }
  std::vector<std::wstring> titles;
  for (long d = 0; d < sets; ++d) {
    std::wstring t;
    for (long k = 0; k < f; ++k) {
      if (k > 0) t += L':';
      // With two columns per set from column 1, set 1 covers k = 2 and 3, giving "C:D" when no
      // header names are set.
      t += ColumnText(sheet, reference, r1, c1, layout, d * f + k);
    }
    titles.push_back(t);
  }
  return titles;
}

TZQObj *StartBlockCall(const TZQObj **args, long &count, const TBlockKind *kind, TDataForm form, TBlockCall &call) {
  EvalTeller t(args, count);
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr || s->StackDepth() == 0) return ZQStaticError(ERInvalidInput);
  if (const TZQObj *e = t.ParamsErr()) return const_cast<TZQObj *>(e);
  const uint32_t anchor = s->StackTop();
  call.block.s = s;
  call.block.row = long(anchor & 0xFFFF);
  call.block.col = long(anchor >> 16);
  call.block.kind = kind;
  const wchar_t *codes = nullptr;
  // The first argument is never taken as codes. Lowering count here also hides the string from the
  // caller, whose later tests then see only the data and the options.
  if (count > 1 && args[count - 1]->Kind() == ZQObjString) {
    codes = args[count - 1]->String()->Text();
    --count;
  }
  if (!ParseResultCodes(codes, kind->codes, call.block.codes)) return ZQStaticError(ERInvalidInput);
  if (form == TDataForm::ListOrValues && !IsList(args[0])) {
    if (!ReadValueArgs(args, count, call.columns)) return ZQStaticError(ERInvalidInput);
    call.layout = 1;
  } else {
    call.layout = ReadDataSets(args[0], call.columns);
    if (call.layout == 0) return ZQStaticError(ERInvalidInput);
  }
  // The evaluated data no longer shows where it came from, so the unevaluated argument is taken
  // from the call on top of the environment. Without it, titles count from the first column or
  // row.
  if (t.env != nullptr && t.env->top != nullptr && t.env->top->object->Kind() == ZQObjCall)
    call.written = t.env->top->object->Function()->Arg(0);
  call.count = count;
  return nullptr;
}

}  // namespace spreadsheet
