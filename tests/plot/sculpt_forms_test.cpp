// The sculpt object of the Function app's Plot view: the traced formula recognised, its forms
// listed and built with coefficients rounded to the plot window; none in exam mode with
// sculpting switched off.
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/tools/sculpt.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using homeentry::Enter;

std::wstring Printed(TZQObj *o) {
  if (o == nullptr) return L"<none>";
  wchar_t *text = o->print();
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  o->Delete();
  return s;
}

}  // namespace

TEST(SculptForms, FormsOfTheTracedFunctionInThePlotWindow) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"F1:=\"2.0371*X+0.98\"");
  Enter(h, L"F2:=\"SIN(X)\"");
  Enter(h, L"CHECK(1)");
  Enter(h, L"CHECK(2)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    ABCPlotUI *view = ABCPlotUI::BaseThis();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Sketch(), nullptr);
    std::unique_ptr<ABCSculpt> line(view->Sculpt(0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->NumForms(), 2);
    const long form3 = line->FormNumWithID(CRecog::FormLine);
    ASSERT_GE(form3, 0);
    EXPECT_EQ(line->FormNumWithID(CRecog::FormSin), -1);
    // The default window: M within the affine rule, B within 0.1.
    EXPECT_EQ(Printed(line->FormObj(form3, *view->Sketch(), true)), L"2.04*X+1");
    EXPECT_EQ(Printed(line->FormObj(form3, *view->Sketch(), false)), L"2.0371*X+0.98");
    wchar_t *text = line->FormText(line->FormNumWithID(CRecog::FormLineRoot), *view->Sketch());
    EXPECT_STREQ(text, L"M*(X-X\u2080)");
    free(text);

    std::unique_ptr<ABCSculpt> sine(view->Sculpt(1));
    ASSERT_NE(sine, nullptr);
    EXPECT_EQ(sine->NumForms(), 4);

    // An active exam configuration that switches sculpting off: no forms.
    TExamRestriction saved = ExamRestrictions()[1];
    ExamRestrictions()[1].active = 1;
    ExamRestrictions()[1].Set(CFXSculpt::FeatureId, true);
    std::unique_ptr<ABCSculpt> off(view->Sculpt(1));
    EXPECT_EQ(off->NumForms(), 0);
    ExamRestrictions()[1] = saved;
  });
}
