#include "apps/spreadsheet/sheet_blocks.h"

#include <cwchar>
#include <string>
#include <utility>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "numlib/infer_common.h"
#include "numlib/stats_descriptive.h"
#include "numlib/stats_predict.h"
#include "numlib/stats_regression.h"
#include "objects/core/object_hold.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/numserv.h"
#include "runtime/resfile.h"

namespace spreadsheet {

namespace {

using TColumns = std::vector<std::vector<zqreal>>;

TZQObj *Fail(Errors code) { return ZQStaticError(code); }
bool IsList(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjList; }
bool Blank(wchar_t c) { return c <= L' '; }
bool Success(Errors e) { return e <= ERInexact; }

// ---- Codes and labels ---------------------------------------------------------------------------

// A function's default code string and the label string of each slot.
struct TBlockKind {
  const wchar_t *name;
  const wchar_t *codes;
  const uint32_t *labels;
};

const uint32_t Stat1Labels[] = {5633, 5634, 5635, 5641, 5673, 5643, 5674, 5645,
                                5728, 5640, 5647, 5648, 5649, 5650, 5651};
const uint32_t Stat2Labels[] = {5633, 5634, 5635, 5641, 5673, 5643, 5674, 5645, 5728, 5640,
                                5636, 5637, 5638, 5642, 5730, 5644, 5731, 5646, 5729, 5639};
const uint32_t LinearLabels[] = {14017, 5676, 5677, 5679, 5678, 5680};
const uint32_t LogisticLabels[] = {5686, 5681, 5682};
const uint32_t TrigLabels[] = {5681, 5682, 5683, 5684};
const uint32_t PolyLabels[][6] = {
    {5681, 5682, 5683, 5679}, {5681, 5682, 5683, 5684, 5679}, {5681, 5682, 5683, 5684, 5685, 5679}};

const TBlockKind Stat1Kind = {
    L"STAT1",
    L"H h \uE000 \u03A3 \u03A3\u00B2 s s\u00B2 \u03C3 \u03C3\u00B2 serr sqd n min q1 med q3 max",
    Stat1Labels,
};
const TBlockKind Stat2Kind = {
    L"STAT2",
    L"H h \uE000 \u03A3x \u03A3x\u00B2 sx sx\u00B2 \u03C3x \u03C3x\u00B2 serrx ssx n \u0233 \u03A3y \u03A3y\u00B2 sy "
    L"sy\u00B2 "
    L"\u03C3y \u03C3y\u00B2 serry ssy \u03C3xy",
    Stat2Labels,
};
const TBlockKind RegrsKinds[] = {
    {L"REGRS", L"H h sl int cor cd sCov pCov", LinearLabels},
    {L"REGRS", L"H h L a b", LogisticLabels},
    {L"REGRS", L"H h a b c d", TrigLabels},
    {L"REGRS", L"H h a b c cd", PolyLabels[0]},
    {L"REGRS", L"H h a b c d cd", PolyLabels[1]},
    {L"REGRS", L"H h a b c d e cd", PolyLabels[2]},
};

// The code words of a default string, in slot order.
std::vector<std::wstring> CodeWords(const wchar_t *defaults) {
  std::vector<std::wstring> words;
  const wchar_t *p = defaults;
  while (*p != 0) {
    if (Blank(*p) || ((*p == L'H' || *p == L'h') && (p[1] == 0 || Blank(p[1])) && words.empty())) {
      ++p;
      continue;
    }
    const wchar_t *start = p;
    while (*p != 0 && !Blank(*p)) ++p;
    words.emplace_back(start, size_t(p - start));
  }
  return words;
}

// ---- Data ---------------------------------------------------------------------------------------

// Appends the real values of a list (empty values skipped); false for a value that is no real.
bool AppendValues(const TZQObj *list, std::vector<zqreal> &column) {
  const TZQObj::SList *l = list->List();
  for (long i = 0; i < l->Length(); ++i) {
    const TZQObj *v = l->Item(i);
    if (IsNothing(v)) continue;
    zqreal x;
    if (IsList(v) || !NumservGetReal(v, &x) || zqIsNaN(&x)) return false;
    column.push_back(x);
  }
  return true;
}

// The accessor record of the numeric routines: x and y columns and frequencies.
struct TStatData {
  std::vector<zqreal> *x;
  std::vector<zqreal> *y;
  std::vector<zqreal> *freq;
  zqreal pair[2];
};

const zqreal *GetPair(const void *data, const void *, unsigned, unsigned i) {
  auto *d = static_cast<TStatData *>(const_cast<void *>(data));
  d->pair[0] = (*d->x)[i];
  d->pair[1] = d->y != nullptr ? (*d->y)[i] : (*d->x)[i];
  return d->pair;
}
const zqreal *GetFreq(const void *data, const void *, unsigned, unsigned i) {
  return &(*static_cast<const TStatData *>(data)->freq)[i];
}
void SwapPoints(void *data, unsigned, unsigned i, unsigned j) {
  auto *d = static_cast<TStatData *>(data);
  for (std::vector<zqreal> *c : {d->x, d->y, d->freq})
    if (c != nullptr) std::swap((*c)[i], (*c)[j]);
}

// ---- The block ----------------------------------------------------------------------------------

// Where a block goes and what it writes: the first item is kept as the result.
struct TBlock {
  TSpreadsheet *s;
  long row, col;
  TResultCodes codes;
  const TBlockKind *kind;
  TZQObjHolder result;
  bool produced = false;

  void Put(long r, long c, TZQObj *value, bool raw) {
    TZQObjHolder held(value);
    if (!produced) {
      produced = true;
      result = held;
      return;
    }
    if (r > MaxRows || c > MaxCols) return;
    TSpreadsheet::TCell *cell = s->get(r, c, s);
    if (cell == nullptr) return;
    cell->ClearContent();
    cell->content = TZQObjHolder::Keep(held.get());
    if (raw) {
      TZQObjHolder one(TZQObj::NewReal(1L));
      cell->SetParam(one.get(), ParamRawStrings, s);
    }
  }
  TZQObj *Text(const wchar_t *text) { return TZQObj::NewString(text, long(wcslen(text))); }

  // The corner, the labels and the titles (f data columns a data set).
  void Headers(const std::vector<std::wstring> &titles) {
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

  // The values of data set d, or its error in each row.
  void Values(long d, Errors error, const zqreal *slots) {
    long r = row + (codes.titles ? 1 : 0);
    const long c = col + (codes.labels ? 1 : 0) + d;
    if (c > MaxCols) return;
    for (int slot : codes.slots) {
      zqreal v = Success(error) ? slots[slot] : zqreal{};
      if (Success(error)) fNorm_L(ERNone, &v);
      Put(r++, c, Success(error) ? TZQObj::NewReal(&v) : ZQStaticError(error), false);
    }
  }

  TZQObj *Finish() {
    if (!produced) return Text(kind->name);
    return result.get() != nullptr ? result.release() : Nothing();
  }
};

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

// The titles of sets data sets of f columns each; the data argument as written tells whether
// they come from a reference.
std::vector<std::wstring> Titles(const TSpreadsheet *s, const TZQObj *written, int layout, long sets, long f) {
  long r1 = 0, c1 = 0;
  const TSpreadsheet *sheet = s;
  bool reference = false;
  if (written != nullptr && written->Kind() == ZQObjCall) {
    const TZQVarFuncDef *row = written->Function()->row;
    if (row != nullptr && row->evaluate == CellRefEvalCB && row->minArgs == 0) {
      reference = true;
      r1 = long(uint64_t(row->param) & 0xFFFF);
      c1 = long(uint64_t(row->param) >> 16 & 0xFFFF);
      if (r1 == 0) r1 = 1;
      if (c1 == 0) c1 = 1;
      if (const TSpreadsheet *own = row->owner != nullptr ? SheetOf(row->owner) : nullptr) sheet = own;
    }
  }
  std::vector<std::wstring> titles;
  for (long d = 0; d < sets; ++d) {
    std::wstring t;
    for (long k = 0; k < f; ++k) {
      if (k > 0) t += L':';
      t += ColumnText(sheet, reference, r1, c1, layout, d * f + k);
    }
    titles.push_back(t);
  }
  return titles;
}

// A block function's call: the sheet and anchor, the codes, the data.
struct TCall {
  TBlock block;
  TColumns columns;
  int layout = 0;
  long count = 0;
  const TZQObj *written = nullptr;
};

// Reads the anchor, the code string and the data; null when the block can be written.
TZQObj *StartCall(const TZQObj **args, long &count, const TBlockKind *kind, TCall &call) {
  EvalTeller t(args, count);
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr || s->StackDepth() == 0) return Fail(ERInvalidInput);
  if (const TZQObj *e = t.ParamsErr()) return const_cast<TZQObj *>(e);
  const uint32_t anchor = s->stack[s->stackCount - 1];
  call.block.s = s;
  call.block.row = long(anchor & 0xFFFF);
  call.block.col = long(anchor >> 16);
  call.block.kind = kind;
  const wchar_t *codes = nullptr;
  if (count > 1 && args[count - 1]->Kind() == ZQObjString) {
    codes = args[count - 1]->String()->Text();
    --count;
  }
  if (!ParseResultCodes(codes, kind->codes, call.block.codes)) return Fail(ERInvalidInput);
  call.layout = ReadDataSets(args[0], call.columns);
  if (call.layout == 0) return Fail(ERInvalidInput);
  if (t.env != nullptr && t.env->top != nullptr && t.env->top->object->Kind() == ZQObjCall)
    call.written = t.env->top->object->Function()->Arg(0);
  call.count = count;
  return nullptr;
}

// The integer of an optional argument, or def when absent; false when it is no integer.
bool IntArg(const TZQObj **args, long count, long i, long def, long &out) {
  out = def;
  return i >= count || args[i]->GetInteger(&out);
}

// One-variable statistics of a column with optional frequencies into slots 0 to 14.
Errors OneVar(std::vector<zqreal> &x, std::vector<zqreal> *freq, zqreal *slots) {
  if (freq != nullptr && freq->size() != x.size()) return ERInvalidInput;
  TStatData d{&x, nullptr, freq, {}};
  const unsigned n = unsigned(x.size());
  Errors e = sMean(&d, nullptr, n, GetPair, freq != nullptr ? GetFreq : nullptr, SModeX, &slots[1], &slots[2],
                   &slots[0], &slots[3], &slots[4], &slots[5], &slots[6], &slots[8], &slots[7], &slots[9]);
  if (!Success(e)) return e;
  e = sQuartiles(&d, nullptr, n, 0, GetPair, freq != nullptr ? GetFreq : nullptr, SwapPoints, &slots[10], &slots[11],
                 &slots[12], &slots[13], &slots[14], SModeX);
  if (!Success(e)) return e;
  return RealArray_L(e, slots, 15);
}

// Two-variable statistics of x, y and optional frequencies into slots 0 to 19.
Errors TwoVar(std::vector<zqreal> &x, std::vector<zqreal> &y, std::vector<zqreal> *freq, zqreal *slots) {
  if (y.size() != x.size() || (freq != nullptr && freq->size() != x.size())) return ERInvalidInput;
  TStatData d{&x, &y, freq, {}};
  const unsigned n = unsigned(x.size());
  const TStatFreq f = freq != nullptr ? GetFreq : nullptr;
  Errors e = sMean(&d, nullptr, n, GetPair, f, SModeX, &slots[1], &slots[2], &slots[0], &slots[3], &slots[4], &slots[5],
                   &slots[6], &slots[8], &slots[7], &slots[9]);
  if (Success(e))
    e = sMean(&d, nullptr, n, GetPair, f, SModeY, &slots[11], &slots[12], &slots[10], &slots[13], &slots[14],
              &slots[15], &slots[16], &slots[18], &slots[17], nullptr);
  if (Success(e))
    e = sMean(&d, nullptr, n, GetPair, f, SModeXY, &slots[19], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr);
  if (!Success(e)) return e;
  return RealArray_L(e, slots, 20);
}

// The fit of model (1 to 11) over x and y into the block's slots.
Errors Fit(long model, std::vector<zqreal> &x, std::vector<zqreal> &y, zqreal *slots) {
  if (x.size() != y.size()) return ERInvalidInput;
  TStatData d{&x, &y, nullptr, {}};
  const unsigned n = unsigned(x.size());
  if (model <= 6)
    return sRegression(&d, nullptr, n, GetPair, nullptr, STRegMode(model - 1), &slots[0], &slots[1], &slots[2],
                       &slots[3], &slots[4], &slots[5]);
  if (model == 7) return sRegressionLogistic(&d, nullptr, n, GetPair, nullptr, SwapPoints, slots);
  if (model == 8) return sRegressionTrig(&d, nullptr, n, GetPair, nullptr, SwapPoints, slots, CalcAngleMode());
  int order = int(model - 7);
  const int wanted = order;
  zqreal work[36];
  zqreal r2{};
  const Errors e = sRegressionPoly(&d, nullptr, n, GetPair, nullptr, slots, &order, work, &r2);
  if (!Success(e)) return e;
  for (int k = order + 1; k <= wanted; ++k) slots[k] = ZQ_0;
  slots[wanted + 1] = r2;
  return e;
}

const TBlockKind *RegrsKind(long model) { return model <= 6 ? &RegrsKinds[0] : &RegrsKinds[model - 6]; }

}  // namespace

bool ParseResultCodes(const wchar_t *codes, const wchar_t *defaults, TResultCodes &out) {
  const std::vector<std::wstring> words = CodeWords(defaults);
  out = {};
  if (codes == nullptr || codes[0] == 0) codes = defaults;
  const wchar_t *p = codes;
  std::vector<bool> used(words.size(), false);
  while (*p != 0) {
    if (Blank(*p)) {
      ++p;
    } else if (*p == L'H' || *p == L'h') {
      (*p == L'H' ? out.titles : out.labels) = true;
      ++p;
    } else {
      const wchar_t *start = p;
      while (*p != 0 && !Blank(*p)) ++p;
      const std::wstring word(start, size_t(p - start));
      size_t slot = 0;
      while (slot < words.size() && words[slot] != word) ++slot;
      if (slot == words.size() || used[slot]) return false;
      used[slot] = true;
      out.slots.push_back(int(slot));
    }
  }
  return true;
}

int ReadDataSets(const TZQObj *data, TColumns &columns) {
  columns.clear();
  if (!IsList(data) || data->List()->Length() == 0) return 0;
  const TZQObj::SList *l = data->List();
  const TZQObj *first = l->Item(0);
  if (!IsList(first)) {
    columns.emplace_back();
    return AppendValues(data, columns.back()) ? 1 : 0;
  }
  if (first->List()->Length() == 1) {
    columns.emplace_back();
    for (long i = 0; i < l->Length(); ++i) {
      const TZQObj *item = l->Item(i);
      if (!IsList(item) || item->List()->Length() != 1 || !AppendValues(item, columns.back())) return 0;
    }
    return -1;
  }
  for (long i = 0; i < l->Length(); ++i) {
    const TZQObj *item = l->Item(i);
    columns.emplace_back();
    if (!IsList(item) || !AppendValues(item, columns.back())) return 0;
  }
  return 1;
}

TZQObj *Stat1CB(const TZQVarFuncDef *, const TZQObj **args, long count) {
  TCall call;
  if (TZQObj *e = StartCall(args, count, &Stat1Kind, call)) return e;
  const long columns = long(call.columns.size());
  long mode = columns == 2 ? 2 : 1;
  if (count >= 2 && (!IntArg(args, count, 1, mode, mode) || (mode != 1 && mode != 2))) return Fail(ERInvalidInput);
  if (mode == 2 && columns % 2 != 0) return Fail(ERInvalidInput);
  const long sets = columns / mode;
  call.block.Headers(Titles(call.block.s, call.written, call.layout, sets, mode));
  for (long d = 0; d < sets; ++d) {
    zqreal slots[15] = {};
    const Errors e = OneVar(call.columns[d * mode], mode == 2 ? &call.columns[d * mode + 1] : nullptr, slots);
    call.block.Values(d, e, slots);
  }
  return call.block.Finish();
}

TZQObj *Stat2CB(const TZQVarFuncDef *, const TZQObj **args, long count) {
  TCall call;
  if (TZQObj *e = StartCall(args, count, &Stat2Kind, call)) return e;
  const long columns = long(call.columns.size());
  long mode = columns == 3 ? 2 : 1;
  if (count >= 2 && (!IntArg(args, count, 1, mode, mode) || (mode != 1 && mode != 2))) return Fail(ERInvalidInput);
  const long f = mode + 1;
  if (columns % f != 0) return Fail(ERInvalidInput);
  const long sets = columns / f;
  call.block.Headers(Titles(call.block.s, call.written, call.layout, sets, f));
  for (long d = 0; d < sets; ++d) {
    zqreal slots[20] = {};
    std::vector<zqreal> *freq = mode == 2 ? &call.columns[d * f + 2] : nullptr;
    const Errors e = TwoVar(call.columns[d * f], call.columns[d * f + 1], freq, slots);
    call.block.Values(d, e, slots);
  }
  return call.block.Finish();
}

TZQObj *RegrsCB(const TZQVarFuncDef *, const TZQObj **args, long count) {
  long model = 1;
  long n = count;
  if (n > 1 && args[n - 1]->Kind() == ZQObjString) --n;
  if (n >= 2 && (!args[1]->GetInteger(&model) || model < 1 || model > 11)) return Fail(ERInvalidInput);
  TCall call;
  if (TZQObj *e = StartCall(args, count, RegrsKind(model), call)) return e;
  const long columns = long(call.columns.size());
  const long sets = columns / 2;
  call.block.Headers(Titles(call.block.s, call.written, call.layout, sets, 2));
  if (columns % 2 != 0) return Fail(ERInvalidInput);
  for (long d = 0; d < sets; ++d) {
    zqreal slots[8] = {};
    const Errors e = Fit(model, call.columns[d * 2], call.columns[d * 2 + 1], slots);
    call.block.Values(d, e, slots);
  }
  return call.block.Finish();
}

namespace {

constexpr int CoefficientCount[] = {0, 2, 2, 2, 2, 2, 2, 3, 4, 3, 4, 5};

// Stops PredX's root search once it has tried 2000 points.
bool StopAfter2000(const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *, int count) {
  return count > 2000;
}

TZQObj *Predict(const TZQObj **args, long count, bool forY) {
  EvalTeller t(args, count);
  if (const TZQObj *e = t.ParamsErr()) return const_cast<TZQObj *>(e);
  long model = 0;
  zqreal v;
  if (!args[0]->GetInteger(&model) || model < 1 || model > 11 || !NumservGetReal(args[1], &v) || zqIsNaN(&v))
    return Fail(ERInvalidInput);
  std::vector<const TZQObj *> items;
  if (count == 3 && IsList(args[2])) {
    const TZQObj::SList *l = args[2]->List();
    for (long i = 0; i < l->Length(); ++i) items.push_back(l->Item(i));
  } else if (count == 3) {
    return Fail(ERInvalidInput);
  } else {
    for (long i = 2; i < count; ++i) items.push_back(args[i]);
  }
  if (long(items.size()) != CoefficientCount[model]) return Fail(ERInvalidInput);
  zqreal c[5];
  for (size_t i = 0; i < items.size(); ++i)
    if (!NumservGetReal(items[i], &c[i]) || zqIsNaN(&c[i])) return Fail(ERInvalidInput);
  zqreal out{};
  Errors e;
  if (model <= 6) {
    const STRegMode mode = STRegMode(model - 1);
    e = forY ? sPredictY(mode, &c[0], &c[1], &v, &out) : sPredictX(mode, &c[0], &c[1], &v, &out);
  } else if (model == 7) {
    e = forY ? sPredictYLogistic(c, &v, &out) : sPredictXLogistic(c, &v, &out);
  } else if (model == 8) {
    e = forY ? sPredictYTrig(c, &v, &out, CalcAngleMode()) : sPredictXTrig(c, &v, &out, CalcAngleMode());
  } else {
    // The polynomial's coefficients are written constant first, as REGRS writes them.
    const int order = int(model - 7);
    e = forY ? sPredictYPoly(order, c, &v, &out) : sPredictXPoly(order, c, &v, &out, StopAfter2000);
  }
  if (!Success(e)) return Fail(e);
  return TZQObj::NewReal(&out);
}

}  // namespace

TZQObj *PredYCB(const TZQVarFuncDef *, const TZQObj **args, long count) { return Predict(args, count, true); }
TZQObj *PredXCB(const TZQVarFuncDef *, const TZQObj **args, long count) { return Predict(args, count, false); }

}  // namespace spreadsheet
