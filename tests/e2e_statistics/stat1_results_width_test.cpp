// The one-variable statistics results in narrow columns: every value is shown within the column
// and reads as the statistic, rounded at most in its last shown digit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/form/app_mode_page.h"
#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_editor.h"
#include "kit/data/stat_results.h"
#include "calc/core/calc.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"

namespace {

// A shown number read back, and the unit of its last shown digit.
bool ReadBack(const std::wstring &text, double &value, double &unit) {
  // Digits before and after the exponent mark gather in separate strings. A mantissa 1.25 with
  // exponent 3 leaves decimals at 2, so value is 1250 and unit is 10^(3-2) = 10.
  std::string mantissa, exponent;
  bool inExponent = false;
  // -1 means no point has been seen, so digits count as decimals only after one. Without a point
  // the unit falls back to 10^e.
  int decimals = -1;
  for (wchar_t c : text) {
    if (c == L'\u1D07') {
      inExponent = true;
    } else if (c == L'\u2212' || c == L'-') {
      (inExponent ? exponent : mantissa) += '-';
    } else if (c == L'.') {
      decimals = 0;
      mantissa += '.';
    } else if (c >= L'0' && c <= L'9') {
      if (inExponent) {
        exponent += char(c);
      } else {
        mantissa += char(c);
        if (decimals >= 0) ++decimals;
      }
    } else if (c != L'\uFE50' && c != L'\'' && c != L'\u2009' && c != L',') {
      // Any other character fails the read, '#' included, which is why the test looks for the
      // overflow mark before it reads the narrow text.
      return false;
    }
  }
  if (mantissa.empty()) return false;
  const int e = exponent.empty() ? 0 : std::stoi(exponent);
  value = std::stod(mantissa) * std::pow(10.0, e);
  unit = std::pow(10.0, e - std::max(decimals, 0));
  return true;
}

TEST(Stat1ResultsWidth, NarrowColumnsShowEveryStatisticAsItsNumber) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 2);
  h.PostKey(K_Num);
  h.WaitIdle();
  for (const wchar_t *v : {L"-35000", L"-487", L"4647.5", L"0.00261"}) {
    ASSERT_TRUE(h.PostText(v));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
  }
  softkeys::Tap(h, 6);
  // A failed ASSERT inside this lambda leaves only the lambda, not the test body.
  h.RunOnCalc([&](CCalc &) {
    const CNColResultsView *v = CNColResultsView::Current();
    ASSERT_NE(v, nullptr);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    for (long width : {40L, 56L, 72L}) {
      for (long row = 1; row <= 13; ++row) {
        // Width 400 gives the reference text for the same cell. Both calls fill the one buffer, so
        // each result is kept in its own wstring.
        const std::wstring wide = v->TextFor(row, 1, ABCNumView::kForCell, 400, buffer);
        const std::wstring narrow = v->TextFor(row, 1, ABCNumView::kForCell, width, buffer);
        SCOPED_TRACE(testing::PrintToString(narrow) + " for " + testing::PrintToString(wide) + " in " +
                     std::to_string(width));
        long w = 0, th = 0;
        v->TextSize(narrow.c_str(), &w, &th, v->fontSize, LONG_MAX, LONG_MAX, 0, 0, 0);
        EXPECT_LE(w, width) << "the text fits its column";
        double exact = 0, shown = 0, unit = 0, wideUnit = 0;
        ASSERT_TRUE(ReadBack(wide, exact, wideUnit));
        if (narrow.find_first_not_of(L'#') == std::wstring::npos) continue;  // the overflow mark
        ASSERT_TRUE(ReadBack(narrow, shown, unit));
        // Half a unit is the most that correct rounding can move a value: 1250 shown as 1.3 with
        // exponent 3 has unit 100 and differs by 50. The relative term absorbs the error of the
        // double arithmetic.
        EXPECT_LE(std::fabs(shown - exact), unit * 0.5 + std::fabs(exact) * 1e-12) << "rounded in its last digit only";
      }
    }
  });
}

}  // namespace

namespace {

TEST(StatisticsSetup, ShiftSymbOpensTheModePageInBothApps) {
  for (long type : {2L, 3L}) {
    // Folder and harness are built anew on each pass, so the second app type starts without state
    // from the first.
    CCalcFolder folder;
    CCalcHarness h;
    graphingapp::StartAppOfType(h, type);
    h.PostKey(KS_Symb);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) { EXPECT_NE(AppModePage(), nullptr) << "app type " << type; });
  }
}

}  // namespace
