// The rows of numeric views: re-anchoring with and without a lower bound, the two unbounded ends,
// typed values that move the table, and the build-your-own store.
#include <gtest/gtest.h>

#include "tests/numview/numview_test_util.h"

namespace {

TEST_F(NumViewFixture, DefaultBoundLeavesBothEndsUnbounded) {
  TSettings s("0", "0.1");
  TPowers *v = Open(s);
  EXPECT_EQ(v->firstIndex, -4611686018427387903LL);
  EXPECT_EQ(v->rowCount, 9223372036854775807LL);
  EXPECT_EQ(v->BlockedShiftAlphaDirectionMove(), 3u);
  // The cursor opens on the anchor row, at the top of the data rows.
  EXPECT_EQ(v->IndexOf(v->cursorRow), 0);
  EXPECT_EQ(v->Cell(v->cursorRow, 0), L"0");
  EXPECT_EQ(v->Cell(v->cursorRow + 1, 1), L"0.01");
}

TEST_F(NumViewFixture, LowerBoundCutsTheTop) {
  struct TCase {
    const char *bound;
    int64_t firstIndex;
    const wchar_t *firstRow;
  };
  const TCase cases[] = {
      {"-3.5", -4, L"\u22123"},  // the first value at or above the bound
      {"2", -1, L"0"},           // index 0 always exists, even below the bound
      {"-100", -101, L"\u2212100"},
  };
  for (const TCase &c : cases) {
    TSettings s("0", "1");
    TPowers *v = Open(s);
    v->lowerBound = R(c.bound);
    v->Reanchor();
    EXPECT_EQ(v->firstIndex, c.firstIndex) << c.bound;
    EXPECT_EQ(v->Cell(1, 0), c.firstRow) << c.bound;
    EXPECT_EQ(v->BlockedShiftAlphaDirectionMove(), 2u) << c.bound;
    delete v;
  }
}

TEST_F(NumViewFixture, BoundedViewRefusesValuesBelowTheBound) {
  TSettings s("0", "1");
  TPowers *v = Open(s);
  v->lowerBound = R("2");
  std::wstring one = L"1", three = L"3";
  TStringID error = 0;
  long position = 0;
  EXPECT_EQ(v->VerifyTextInput(one.data(), v->cursorRow, 0, &error, &position), nullptr);
  EXPECT_EQ(error, ErrorMessageId(ERInvalidInput));
  TZQObj *ok = v->VerifyTextInput(three.data(), v->cursorRow, 0, &error, &position);
  ASSERT_NE(ok, nullptr);
  TZQObj::Release(ok);
}

TEST_F(NumViewFixture, BothUnboundedEndsKeepTheirOwnValues) {
  TSettings s("0", "1");
  TPowers *v = Open(s);
  // The last row's index is 2^62 - 1 and the first's -(2^62 - 2): no index sum wraps.
  const long last = v->MaxRows() - 1;
  EXPECT_EQ(v->IndexOf(last), (int64_t(1) << 62) - 1);
  EXPECT_EQ(v->Cell(last, 0), Text(v->Aff_RowValue((int64_t(1) << 62) - 1, 0)));
  EXPECT_EQ(v->IndexOf(1), -((int64_t(1) << 62) - 2));
  EXPECT_EQ(v->Cell(1, 0), L"\u22124.61168601843\u1D0718");
  // The cursor goes to either end and stays on a row of its own.
  v->SetCursor(last, 0, CTableEdit::kCollapse);
  Draw();
  EXPECT_EQ(v->cursorRow, last);
  v->SetCursor(0, 0, CTableEdit::kCollapse);
  Draw();
  EXPECT_EQ(v->cursorRow, 1);
}

TEST(NumViewIndexes, SaturatingConversion) {
  struct TCase {
    zqreal value;
    int64_t expected;
  };
  const TCase cases[] = {
      {ZQ_NaN, INT64_MIN},
      {ZQ_NInf, INT64_MIN},
      {ZQ_PInf, INT64_MAX},
      {ZQLit("1E30"), INT64_MAX},
      {ZQLit("-1E30"), INT64_MIN},
      {ZQLit("-4.5"), -4},
      {ZQLit("3.9"), 3},
      {ZQLit("0"), 0},
      {ZQLit("-4.61168601842739E18"), -4611686018427390000},
  };
  for (const TCase &c : cases) EXPECT_EQ(SaturatingInt64(c.value), c.expected);
}

TEST_F(NumViewFixture, TypedValueBecomesTheAnchorOnTheCursorRow) {
  TSettings s("0", "0.5");
  TPowers *v = Open(s);
  v->SetCursor(v->cursorRow + 3, 0, CTableEdit::kCollapse);
  Draw();
  const long line = v->cursorRow - v->firstRow;
  v->SetCell(v->cursorRow, 0, TZQObj::NewReal(5));
  Draw();
  EXPECT_EQ(v->Cell(v->cursorRow, 0), L"5");
  EXPECT_EQ(v->IndexOf(v->cursorRow), 0);
  EXPECT_EQ(v->cursorRow - v->firstRow, line);
  EXPECT_EQ(Text(v->anchor), L"5");
  // The start setting names the top visible row after the draw.
  EXPECT_EQ(Text(s.grating.start), Text(v->Aff_RowValue(v->IndexOf(v->firstRow), 0)));
  EXPECT_EQ(Text(s.grating.start), L"3.5");
}

TEST_F(NumViewFixture, ByoAppendInsertAndEmpty) {
  {
    TSettings s("0", "1");
    s.Rows({"1", "2", "3"});
    TPowers *v = Open(s);
    EXPECT_EQ(v->MaxRows(), 5);  // header, three rows, the append row
    v->SetCell(4, 0, TZQObj::NewReal(7));
    EXPECT_EQ(s.Stored(), (std::vector<std::wstring>{L"1", L"2", L"3", L"7"}));
    EXPECT_EQ(v->firstIndex, -1);
    delete v;
  }
  {
    TSettings s("0", "1");
    s.Rows({"1", "10", "2", "20", "3", "30"});
    TPowers *v = Open(s, 0, 1, 2);
    ASSERT_TRUE(v->BYO_SetCell(5, 0, R("4")));  // beyond the rows: appended as the fourth
    EXPECT_EQ(s.Stored(), (std::vector<std::wstring>{L"1", L"10", L"2", L"20", L"3", L"30", L"4", L"0"}));
    delete v;
  }
  struct TInsert {
    zqreal bound;
    const wchar_t *inserted;
  };
  for (const TInsert &c : {TInsert{ZQ_NInf, L"0"}, TInsert{ZQ_1, L"1"}, TInsert{ZQLit("-2"), L"0"}}) {
    TSettings s("0", "1");
    s.Rows({"5", "6"});
    TPowers *v = Open(s);
    v->lowerBound = c.bound;
    v->InsertRows(2);  // before the second row
    EXPECT_EQ(s.Stored(), (std::vector<std::wstring>{L"5", c.inserted, L"6"}));
    delete v;
  }
  {
    TSettings s("0", "1");
    s.table.type = 1;
    TPowers *v = Open(s);
    EXPECT_EQ(v->MaxRows(), 2);  // the header and the append row
    EXPECT_EQ(v->Cell(1, 0), L"");
    EXPECT_EQ(v->Cell(1, 1), L"");
    const long before = warnings;
    v->DeleteRows(1);  // nothing stored there
    EXPECT_EQ(warnings, before + 1);
  }
}

TEST_F(NumViewFixture, ByoRowsOutsideTheStoreAreRefused) {
  TSettings s("0", "1");
  s.Rows({"5", "6"});
  TPowers *v = Open(s);
  const long before = warnings;
  EXPECT_FALSE(v->BYO_InsertRow(3));
  EXPECT_FALSE(v->BYO_DeleteRow(2));
  v->SwapRows(1, 3);
  EXPECT_EQ(warnings, before + 1);
  EXPECT_EQ(s.Stored(), (std::vector<std::wstring>{L"5", L"6"}));
  v->SwapRows(1, 2);
  EXPECT_EQ(s.Stored(), (std::vector<std::wstring>{L"6", L"5"}));
  // Delete on an independent cell removes the whole row; the Delete key elsewhere warns.
  v->DelValue(1, 0);
  EXPECT_EQ(s.Stored(), (std::vector<std::wstring>{L"5"}));
  v->DelValue(1, 1);
  EXPECT_EQ(warnings, before + 2);
}

TEST_F(NumViewFixture, UserRowAndColumnNumbers) {
  TSettings s("0", "1");
  s.Rows({"5", "6", "7"});
  TPowers *v = Open(s);
  struct TCase {
    long kind;
    const char *ref;
    bool exact, valid;
    long out;
  };
  const TCase cases[] = {
      {0, "1", false, true, 1},    {0, "4", false, true, 4}, {0, "4", true, false, 4},
      {0, "1.5", false, false, 0}, {1, "2", false, true, 1}, {1, "3", false, false, 2},
  };
  for (const TCase &c : cases) {
    const zqreal ref = R(c.ref);
    long out = -1;
    EXPECT_EQ(v->ValidateUserRefGoTo(c.kind, &ref, out, c.exact), c.valid) << c.kind << " " << c.ref;
    if (c.valid) {
      EXPECT_EQ(out, c.out) << c.kind << " " << c.ref;
    }
  }
}

}  // namespace
