// The lists of stored objects with the CAS variables, resetting and deleting listed objects, and
// the text of memory sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/core/object_lists.h"
#include "cas/cas.h"
#include "cas/caseval.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "objects/core/object.h"
#include "tests/support/harness_calc.h"

namespace {

// Copies the names, so they stay valid after the list is freed.
std::vector<std::wstring> Names(const TListStruct *list) {
  std::vector<std::wstring> names;
  for (int64_t i = 0; i < list->count; ++i) names.push_back(list->entries[i].name);
  return names;
}

bool Has(const std::vector<std::wstring> &names, const wchar_t *name) {
  for (const std::wstring &n : names)
    if (n == name) return true;
  return false;
}

// A calculator with the CAS list v, the CAS matrix m and the scalar s, none of them saved.
struct TCalcWithCasVariables {
  // The folder is declared before the calculator, so it exists when the calculator is made and is
  // removed after it.
  CCalcFolder folder;
  CCalc calc;
  TCalcWithCasVariables() {
    // CAS variables do not belong to the CCalc object, so what an earlier test left is cleared
    // before the three are made, and the destructor purges them again.
    CasStateForget();
    PurgeAllCasVar();
    for (const char *entry : {"v:={1,2,3}", "m:=[[1,2],[3,4]]", "s:=7"}) {
      TCasValue value{};
      EXPECT_TRUE(CasEvaluate(entry, &value));
      CasValueRelease(&value);
    }
  }
  ~TCalcWithCasVariables() { PurgeAllCasVar(); }
};

TEST(ObjectLists, ListsTakeTheCasListsAndMatricesTheOtherCasVectors) {
  TCalcWithCasVariables c;
  TListStruct *lists = ListAllLists(false);
  const std::vector<std::wstring> listNames = Names(lists);
  // The built-in lists come first, from L1, and the CAS lists follow them.
  EXPECT_EQ(listNames.front(), L"L1");
  EXPECT_TRUE(Has(listNames, L"L0"));
  EXPECT_TRUE(Has(listNames, L"v"));
  // In the CAS both v and m are vectors. Since the elements of m are vectors themselves, it
  // belongs with the matrices and must not appear here.
  EXPECT_FALSE(Has(listNames, L"m"));
  EXPECT_FALSE(Has(listNames, L"s"));
  lists->Free();
  TListStruct *matrices = ListAllMatrices(false);
  const std::vector<std::wstring> matrixNames = Names(matrices);
  EXPECT_EQ(matrixNames.front(), L"M1");
  EXPECT_TRUE(Has(matrixNames, L"m"));
  EXPECT_FALSE(Has(matrixNames, L"v"));
  matrices->Free();
}

TEST(ObjectLists, EveryKindWithTheCasVariablesInNameOrderAndTheTotal) {
  TCalcWithCasVariables c;
  TListStruct *all = ListAllVars(0, true, nullptr, true, true, false);
  const std::vector<std::wstring> names = Names(all);
  ASSERT_GE(names.size(), 27u + 30u + 1u + 3u);
  EXPECT_EQ(names[0], L"A");
  EXPECT_EQ(names[26], L"\u03B8");
  EXPECT_EQ(names[27], L"M1");
  // Within a group the digit 0 comes last: M1 is at 27 and M0 at 36.
  EXPECT_EQ(names[36], L"M0");
  EXPECT_EQ(names[47], L"Z1");
  EXPECT_EQ(names[57], L"Ans");
  // They were created as v, m, s, so this order comes from sorting by name.
  EXPECT_EQ(std::vector<std::wstring>(names.end() - 3, names.end()), (std::vector<std::wstring>{L"m", L"s", L"v"}));
  int64_t total = 0;
  for (int64_t i = 0; i < all->count; ++i) total += all->entries[i].size;
  EXPECT_EQ(all->total, total);
  // The last entry is v. The printed text belongs to the caller, who releases it with free.
  wchar_t *printed = all->PrintNth(all->count - 1);
  EXPECT_STREQ(printed, L"{1,2,3}");
  free(printed);
  all->Free();
}

TEST(ObjectLists, DeletingL3LeavesAnEmptyL3AndDeletingACasVariableRemovesIt) {
  TCalcWithCasVariables c;
  // Gives L3 an element, so that deleting it has something to empty.
  ASSERT_EQ(c.calc.ListGrow(3, 1, 1), 0);
  TListStruct *lists = ListAllLists(false);
  const long l3 = 2;
  ASSERT_EQ(std::wstring(lists->entries[l3].name), L"L3");
  DeleteListObject(lists, l3);
  EXPECT_EQ(std::wstring(lists->entries[l3].name), L"L3");
  // A built-in list cannot go away: its entry stays and its holder gets an empty list, while the
  // CAS variable below loses both its entry and its value.
  EXPECT_EQ((*lists->entries[l3].holder)->Kind(), ZQObjList);
  wchar_t *printed = lists->PrintNth(l3);
  EXPECT_STREQ(printed, L"{}");
  free(printed);
  // CAS lists follow the built-in ones and v is the only one, so it is the last entry.
  const long v = lists->count - 1;
  ASSERT_EQ(std::wstring(lists->entries[v].name), L"v");
  DeleteListObject(lists, v);
  EXPECT_FALSE(Has(Names(lists), L"v"));
  EXPECT_FALSE(IsCasVar("v", nullptr));
  lists->Free();
}

TEST(ObjectLists, PurgeAllCasVarLeavesNoCasVariable) {
  TCalcWithCasVariables c;
  PurgeAllCasVar();
  // With the fifth argument false the built-in variables are left out; otherwise the count could
  // not be 0.
  TListStruct *all = ListAllVars(0, true, nullptr, true, false, false);
  EXPECT_EQ(all->count, 0);
  all->Free();
}

TEST(ObjectLists, CasListsGrowAndShrinkByOneElementKeepingTheirKind) {
  TCalcWithCasVariables c;
  TCasValue v{};
  ASSERT_TRUE(IsCasVar("v", &v));
  const struct {
    bool insert;
    long index;
    bool done;
    const wchar_t *text;
  } cases[] = {
      {true, 0, true, L"{0,1,2,3}"}, {true, 3, true, L"{1,2,3,0}"}, {true, 4, false, L"0"},
      {false, 1, true, L"{1,3}"},    {false, 3, false, L"0"},       {false, -1, false, L"0"},
  };
  // Each case starts from the same v, {1,2,3}, as the result goes to a separate value. An
  // insertion puts in a 0 and may use index 3, just past the end; a deletion must name one of the
  // elements 0 to 2. A refused index gives the value 0.
  for (const auto &k : cases) {
    SCOPED_TRACE(k.index);
    TCasValue out{};
    EXPECT_EQ(k.insert ? CasListInsert(&v, k.index, &out) : CasListDelete(&v, k.index, &out), k.done);
    wchar_t *text = CasToText(&out);
    EXPECT_STREQ(text, k.text);
    free(text);
    if (k.done) {
      EXPECT_EQ(CasVariableKind(&out), CasKindList);
    }
    // The result is released after a refusal too, since it then holds the 0.
    CasValueRelease(&out);
  }
  CasValueRelease(&v);
}

TEST(ObjectLists, SizesAsTheCatalogsShowThem) {
  CCalcFolder folder;
  CCalc calc;
  // The divisor is 1024. 5 bytes are 0.0049KB, which rounds to plain 0KB, while 6 are 0.0059KB and
  // show as 0.01KB. 1048000 bytes are 1023.4KB, still below 1MB, and long enough for a separator
  // between the thousands.
  const struct {
    unsigned long long bytes;
    bool mark;
    uint32_t separators;
    const wchar_t *text;
  } cases[] = {
      {5, false, 3, L"0KB"},          {6, false, 3, L"0.01KB"},
      {512, false, 3, L"0.50KB"},     {3000, false, 3, L"3KB"},
      {1048576, false, 3, L"1.00MB"}, {1ull << 30, false, 3, L"1.0GB"},
      {3000, true, 3, L"3KB*"},       {1048000, false, 0, L"1\uFE50023KB"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bytes);
    calc.calcData.NumberSeparator = c.separators;
    // The new separator setting is brought into use here, before the size is formatted.
    calc.UpdateModes();
    wchar_t text[SizeTextCapacity];
    EXPECT_STREQ(SizeInBytesToString(text, SizeTextCapacity, c.bytes, c.mark), c.text);
  }
}

TEST(ObjectLists, TheLargestSizesStayWithinTheBuffer) {
  CCalcFolder folder;
  CCalc calc;
  calc.calcData.NumberSeparator = 0;
  calc.UpdateModes();
  // TB is the largest unit, so the number itself grows: 2 to the power 63 bytes are 8388608TB,
  // with separators and the mark still to be added.
  for (const unsigned long long bytes : {1ull << 63, ~0ull}) {
    wchar_t text[SizeTextCapacity + 1];
    // The extra character lies just past the capacity passed on; if it changes, the function wrote
    // too far.
    text[SizeTextCapacity] = L'#';
    SizeInBytesToString(text, SizeTextCapacity, bytes, true);
    EXPECT_EQ(text[SizeTextCapacity], L'#');
    const std::wstring s = text;
    EXPECT_EQ(s.substr(s.size() - 3), L"TB*") << s;
  }
  // A buffer too small for the number and its unit stays empty.
  wchar_t small[4];
  // 1TB needs 4 characters with its terminator, so it just fits in 4. With 3 nothing is written
  // but the terminator, not a number cut short.
  EXPECT_STREQ(SizeInBytesToString(small, 4, 1ull << 40, false), L"1TB");
  EXPECT_STREQ(SizeInBytesToString(small, 3, 1ull << 40, false), L"");
}

}  // namespace
