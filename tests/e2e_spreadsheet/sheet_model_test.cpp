// The sheet model: column names, records kept sorted and sparse, parameters and their limits,
// names, emptiness, the largest row and column, the value cache and the calculation stack.
#include <gtest/gtest.h>

#include <string>

#include "apps/spreadsheet/sheet.h"
#include "objects/eval/zqobj.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace spreadsheet;
using TCell = TSpreadsheet::TCell;

// A fresh sheet block that frees its records at the end.
struct TSheet {
  TSpreadsheet s = TSpreadsheet::defaults;
  // The destructor also runs when a failed ASSERT leaves the test body early, so no path leaks the
  // records.
  ~TSheet() { s.OnFree(); }
};

// Names count in base 26 with digits 1 to 26: 59 = 2*26 + 7 gives BG, and 702 = 26*26 + 26 gives
// ZZ. As one-letter names, columns 7, 12, 13 and 26 are in lower case; in two-letter names the
// same letters stay capitals.
TEST(SheetModel, ColumnNames) {
  const struct {
    long column;
    const wchar_t *name;
  } cases[] = {{1, L"A"},   {7, L"g"},   {12, L"l"},  {13, L"m"},  {26, L"z"},
               {27, L"AA"}, {52, L"AZ"}, {59, L"BG"}, {702, L"ZZ"}};
  for (const auto &c : cases) {
    // Two letters and the terminator fit; the returned pointer stands on the terminator, so its
    // distance from the start is the length.
    wchar_t buffer[4];
    wchar_t *end = ColNumToName(buffer, c.column);
    EXPECT_STREQ(buffer, c.name) << c.column;
    EXPECT_EQ(*end, 0);
    EXPECT_EQ(end - buffer, long(wcslen(c.name)));
  }
}

TEST(SheetModel, RecordsStaySortedAndHeadersDoNotRaiseTheLargestCell) {
  TSheet t;
  TSpreadsheet &s = t.s;
  // The positions are deliberately out of order, with three in row 5, so both the row order and
  // the column order within a row are exercised.
  const long positions[][2] = {{5, 3}, {1, 1}, {5, 1}, {9000, 702}, {2, 7}, {5, 2}};
  for (const auto &p : positions) ASSERT_NE(s.get(p[0], p[1], &s), nullptr);
  ASSERT_EQ(s.Cells.count, 6);
  for (int64_t i = 1; i < s.Cells.count; ++i) {
    const TCell &a = s.Cells.cells[i - 1], &b = s.Cells.cells[i];
    // Columns here stay below 1000, so row * 1000 + column orders by row first; the strict
    // comparison also rules out duplicates.
    EXPECT_LT(a.row() * 1000 + a.col(), b.row() * 1000 + b.col());
  }
  EXPECT_EQ(s.MaxRow(), 9000);
  EXPECT_EQ(s.MaxCol(), 702);
  // The third argument decides: with the sheet a missing record is made, with null it is only
  // looked up.
  EXPECT_EQ(s.get(5, 3, &s), s.get(5, 3, nullptr)) << "found again, not made twice";
  EXPECT_EQ(s.Cells.count, 6);
  EXPECT_EQ(s.get(4, 4, nullptr), nullptr) << "a read never creates";
  // Column 0 addresses a row header and row 0 a column header; they live in Rows and Cols, so the
  // count of Cells stays at 6.
  s.get(5, 0, &s);
  s.get(0, 3, &s);
  EXPECT_EQ(s.Rows.count, 1);
  EXPECT_EQ(s.Cols.count, 1);
  EXPECT_EQ(s.get(0, 0, nullptr), &s.Sheet);
  EXPECT_EQ(s.get(10001, 1, &s), nullptr) << "outside the grid";
  // Deleting the only cell on the largest row and column recomputes both; a column header at 40
  // then keeps the largest column at 40.
  s.get(0, 40, &s);
  // The cells left lie in rows 1, 2 and 5 and reach column 7, so the 40 can come only from the
  // header.
  s.del(9000, 702);
  EXPECT_EQ(s.MaxRow(), 5);
  EXPECT_EQ(s.MaxCol(), 40);
}

TEST(SheetModel, ParametersAndTheirLimits) {
  TSheet t;
  TSpreadsheet &s = t.s;
  TCell *c = s.get(1, 1, &s);
  struct {
    long n;
    long value;
    bool accepted;
  } cases[] = {{5, 7, false}, {5, 6, true},  {3, 5, true},  {3, 6, false},  {4, 11, true}, {4, 12, false},
               {8, 2, true},  {8, 3, false}, {9, -1, true}, {9, -2, false}, {11, 1, true}, {11, 2, false}};
  // The cases share one cell, so an accepted value is what the next refusal must preserve: 5 := 6
  // is stored, 3 := 5 is stored, then 3 := 6 must still read 5.
  for (const auto &k : cases) {
    zqObj v(TZQObj::NewReal(k.value));
    zqObj before(c->GetParam(k.n));
    EXPECT_EQ(c->SetParam(v.Get(), k.n, &s), k.accepted) << k.n << " := " << k.value;
    zqObj after(c->GetParam(k.n));
    EXPECT_EQ(sheetsession::Printed(after.Get()),
              k.accepted ? std::to_wstring(k.value) : sheetsession::Printed(before.Get()))
        << "a refused value leaves the parameter as it was";
  }
  // A colour of -1 is stored unset; any colour with an alpha byte of 0xFF reads as unset.
  zqObj minus(TZQObj::NewReal(-1L));
  ASSERT_TRUE(c->SetParam(minus.Get(), ParamTextColor, &s));
  // The field is read directly here because GetParam would show only the converted value.
  EXPECT_EQ(c->Background[1], ColorUnset);
  zqObj opaque(TZQObj::NewReal(0xFF123456ul));
  ASSERT_TRUE(c->SetParam(opaque.Get(), ParamFillColor, &s));
  zqObj fill(c->GetParam(ParamFillColor));
  EXPECT_EQ(sheetsession::Printed(fill.Get()), L"-1");
  zqObj unknown(c->GetParam(13));
  EXPECT_EQ(sheetsession::Printed(unknown.Get()), L"0");
}

TEST(SheetModel, Names) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    TSheet t;
    TSpreadsheet &s = t.s;
    // In turn: a leading digit, an operator inside, nine characters, a built-in function and the
    // empty text.
    for (const wchar_t *bad : {L"9x", L"a-b", L"abcdefghi", L"SIN", L""}) EXPECT_FALSE(s.NameOk(bad)) << bad;
    EXPECT_TRUE(s.NameOk(L"x_1"));
    EXPECT_TRUE(s.NameOk(L"\u00e9t\u00e9"));
    TCell *c = s.get(2, 3, &s);
    zqObj total(TZQObj::NewString(L"Total", 5));
    ASSERT_TRUE(c->SetParam(total.Get(), ParamName, &s));
    // NameOk is not told which cell asks, so it refuses a name in use even for its owner; SetParam
    // knows the cell and lets it store its own name again.
    EXPECT_FALSE(s.NameOk(L"Total")) << "taken";
    EXPECT_TRUE(c->SetParam(total.Get(), ParamName, &s)) << "the cell keeps its own name";
    TCell *other = s.get(4, 4, &s);
    EXPECT_FALSE(other->SetParam(total.Get(), ParamName, &s));
    long row = 0, col = 0;
    const wchar_t *rest = nullptr;
    // The whole leading identifier must match: the search stops at the asterisk and hands back the
    // remainder, while Tota, a mere prefix of a name, finds nothing.
    ASSERT_TRUE(s.FindName(L"Total*2", &row, &col, &rest));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 3);
    EXPECT_STREQ(rest, L"*2");
    EXPECT_FALSE(s.FindName(L"Tota", &row, &col, nullptr));
  });
}

TEST(SheetModel, ClearedRecordsAreEmptyAndGo) {
  TSheet t;
  TSpreadsheet &s = t.s;
  TCell *c = s.get(9, 1, &s);
  zqObj five(TZQObj::NewReal(5L));
  c->SetParam(five.Get(), ParamContent, &s);
  EXPECT_EQ(s.MaxRow(), 9);
  c->ClearContent();
  EXPECT_TRUE(c->IsEmpty()) << "a record made fresh and cleared is empty";
  // A true result means the record was removed, so c must not be used after this call.
  EXPECT_TRUE(s.CleanCell(c));
  EXPECT_EQ(s.Cells.count, 0);
  EXPECT_EQ(s.MaxRow(), 1) << "the largest row shrinks back";
  // A record that only got a size stays.
  TCell *header = s.get(3, 0, &s);
  header->size = 30;
  EXPECT_FALSE(s.CleanCell(header));
  EXPECT_EQ(s.Rows.count, 1);
  // The sheet record is empty too, as the next check shows, so emptiness alone does not decide; it
  // is a member of the block, not an entry in a list.
  EXPECT_FALSE(s.CleanCell(&s.Sheet)) << "the sheet record always stays";
  EXPECT_TRUE(s.Sheet.IsEmpty());
}

TEST(SheetModel, CacheRingAndErrors) {
  TSheet t;
  TSpreadsheet &s = t.s;
  s.CacheInit(3);
  zqObj values[4] = {zqObj(TZQObj::NewReal(10L)), zqObj(TZQObj::NewReal(11L)), zqObj(TZQObj::NewReal(12L)),
                     zqObj(TZQObj::NewReal(13L))};
  for (long i = 0; i < 3; ++i) s.CacheSet(i + 1, 1, values[i].Get());
  EXPECT_EQ(s.CacheGet(1, 1), values[0].Get());
  // The three slots are full, so the fourth value wraps round to the slot of A1; A2 is kept.
  s.CacheSet(4, 1, values[3].Get());
  EXPECT_EQ(s.CacheGet(1, 1), nullptr) << "the first entry is overwritten first";
  EXPECT_EQ(s.CacheGet(2, 1), values[1].Get());
  EXPECT_EQ(s.CacheGet(4, 1), values[3].Get());
  s.CacheSet(5, 1, ZQStaticError(ERInvalidInput));
  EXPECT_EQ(s.CacheGet(5, 1), nullptr) << "an error is never cached";
  s.CacheSet(6, 1, Nothing());
  EXPECT_EQ(s.CacheGet(6, 1), nullptr);
  // A write access empties the entries that read the cell, and a header's the whole cache.
  spreadsheet::TReadArea readsG7;
  // The area names row 7, column 7, and is stored with the first entry below; the second entry is
  // stored without one.
  readsG7.Add(7, 7);
  s.CacheInvalidate();
  s.CacheSet(1, 1, values[0].Get(), readsG7);
  s.CacheSet(2, 1, values[1].Get());
  // Asking with the sheet as third argument counts as a write even though nothing is changed
  // afterwards.
  s.get(7, 7, &s);
  EXPECT_EQ(s.CacheGet(1, 1), nullptr) << "G7 was read";
  EXPECT_EQ(s.CacheGet(2, 1), values[1].Get()) << "G7 was not read";
  s.get(0, 2, &s);
  EXPECT_EQ(s.CacheGet(2, 1), nullptr);
  s.CacheInit(0);
  s.CacheSet(1, 1, values[0].Get());
  EXPECT_EQ(s.CacheGet(1, 1), nullptr) << "capacity 0 caches nothing";
}

TEST(SheetModel, CalculationStack) {
  TSheet t;
  TSpreadsheet &s = t.s;
  EXPECT_FALSE(s.PushCalculated(3, 4));
  // True means the cell is already being calculated, which is how a circle is noticed; it is not
  // pushed again, so the depth stays 1.
  EXPECT_TRUE(s.PushCalculated(3, 4));
  EXPECT_EQ(s.StackDepth(), 1);
  // Rows 10 to 49 are all new, so the depth becomes 1 + 40 = 41; stopping then empties the stack
  // and brings its capacity back to one step.
  for (long i = 0; i < 40; ++i) EXPECT_FALSE(s.PushCalculated(10 + i, 1));
  EXPECT_EQ(s.StackDepth(), 41);
  s.StopAllCalculations();
  EXPECT_EQ(s.StackDepth(), 0);
  EXPECT_EQ(s.stackCapacity, StackStep);
}

TEST(SheetModel, SelectionBounds) {
  TSheet t;
  TSpreadsheet &s = t.s;
  long r1, c1, r2, c2;
  EXPECT_TRUE(s.GetSelection(r1, c1, r2, c2));
  s.Begin(5, 4, 1);
  // The end lies above and to the right of the start; GetSelection sorts the corners to rows 2 to
  // 5 and columns 4 to 9, both ends included.
  s.End(2, 9);
  EXPECT_FALSE(s.GetSelection(r1, c1, r2, c2));
  EXPECT_EQ(r1, 2);
  EXPECT_EQ(r2, 5);
  EXPECT_EQ(c1, 4);
  EXPECT_EQ(c2, 9);
  EXPECT_TRUE(s.IsInSelection(3, 9));
  EXPECT_FALSE(s.IsInSelection(6, 4));
  // An end off the grid is clamped when stored, in elements 2 and 3 of beginRow, not when read.
  s.End(20000, 900);
  EXPECT_EQ(s.beginRow[2], MaxRows);
  EXPECT_EQ(s.beginRow[3], MaxCols);
}

}  // namespace
