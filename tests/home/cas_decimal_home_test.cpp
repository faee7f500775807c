// Decimals in the CAS view through the calculator's own loop: entries typed with decimal numbers
// give the 12-digit decimal results Home gives, with Home's range.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cas/cas.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

namespace {

// A shown number in one spelling: the minus sign U+2212 as '-', the exponent mark U+1D07 as 'e',
// a trailing point dropped.
std::wstring Plain(std::wstring text) {
  for (wchar_t &c : text) {
    if (c == L'\u2212') c = L'-';
    if (c == L'\u1D07') c = L'e';
  }
  if (!text.empty() && text.back() == L'.') text.pop_back();
  return text;
}

struct TCasView {
  CCalcFolder folder;
  CCalcHarness harness;

  TCasView() {
    harness.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
    EXPECT_TRUE(harness.PostKey(K_Cas));
    harness.WaitIdle();
  }
  // The entry typed in the CAS view and entered; the result as the view shows it.
  std::wstring Enter(const wchar_t *text) {
    EXPECT_TRUE(harness.PostText(text));
    EXPECT_TRUE(harness.PostKey(K_Enter));
    harness.WaitIdle();
    std::wstring shown;
    harness.RunOnCalc([&](CCalc &) {
      wchar_t *t = CasHistoryCount() > 0 ? CasToText(CasHistoryValue(0)) : nullptr;
      if (t != nullptr) shown = t;
      free(t);
    });
    return Plain(shown);
  }
};

TEST(CasDecimalHome, DecimalEntriesGiveTheirDecimalResults) {
  TCasView cas;
  const struct {
    const wchar_t *entry;
    const wchar_t *shown;
  } cases[] = {
      {L"1.1*1.1-1.21", L"0"},        {L"0.1+0.2-0.3", L"0"},
      {L"4.35*100-435", L"0"},        {L"1/3.0*3-1", L"0"},
      {L"2.0^0.5", L"1.41421356237"}, {L"sum(0.1,k,1,10)", L"1"},
      {L"1E400", L"1e400"},           {L"exp(1000.0)", L"1.97007111402e434"},
      {L"1E-400", L"1e-400"},
  };
  for (const auto &c : cases) EXPECT_EQ(cas.Enter(c.entry), c.shown) << c.entry;
}

TEST(CasDecimalHome, TheRangeIsHomes) {
  CCalcFolder folder;
  CCalcHarness harness;
  // Home's values first, then the same entries in the CAS view.
  const wchar_t *entries[] = {L"1E300*1E300",  L"exp(2000.0)", L"1E400",        L"1E-400",
                              L"-1E300*1E300", L"exp(1000.0)", L"1E-300*1E-300"};
  std::wstring home[std::size(entries)];
  for (size_t i = 0; i < std::size(entries); ++i) home[i] = Plain(homeentry::Eval(harness, entries[i]));
  harness.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
  EXPECT_TRUE(harness.PostKey(K_Cas));
  harness.WaitIdle();
  for (size_t i = 0; i < std::size(entries); ++i) {
    EXPECT_TRUE(harness.PostText(entries[i]));
    EXPECT_TRUE(harness.PostKey(K_Enter));
    harness.WaitIdle();
    std::wstring shown;
    harness.RunOnCalc([&](CCalc &) {
      wchar_t *t = CasToText(CasHistoryValue(0));
      if (t != nullptr) shown = t;
      free(t);
    });
    EXPECT_EQ(Plain(shown), home[i]) << entries[i];
  }
}

TEST(CasDecimalHome, AStoredDecimalKeepsItsMarkInLaterEntries) {
  TCasView cas;
  EXPECT_EQ(cas.Enter(L"zqa:=0.1"), L"0.1");
  EXPECT_EQ(cas.Enter(L"zqa+0.2-0.3"), L"0");
  EXPECT_EQ(cas.Enter(L"zqa*3"), L"0.3");
  EXPECT_EQ(cas.Enter(L"1.1"), L"1.1");
  EXPECT_EQ(cas.Enter(L"Ans*Ans-1.21"), L"0") << "the answer's decimals are exact too";
}

}  // namespace
