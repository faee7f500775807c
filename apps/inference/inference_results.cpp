// The results view of the Z and T procedures: one value column, a row per result with its label,
// titled by the procedure (and a test's alternative hypothesis). Esc goes back to the input dialog.
#include <cwchar>
#include <string>
#include <vector>

#include "apps/framework/app_core.h"
#include "apps/framework/numview/formula_table.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "apps/inference/inference_views.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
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

// A row of the view: the table row it shows and whether it takes the two-sided labels.
struct TShownRow {
  const TTestResultRow *row;
  bool twoSided;
};

class CInferResultsView;
CInferResultsView *openView = nullptr;

class CInferResultsView final : public C1ColResultsView {
 public:
  CInferResultsView(const CPlan &plan, const TInferData &d) : C1ColResultsView(plan), test(d.IsTest()) {
    const TTestProc &proc = CurrentProc(d);
    const bool twoSided = test && d.Alt() == AltNotEqualCode;
    for (long k = 0; k < proc.shown; ++k) rows.push_back({&proc.rows[k], twoSided});
    // A two-sided test has two critical values.
    if (twoSided)
      for (long k = proc.shown; k < proc.count; ++k)
        if (proc.rows[k].critical == 4) rows.push_back({&proc.rows[k], true});
    const uint32_t type = d.Type() < 6 ? d.Type() : 0;
    title = FirstSegment((test ? 3589 : 3595) + type);
    if (test) {
      static constexpr TStringID alternatives[6] = {3601, 3604, 3607, 3610, 3601, 3604};
      title += L"|";
      title += FirstSegment(alternatives[type] + d.Alt());
    }
    openView = this;
    escHook = BackToInputs;
    SetItemRange(0, int64_t(rows.size()) - 1);
  }
  ~CInferResultsView() override {
    if (openView == this) openView = nullptr;
  }

  const wchar_t *Title(CStrScaff_NC &) const override { return title.c_str(); }
  void DoIndepColText(CTextBundle &b, long) const override {
    if (const TShownRow *r = RowAt(b.x)) {
      const TStringID id = r->twoSided && r->row->label2 != 0 ? r->row->label2 : r->row->label;
      if (const wchar_t *label = CResourceFile::StringFromID(id, 0)) b.scaffold.Paste(label);
    }
  }
  zqreal DepColEval(long, const CVals &vals, zqObj::CEvalAccel &) const override {
    const TShownRow *r = RowAt(vals.x);
    TInferData *d = TInferData::Current();
    if (r == nullptr || d == nullptr) return ZQ_NaN;
    // A test's first row is its decision.
    return d->Real(test && r == &rows.front() ? long(CAT::reject) : long(r->row->field));
  }

 private:
  static constexpr uint32_t AltNotEqualCode = 2;

  const TShownRow *RowAt(const zqreal &x) const {
    long k = 0;
    return fZQToInt(&x, k) && k >= 0 && k < long(rows.size()) ? &rows[size_t(k)] : nullptr;
  }
  static bool BackToInputs(Cwindow *) {
    CloseResultsView();
    Num::Start(nullptr);
    return true;
  }

  bool test;
  std::vector<TShownRow> rows;
  std::wstring title;
};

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
  new CInferResultsView(plan, *d);
}

Cwindow *CurrentResultsView() { return openView; }

void CloseResultsView() {
  CInferResultsView *view = openView;
  openView = nullptr;
  // A view of a desktop that is gone (a calculator stopped with it open) went with it.
  if (view != nullptr && Desktop != nullptr && view->parent == Desktop) delete view;
}

}  // namespace Inference
