// The depreciation worksheet and its schedule on a running calculator: the fields of each method,
// what the fields and the variables take, and the rows of the schedule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/finance/finance_schedule.h"
#include "runtime/resfile.h"
#include "ui/windows/menu.h"
#include "tests/e2e_finance/finance_session.h"
#include "ui/windows/window_hooks.h"

namespace {

using namespace financesession;

// The cast gives null when the window in view is not a schedule, so callers check the result
// before they use it.
Finance::CDepreciation *Schedule() { return dynamic_cast<Finance::CDepreciation *>(Finance::ViewWindowAny()); }

// The worksheet of the method with the entries typed, then its schedule key.
void OpenSchedule(CCalcHarness &h, long method, std::initializer_list<std::pair<long, const wchar_t *>> entries) {
  // The method number sits in the flags from bit 4 up. The old one is cleared first, since method
  // 4 put over a leftover 3 would read as 7. This comes before the worksheet opens because the
  // method decides which fields can be edited.
  h.RunOnCalc([&](CCalc &) { Record().flags = (Record().flags & ~TNumb::MethodMask) | uint32_t(method) << 4; });
  OpenWorksheet(h, Finance::WorksheetDepreciation);
  // Entries are typed in the order given, so the cost (field 0) must precede the salvage value
  // (field 1), which is refused when it exceeds the cost.
  for (const auto &[field, text] : entries) Type(h, field, text);
  Compute(h);
}

TEST(FinanceDepreciation, TheScheduleHasAYearARowAndAPartialFirstYearOneMore) {
  // A life of 5 years from month 1 fills 5 rows, and from month 7 it spills into a sixth. A life
  // of 5.5 rounds up to 6 rows, and one of 500 stops at 200.
  const struct {
    const wchar_t *life, *first;
    size_t rows;
  } cases[] = {{L"5", L"1", 5}, {L"5", L"7", 6}, {L"500", L"1", 200}, {L"5.5", L"1", 6}};
  for (const auto &c : cases) {
    CCalcFolder folder;
    CCalcHarness h;
    StartFinance(h);
    OpenSchedule(h, 0, {{0, L"1000"}, {2, c.life}, {3, c.first}});
    // An ASSERT in here returns from the lambda only; the loop then goes on with the next case.
    h.RunOnCalc([&](CCalc &) {
      Finance::CDepreciation *t = Schedule();
      ASSERT_NE(t, nullptr) << c.life;
      EXPECT_EQ(t->rows.size(), c.rows) << c.life << " " << c.first;
      if (c.rows == 5 && std::wstring(c.life) == L"5") {
        for (const auto &row : t->rows) EXPECT_TRUE(Is(row[0], L"200"));
        EXPECT_TRUE(Is(t->rows[4][2], L"0")) << "the book value ends at the salvage";
      }
      const wchar_t *back =
          WindowHooks.menuBar->current.items[5] != nullptr ? WindowHooks.menuBar->current.items[5]->GetText() : nullptr;
      EXPECT_EQ(std::wstring(back != nullptr ? back : L""), L"OK") << "the back key goes to the worksheet";
    });
  }
}

// Straight line prorated from an acquisition date: a fiscal year more than the life, whatever the
// first month field holds, ending at the salvage value.
TEST(FinanceDepreciation, AProratedStraightLineSpansAYearMoreThanItsLife) {
  // With cost 1000, salvage 100 and 5 years, a full year takes 900 / 5 = 180. From 1 April the
  // first year has 9 months, 180 * 9 / 12 = 135, and a sixth row takes the remaining 45. From 1
  // October it is 45 first and 135 last, while 1 January leaves no remainder and so 5 rows.
  const struct {
    const wchar_t *date;
    size_t rows;
    const wchar_t *first, *last;
  } cases[] = {{L"2017.0401", 6, L"135", L"45"}, {L"2017.0101", 5, L"180", L"180"}, {L"2017.1001", 6, L"45", L"135"}};
  for (const auto &c : cases) {
    CCalcFolder folder;
    CCalcHarness h;
    StartFinance(h);
    OpenSchedule(h, 4, {{0, L"1000"}, {1, L"100"}, {2, L"5"}, {5, c.date}});
    h.RunOnCalc([&](CCalc &) {
      Finance::CDepreciation *t = Schedule();
      ASSERT_NE(t, nullptr) << c.date;
      ASSERT_EQ(t->rows.size(), c.rows) << c.date;
      EXPECT_TRUE(Is(t->rows.front()[0], c.first)) << c.date;
      EXPECT_TRUE(Is(t->rows.back()[0], c.last)) << c.date;
      EXPECT_TRUE(Is(t->rows.back()[1], L"0")) << c.date;
      EXPECT_TRUE(Is(t->rows.back()[2], L"100")) << c.date << " the book value ends at the salvage";
    });
  }
}

TEST(FinanceDepreciation, EachMethodShowsItsFieldsAndTheFieldsTheirRanges) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  // Bit n of the mask stands for field n: 0x0F is fields 0 to 3, 0x1F adds field 4, and 0x27 is
  // fields 0, 1, 2 and 5, where the acquisition date replaces the first month.
  const struct {
    long method;
    uint32_t edits;
  } methods[] = {{0, 0x0F}, {1, 0x0F}, {2, 0x1F}, {3, 0x1F}, {4, 0x27}, {5, 0x27}};
  for (const auto &m : methods) {
    h.RunOnCalc([&](CCalc &) { Record().flags = (Record().flags & ~TNumb::MethodMask) | uint32_t(m.method) << 4; });
    OpenWorksheet(h, Finance::WorksheetDepreciation);
    h.RunOnCalc([&](CCalc &) { EXPECT_EQ(Finance::ViewWindow()->live->editMask, m.edits) << m.method; });
  }
  OpenWorksheet(h, Finance::WorksheetDepreciation);
  // The order matters: the cost of 1000 goes in first, so a salvage value of 1001 is refused and
  // 1000, equal to the cost, is taken. Method 5 is still set from the loop above, so field 4 is
  // tried although its mask lacks that bit.
  const struct {
    long field;
    const wchar_t *entry;
    bool taken;
  } entries[] = {{0, L"1000", true}, {1, L"1001", false}, {1, L"1000", true}, {1, L"-1", false},
                 {2, L"0.5", false}, {2, L"1", true},     {4, L"-5", false},  {4, L"0", true}};
  for (const auto &e : entries)
    h.RunOnCalc([&](CCalc &) {
      TZQObj *r = EvalText(e.entry);
      zqreal v{};
      ASSERT_TRUE(r != nullptr && NumservGetReal(r, &v));
      // A result with no references is the caller's to delete, which is done only after its value
      // has been copied to v.
      if (r->refCount == 0) r->Delete();
      EXPECT_EQ(Finance::ViewWindow()->ChangeEditFieldValue(e.field, &v), e.taken) << e.field << " " << e.entry;
    });
}

TEST(FinanceDepreciation, TheFirstMonthRunsFrom1To12) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetDepreciation);
  h.RunOnCalc([](CCalc &) {
    for (const auto &[text, taken] : {std::pair{L"13", false}, {L"12", true}, {L"0.5", false}}) {
      TZQObj *r = EvalText(text);
      zqreal v{};
      ASSERT_TRUE(r != nullptr && NumservGetReal(r, &v));
      if (r->refCount == 0) r->Delete();
      EXPECT_EQ(Finance::ViewWindow()->ChangeEditFieldValue(3, &v), taken) << text;
    }
  });
}

TEST(FinanceDepreciation, AnAcquisitionDateThatIsNoDateFailsEveryYear) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  // 30 February is written straight into the record because the variable refuses it, as the store
  // test below shows.
  h.RunOnCalc([](CCalc &) { Record().FirstDateAsset = ZQLit("2017.0230"); });
  OpenSchedule(h, 4, {{0, L"1000"}, {2, L"3"}});
  h.RunOnCalc([](CCalc &) {
    Finance::CDepreciation *t = Schedule();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rows.size(), 3u);
    for (const auto &row : t->rows) {
      EXPECT_TRUE(zqIsNaN(&row[1]));
      EXPECT_EQ(row[1].exp, int32_t(ERInvalidInput)) << "the message of code 24 in the cells";
    }
  });
}

TEST(FinanceDepreciation, TheVariablesTakeWhatTheWorksheetTakes) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  // The stores run in order on one record, so each depends on those before it: a salvage value of
  // 5 is refused while the cost is 0 and taken once the cost is 1000.
  const struct {
    const wchar_t *entry;
    long error;
  } stores[] = {{L"SalvageAsset:=0", 0},
                {L"LifeAsset:=1", 0},
                {L"CostAsset:=0", 0},
                {L"FactorDepr:=0", 0},
                {L"SalvageAsset:=5", ERInvalidInput},
                {L"CostAsset:=1000", 0},
                {L"SalvageAsset:=5", 0},
                {L"FirstAsset:=13", ERInvalidInput},
                {L"LifeAsset:=0.5", ERInvalidInput},
                {L"FirstDateAsset:=2017.0230", ERInvalidInput},
                {L"FirstDateAsset:=2018.0315", 0}};
  for (const auto &s : stores) EXPECT_EQ(ErrorOf(h, s.entry), s.error) << s.entry;
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(Is(Record().SalvageAsset, L"5"));
    EXPECT_TRUE(Is(Record().FirstDateAsset, L"2018.0315"));
  });
}

}  // namespace

namespace {

TEST(FinanceDepreciation, TheCursorOnAYearNamesItAndTheMoreMenuOffersTheSelectionAlone) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenSchedule(h, 0, {{0, L"1000"}, {2, L"5"}});
  h.RunOnCalc([](CCalc &) {
    Finance::CDepreciation *t = Schedule();
    ASSERT_NE(t, nullptr);
    const wchar_t *label = CResourceFile::StringFromID(0xBBB, 0);
    ASSERT_NE(label, nullptr);
    // Cursor row 4 is expected to read as year 4, so the row number is the year itself, with no
    // offset.
    t->SetCursor(4, 0, 0);
    bool owned = false;
    wchar_t *text = t->GetBottomText(false, owned);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), std::wstring(label) + L": 4");
    if (owned) free(text);
    TStringID id = 0;
    THelpID help = 0;
    bool checked = false;
    EXPECT_FALSE(t->MoreVisibleFunc(11, id, help, checked)) << "no rows are deleted";
    EXPECT_TRUE(t->MoreVisibleFunc(21, id, help, checked));
  });
}

}  // namespace
