// The results view of every procedure: one value column, a row per result with its label. The Z
// and T procedures are titled by the procedure (and a test's alternative hypothesis); the other
// methods show their fixed tables. Esc goes back to the inputs.
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "apps/framework/app_core.h"
#include "apps/framework/numview/formula_table.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "apps/inference/inference_views.h"
#include "decimal/constants.h"
#include "eqw/edit/editor_window.h"
#include "decimal/convert.h"
#include "runtime/resfile.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

namespace Inference {

namespace {

constexpr wchar_t Segment = L'\u25C7';

// The text of a string id up to its first segment mark.
std::wstring FirstSegment(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  std::wstring s = text != nullptr ? text : L"";
  const size_t mark = s.find(Segment);
  return mark == std::wstring::npos ? s : s.substr(0, mark);
}

// A row of a results table: the field it shows and its label.
struct TResultRow {
  uint8_t var;
  TStringID label;
};
using V = CAT::TVar;

// The fixed tables of the other methods.
constexpr TResultRow Chi2Rows[] = {{V::TestScore, 3764}, {V::TestProb, 4608}, {V::plotDF, 3706}};
constexpr TResultRow LinRegRows[] = {
    {V::TestScore, 3669}, {V::TestProb, 4608}, {V::plotDF, 3706},  {V::intercept, 3768}, {V::slope, 3766},
    {V::seLine, 3770},    {V::seSlope, 3772},  {V::seInter, 3774}, {V::corr, 3708},      {V::coefDet, 3710}};
constexpr TResultRow AnovaRows[] = {{V::Fval, 3760}, {V::TestProb, 4608}, {V::plotDF, 3706},  {V::SS, 3762},
                                    {V::MS, 3753},   {V::DFerror, 3759},  {V::SSerror, 3755}, {V::MSerror, 3757}};
constexpr TResultRow SlopeRows[] = {{V::C, 3689},       {V::CritScore, 3652}, {V::plotDF, 3706},  {V::slope, 3766},
                                    {V::seSlope, 3772}, {V::CritVal1, 3647},  {V::CritVal2, 3648}};
constexpr TResultRow InterRows[] = {{V::C, 3689},       {V::CritScore, 3652}, {V::plotDF, 3706},  {V::intercept, 3768},
                                    {V::seInter, 3774}, {V::CritVal1, 3647},  {V::CritVal2, 3648}};
constexpr TResultRow MeanRows[] = {{V::C, 3689},     {V::CritScore, 3652}, {V::plotDF, 3706},  {V::Yval, 3739},
                                   {V::serrY, 3777}, {V::CritVal1, 3647},  {V::CritVal2, 3648}};

// The soft keys of the goodness-of-fit and two-way views over the results view's (below).
extern const TMenuStructure GOFMenu, TwoWayMenu;

// The rows, title and help of the results of the current procedure.
struct TResults {
  std::vector<TResultRow> rows;
  std::wstring title;
  THelpID help;
  const TMenuStructure *keys = nullptr;  // soft keys of the view's own
};

template <const auto &Rows>
TResults Fixed(TStringID title, THelpID help) {
  return {std::vector<TResultRow>(std::begin(Rows), std::end(Rows)), CResourceFile::StringFromID(title, 0), help};
}

// The Z and T procedures: the table's rows shown (a test's first is its decision, a two-sided
// test's critical values take their two-sided labels and both are shown), titled by the procedure
// and a test's alternative.
TResults ZTResults(const TInferData &d) {
  constexpr uint32_t TwoSided = 2;
  const TTestProc &proc = CurrentProc(d);
  const bool test = d.IsTest(), twoSided = test && d.Alt() == TwoSided;
  TResults r{{}, {}, 335};
  for (long k = 0; k < proc.count; ++k) {
    const TTestResultRow &row = proc.rows[k];
    if (k >= proc.shown && !(twoSided && row.critical == 4)) continue;
    const TStringID label = twoSided && row.label2 != 0 ? row.label2 : row.label;
    r.rows.push_back({test && k == 0 ? uint8_t(V::reject) : row.field, label});
  }
  const uint32_t type = d.Type() < 6 ? d.Type() : 0;
  r.title = FirstSegment((test ? 3589 : 3595) + type);
  if (test) {
    static constexpr TStringID alternatives[6] = {3601, 3604, 3607, 3610, 3601, 3604};
    r.title += L"|";
    r.title += FirstSegment(alternatives[type] + d.Alt());
  }
  return r;
}

TResults ResultsOf(const TInferData &d) {
  constexpr TStringID ResultsTitle = 7681, IntervalTitle = 8208;
  switch (d.Method()) {
    case CAT::HypTest:
    case CAT::ConfInt:
      return ZTResults(d);
    case CAT::Chi2: {
      const bool twoWay = CAT::Chi2TypeField.Of(d.numb.flags) == 1;
      TResults r = Fixed<Chi2Rows>(ResultsTitle, twoWay ? 339 : 338);
      r.keys = twoWay ? &TwoWayMenu : &GOFMenu;
      return r;
    }
    case CAT::Regression:
      switch (CAT::RegTypeField.Of(d.numb.flags)) {
        case 0:
          return Fixed<LinRegRows>(ResultsTitle, 340);
        case 1:
          return Fixed<SlopeRows>(IntervalTitle, 341);
        case 2:
          return Fixed<InterRows>(IntervalTitle, 341);
        case 3:
          return Fixed<MeanRows>(IntervalTitle, 343);
        default:
          return Fixed<MeanRows>(IntervalTitle, 344);
      }
    default:
      return Fixed<AnovaRows>(ResultsTitle, 345);
  }
}

class CInferResultsView;
CInferResultsView *openView = nullptr;

class CInferResultsView final : public C1ColResultsView {
 public:
  CInferResultsView(const CPlan &plan, TResults results) : C1ColResultsView(plan), results(std::move(results)) {
    openView = this;
    escHook = BackToInputs;
    SetHelpID(this->results.help);
    SetItemRange(0, int64_t(this->results.rows.size()) - 1);
    if (this->results.keys != nullptr) menu = this->results.keys;
  }
  ~CInferResultsView() override {
    if (openView == this) openView = nullptr;
  }

  const wchar_t *Title(CStrScaff_NC &) const override { return results.title.c_str(); }
  void DoIndepColText(CTextBundle &b, long) const override {
    long k = 0;
    if (listColumn >= 0) {
      if (fZQToInt(&b.x, k)) b.scaffold.Paste(std::to_wstring(k + 1).c_str());
      return;
    }
    if (const TResultRow *r = RowAt(b.x))
      if (const wchar_t *label = CResourceFile::StringFromID(r->label, 0)) b.scaffold.Paste(label);
  }
  zqreal DepColEval(long, const CVals &vals, zqObj::CEvalAccel &) const override {
    TInferData *d = TInferData::Current();
    if (d == nullptr) return ZQ_NaN;
    long k = 0;
    if (listColumn >= 0) {
      const TStatColumn &c = d->numb.dat.data[listColumn];
      return fZQToInt(&vals.x, k) && k >= 0 && k < c.count ? c.Value(k) : ZQ_NaN;
    }
    const TResultRow *r = RowAt(vals.x);
    return r != nullptr ? d->Real(r->var) : ZQ_NaN;
  }

  // The goodness-of-fit view shows its results, or one row per observed value of the expected
  // counts (column 2) or the contributions (column 3).
  void ShowList(long column) {
    const TInferData *d = TInferData::Current();
    listColumn = column;
    const long n = column >= 0 && d != nullptr ? long(d->numb.dat.data[CAT::ObsList].count) : long(results.rows.size());
    SetItemRange(0, n - 1);
    flags |= kRepaint;
  }
  long listColumn = -1;

 private:
  const TResultRow *RowAt(const zqreal &x) const {
    long k = 0;
    return fZQToInt(&x, k) && k >= 0 && k < long(results.rows.size()) ? &results.rows[size_t(k)] : nullptr;
  }
  static bool BackToInputs(Cwindow *) {
    CloseResultsView();
    Num::Start(nullptr);
    return true;
  }

  TResults results;
};

// The goodness-of-fit view's keys: the results, the expected counts (refused when they were
// entered) and the contributions; each label says what is shown.
bool ExpectedEntered() {
  const TInferData *d = TInferData::Current();
  return d != nullptr && CAT::DataTypeField.Of(d->numb.flags) == 1;
}
const wchar_t *Label(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}
const wchar_t *ResultsLabel(const TMenuItem *) {
  return openView != nullptr ? Label(openView->listColumn < 0 ? 7768 : 7769) : L"";
}
const wchar_t *ExpectedLabel(const TMenuItem *) {
  if (openView == nullptr || ExpectedEntered()) return L"";
  return Label(openView->listColumn == CAT::ExpList ? 3731 : 3730);
}
const wchar_t *ContribLabel(const TMenuItem *) {
  return openView != nullptr ? Label(openView->listColumn == CAT::ContribList ? 3729 : 3728) : L"";
}
bool ShowClick(long column) {
  if (openView == nullptr) return true;
  openView->ShowList(column);
  if (MenuBar != nullptr) MenuBar->flags |= Cwindow::kRepaint;
  return true;
}
bool ResultsClick(const TMenuItem *, long) { return ShowClick(-1); }
bool ExpectedClick(const TMenuItem *, long) {
  if (ExpectedEntered()) {
    CalcWarning();
    return true;
  }
  return ShowClick(CAT::ExpList);
}
bool ContribClick(const TMenuItem *, long) { return ShowClick(CAT::ContribList); }
const TMenuItem GOFResultsItem = {ResultsLabel, 0, ResultsClick, nullptr};
const TMenuItem GOFExpectedItem = {ExpectedLabel, 0, ExpectedClick, nullptr};
const TMenuItem GOFContribItem = {ContribLabel, 0, ContribClick, nullptr};
const TMenuStructure GOFMenu = {
    {&MenuItemNull, nullptr, &GOFResultsItem, &GOFExpectedItem, &GOFContribItem, nullptr}, 0, nullptr};

// The two-way view's keys: the expected counts' or the contributions' matrix in a viewer over the
// view.
bool ShowMatrix(long k) {
  TInferData *d = TInferData::Current();
  TZQObj *m = d != nullptr ? d->Matrix(k) : nullptr;
  if (openView == nullptr || m == nullptr) return true;
  wchar_t *text = m->print();
  if (text == nullptr) return true;
  new CEqw5(openView, 0, 0, openView->width, openView->height, true, text);
  free(text);
  return true;
}
bool ExpMatClick(const TMenuItem *, long) { return ShowMatrix(CAT::ExpMat); }
bool ContribMatClick(const TMenuItem *, long) { return ShowMatrix(CAT::ContribMat); }
const TMenuItem ExpMatItem = {nullptr, 3730, ExpMatClick, nullptr};
const TMenuItem ContribMatItem = {nullptr, 3728, ContribMatClick, nullptr};
const TMenuStructure TwoWayMenu = {
    {&MenuItemNull, nullptr, &ExpMatItem, &ContribMatItem, &MenuItemNull, nullptr}, 0, nullptr};

}  // namespace

void ErrorBox(Errors code) {
  if (Desktop == nullptr) return;
  const wchar_t *message = CResourceFile::StringFromID(ErrorMessageBaseId + code, 0);
  new CMessageBox(Desktop, message != nullptr ? message : L"", nullptr, &ErrorBitmap, nullptr, false, false, 0, 0,
                  nullptr);
}

void OpenResultsView() {
  TInferData *d = TInferData::Current();
  if (d == nullptr || Desktop == nullptr) return;
  Num::Exit(nullptr);
  const Cbitmap::CPlan plan(Cbitmap::on_desktop);
  new CInferResultsView(plan, ResultsOf(*d));
}

Cwindow *CurrentResultsView() { return openView; }

void CloseResultsView() {
  CInferResultsView *view = openView;
  openView = nullptr;
  // A view of a desktop that is gone (a calculator stopped with it open) went with it.
  if (view != nullptr && Desktop != nullptr && view->parent == Desktop) delete view;
}

}  // namespace Inference
