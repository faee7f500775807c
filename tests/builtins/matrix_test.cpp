// The matrix commands through the language: results, refusals and the store-back into a variable.
#include <gtest/gtest.h>

#include <vector>

#include "builtins/matrix.h"
#include "objects/language/eval_text.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using MatrixCommands = varstest::WithCalc;

// Compares printed results where the outcome is fixed, and checks shape and range where RANDMAT
// draws at random. ExpectAll walks the tables, while ShapeOf evaluates one text and copies the
// dimensions and real parts out of the result. AllWithin then judges those copies after the object
// itself is gone. Stored matrices are checked by reading the variable again, and repeatable draws
// by setting the same seed twice.
struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

// The shape and elements of the matrix that the text gives (rows 0 when it gives none).
struct Shape {
  long dims = 0;
  long rows = 0;
  long cols = 0;
  std::vector<zqreal> elements;
};

// Deletes the evaluated object whatever its kind, so the caller is left with plain values to keep.
// An error or any other result that is not a matrix comes back with zero dimensions and no
// elements.
Shape ShapeOf(const wchar_t *text) {
  Shape shape;
  TZQObj *r = EvalText(text);
  if (r->Kind() == ZQObjMatrix) {
    const TZQMatrice *m = r->Matrix();
    shape = {m->dims, m->rows, m->cols, {}};
    // The flat index runs over vectors and matrices alike. The real part alone is kept, which is
    // enough for the random fills that are checked this way.
    for (long i = 0; i < m->Count(); ++i) {
      ZQ_Complex z;
      m->get(i, &z);
      shape.elements.push_back(z.re);
    }
  }
  r->Delete();
  return shape;
}

// Whether every element lies in [lo, hi] (hi excluded when open) and is integral when asked.
bool AllWithin(const Shape &shape, const char *lo, const char *hi, bool open, bool integral) {
  const zqreal a = zqtest::Z(lo);
  const zqreal b = zqtest::Z(hi);
  for (const zqreal &x : shape.elements) {
    // An element equal to lo passes. At the upper end, open decides about equality: with hi at 1
    // the value 1 is rejected when open and accepted otherwise.
    if (fLT(&x, &a) || (open ? fLE(&b, &x) : fLT(&b, &x))) return false;
    if (integral && !fiInteger(&x)) return false;
  }
  // Without elements the loop has nothing to reject, so an error in place of a matrix would pass
  // the range check if it were not turned down here.
  return !shape.elements.empty();
}

void ExpectAll(const Case *cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(langtest::Run(cases[i].text), cases[i].printed) << cases[i].text;
  }
}

TEST_F(MatrixCommands, ComputeWithMatricesAndVectors) {
  // CROSS takes a missing third component as 0, so [1,2] and [3,4] give 1*4-2*3 = -2 in the third
  // place. DOT multiplies complex elements without conjugating them, hence -1 for i with i.
  // IDENMAT accepts 32, tested below, and refuses 33 and 0.
  const Case cases[] = {
      {L"CROSS([1,2],[3,4])", L"[0,0,\u22122]"},
      {L"CROSS([1,0,0],[0,1,0])", L"[0,0,1]"},
      {L"CROSS([1,2],[1,2,3])", L"ERInvalidDimention"},
      {L"CROSS(1,[1,2])", L"ERBadArguementType"},
      {L"DET([[1,2],[3,4]])", L"\u22122"},
      {L"DET([[1,2,3],[4,5,6]])", L"ERInvalidDimention"},
      {L"DET([1,2])", L"ERInvalidDimention"},
      {L"DOT([1,2,3],[4,5,6])", L"32"},
      {L"DOT([i],[i])", L"\u22121"},
      {L"DOT([1,2],[1,2,3])", L"ERInvalidDimention"},
      {L"TRACE([[5]])", L"5"},
      {L"TRACE([[1,2],[3,4]])", L"5"},
      {L"TRACE([[1,2,3],[4,5,6]])", L"ERInvalidDimention"},
      {L"TRN([1,2,3])", L"[[1],[2],[3]]"},
      {L"TRN([[1,2],[3,4]])", L"[[1,3],[2,4]]"},
      {L"TRN(\"a\")", L"ERBadArguementType"},
      {L"IDENMAT(2)", L"[[1,0],[0,1]]"},
      {L"IDENMAT(33)", L"ERInvalidInput"},
      {L"IDENMAT(0)", L"ERInvalidInput"},
      {L"IDENMAT(2.5)", L"ERBadArguementType"},
  };
  ExpectAll(cases, std::size(cases));
  const Shape identity = ShapeOf(L"IDENMAT(32)");
  EXPECT_EQ(identity.rows, 32);
  EXPECT_EQ(identity.cols, 32);
}

TEST_F(MatrixCommands, MakematEvaluatesItsExpressionPerElement) {
  const Case cases[] = {
      {L"MAKEMAT(I+J,2,3)", L"[[2,3,4],[3,4,5]]"},
      {L"MAKEMAT(J,4)", L"[1,2,3,4]"},
      {L"MAKEMAT(I,3)", L"[1,1,1]"},
      {L"MAKEMAT(7,1,1)", L"[[7]]"},
      {L"MAKEMAT(1,0,5)", L"ERInvalidDimention"},
      {L"MAKEMAT(0,200,100)", L"ERInsufisantMemory"},
      {L"MAKEMAT(1,-2,-3)", L"ERInvalidInput"},
      {L"MAKEMAT(1,-2,3)", L"ERInvalidInput"},
      {L"MAKEMAT(1,2.5,2)", L"ERBadArguementType"},
      {L"MAKEMAT(\"s\",2,2)", L"\"s\""},
      {L"MAKEMAT((J-1)*i+1,1,2)", L"[[1,1+\uE003]]"},
      {L"MAKEMAT(1/(J-2),1,3)", L"ERDivZ"},
  };
  ExpectAll(cases, std::size(cases));
}

TEST_F(MatrixCommands, RandmatFillsAndStoresBack) {
  const Shape matrix = ShapeOf(L"RANDMAT(2,3)");
  EXPECT_EQ(matrix.dims, 2);
  EXPECT_EQ(matrix.rows, 2);
  EXPECT_EQ(matrix.cols, 3);
  // A vector has one dimension and carries its length in cols.
  const Shape vector = ShapeOf(L"RANDMAT(4)");
  EXPECT_EQ(vector.dims, 1);
  EXPECT_EQ(vector.cols, 4);
  EXPECT_EQ(langtest::Run(L"RANDMAT(0,2)"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"RANDMAT(2.5,2)"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"RANDMAT(200,100)"), L"ERInsufisantMemory");
  EXPECT_EQ(langtest::Run(L"RANDMAT(2,2,1,2,3)"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"RANDMAT(2,2,1,\"a\")"), L"ERInvalidInput");
  // Integers from -99 to 100 by default, from 0 to 5 with one bound, reals in [0, 1) with two.
  EXPECT_TRUE(AllWithin(ShapeOf(L"RANDMAT(12,12)"), "-99", "100", false, true));
  EXPECT_TRUE(AllWithin(ShapeOf(L"RANDMAT(12,12,6)"), "0", "5", false, true));
  const Shape unit = ShapeOf(L"RANDMAT(12,12,0,1)");
  EXPECT_TRUE(AllWithin(unit, "0", "1", true, false));
  // The same elements have just passed the range check, so a false here can come only from a
  // fractional part: at least one of the 144 numbers is not an integer.
  EXPECT_FALSE(AllWithin(unit, "0", "1", true, true));
  // The per-element form: the last argument is evaluated for every element.
  langtest::Run(L"A:=0");
  EXPECT_EQ(langtest::Run(L"RANDMAT(2,2,QUOTE(A+4))"), L"[[4,4],[4,4]]");
  EXPECT_EQ(langtest::Run(L"RANDMAT(2,2,QUOTE(\"a\"))"), L"ERInvalidInput");
  // The target form stores the new matrix into the variable and returns it.
  langtest::Run(L"M1:=[[0]]");
  // The fill is random, so the returned text is kept and compared with what M1 prints afterwards.
  const std::wstring made = langtest::Run(L"RANDMAT(M1,2,3)");
  EXPECT_EQ(ShapeOf(L"M1").cols, 3);
  EXPECT_EQ(langtest::Run(L"M1"), made);
  // A is 0, so the elements are 4. The 1 by 2 result also shows that the variable takes on a new
  // shape, after holding 2 by 3.
  EXPECT_EQ(langtest::Run(L"RANDMAT(M1,1,2,QUOTE(A+4))"), L"[[4,4]]");
  EXPECT_EQ(langtest::Run(L"M1"), L"[[4,4]]");
  EXPECT_EQ(langtest::Run(L"RANDMAT(M1)"), L"ERInvalidInput");
}

TEST_F(MatrixCommands, RandmatDrawsFromTheStateRandseedSets) {
  langtest::Run(L"RANDSEED(12345)");
  const std::wstring first = langtest::Run(L"RANDMAT(3,3)");
  langtest::Run(L"RANDSEED(12345)");
  EXPECT_EQ(langtest::Run(L"RANDMAT(3,3)"), first);
  // This draw is not preceded by a new seed, so it continues from the state the second one left
  // and must differ from it.
  EXPECT_NE(langtest::Run(L"RANDMAT(3,3)"), first);
}

}  // namespace
