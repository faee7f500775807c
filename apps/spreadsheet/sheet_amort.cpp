/*
 * Fills a range of the sheet with an amortization table. AmortCB reads the range as written and
 * the numbers, checks the code string, writes the header row when asked and then hands a
 * TAmortContext to TVMAMORTLoop, which calls AmortRowCallback for a group of payments at a time.
 * Header and rows go through the same TBlock, whose Finish gives the result. The callback ends the
 * loop with ERUserBreak once the last row is written, so AmortCB counts that code as success.
 */
#include "apps/spreadsheet/sheet_amort.h"

#include <cwchar>

#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "numlib/finance_amort.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/names.h"
#include "objects/eval/numserv.h"
#include "runtime/resfile.h"

namespace spreadsheet {

namespace {

// The leading H asks for a header row and takes no column itself, so the default table is six
// columns wide.
constexpr const wchar_t *AmortCodes = L"HhSEBPI";
constexpr long AmortOneRowLimit = 1000;  // rows a one-row range gets

TZQObj *Text(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return TBlock::Text(t != nullptr ? t : L"");
}

// The header text of a code, or 0 for a character that has none.
TStringID HeaderString(wchar_t code) {
  switch (code) {
    case L'B':
      return 6168;
    case L'E':
      return 27;
    case L'I':
      return 6165;
    case L'P':
      return 6164;
    case L'S':
      return 20;
    case L'h':
      return 6166;
    default:
      return 0;
  }
}

// The corners of the range argument as written: a name that resolves to a cell reference whose
// four bounds are set. Null, or the error to return.
TZQObj *ReadRange(EvalTeller &t, const TZQObj *written, long &r1, long &c1, long &r2, long &c2, TSpreadsheet *&s) {
  if (written == nullptr || written->Kind() != ZQObjCall) return ZQStaticError(ERBadArguementType);
  const TZQObj *callee = written->Function()->callee;
  const TZQVarFuncDef *row = written->Function()->row;
  bool found = false;
  if (row == nullptr) {
    if (callee == nullptr || callee->Kind() != ZQObjIdnt) return ZQStaticError(ERBadArguementType);
    if (t.env == nullptr || !GetUserObject(t.env, callee->Idnt(), &row, false, false) || row == nullptr)
      return ZQStaticError(ERInvalidInput);
    found = true;
  }
  const bool reference = row->evaluate == CellRefEvalCB && row->minArgs == 0;
  if (reference) {
    // Row and column are packed into one word, row in the low 16 bits: 0x00020003 is row 3, column
    // 2. The int16_t cast turns 0xFFFF into -1, which the bounds check below refuses together with
    // 0.
    r1 = int16_t(uint64_t(row->param) & 0xFFFF);
    c1 = int16_t(uint64_t(row->param) >> 16 & 0xFFFF);
    r2 = int16_t(row->helpId & 0xFFFF);
    c2 = int16_t(row->helpId >> 16 & 0xFFFF);
    s = row->owner != nullptr ? SheetOf(row->owner) : nullptr;
  }
  // A definition fetched by GetUserObject is released here, after its fields were copied out; one
  // that came with the call itself is not.
  if (found) VarFuncDefFree(row);
  if (!reference || s == nullptr || r1 <= 0 || c1 <= 0 || r2 <= 0 || c2 <= 0) return ZQStaticError(ERInvalidInput);
  return nullptr;
}

bool RealArg(const TZQObj *o, zqreal &out) { return o != nullptr && NumservGetReal(o, &out) && !zqIsNaN(&out); }

}  // namespace

Errors AmortRowCallback(void *context, const zqreal *first, const zqreal *last, const zqreal *balance,
                        const zqreal *principal, const zqreal *interest) {
  auto *ctx = static_cast<TAmortContext *>(context);
  long c = ctx->col;
  for (const wchar_t *p = ctx->codes; *p != 0; ++p) {
    if (*p == L' ' || *p == L'H') continue;
    // Columns past the sheet's right edge are dropped and the row still counts as written.
    if (c > MaxCols) break;
    const zqreal *v = nullptr;
    switch (*p) {
      case L'S':
        v = first;
        break;
      case L'E':
        v = last;
        break;
      case L'B':
        v = balance;
        break;
      case L'P':
        v = principal;
        break;
      case L'I':
        v = interest;
        break;
      default:
        break;
    }
    if (*p == L'h')
      ctx->block->Put(ctx->row, c++, Text(5675), true);
    else
      ctx->block->Put(ctx->row, c++, v != nullptr ? TZQObj::NewReal(v) : TZQObj::NewReal(0L), false);
  }
  // The row is compared before it advances: with row 5 and lastRow 6 the first call returns
  // ERNone, the second fills row 6 and returns ERUserBreak.
  return ctx->row++ < ctx->lastRow ? ERNone : ERUserBreak;
}

TZQObj *AmortCB(const TZQVarFuncDef *, const TZQObj **args, long count) {
  EvalTeller t(args, count);
  if (const TZQObj *e = t.ParamsErr()) return const_cast<TZQObj *>(e);
  long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  TSpreadsheet *s = nullptr;
  if (TZQObj *e = ReadRange(t, args[0], r1, c1, r2, c2, s)) return e;
  const wchar_t *codes = AmortCodes;
  // A non-empty string in last place is the code string; taking it off count lets the checks below
  // treat what remains as numbers.
  if (count > 5 && args[count - 1]->Kind() == ZQObjString && args[count - 1]->String()->Text()[0] != 0) {
    codes = args[count - 1]->String()->Text();
    --count;
  }
  // N, I%YR, PV, PMT, then P/YR, C/YR and payments a row.
  zqreal v[7];
  for (long i = 0; i < 4; ++i)
    if (!RealArg(args[i + 1], v[i])) return ZQStaticError(ERInvalidInput);
  v[4] = ZQ_12;
  if (count > 5 && !RealArg(args[5], v[4])) return ZQStaticError(ERInvalidInput);
  // C/YR and payments a row follow P/YR unless given: a P/YR of 4 alone makes all three 4.
  v[5] = v[6] = v[4];
  for (long i = 5; i < 7; ++i)
    if (count > i + 1 && !RealArg(args[i + 1], v[i])) return ZQStaticError(ERInvalidInput);
  long begin = 0;
  long digits = CalcState != nullptr ? long(CalcState->GetDisplayPrecision()) : 11;
  if ((count > 8 && !args[8]->GetInteger(&begin)) || (count > 9 && !args[9]->GetInteger(&digits)))
    return ZQStaticError(ERInvalidInput);

  // With a header, each code after the H needs a header text, so a blank is refused here although
  // the callback would skip it. This runs before the block receives anything.
  const bool header = codes[0] == L'H';
  if (header)
    for (const wchar_t *p = codes + 1; *p != 0; ++p)
      if (HeaderString(*p) == 0) return ZQStaticError(ERInvalidInput);

  TBlock block;
  block.s = s;
  block.resetRawForNumbers = true;
  long row = r1;
  if (header) {
    long c = c1;
    for (const wchar_t *p = codes + 1; *p != 0 && c <= MaxCols; ++p) block.Put(row, c++, Text(HeaderString(*p)), true);
    ++row;
  }
  // A one-row range is a starting point, not a limit: row 5 with a header puts payments in rows 6
  // to 1005, cut at the sheet's last row.
  long lastRow = r1 == r2 ? row + AmortOneRowLimit - 1 : r2;
  if (lastRow > MaxRows) lastRow = MaxRows;
  if (row > lastRow) return block.Finish();
  TAmortContext ctx{&block, row, lastRow, c1, codes};
  const Errors e = TVMAMORTLoop(&ZQ_1, &v[6], &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], begin != 0, int(digits),
                                AmortRowCallback, &ctx);
  if (e != ERNone && e != ERInexact && e != ERUserBreak) return ZQStaticError(e);
  MarkChanged(CurrentApp());
  return block.Finish();
}

}  // namespace spreadsheet
