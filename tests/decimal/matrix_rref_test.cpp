// The reduced row echelon form: complete reductions, incomplete ones with their partial result,
// shapes with more rows than columns, and the clean-up flag.
#include <gtest/gtest.h>

#include "decimal/matrix.h"
#include "matrix_test_util.h"
#include "zq_test_util.h"

using namespace mattest;

namespace {

struct RrefCase {
  const char *name;
  Rows in;
  Errors code;
  Rows out;  // the result, or the partial result kept for an incomplete reduction
};

// Runs both with keep (the partial result stays) and without (it is released and *out cleared).
void Check(const RrefCase &c, bool clean) {
  SCOPED_TRACE(c.name);
  MatPtr m = Mat(c.in);
  bool complex = m->IsComplex();
  TZQMatrice *out = nullptr;
  EXPECT_EQ(MatRREF(m.get(), &out, clean, true), c.code);
  MatPtr kept(out);
  EXPECT_TRUE(Is(out, 2, complex, c.out));
  out = nullptr;
  EXPECT_EQ(MatRREF(m.get(), &out, clean, false), c.code);
  MatPtr released(out);
  if (c.code == ERNone)
    EXPECT_TRUE(Is(out, 2, complex, c.out));
  else
    EXPECT_EQ(out, nullptr);
}

TEST(MatrixRref, ReductionsAlongTheDiagonal) {
  const RrefCase cases[] = {
      {"augmented 2x3", {{"1", "1", "3"}, {"0", "1", "1"}}, ERNone, {{"1", "0", "2"}, {"0", "1", "1"}}},
      {"needs a row exchange", {{"0", "2", "4"}, {"3", "0", "3"}}, ERNone, {{"1", "0", "1"}, {"0", "1", "2"}}},
      {"square", {{"2", "1"}, {"1", "1"}}, ERNone, {{"1", "0"}, {"0", "1"}}},
      {"augmented 3x4",
       {{"3", "1", "1", "1"}, {"1", "3", "1", "1"}, {"1", "1", "3", "1"}},
       ERNone,
       {{"1", "0", "0", "0.2"}, {"0", "1", "0", "0.2"}, {"0", "0", "1", "0.2"}}},
      {"complex", {{"1", "0,1", "2"}, {"0", "1", "1,1"}}, ERNone, {{"1", "0", "3,-1"}, {"0", "1", "1,1"}}},
      {"dependent rows", {{"1", "2", "3"}, {"2", "4", "6"}}, ERMainyNoSol, {{"1", "2", "3"}, {"0", "0", "0"}}},
      {"zero rows sink below the others",
       {{"0", "1", "1"}, {"0", "0", "0"}, {"0", "0", "1"}},
       ERMainyNoSol,
       {{"0", "1", "1"}, {"0", "0", "1"}, {"0", "0", "0"}}},
      {"zero matrix", {{"0", "0"}, {"0", "0"}}, ERMainyNoSol, {{"0", "0"}, {"0", "0"}}},
  };
  for (const auto &c : cases) Check(c, true);
}

// More rows than columns: no column index may pass the last column. Rows below the diagonal must
// be cleared to zero for a complete reduction.
TEST(MatrixRref, MoreRowsThanColumns) {
  const RrefCase cases[] = {
      {"full column rank", {{"1", "2"}, {"3", "4"}, {"5", "6"}}, ERNone, {{"1", "0"}, {"0", "1"}, {"0", "0"}}},
      {"pivot found below", {{"1", "2"}, {"2", "4"}, {"3", "7"}}, ERNone, {{"1", "0"}, {"0", "1"}, {"0", "0"}}},
      {"rank one", {{"1", "2"}, {"2", "4"}, {"3", "6"}}, ERMainyNoSol, {{"1", "2"}, {"0", "0"}, {"0", "0"}}},
      {"all zero", {{"0", "0"}, {"0", "0"}, {"0", "0"}}, ERMainyNoSol, {{"0", "0"}, {"0", "0"}, {"0", "0"}}},
      {"single column", {{"0"}, {"0"}, {"4"}}, ERNone, {{"1"}, {"0"}, {"0"}}},
      {"single zero column", {{"0"}, {"0"}}, ERMainyNoSol, {{"0"}, {"0"}}},
      {"tall complex", {{"0,2"}, {"1"}, {"0,1"}}, ERNone, {{"1"}, {"0"}, {"0"}}},
  };
  for (const auto &c : cases) Check(c, true);
}

TEST(MatrixRref, CleanupFlag) {
  Check({"noise left without clean-up",
         {{"0.3", "0.7", "1"}, {"0.11", "0.13", "1"}},
         ERNone,
         {{"1", "0", "15"}, {"0", "1", "-4.99999999998"}}},
        false);
  Check({"noise snapped with clean-up",
         {{"0.3", "0.7", "1"}, {"0.11", "0.13", "1"}},
         ERNone,
         {{"1", "0", "15"}, {"0", "1", "-5"}}},
        true);
}

TEST(MatrixRref, SuppliedResultAndRefusals) {
  MatPtr m = Mat({{"1", "2", "3"}, {"2", "4", "6"}});
  MatPtr supplied(MatNew(2, 2, 3, 1, false));
  TZQMatrice *out = supplied.get();
  EXPECT_EQ(MatRREF(m.get(), &out, true, false), ERMainyNoSol);
  ASSERT_EQ(out, supplied.get());
  EXPECT_TRUE(IsMat(out, {{"1", "2", "3"}, {"0", "0", "0"}}));

  MatPtr complex(MatNew(2, 2, 3, 1, true));
  out = complex.get();
  EXPECT_EQ(MatRREF(m.get(), &out, true, true), ERInvalidDimention);
  MatPtr otherShape(MatNew(2, 3, 2, 1, false));
  out = otherShape.get();
  EXPECT_EQ(MatRREF(m.get(), &out, true, true), ERInvalidDimention);
  MatPtr vector = Vec({"1", "2"});
  out = nullptr;
  EXPECT_EQ(MatRREF(vector.get(), &out, true, true), ERInvalidDimention);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
