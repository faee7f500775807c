// The results view of every procedure: one value column, a row per result with its label. The Z
// and T procedures are titled by the procedure (and a test's alternative hypothesis); the other
// methods show their fixed tables. Esc goes back to the inputs.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "kit/core/app_core.h"
#include "kit/core/app_view.h"
#include "kit/numview/formula_table.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "apps/inference/inference_views.h"
#include "decimal/constants.h"
#include "eqw/edit/editor_window.h"
#include "ui/events/event_records.h"
#include "decimal/convert.h"
#include "decimal/value_ops.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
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

// A row of a results table: the field it shows, its label and the description the bottom line
// shows for the label, and how the Z and T tables write its value.
enum TRowForm : uint8_t { PlainRow = 0, DecisionRow, LevelRow, PlusMinusRow };
struct TResultRow {
  uint8_t var;
  TStringID label, description;
  TRowForm form = PlainRow;
};
using V = CAT::TVar;

// The bounds of a regression interval are named as bounds, not as critical values of a mean.
constexpr TStringID LowerBound = 2906, UpperBound = 2907;

// The fixed tables of the other methods.
constexpr TResultRow Chi2Rows[] = {{V::TestScore, 3764, 3765}, {V::TestProb, 4608, 3747}, {V::plotDF, 3706, 3779}};
constexpr TResultRow LinRegRows[] = {{V::TestScore, 3669, 3780}, {V::TestProb, 4608, 3747}, {V::plotDF, 3706, 3779},
                                     {V::intercept, 3768, 3769}, {V::slope, 3766, 3767},    {V::seLine, 3770, 3771},
                                     {V::seSlope, 3772, 3773},   {V::seInter, 3774, 3775},  {V::corr, 3708, 3709},
                                     {V::coefDet, 3710, 3711}};
constexpr TResultRow AnovaRows[] = {{V::Fval, 3760, 3761},    {V::TestProb, 4608, 3747}, {V::plotDF, 3706, 3746},
                                    {V::SS, 3762, 3763},      {V::MS, 3753, 3754},       {V::DFerror, 3759, 3781},
                                    {V::SSerror, 3755, 3756}, {V::MSerror, 3757, 3758}};
constexpr TResultRow SlopeRows[] = {
    {V::C, 3689, 3688},       {V::CritScore, 3652, 3748},      {V::plotDF, 3706, 3779},        {V::slope, 3766, 3767},
    {V::seSlope, 3772, 3773}, {V::CritVal1, LowerBound, 3735}, {V::CritVal2, UpperBound, 3736}};
constexpr TResultRow InterRows[] = {{V::C, 3689, 3688},
                                    {V::CritScore, 3652, 3748},
                                    {V::plotDF, 3706, 3779},
                                    {V::intercept, 3768, 3769},
                                    {V::seInter, 3774, 3775},
                                    {V::CritVal1, LowerBound, 3737},
                                    {V::CritVal2, UpperBound, 3738}};
constexpr TResultRow MeanRows[] = {
    {V::C, 3689, 3688},     {V::CritScore, 3652, 3748},      {V::plotDF, 3706, 3779},        {V::Yval, 3739, 3776},
    {V::serrY, 3777, 3778}, {V::CritVal1, LowerBound, 3741}, {V::CritVal2, UpperBound, 3742}};
constexpr TResultRow PredRows[] = {
    {V::C, 3689, 3688},     {V::CritScore, 3652, 3748},      {V::plotDF, 3706, 3779},        {V::Yval, 3739, 3740},
    {V::serrY, 3777, 3778}, {V::CritVal1, LowerBound, 3741}, {V::CritVal2, UpperBound, 3742}};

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
// test's critical values after the first row take their two-sided labels and both are shown; the
// critical score of an interval or a two-sided test reads as plus or minus), titled by the
// procedure and a test's alternative.
TResults ZTResults(const TInferData &d) {
  constexpr uint32_t TwoSided = 2;
  constexpr uint8_t CriticalScore = 1, SecondCritical = 4;
  const TTestProc &proc = CurrentProc(d);
  const bool test = d.IsTest(), twoSided = test && d.Alt() == TwoSided;
  TResults r{{}, {}, 335};
  for (long k = 0; k < proc.count; ++k) {
    const TTestResultRow &row = proc.rows[k];
    if (k >= proc.shown && !(twoSided && row.critical == SecondCritical)) continue;
    const bool second = twoSided && k > 0 && row.label2 != 0;
    TRowForm form = PlainRow;
    if (k == 0)
      form = test ? DecisionRow : LevelRow;
    else if (row.critical == CriticalScore && (twoSided || !test))
      form = PlusMinusRow;
    r.rows.push_back({test && k == 0 ? uint8_t(V::reject) : row.field, second ? row.label2 : row.label,
                      second ? row.description2 : row.description, form});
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
          return Fixed<PredRows>(IntervalTitle, 344);
      }
    default:
      return Fixed<AnovaRows>(ResultsTitle, 345);
  }
}

const wchar_t *Label(TStringID id);

class CInferResultsView;
// The results window while it is the app's open view and on the desktop, else null.
CInferResultsView *ShownView();

class CInferResultsView final : public C1ColResultsView {
 public:
  CInferResultsView(const CPlan &plan, TResults results) : C1ColResultsView(plan), results(std::move(results)) {
    escHook = BackToInputs;
    SetHelpID(this->results.help);
    SetItemRange(0, int64_t(this->results.rows.size()) - 1);
    // The value of the first row: the bottom line shows a test's decision or an interval's level.
    SetCursor(0, 1, kCollapse);
    if (this->results.keys != nullptr) menu = this->results.keys;
  }
  const wchar_t *Title(CStrScaff_NC &) const override { return results.title.c_str(); }
  // The label column is as wide as the widest label, so that every label is shown whole (at most
  // half the view).
  long CalcFixedColsWidth() const override {
    long widest = C1ColResultsView::CalcFixedColsWidth();
    for (const TResultRow &r : results.rows) {
      long w = 0;
      TextSize(Label(r.label), &w, nullptr, fontSize, LONG_MAX, LONG_MAX, 0, 0, 0);
      widest = std::max(widest, w + kCellMarginLeft + kCellMarginRight);
    }
    return std::min(widest, width / 2);
  }
  void DoIndepColText(CTextBundle &b, long) const override {
    long k = 0;
    if (listColumn >= 0) {
      if (fZQToInt(&b.x, k)) b.scaffold.Paste(std::to_wstring(k + 1).c_str());
      return;
    }
    if (const TResultRow *r = RowAt(b.x)) {
      const TStringID id = (b.purpose & kPurposeBottom) && r->description != 0 ? r->description : r->label;
      if (const wchar_t *label = CResourceFile::StringFromID(id, 0)) b.scaffold.Paste(label);
    }
  }
  void DoDepColText(CTextBundle &b, long col) const override {
    const TResultRow *r = listColumn < 0 ? RowAt(b.x) : nullptr;
    const TInferData *d = TInferData::Current();
    if (r == nullptr || d == nullptr || r->form == PlainRow || IsPastTheEnd(b.dep)) {
      C1ColResultsView::DoDepColText(b, col);
      return;
    }
    const bool bottom = (b.purpose & kPurposeBottom) != 0;
    if (r->form == LevelRow && bottom) {
      // The level as a percentage: 0.99 reads 99%.
      b.WithAppendedStrung(zqv::Round(zqv::Mul(d->Real(V::C), ZQ_100)));
      b.scaffold.Append(L'%');
      return;
    }
    if (r->form == DecisionRow && bottom) {
      // The decision in words, then the level it was taken at.
      constexpr TStringID Reject = 3644, FailToReject = 2570;
      const zqreal decision = d->Real(V::reject);
      b.scaffold.Paste(Label(zqv::IsZero(decision) ? FailToReject : Reject));
      b.WithAppendedStrung(d->Real(V::alpha));
      return;
    }
    if (r->form == PlusMinusRow) {
      b.scaffold.Append(L'\u00B1');
      b.WithAppendedStrung(zqv::Round(zqv::Abs(b.dep)));
      return;
    }
    C1ColResultsView::DoDepColText(b, col);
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

// The results window as the app's open view.
class CResultsOpenView final : public CWindowView {
 public:
  using CWindowView::CWindowView;
};

CInferResultsView *ShownView() {
  const CResultsOpenView *view = OpenViewOf<CResultsOpenView>();
  return view != nullptr ? static_cast<CInferResultsView *>(view->Window()) : nullptr;
}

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
  const CInferResultsView *shown = ShownView();
  return shown != nullptr ? Label(shown->listColumn < 0 ? 7768 : 7769) : L"";
}
const wchar_t *ExpectedLabel(const TMenuItem *) {
  const CInferResultsView *shown = ShownView();
  if (shown == nullptr || ExpectedEntered()) return L"";
  return Label(shown->listColumn == CAT::ExpList ? 3731 : 3730);
}
const wchar_t *ContribLabel(const TMenuItem *) {
  const CInferResultsView *shown = ShownView();
  return shown != nullptr ? Label(shown->listColumn == CAT::ContribList ? 3729 : 3728) : L"";
}
bool ShowClick(long column) {
  CInferResultsView *shown = ShownView();
  if (shown == nullptr) return true;
  shown->ShowList(column);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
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
// view. Esc closes the viewer and gives the keys back to the results; the view-change keys are
// refused while it is up.
bool MatPopupCloseCB(Cwindow *) {
  if (Desktop == nullptr) return false;
  delete dynamic_cast<CEqw5 *>(Desktop->keyTarget);
  if (CInferResultsView *shown = ShownView()) Desktop->SetTarget(shown, nullptr, nullptr, 0, 0);
  Cwindow::RepaintClanOf(Desktop);
  return true;
}
bool MatPopupKeyCB(Cwindow *, TKeyEvent *event, bool before) {
  if (!before || !event->IsViewChange()) return false;
  CalcWarning();
  return true;
}
bool ShowMatrix(long k) {
  TInferData *d = TInferData::Current();
  TZQObj *m = d != nullptr ? d->Matrix(k) : nullptr;
  CInferResultsView *shown = ShownView();
  if (shown == nullptr || m == nullptr) return true;
  wchar_t *text = m->print();
  if (text == nullptr) return true;
  auto *viewer = new CEqw5(shown, 0, 0, shown->width, shown->height, true, text);
  free(text);
  viewer->escHook = MatPopupCloseCB;
  viewer->keyHook = MatPopupKeyCB;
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
  OpenView<CResultsOpenView>(new CInferResultsView(plan, ResultsOf(*d)));
}

Cwindow *CurrentResultsView() { return ShownView(); }

void CloseResultsView() {
  // The view deletes its window, unless the window went with a desktop that is gone (a calculator
  // stopped with it open).
  if (OpenViewOf<CResultsOpenView>() != nullptr) CloseView();
}

}  // namespace Inference
