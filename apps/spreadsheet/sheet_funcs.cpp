// SUM and AVERAGE add through the calculator's own operators, one request to the evaluator per
// term, so that any values the operators take (units, lists, matrices, expressions) add as they
// would typed; ClearCell and CellHasData walk the records of the row's sheet.
#include "apps/spreadsheet/sheet_funcs.h"

#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_amort.h"
#include "apps/spreadsheet/sheet_blocks.h"
#include "apps/spreadsheet/sheet_infer.h"
#include "objects/core/buildins.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/zqobj.h"

namespace spreadsheet {

namespace {

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

// Null counts as no list, so Leaf and AverageCB can ask this of an object before any null test.
bool IsList(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjList; }

// Asks the evaluator for row(a, b); the call is the evaluator's frame's to free.
TZQObj *Request(EvalTeller &t, long row, const TZQObj *a, const TZQObj *b) {
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[row], const_cast<TZQObj *>(a), const_cast<TZQObj *>(b));
  if (call->IsError()) return call;
  return t.EvalReq(call);
}

struct TSumState {
  int64_t argIndex;
  int64_t skip;
};

// The leaf *skip of a tree, counting down; null when the tree holds fewer.
const TZQObj *Leaf(const TZQObj *o, long &left) {
  // left is shared by the whole walk, so leaves of nested lists count in one sequence: in {1, {2,
  // 3}} with left 2, 1 brings it to 1, 2 brings it to 0 and 3 is returned. An empty list takes
  // nothing from it.
  if (!IsList(o)) return left-- == 0 ? o : nullptr;
  const TZQObj::SList *l = o->List();
  for (long i = 0; i < l->Length(); ++i)
    if (const TZQObj *leaf = Leaf(l->Item(i), left)) return leaf;
  return nullptr;
}

// The argument value a cell function reads its sheet from: the row's app, else the current one.
TSpreadsheet *SheetOfRow(const TZQVarFuncDef *def) {
  return SheetOf(def != nullptr && def->owner != nullptr ? def->owner : CurrentApp());
}

bool InRange(long v, long first, long last) { return first <= v && v <= last; }

// The ranges of ClearCell and CellHasData; false for one argument or a bad range.
bool CellRanges(const TZQObj **args, long count, long *r1, long *r2, long *c1, long *c2) {
  *r1 = *c1 = 0;
  *r2 = MaxRows;
  *c2 = MaxCols;
  if (count == 0) return true;
  // A bad second range is found after r1 and r2 are written, so on false the caller must use none
  // of the four.
  return count == 2 && ParseIndexRange(args[0], r1, r2) && ParseIndexRange(args[1], c1, c2);
}

// Calls f on every record of the lists in both ranges, from the end of each list.
template <typename F>
void EachRecord(TSpreadsheet *s, long r1, long r2, long c1, long c2, F f) {
  // The lists are walked downwards because f may delete the record it is given, as ClearCell does:
  // the next index is lower, so records closing up behind it are not skipped.
  for (TSpreadsheet::TCells *list : {&s->Cells, &s->Cols, &s->Rows})
    for (int64_t i = list->count - 1; i >= 0; --i) {
      TSpreadsheet::TCell &cell = list->cells[i];
      if (InRange(cell.row(), r1, r2) && InRange(cell.col(), c1, c2)) f(list, cell);
    }
}

}  // namespace

const TZQObj *NextSumTerm(const TZQObj *object, long *skip) {
  // *skip moves only when a leaf is found, so a call past the end leaves it unchanged. Each call
  // walks the object again from its start, which lets the caller keep a plain number between
  // evaluations instead of a pointer into the list.
  long left = *skip;
  const TZQObj *leaf = Leaf(object, left);
  if (leaf != nullptr) ++*skip;
  return leaf;
}

bool ParseIndexRange(const TZQObj *object, long *first, long *last) {
  long a = 0, b = 0;
  if (object == nullptr) return false;
  if (IsList(object)) {
    const TZQObj::SList *l = object->List();
    if (l->Length() != 2 || !l->Item(0)->GetInteger(&a) || !l->Item(1)->GetInteger(&b)) return false;
  } else if (object->Kind() == ZQObjComplex) {
    const ZQ_Complex *z = object->Complex()->Value();
    // The parts become real objects so that the same GetInteger test decides whether they are
    // integral: 2+5*i gives 2 to 5, while 2.5+5*i is refused.
    zqObj re(TZQObj::NewReal(&z->re)), im(TZQObj::NewReal(&z->im));
    if (!re->GetInteger(&a) || !im->GetInteger(&b)) return false;
  } else {
    if (!object->GetInteger(&a)) return false;
    b = a;
  }
  // The order of the ends is not checked: {5, 2} succeeds and, under InRange, matches nothing.
  if (a < -1 || b < -1) return false;
  // One -1 widens the whole range, whatever the other end: {3, -1} becomes 0 to the end, not 3 to
  // the end. The axis is not known here, so the larger limit is taken, which covers both rows and
  // columns.
  if (a == -1 || b == -1) {
    a = 0;
    b = MaxRows > MaxCols ? MaxRows : MaxCols;
  }
  *first = a;
  *last = b;
  return true;
}

// Runs once per addition: each Request returns to the evaluator, which enters the function again
// with the sum as its result. SUM({1, 2}, 3) asks for 1+2, comes back with 3, asks for 3+3, comes
// back with 6, finds no further leaf and returns it.
TZQObj *SumCB(const TZQVarFuncDef *, const TZQObj **args, long count) {
  EvalTellerT<TSumState> t(args, count);
  if (t.env == nullptr) return Fail(ERInvalidInput);
  if (const TZQObj *e = t.ParamsErr()) return const_cast<TZQObj *>(e);
  const bool again = t.Reentered();
  if (!t.Step()) return Fail(ERInsufisantMemory);
  TSumState *st = t.State();
  const TZQObj *sum = nullptr;
  if (again) {
    sum = *t.Result();
    if (sum->IsError()) return const_cast<TZQObj *>(sum);
  }
  for (; st->argIndex < count; ++st->argIndex, st->skip = 0) {
    long skip = long(st->skip);
    while (const TZQObj *leaf = NextSumTerm(args[st->argIndex], &skip)) {
      // Stored before the request, because Request leaves the function and the next entry goes on
      // from this count; otherwise the same leaf would be added again.
      st->skip = skip;
      // On the first entry there is no result yet, so the first leaf becomes the sum without a
      // request.
      if (sum == nullptr) {
        sum = leaf;
        continue;
      }
      return Request(t, BuildInsAdd, sum, leaf);
    }
  }
  return sum != nullptr ? const_cast<TZQObj *>(sum) : Nothing();
}

// Adds one request at a time as SumCB does, counts the values in its frame, then asks for one
// division. AVERAGE({1, 2}, 6) gets 3 from 1+2, 9 from 3+6, and divides by the count 3. Unlike SUM
// it opens only two levels of lists; a list deeper down is one value, handed whole to the
// addition.
TZQObj *AverageCB(const TZQVarFuncDef *, const TZQObj **args, long count) {
  EvalTellerT<TAverageStruct> t(args, count);
  if (count == 0) return Nothing();
  if (count == 1 && !IsList(args[0])) return const_cast<TZQObj *>(args[0]);
  if (t.env == nullptr) return Fail(ERInvalidInput);
  if (const TZQObj *e = t.ParamsErr()) return const_cast<TZQObj *>(e);
  const bool again = t.Reentered();
  if (!t.Step()) return Fail(ERInsufisantMemory);
  TAverageStruct *st = t.State();
  const TZQObj *sum = nullptr;
  if (again) {
    sum = *t.Result();
    if (sum->IsError() || st->dividing) return const_cast<TZQObj *>(sum);
  }
  // The values in order: a list argument gives its elements, a list element its own elements.
  for (; st->argIndex < count; ++st->argIndex, st->elementIndex = 0) {
    const TZQObj *arg = args[st->argIndex];
    const TZQObj::SList *outer = IsList(arg) ? arg->List() : nullptr;
    const long elements = outer != nullptr ? outer->Length() : 1;
    for (; st->elementIndex < elements; ++st->elementIndex, st->innerIndex = 0) {
      const TZQObj *element = outer != nullptr ? outer->Item(st->elementIndex) : arg;
      const TZQObj::SList *inner = outer != nullptr && IsList(element) ? element->List() : nullptr;
      const long values = inner != nullptr ? inner->Length() : 1;
      while (st->innerIndex < values) {
        const TZQObj *v = inner != nullptr ? inner->Item(st->innerIndex) : element;
        // Moved on before the value is used, since the request leaves the function and re-entry
        // must start at the next value.
        ++st->innerIndex;
        // Nothing is passed over before the count, so {4, Nothing, 8} averages to 12/2 = 6.
        if (IsNothing(v)) continue;
        ++st->count;
        if (sum == nullptr) {
          sum = v;
          continue;
        }
        return Request(t, BuildInsAdd, sum, v);
      }
    }
  }
  // Set before the request, so that the next entry returns the quotient instead of taking it for a
  // partial sum.
  st->dividing = 1;
  zqObj n(TZQObj::NewReal(long(st->count)));
  return Request(t, BuildInsDivide, sum != nullptr ? sum : Nothing(), n.Get());
}

// Deletes the records in the ranges and returns how many went. Empty records in the lists count
// here too, whereas CellHasData leaves them out, so the two can differ over the same ranges.
TZQObj *ClearCellCB(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  TSpreadsheet *s = SheetOfRow(def);
  if (s == nullptr) return Fail(ERInvalidInput);
  long r1, r2, c1, c2;
  if (!CellRanges(args, count, &r1, &r2, &c1, &c2)) return Fail(ERInvalidInput);
  long cleared = 0;
  // A content the evaluator is running (this very formula's) stays alive: the evaluation holds
  // its own reference on it.
  EachRecord(s, r1, r2, c1, c2, [&](TSpreadsheet::TCells *list, TSpreadsheet::TCell &cell) {
    list->del(&cell, s);
    ++cleared;
  });
  // Row 0, column 0 stands for the sheet's own content, held outside the three lists, so
  // EachRecord does not reach it.
  if (InRange(0, r1, r2) && InRange(0, c1, c2) && !s->Sheet.IsEmpty()) {
    s->del(0, 0);
    ++cleared;
  }
  s->CacheInvalidate();
  s->RecalcMaxRowCol();
  if (cleared > 0) MarkChanged(def != nullptr && def->owner != nullptr ? def->owner : CurrentApp());
  return TZQObj::NewReal(cleared);
}

TZQObj *CellHasDataCB(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  const TSpreadsheet *s = SheetOfRow(def);
  if (s == nullptr) return Fail(ERInvalidInput);
  long r1, r2, c1, c2;
  if (!CellRanges(args, count, &r1, &r2, &c1, &c2)) return Fail(ERInvalidInput);
  long filled = 0;
  EachRecord(const_cast<TSpreadsheet *>(s), r1, r2, c1, c2, [&](TSpreadsheet::TCells *, TSpreadsheet::TCell &cell) {
    if (!cell.IsEmpty()) ++filled;
  });
  if (InRange(0, r1, r2) && InRange(0, c1, c2) && !s->Sheet.IsEmpty()) ++filled;
  return TZQObj::NewReal(filled);
}

namespace {

constexpr TZQVarFuncDef Row(const wchar_t *name, TZQEvaluate fn, uint8_t minArgs, uint8_t maxArgs, uint16_t mask,
                            int64_t selector, uint32_t help, uint16_t command) {
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = fn;
  row.minArgs = minArgs;
  row.maxArgs = maxArgs;
  row.evalMask = mask;
  // HypTestCB and ConfIntervalCB read this back as the index of their kind.
  row.param = selector;
  row.flags = VarFuncAppVisible | VarFuncCaseSensitive;
  row.helpId = help;
  row.menuSections[1] = 0x4E;
  row.commandId = command;
  row.commandId2 = 387;
  return row;
}

// For the tests and intervals the maximum is the value count in sheet_infer.cpp plus one:
// HypZ1mean has 6 values and allows 7, ConfZ1prop has 3 and allows 4. Change the two together.
constinit const TZQVarFuncDef Functions[] = {
    Row(L"SUM", SumCB, 0, 16, 0xFFFF, 0, 240, 392),
    Row(L"AVERAGE", AverageCB, 0, 16, 0xFFFF, 0, 241, 392),
    Row(L"AMORT", AmortCB, 5, 11, 0xFFFE, 0, 242, 393),
    Row(L"STAT1", Stat1CB, 1, 3, 0xFFFF, 0, 243, 394),
    Row(L"STAT2", Stat2CB, 1, 3, 0xFFFF, 0, 244, 394),
    Row(L"REGRS", RegrsCB, 1, 3, 0xFFFF, 0, 245, 395),
    Row(L"PredY", PredYCB, 2, 7, 0xFFFF, 0, 246, 395),
    Row(L"PredX", PredXCB, 2, 7, 0xFFFF, 0, 247, 395),
    Row(L"HypZ1mean", HypTestCB, 1, 7, 0xFFFF, InferZ1mean, 248, 402),
    Row(L"HypZ2mean", HypTestCB, 1, 9, 0xFFFF, InferZ2mean, 249, 402),
    Row(L"HypZ1prop", HypTestCB, 1, 6, 0xFFFF, InferZ1prop, 250, 402),
    Row(L"HypZ2prop", HypTestCB, 1, 7, 0xFFFF, InferZ2prop, 251, 402),
    Row(L"HypT1mean", HypTestCB, 1, 7, 0xFFFF, InferT1mean, 252, 402),
    Row(L"HypT2mean", HypTestCB, 1, 10, 0xFFFF, InferT2mean, 253, 402),
    Row(L"ConfZ1mean", ConfIntervalCB, 1, 5, 0xFFFF, InferZ1mean, 254, 408),
    Row(L"ConfZ2mean", ConfIntervalCB, 1, 8, 0xFFFF, InferZ2mean, 255, 408),
    Row(L"ConfZ1prop", ConfIntervalCB, 1, 4, 0xFFFF, InferZ1prop, 256, 408),
    Row(L"ConfZ2prop", ConfIntervalCB, 1, 6, 0xFFFF, InferZ2prop, 257, 408),
    Row(L"ConfT1mean", ConfIntervalCB, 1, 5, 0xFFFF, InferT1mean, 258, 408),
    Row(L"ConfT2mean", ConfIntervalCB, 1, 9, 0xFFFF, InferT2mean, 259, 408),
    Row(L"ClearCell", ClearCellCB, 0, 2, 3, 0, 1719, 388),
    Row(L"CellHasData", CellHasDataCB, 0, 2, 3, 0, 1721, 388),
};

}  // namespace

static_assert(std::size(Functions) == 22, "the sheet's functions");

constinit const TVarGroup FunctionGroup = {20, {long(std::size(Functions)), Functions}, 0};

}  // namespace spreadsheet
