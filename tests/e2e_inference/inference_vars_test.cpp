// The Inference app's variables on a running calculator: the inputs with their checks, the mode
// variables of the selector word, the columns and the matrices, and the computed bit that every
// store clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/inference/inference_app.h"
#include "kit/core/app_core.h"
#include "apps/inference/inference_vars.h"
#include "calc/core/calc.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"

namespace {

using graphingapp::Value;
using CAT = InferenceConstantsAndTypes;

struct TCase {
  const wchar_t *entry;
  const wchar_t *expected;
};

// gtest constructs a new fixture object for each test, so a test must itself make every store it
// relies on.
class InferenceVars : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  // The cases run in order on one calculator, so a later row sees what earlier rows stored. EXPECT
  // lets the list run on after a mismatch, and the streamed entry tells which row failed.
  void ExpectAll(const std::vector<TCase> &cases) {
    for (const TCase &c : cases) EXPECT_EQ(Value(h, c.entry), c.expected) << std::wstring(c.entry);
  }
  // Sets the bit directly in the flags word, so a test can watch a store clear it without running
  // a computation first.
  void SetComputed() {
    h.RunOnCalc([](CCalc &) { TInferData::Current()->numb.flags |= CAT::Computed; });
  }
  bool Computed() {
    bool computed = false;
    h.RunOnCalc([&](CCalc &) { computed = TInferData::Current()->IsComputed(); });
    return computed;
  }
  // Returns the whole flags word. It also holds the Computed and Pooled bits, so callers pick out
  // a field with Of() or a mask.
  uint32_t Selector() {
    uint32_t word = 0;
    h.RunOnCalc([&](CCalc &) { word = TInferData::Current()->numb.flags; });
    return word;
  }
  // Members are constructed in declaration order and destroyed in reverse, so the folder exists
  // before the calculator and outlives it.
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceVars, AFreshAppHoldsTheDefaultInputs) {
  ExpectAll({{L"Mean\u2081", L"0.461368"},
             {L"Mean\u2082", L"0.522851"},
             {L"n\u2081", L"50"},
             {L"\u03C3\u2081", L"0.2887"},
             {L"s\u2082", L"0.2943"},
             {L"x\u2081", L"21"},
             {L"\u03C0\u2080", L"0.5"},
             {L"Conf", L"0.99"},
             {L"Alpha", L"0.05"},
             {L"Method", L"0"},
             {L"InfType", L"0"},
             {L"AltHyp", L"0"},
             {L"Pooled", L"0"},
             {L"ObsList", L"{}"},
             {L"ObsMat", L"[[0]]"}});
}

TEST_F(InferenceVars, InputsAreCheckedAndEveryAcceptedStoreClearsTheComputedBit) {
  const std::vector<TCase> refused = {
      {L"Alpha:=0", L"error 18"},    {L"Alpha:=1", L"error 18"},
      {L"Conf:=1.5", L"error 18"},   {L"\u03C3\u2081:=-0.0001", L"error 18"},
      {L"s\u2082:=-1", L"error 18"}, {L"n\u2081:=2.5", L"error 18"},
      {L"x\u2082:=-1", L"error 18"}, {L"Alpha:={1}", L"error 47"},
  };
  for (const TCase &c : refused) {
    // The bit is set again for every entry, so each one is tested alone and a clear by an earlier
    // entry cannot hide or fake a result.
    SetComputed();
    EXPECT_EQ(Value(h, c.entry), c.expected) << std::wstring(c.entry);
    EXPECT_TRUE(Computed()) << "a refused store changes nothing: " << std::wstring(c.entry);
  }
  // Read before the accepted stores below, while the defaults must still be in place.
  ExpectAll({{L"Alpha", L"0.05"}, {L"\u03C3\u2081", L"0.2887"}, {L"n\u2081", L"50"}});
  const std::vector<TCase> accepted = {
      {L"Alpha:=0.5", L"0.5"},    {L"\u03C3\u2081:=0", L"0"}, {L"x\u2081:=0", L"0"}, {L"\u03BC\u2080:=-3", L"-3"},
      {L"Mean\u2081:=-2", L"-2"}, {L"Pooled:=1", L"1"},       {L"Xval:=4", L"4"}};
  for (const TCase &c : accepted) {
    SetComputed();
    EXPECT_EQ(Value(h, c.entry), c.expected) << std::wstring(c.entry);
    EXPECT_FALSE(Computed()) << std::wstring(c.entry);
  }
  ExpectAll({{L"Alpha", L"0.5"}, {L"Pooled", L"1"}, {L"\u03BC\u2080", L"-3"}});
  // Pooled reads as a variable of its own but lives as a bit in the selector word.
  EXPECT_NE(Selector() & CAT::Pooled, 0u);
}

TEST_F(InferenceVars, ModeVariablesWriteTheirFieldsOfTheSelectorWord) {
  // A mode store answers 1, not the value stored: AltHyp:=2 gives 1 and AltHyp then reads 2.
  // InfType writes the type field of the current method, so its range moves with Method: 5 is
  // taken under method 0, 1 is refused under method 4, 4 is taken under method 3 and 2 is refused
  // under method 2.
  ExpectAll({{L"Method:=5", L"error 24"},
             {L"Method:=2.5", L"error 24"},
             {L"Method:=-1", L"error 24"},
             {L"AltHyp:=2", L"1"},
             {L"AltHyp", L"2"},
             {L"InfType:=5", L"1"},
             {L"InfType", L"5"},
             {L"Method:=4", L"1"},
             {L"InfType:=1", L"error 24"},
             {L"InfType:=0", L"1"},
             {L"Method:=3", L"1"},
             {L"InfType:=4", L"1"},
             {L"Method:=2", L"1"},
             {L"InfType:=2", L"error 24"},
             {L"InfType:=1", L"1"},
             {L"DataType:=1", L"1"},
             {L"DataType:=2", L"error 24"}});
  const uint32_t word = Selector();
  EXPECT_EQ(CAT::MethodField.Of(word), 2u);
  EXPECT_EQ(CAT::TypeField.Of(word), 5u) << "the Z/T type stays while another method is chosen";
  EXPECT_EQ(CAT::AltField.Of(word), 2u);
  EXPECT_EQ(CAT::Chi2TypeField.Of(word), 1u);
  EXPECT_EQ(CAT::RegTypeField.Of(word), 4u);
  EXPECT_EQ(CAT::AnovaTypeField.Of(word), 0u);
  EXPECT_EQ(CAT::DataTypeField.Of(word), 1u);
  SetComputed();
  ASSERT_EQ(Value(h, L"Method:=0"), L"1");
  EXPECT_FALSE(Computed());
}

TEST_F(InferenceVars, ColumnsAreReadAndWrittenByIndexWithTheirRefusals) {
  // Indices count from 1, and a store at index 0 appends, turning {20,30,50} into {20,30,50,60}.
  // Index 5 is then just past the end and is refused, so index 0 is the way to grow the list here.
  // A list with one bad element is refused whole: ProbList stays empty and does not keep the 1.
  ExpectAll({{L"ObsList:={20,30,50}", L"{20,30,50}"},
             {L"ObsList(2)", L"30"},
             {L"ObsList(1.5)", L"error 47"},
             {L"ObsList(0)", L"error 24"},
             {L"ObsList(4)", L"error 24"},
             {L"ObsList(0):=60", L"60"},
             {L"ObsList", L"{20,30,50,60}"},
             {L"ObsList(5):=1", L"error 24"},
             {L"ObsList(-1):=1", L"error 24"},
             {L"ProbList:={1,\"a\"}", L"error 24"},
             {L"ProbList", L"{}"},
             {L"I2:={4,5,6}", L"{4,5,6}"},
             {L"I2", L"{4,5,6}"},
             {L"ContribList:={1}", L"error 47"}});
  SetComputed();
  ASSERT_EQ(Value(h, L"Xlist:={1,2}"), L"{1,2}");
  EXPECT_FALSE(Computed());
  SetComputed();
  ASSERT_EQ(Value(h, L"Xlist(1):=7"), L"7");
  EXPECT_FALSE(Computed());
}

TEST_F(InferenceVars, AnIndexedStoreIntoAFullColumnIsRefused) {
  // Fills the column to StatMaxRows directly on the calculator. A failed ASSERT in here ends only
  // the lambda, not the test.
  h.RunOnCalc([](CCalc &) {
    TStatColumn &c = TInferData::Current()->numb.dat.data[CAT::ObsList];
    std::vector<uint64_t> values(size_t(StatMaxRows), 0);
    ASSERT_EQ(c.SetValues(values.data(), StatMaxRows), ERNone);
  });
  EXPECT_EQ(Value(h, L"ObsList(0):=5"), L"error 24");
  // The size is unchanged after the refused append; the text carries a digit separator, U+FE50,
  // between 10 and 000.
  EXPECT_EQ(Value(h, L"SIZE(ObsList)"), L"10\uFE50000");
}

TEST_F(InferenceVars, ARenamedColumnIsReachedByItsNameAndItsOldNameGivesAnError) {
  h.RunOnCalc([](CCalc &) {
    TStatColumn &c = TInferData::Current()->numb.dat.data[CAT::Ylist];
    ASSERT_TRUE(c.SetName(L"WEIGHT"));
  });
  // After the rename both WEIGHT and Ylist reach the same column, so the store through one is read
  // through the other.
  ExpectAll({{L"WEIGHT:={3,4}", L"{3,4}"}, {L"Ylist", L"{3,4}"}, {L"WEIGHT(2)", L"4"}});
  h.RunOnCalc([](CCalc &) {
    // The row a program line keeps for the name finds its column by name at each use.
    const TZQVarFuncDef *row = nullptr;
    // The return value is the number of characters recognised: 6 for WEIGHT, with +1 left over. An
    // unknown name gives 0, as checked below.
    ASSERT_EQ(Inference::CanYouMakeSenseOf(L"WEIGHT+1", &row, CurrentApp()), 6);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(TInferData::Current()->numb.dat.data[CAT::Ylist].SetName(L"MASS"));
    TZQObj *value = row->evaluate(row, nullptr, 0);
    ASSERT_TRUE(value->IsError());
    EXPECT_EQ(long(value->Error()->Code()), long(ERInvalidObject));
    EXPECT_EQ(Inference::CanYouMakeSenseOf(L"WEIGHT", nullptr, CurrentApp()), 0);
    // The row handed out through the pointer belongs to the caller, so it is freed here, after its
    // last use.
    VarFuncDefFree(row);
  });
  EXPECT_EQ(Value(h, L"MASS"), L"{3,4}");
}

TEST_F(InferenceVars, TheObservedMatrixTakesWholeAndIndexedStores) {
  // An indexed store into the matrix answers the whole matrix, unlike a column, which answers the
  // stored value. ExpMat can be read but refuses a store with error 47.
  ExpectAll({{L"ObsMat:=[[10,20],[30,40]]", L"[[10,20],[30,40]]"},
             {L"ObsMat(2,1)", L"30"},
             {L"ObsMat(1,2):=25", L"[[10,25],[30,40]]"},
             {L"ObsMat", L"[[10,25],[30,40]]"},
             {L"ExpMat", L"[[0]]"},
             {L"ExpMat:=[[1]]", L"error 47"}});
}

}  // namespace
