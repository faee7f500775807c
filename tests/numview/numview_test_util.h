// A fixture for the numeric view tests: the table editor fixture's desktop, soft-key bar and
// command line, the language state (for entries and the angle mode), and small numeric views
// whose dependent columns are powers of X computed directly.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "kit/numview/formula_table.h"
#include "kit/numview/unbounded.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "objects/language/eval_text.h"
#include "tests/support/calc_state.h"
#include "tests/widgets/table_test_util.h"

// A real from its text, evaluated as an entry (so that "-2" is a number too).
inline zqreal R(const char *text) {
  const std::wstring w(text, text + std::strlen(text));
  TZQObj *o = EvalText(w.c_str());
  unsigned long long packed = 0;
  if (o != nullptr) {
    o->IncRef();
    o->GetReal(&packed);
    TZQObj::Release(o);
  }
  zqreal r;
  fUnpack(packed, &r);
  return r;
}

inline std::wstring Text(const zqreal &r) {
  TStrung s;
  s.Set(r, LONG_MAX, 0);
  return s.text;
}

// Numeric settings with their own build-your-own store, freed at the end.
struct TSettings : TNumView {
  TSettings(const char *start, const char *step, const char *zoom = "4") : TNumView{} {
    grating = {R(start), R(step), R(zoom), ZQ_NaN, ZQ_NaN};
  }
  ~TSettings() { std::free(table.data); }
  void Rows(std::initializer_list<const char *> values) {
    table.type = 1;
    std::free(table.data);
    table.data = static_cast<uint64_t *>(std::malloc(sizeof(uint64_t) * std::max<size_t>(1, values.size())));
    table.count = values.size();
    size_t i = 0;
    for (const char *v : values) {
      const zqreal r = std::string(v) == "NaN" ? ZQ_NaN : R(v);
      table.data[i++] = fPack(&r);
    }
  }
  std::vector<std::wstring> Stored() const {
    std::vector<std::wstring> out;
    for (uint64_t i = 0; i < table.count; ++i) {
      zqreal r;
      fUnpack(table.data[i], &r);
      out.push_back(zqIsNaN(&r) ? L"NaN" : Text(r));
    }
    return out;
  }
};

// Columns F1 = X^2, F2 = X^3, ...; counts the evaluations and heading requests.
class TPowers : public ABCUnboundedNumView {
 public:
  TPowers(const CPlan &plan, TSettings &s, long deps = 1, long valuesPerRow = 1)
      : ABCUnboundedNumView(plan, CRowSource{&s.grating, &s.table}, L"X", 0), deps(deps), perRow(valuesPerRow) {}
  long NumDepCols() const override { return deps; }
  long BYO_ValuesPerRow() const override { return perRow; }
  void DepColTitle(CTextBundle &b, long col) const override {
    ++titles;
    b.scaffold.Append(L'F');
    b.scaffold.Paste(unsigned(col + 1));
  }
  void DepColDefn(CTextBundle &b) const override { b.scaffold.Paste(L"X^2"); }
  zqreal DepColEval(long col, const CVals &v, zqObj::CEvalAccel &) const override {
    ++evals;
    zqreal r = v.x;
    for (long i = 0; i <= col; ++i) r = NumMul(r, v.x);
    return r;
  }
  std::wstring Cell(long row, long col, TAmbition a = kForCell) const {
    wchar_t buffer[kTextCapacity + 1];
    const wchar_t *t = TextFor(row, col, a, 200, buffer);
    return t ? t : L"";
  }
  long deps, perRow;
  mutable long evals = 0, titles = 0;
};

// Items with their doubles.
class TResults : public CResultsView {
 public:
  explicit TResults(const CPlan &plan) : CResultsView(plan) {}
  long NumDepCols() const override { return 1; }
  void DepColTitle(CTextBundle &b, long) const override { b.scaffold.Append(L'Y'); }
  zqreal DepColEval(long, const CVals &v, zqObj::CEvalAccel &) const override { return NumAdd(v.x, v.x); }
};

class TOneColumn : public C1ColResultsView {
 public:
  explicit TOneColumn(const CPlan &plan) : C1ColResultsView(plan) {}
  zqreal DepColEval(long, const CVals &v, zqObj::CEvalAccel &) const override { return v.x; }
};

class NumViewFixture : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    state = std::make_unique<CTestCalcState>();
  }
  void TearDown() override {
    TableFixture::TearDown();
    state.reset();
  }
  TPowers *Open(TSettings &s, unsigned windowFlags = ABCNumView::kZoomable, long deps = 1, long perRow = 1) {
    TPowers *v;
    {
      // The view's construction ends when its plan goes.
      const Cbitmap::CPlan plan = TablePlan(windowFlags);
      v = new TPowers(plan, s, deps, perRow);
    }
    Draw();
    return v;
  }
  std::unique_ptr<CTestCalcState> state;
};
