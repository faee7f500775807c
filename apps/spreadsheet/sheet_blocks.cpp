/*
 * Computes one- and two-variable statistics, regressions and predictions for sheet formulas. The
 * three block functions share one path: StartBlockCall reads data and codes, the columns are
 * grouped into sets, and OneVar, TwoVar or Fit fills a slot array per set that TBlock::Values
 * writes out. Slot numbers tie it together: the position of a word in a kind's default code string
 * is also its index in the label table and in the slot array, so all three must change together.
 * Predict stands apart, takes the coefficients as arguments and returns a single number.
 */
#include "apps/spreadsheet/sheet_blocks.h"

#include "apps/spreadsheet/sheet_block_writer.h"

#include <string>
#include <utility>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet.h"
#include "numlib/infer_common.h"
#include "numlib/stats_descriptive.h"
#include "numlib/stats_predict.h"
#include "numlib/stats_regression.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/numserv.h"
#include "objects/eval/zqobj.h"

namespace spreadsheet {

namespace {

using TColumns = std::vector<std::vector<zqreal>>;

TZQObj *Fail(Errors code) { return ZQStaticError(code); }
bool IsList(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjList; }
bool Blank(wchar_t c) { return c <= L' '; }
bool Success(Errors e) { return BlockSuccess(e); }

const uint32_t Stat1Labels[] = {5633, 5634, 5635, 5641, 5673, 5643, 5674, 5645,
                                5728, 5640, 5647, 5648, 5649, 5650, 5651};
// Slots 0 to 9 belong to x, 10 to 18 to y, and 19 to the joint value. The y part has no count of
// its own, as n in slot 9 serves both.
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
// RegrsKind picks the entry: the first serves models 1 to 6, and models 7 to 11 take one each. The
// last three differ by one coefficient, with cd in the slot after the highest.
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
    // H and h are skipped only as single letters ahead of the first real word, so they take no
    // slot: in "H h sl int" the word sl is slot 0 and int is slot 1.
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
    // Skipped values make the column shorter. If just one column of a set has an empty value, the
    // lengths differ and the set ends in ERInvalidInput.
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
  // Holds the point GetPair handed out last; its pointer is good only until the next GetPair on
  // the same record.
  zqreal pair[2];
};

const zqreal *GetPair(const void *data, const void *, unsigned, unsigned i) {
  auto *d = static_cast<TStatData *>(const_cast<void *>(data));
  d->pair[0] = (*d->x)[i];
  // One-variable data has no y column, so x fills both places and the routines can read a pair in
  // either case.
  d->pair[1] = d->y != nullptr ? (*d->y)[i] : (*d->x)[i];
  return d->pair;
}
const zqreal *GetFreq(const void *data, const void *, unsigned, unsigned i) {
  return &(*static_cast<const TStatData *>(data)->freq)[i];
}
void SwapPoints(void *data, unsigned, unsigned i, unsigned j) {
  auto *d = static_cast<TStatData *>(data);
  // A point's x, y and frequency move together, or values would be matched with another point's
  // weight. This reorders the caller's columns in place.
  for (std::vector<zqreal> *c : {d->x, d->y, d->freq})
    if (c != nullptr) std::swap((*c)[i], (*c)[j]);
}

// The integer of an optional argument, or def when absent; false when it is no integer.
bool IntArg(const TZQObj **args, long count, long i, long def, long &out) {
  // The default is stored first, so an absent argument succeeds with it. As def is passed by
  // value, callers may give the same variable for def and out.
  out = def;
  return i >= count || args[i]->GetInteger(&out);
}

// One-variable statistics of a column with optional frequencies into slots 0 to 14.
Errors OneVar(std::vector<zqreal> &x, std::vector<zqreal> *freq, zqreal *slots) {
  if (freq != nullptr && freq->size() != x.size()) return ERInvalidInput;
  TStatData d{&x, nullptr, freq, {}};
  const unsigned n = unsigned(x.size());
  // The output pointers are out of sequence because sMean has its own order while the slots follow
  // the code words: slot 0 comes third, and slot 8 comes before slot 7.
  Errors e = sMean(&d, nullptr, n, GetPair, freq != nullptr ? GetFreq : nullptr, SModeX, &slots[1], &slots[2],
                   &slots[0], &slots[3], &slots[4], &slots[5], &slots[6], &slots[8], &slots[7], &slots[9]);
  if (!Success(e)) return e;
  // Runs after sMean because it may reorder the points through SwapPoints. It fills slots 10 to
  // 14, min to max.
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
  // The same routine runs again for y, then for the joint value, each time only if the pass before
  // succeeded. Null pointers leave out results that are not wanted, such as a second count.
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
  // Models 9, 10 and 11 are polynomials of order 2, 3 and 4.
  int order = int(model - 7);
  const int wanted = order;
  zqreal work[36];
  zqreal r2{};
  const Errors e = sRegressionPoly(&d, nullptr, n, GetPair, nullptr, slots, &order, work, &r2);
  if (!Success(e)) return e;
  // The routine gets order by pointer and may settle on a lower one. If model 11 comes back with
  // order 2, slots 3 and 4 are set to zero and r2 still goes to slot 5, where the cd label expects
  // it.
  for (int k = order + 1; k <= wanted; ++k) slots[k] = ZQ_0;
  slots[wanted + 1] = r2;
  return e;
}

// Model 7 gives index 1 and model 11 index 5; the model must already be known to lie in 1 to 11.
const TBlockKind *RegrsKind(long model) { return model <= 6 ? &RegrsKinds[0] : &RegrsKinds[model - 6]; }

}  // namespace

bool ParseResultCodes(const wchar_t *codes, const wchar_t *defaults, TResultCodes &out) {
  const std::vector<std::wstring> words = CodeWords(defaults);
  out = {};
  // A null or empty string means the defaults. A string of blanks does not: it chooses no rows,
  // labels or titles.
  if (codes == nullptr || codes[0] == 0) codes = defaults;
  const wchar_t *p = codes;
  std::vector<bool> used(words.size(), false);
  while (*p != 0) {
    if (Blank(*p)) {
      // Unlike in the default string, H and h count at the start of any word and need no blank
      // after them, so "Hh" turns on both.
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
      // Words must match exactly, case included, and may appear once. Rows follow the order given:
      // for a linear fit, "h int sl" turns on labels and yields slots 1, 0.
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
  // The first item decides the form. A flat list such as {1,2,3} is one column, and a list found
  // later in it makes AppendValues fail.
  if (!IsList(first)) {
    columns.emplace_back();
    return AppendValues(data, columns.back()) ? 1 : 0;
  }
  // {{1},{2},{3}} is a range one row high, read as one column of three values rather than three
  // columns of one. The result -1 makes the title come from the row.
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
  TBlockCall call;
  if (TZQObj *e = StartBlockCall(args, count, &Stat1Kind, TDataForm::List, call)) return e;
  const long columns = long(call.columns.size());
  // Mode 2 pairs each value column with a frequency column. Two columns are taken as such a pair
  // unless mode 1 is given; four columns make four sets in mode 1 and two in mode 2.
  long mode = columns == 2 ? 2 : 1;
  if (count >= 2 && (!IntArg(args, count, 1, mode, mode) || (mode != 1 && mode != 2))) return Fail(ERInvalidInput);
  if (mode == 2 && columns % 2 != 0) return Fail(ERInvalidInput);
  const long sets = columns / mode;
  call.block.Headers(BlockTitles(call.block.s, call.written, call.layout, sets, mode));
  for (long d = 0; d < sets; ++d) {
    zqreal slots[15] = {};
    // An error stays with its set: Values writes it down that set's column and the loop goes on.
    const Errors e = OneVar(call.columns[d * mode], mode == 2 ? &call.columns[d * mode + 1] : nullptr, slots);
    call.block.Values(d, e, slots);
  }
  return call.block.Finish();
}

TZQObj *Stat2CB(const TZQVarFuncDef *, const TZQObj **args, long count) {
  TBlockCall call;
  if (TZQObj *e = StartBlockCall(args, count, &Stat2Kind, TDataForm::List, call)) return e;
  const long columns = long(call.columns.size());
  // Mode 2 adds a frequency column to each x, y pair, and is the default only for exactly three
  // columns. Six columns make three sets in mode 1 and two in mode 2.
  long mode = columns == 3 ? 2 : 1;
  if (count >= 2 && (!IntArg(args, count, 1, mode, mode) || (mode != 1 && mode != 2))) return Fail(ERInvalidInput);
  const long f = mode + 1;
  if (columns % f != 0) return Fail(ERInvalidInput);
  const long sets = columns / f;
  call.block.Headers(BlockTitles(call.block.s, call.written, call.layout, sets, f));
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
  // The model chooses the kind, and StartBlockCall needs the kind to read the codes, so the model
  // is read first. A closing code string is left out of n, or it would be taken for the model.
  if (n > 1 && args[n - 1]->Kind() == ZQObjString) --n;
  if (n >= 2 && (!args[1]->GetInteger(&model) || model < 1 || model > 11)) return Fail(ERInvalidInput);
  TBlockCall call;
  if (TZQObj *e = StartBlockCall(args, count, RegrsKind(model), TDataForm::List, call)) return e;
  const long columns = long(call.columns.size());
  const long sets = columns / 2;
  call.block.Headers(BlockTitles(call.block.s, call.written, call.layout, sets, 2));
  if (columns % 2 != 0) return Fail(ERInvalidInput);
  for (long d = 0; d < sets; ++d) {
    zqreal slots[8] = {};
    const Errors e = Fit(model, call.columns[d * 2], call.columns[d * 2 + 1], slots);
    call.block.Values(d, e, slots);
  }
  return call.block.Finish();
}

namespace {

// Indexed by model, with entry 0 unused. Polynomials need one more than their order; the largest
// count, 5, sets the size of the array c in Predict.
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
  // The coefficients come as one list or as separate arguments. A lone third argument has to be a
  // list, since every model needs at least two coefficients.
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
    // Model 9 with coefficients 1, 2, 3 and v = 2 predicts y = 1 + 2*2 + 3*4 = 17. Only the way
    // back to x searches for a root, so only it takes the stop callback.
    e = forY ? sPredictYPoly(order, c, &v, &out) : sPredictXPoly(order, c, &v, &out, StopAfter2000);
  }
  // An inexact status counts as success, so the value is still returned.
  if (!Success(e)) return Fail(e);
  return TZQObj::NewReal(&out);
}

}  // namespace

TZQObj *PredYCB(const TZQVarFuncDef *, const TZQObj **args, long count) { return Predict(args, count, true); }
TZQObj *PredXCB(const TZQVarFuncDef *, const TZQObj **args, long count) { return Predict(args, count, false); }

}  // namespace spreadsheet
