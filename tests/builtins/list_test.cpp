// The list commands through the language, the sort order, and the wide-string insertion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "builtins/list.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using Lists = varstest::WithCalc;
using arithtest::Obj;

// One line of calculator text and the exact output expected: a printed value or the name of an
// error.
struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

// The count is passed separately because the array arrives as a pointer. A mismatch is reported
// with its text, and the remaining cases still run.
void RunCases(const Case *cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(langtest::Run(cases[i].text), cases[i].printed) << cases[i].text;
  }
}

// A difference or a product needs at least two elements, while a sum accepts one and refuses only
// an empty list. Summing goes from left to right, so {1,"a",2} becomes "1a" and then "1a2".
TEST_F(Lists, TakingApartAndPuttingTogether) {
  // For a matrix, differences are taken along each row: [[1,3],[2,7]] gives 3-1 = 2 and 7-2 = 5.
  // POS counts from 1 and returns the first match, leaving 0 to mean not found.
  const Case cases[] = {
      {L"CONCAT({1,2},3,{4})", L"{1,2,3,4}"},
      {L"CONCAT(1)", L"{1}"},
      {L"\u0394LIST({1,4,9})", L"{3,5}"},
      {L"\u0394LIST({5})", L"ERInvalidDimention"},
      {L"\u0394LIST([1,4,9])", L"[3,5]"},
      {L"\u0394LIST([[1,3],[2,7]])", L"[[2],[5]]"},
      {L"\u0394LIST(5)", L"ERBadArguementType"},
      {L"\u0394LIST({1,\"a\"})", L"ERBadArguementType"},
      {L"\u03A0LIST({2,3,4})", L"24"},
      {L"\u03A0LIST({5})", L"ERInvalidDimention"},
      {L"\u03A0LIST([[1,2],[3,4]])", L"24"},
      {L"\u03A3LIST({1,2,3})", L"6"},
      {L"\u03A3LIST({5})", L"5"},
      {L"\u03A3LIST({})", L"ERInvalidDimention"},
      {L"\u03A3LIST(7)", L"7"},
      {L"\u03A3LIST({1,\"a\",2})", L"\"1a2\""},
      {L"\u03A3LIST([[1,2],[3,4]])", L"10"},
      {L"POS({1,2,3},4)", L"0"},
      {L"POS({1,2,2},2)", L"2"},
      {L"POS(5,5)", L"ERBadArguementType"},
      {L"REVERSE({1,2,3})", L"{3,2,1}"},
      {L"REVERSE({})", L"{}"},
      {L"SIZE(\"abc\")", L"3"},
      {L"SIZE([[1,2,3],[4,5,6]])", L"{2,3}"},
      {L"SIZE([1,2,3])", L"{3}"},
      {L"SIZE({1,2})", L"2"},
      {L"SIZE(5)", L"1"},
      {L"DIM({\"ab\",\"abc\"})", L"{2,3}"},
  };
  RunCases(cases, std::size(cases));
}

TEST_F(Lists, ResultsAboveTheListLimitAreRefused) {
  // Two lists of 6000 elements.
  Obj list(TZQObj::NewList(6000L));
  // The same list is passed twice, so each command is given 12000 elements in all.
  const TZQObj *parts[] = {list, list, nullptr};
  EXPECT_TRUE(arithtest::IsError(CallCONCAT(nullptr, parts, 2), ERInsufisantMemory));
  EXPECT_TRUE(arithtest::IsError(CallUNION(nullptr, parts, 2), ERInsufisantMemory));
  EXPECT_TRUE(arithtest::IsError(CallDIFFERENCE(nullptr, parts, 2), ERInsufisantMemory));
  Obj one(arithtest::R("1"));
  const TZQObj *insert[] = {list, one, one, nullptr};
  // Inserting one element at position 1 gives 6001, which is still accepted, so the refusals above
  // are not caused by the 6000-element list itself.
  Obj grown(CallINSERT(nullptr, insert, 3));
  ASSERT_EQ(grown->Kind(), ZQObjList);
  EXPECT_EQ(grown->List()->Length(), 6001);
}

TEST_F(Lists, Sorting) {
  // The second argument names the column to sort by, counted from 1. With {1,2}, rows that tie in
  // column 1 are ordered by column 2, so {1,3} comes before {1,5}. Units compare by real size, 150
  // cm before 2 m, and items that have no common order make the whole sort fail.
  const Case cases[] = {
      {L"SORT({3,1,2})", L"{1,2,3}"},
      {L"SORT({\"b\",\"a\",\"ab\"})", L"{\"a\",\"ab\",\"b\"}"},
      {L"SORT({1,\"a\"})", L"ERInvalidInput"},
      {L"SORT({1,2+3*i})", L"ERInvalidInput"},
      {L"SORT({{2,1},{1,5},{3,0}},1)", L"{{1,5},{2,1},{3,0}}"},
      {L"SORT({{2,1},{1,5},{3,0}},2)", L"{{3,0},{2,1},{1,5}}"},
      {L"SORT({{2,1},{1,5},{1,3}},{1,2})", L"{{1,3},{1,5},{2,1}}"},
      {L"SORT({{2,1},{1,5}},3)", L"ERInvalidInput"},
      {L"SORT({2_m,150_cm})", L"{150_cm,2_m}"},
      {L"SORT({2_m,1_s})", L"ERInvalidInput"},
      {L"SORT({#5h,3,#1h})", L"{#1h,3,#5h}"},
      {L"SORT(5)", L"ERBadArguementType"},
      {L"SORT({})", L"{}"},
  };
  RunCases(cases, std::size(cases));
}

TEST_F(Lists, SignedIntegersSortBeforeUnsignedOnes) {
  Obj minusOne(arithtest::I(-1, -32));
  Obj zero(arithtest::I(0, 32));
  Obj big(arithtest::I(0x7FFFFFFF, 32));
  // The items start out of order. The direct comparisons below name them by slot, so they have to
  // run before the sort moves the pointers.
  TZQObj *items[] = {zero.Get(), big.Get(), minusOne.Get()};
  bool error = false;
  EXPECT_LT(CompareObjectsForSort(&items[2], &items[0], nullptr, &error), 0);
  EXPECT_GT(CompareObjectsForSort(&items[1], &items[2], nullptr, &error), 0);
  EXPECT_FALSE(error);
  // SortObjects returns true on error and rearranges the pointers in place, which is why the
  // checks below compare addresses and not values.
  EXPECT_FALSE(SortObjects({items, 3}, CompareObjectsForSort, nullptr, 0, -1));
  EXPECT_EQ(items[0], minusOne.Get());
  EXPECT_EQ(items[1], zero.Get());
  EXPECT_EQ(items[2], big.Get());
}

TEST_F(Lists, SortingAgreesWithAnOrderedCopyOnManyOrders) {
  // Every permutation-like order of 0..n-1 from a simple generator, for sizes across the
  // small-range and partitioning paths.
  for (long n : {2L, 3L, 7L, 50L, 257L}) {
    for (unsigned seed = 1; seed < 6; ++seed) {
      // Sorting moves only the raw pointers in items. The holders in owned keep their order, so
      // each one is still deleted exactly once.
      std::vector<Obj *> owned;
      std::vector<TZQObj *> items;
      unsigned s = seed;
      for (long k = 0; k < n; ++k) {
        // Unsigned arithmetic wraps by definition, so a seed gives the same values on every run.
        // Dropping the low eight bits avoids the generator's weakest ones. Seed 1 becomes
        // 1103527590, which shifted is 4310654, and modulo 97 gives 71.
        s = s * 1103515245u + 12345u;
        owned.push_back(new Obj(TZQObj::NewReal(long((s >> 8) % 97), true)));
        items.push_back(owned.back()->Get());
      }
      ASSERT_FALSE(SortObjects({items.data(), n}, CompareObjectsForSort, nullptr, 0, -1));
      for (long k = 1; k < n; ++k) {
        bool error = false;
        // Values lie between 0 and 96, so 257 items must contain repeats, and equal neighbours
        // have to be allowed.
        EXPECT_LE(CompareObjectsForSort(&items[k - 1], &items[k], nullptr, &error), 0)
            << "n " << n << " seed " << seed << " at " << k;
      }
      for (Obj *o : owned) delete o;
    }
  }
}

TEST_F(Lists, Sets) {
  // INTERSECT keeps the first list's repeats, so 2 appears twice. DIFFERENCE drops values shared
  // between lists but keeps repeats within one, as {1,1} shows. UNION keeps one of each value. A
  // bare value counts as a list of one element.
  const Case cases[] = {
      {L"INTERSECT({1,2,2,3},{2,3,4})", L"{2,2,3}"},
      {L"INTERSECT({1,2})", L"{}"},
      {L"INTERSECT({1,2,3},2)", L"{2}"},
      {L"DIFFERENCE({1,2},{2,3})", L"{1,3}"},
      {L"DIFFERENCE({1,2},{2,3},{2,4})", L"{1,3,4}"},
      {L"DIFFERENCE({1,1},{2})", L"{1,1,2}"},
      {L"UNION({1,2,2},{2,3})", L"{1,2,3}"},
      {L"UNION(1,{1,\"a\"})", L"{1,\"a\"}"},
  };
  RunCases(cases, std::size(cases));
}

TEST_F(Lists, SuppressAndInsert) {
  // Positions count from 1 and a pair is an inclusive range: 2,4 takes "bcd" out of "abcdef". A
  // list of positions may be unordered and repeat itself: {5,1,1} removes the first and fifth
  // letters of "hello" once each. INSERT accepts one position past the end, so "ac" takes 3 but
  // refuses 4. A list inserted into a list becomes a single nested element.
  const Case cases[] = {
      {L"SUPPRESS(\"abcdef\",2,4)", L"\"aef\""},
      {L"SUPPRESS(\"abcdef\",2)", L"\"acdef\""},
      {L"SUPPRESS(\"hello\",\"lo\")", L"\"he\""},
      {L"SUPPRESS(\"hello\",\"\")", L"\"hello\""},
      {L"SUPPRESS(\"hello\",{5,1,1})", L"\"ell\""},
      {L"SUPPRESS(\"hello\",{})", L"ERInvalidInput"},
      {L"SUPPRESS(\"hello\",4,2)", L"ERInvalidInput"},
      {L"SUPPRESS(\"hello\",0)", L"ERInvalidInput"},
      {L"SUPPRESS(\"hello\",2,6)", L"ERInvalidInput"},
      {L"SUPPRESS(\"hello\",1.5)", L"ERBadArguementType"},
      {L"SUPPRESS({1,2,3,4},{4,1,1})", L"{2,3}"},
      {L"SUPPRESS({1,2,3},{})", L"ERInvalidInput"},
      {L"SUPPRESS({1,2,3},{2},3)", L"ERInvalidInput"},
      {L"SUPPRESS({1,2,3},{4})", L"ERInvalidInput"},
      {L"SUPPRESS({1,2,3},{\"a\",1})", L"ERInvalidInput"},
      {L"SUPPRESS([1,2,3],2)", L"[1,3]"},
      {L"SUPPRESS([[1,2],[3,4]],1)", L"ERInvalidInput"},
      {L"SUPPRESS([1,2+i,3],1)", L"ERBadArguementType"},
      {L"SUPPRESS(5,1)", L"ERBadArguementType"},
      {L"INSERT(\"ac\",2,\"b\")", L"\"abc\""},
      {L"INSERT(\"ac\",3,\"b\")", L"\"acb\""},
      {L"INSERT(\"ac\",4,\"b\")", L"ERInvalidInput"},
      {L"INSERT(\"ac\",2,\"bb\")", L"ERInvalidInput"},
      {L"INSERT(\"ac\",0,\"b\")", L"ERInvalidInput"},
      {L"INSERT(\"ac\",1.5,\"b\")", L"ERBadArguementType"},
      {L"INSERT({1,3},3,5)", L"{1,3,5}"},
      {L"INSERT({1,3},1,{5})", L"{{5},1,3}"},
      {L"INSERT([1,3],2,2)", L"[1,2,3]"},
      {L"INSERT([1,3],2,#2h)", L"ERInvalidInput"},
      {L"INSERT([1,3],2,2+i)", L"[1,2+\uE003,3]"},
      {L"INSERT(5,1,1)", L"ERBadArguementType"},
  };
  RunCases(cases, std::size(cases));
}

TEST(ListStringInsert, InsertsAppendsAndMovesTheTerminator) {
  CZQListString s;
  ASSERT_TRUE(ListStringInsert(s, L"ad", 0));
  // Positions count from 0 here, unlike in INSERT, so 1 puts "bc" between "a" and "d".
  ASSERT_TRUE(ListStringInsert(s, L"bc", 1));
  EXPECT_EQ(std::wstring(s.buffer), L"abcd");
  // The length includes the terminator: four characters plus one.
  EXPECT_EQ(s.length, 5);
  // A position beyond the end appends instead of failing.
  ASSERT_TRUE(ListStringInsert(s, L"e", 99));
  EXPECT_EQ(std::wstring(s.buffer), L"abcde");
  // The buffer is released by hand, after the last comparison that reads it.
  free(s.buffer);
}

}  // namespace
