// The matrix editing commands through the language: new shapes, row operations, parts and
// replacements, and the store-back into the variable the first argument names.
#include <gtest/gtest.h>

#include "builtins/matrix.h"
#include "objects/language/eval_text.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using MatrixEditing = varstest::WithCalc;

// Runs the editing commands as program text and compares the printed results, refusals included.
// The first test works on operands written out in its table. The second takes one matrix variable
// through a chain of edits, where a step starts from the value that the earlier ones left. The
// last one passes argument arrays straight to CallDELCOL and prints the returned object.
struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

// Vectors and lists react differently to the same positions. SUB from 3 to 2 is refused for a
// vector and gives {} for a list. REPLACE starting past the end is refused for a vector and
// returns the list unchanged, but position 0 is refused for both.
TEST_F(MatrixEditing, ShapesRowsPartsAndReplacements) {
  // Positions count from 1, and an insertion may name the place just past the end: column 3 of a
  // two-column matrix appends, 4 is refused. A short vector is filled with zeros, so [9] becomes
  // the column 9, 0, and a long one loses its surplus, so [9,8,7] adds 9, 8. Deleting the single
  // row leaves [[0]] and not an empty matrix. REPLACE grows its target: a 2 by 2 part laid at
  // {2,2} turns a 2 by 2 matrix into 3 by 3, with zeros in the corners that neither covers.
  const Case cases[] = {
      {L"ADDCOL([[1,2],[3,4]],[9,8],3)", L"[[1,2,9],[3,4,8]]"},
      {L"ADDCOL([[1,2],[3,4]],[9,8],1)", L"[[9,1,2],[8,3,4]]"},
      {L"ADDCOL([[1,2],[3,4]],[9,8,7],2)", L"[[1,9,2],[3,8,4]]"},
      {L"ADDCOL([[1,2],[3,4]],[9],2)", L"[[1,9,2],[3,0,4]]"},
      {L"ADDCOL([[1,2],[3,4]],[9,8],4)", L"ERInvalidInput"},
      {L"ADDCOL([[1,2],[3,4]],[[9,8]],3)", L"ERInvalidInput"},
      {L"ADDCOL([[1,2],[3,4]],[[9],[8]],3)", L"ERBadArguementType"},
      {L"ADDCOL(5,[9,8],1)", L"ERInvalidInput"},
      {L"ADDROW([1,2,3],7,4)", L"[1,2,3,7]"},
      {L"ADDROW([1,2,3],7,5)", L"ERBadArguementType"},
      {L"ADDROW([[1,2],[3,4]],[5,6],2)", L"[[1,2],[5,6],[3,4]]"},
      {L"DELCOL([[1,2],[3,4]],2)", L"[[1],[3]]"},
      {L"DELCOL([[1,2],[3,4]],3)", L"ERInvalidInput"},
      {L"DELCOL([[1,2],[3,4]],0)", L"ERInvalidInput"},
      {L"DELROW([[1,2]],1)", L"[[0]]"},
      {L"DELROW([[1,2],[3,4]],1)", L"[[3,4]]"},
      {L"DELCOL([1,2,3],2)", L"[1,3]"},
      {L"REDIM([1,2,3],{2,2})", L"[[1,2],[0,0]]"},
      {L"REDIM([[1,2],[3,4]],{1})", L"[1]"},
      {L"REDIM([[1,2],[3,4]],3)", L"[1,2,0]"},
      {L"REDIM([1,2],0)", L"ERInvalidInput"},
      {L"REDIM([1,2],{200,100})", L"ERInsufisantMemory"},
      {L"REDIM([1,2],\"a\")", L"ERInvalidInput"},
      {L"SCALE([[1,2],[3,4]],2,2)", L"[[1,2],[6,8]]"},
      {L"SCALE([[1,2]],i,1)", L"[[\uE003,2*\uE003]]"},
      {L"SCALE([[1,2]],2,2)", L"ERInvalidInput"},
      {L"SCALEADD([[1,2],[3,4]],-3,1,2)", L"[[1,2],[0,\u22122]]"},
      {L"SWAPROW([[1,2],[3,4]],1,2)", L"[[3,4],[1,2]]"},
      {L"SWAPCOL([[1,2],[3,4]],1,2)", L"[[2,1],[4,3]]"},
      {L"SWAPROW([[1,2],[3,4]],1,1)", L"[[1,2],[3,4]]"},
      {L"SWAPCOL([[1,2],[3,4]],1,3)", L"ERInvalidInput"},
      {L"SUB([1,2,3,4,5],2,4)", L"[2,3,4]"},
      {L"SUB([1,2,3],2,9)", L"[2,3]"},
      {L"SUB([1,2,3],3,2)", L"ERInvalidInput"},
      {L"SUB({1,2,3},3,2)", L"{}"},
      {L"SUB({1,2,3},2,5)", L"{2,3}"},
      {L"SUB({1,2,3},0,2)", L"ERInvalidInput"},
      {L"SUB([[1,2,3],[4,5,6]],{1,2},{5,5})", L"[[2,3],[5,6]]"},
      {L"SUB(\"abc\",1,2)", L"ERBadArguementType"},
      {L"REPLACE(\"abcabc\",\"b\",\"XY\")", L"\"aXYcaXYc\""},
      {L"REPLACE(\"abcdef\",3,\"XY\")", L"\"abXYef\""},
      {L"REPLACE(\"ab\",5,\"XY\")", L"\"ab  XY\""},
      {L"REPLACE(\"abc\",\"\",\"X\")", L"ERInvalidInput"},
      {L"REPLACE(\"abc\",1,2)", L"ERInvalidInput"},
      {L"REPLACE([[1,2],[3,4]],{2,2},[[9,9],[9,9]])", L"[[1,2,0],[3,9,9],[0,9,9]]"},
      {L"REPLACE([1,2,3],2,[8,9,7])", L"[1,8,9,7]"},
      {L"REPLACE([1,2,3],4,[8])", L"ERInvalidInput"},
      {L"REPLACE([1,2,3],1,5)", L"ERBadArguementType"},
      {L"REPLACE({1,2,3},5,{9})", L"{1,2,3}"},
      {L"REPLACE({1,2,3},3,{8,9})", L"{1,2,8,9}"},
      {L"REPLACE({1,2,3},0,{8})", L"ERInvalidInput"},
      {L"REPLACE(5,1,2)", L"ERBadArguementType"},
  };
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

// The order of the calls matters. Adding 9, 8 gives M1 a third column, deleting column 1 leaves
// [[2,9],[4,8]], and the swap produces the [[4,8],[2,9]] that the later checks expect to find
// unchanged.
TEST_F(MatrixEditing, StoreBackGoesOnlyIntoAVariable) {
  langtest::Run(L"M1:=[[1,2],[3,4]]");
  EXPECT_EQ(langtest::Run(L"ADDCOL(M1,[9,8],3)"), L"[[1,2,9],[3,4,8]]");
  EXPECT_EQ(langtest::Run(L"M1"), L"[[1,2,9],[3,4,8]]");
  EXPECT_EQ(langtest::Run(L"DELCOL(M1,1)"), L"[[2,9],[4,8]]");
  EXPECT_EQ(langtest::Run(L"SWAPROW(M1,1,2)"), L"[[4,8],[2,9]]");
  EXPECT_EQ(langtest::Run(L"M1"), L"[[4,8],[2,9]]");
  // A refused edit leaves the variable as it was.
  EXPECT_EQ(langtest::Run(L"DELROW(M1,5)"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"M1"), L"[[4,8],[2,9]]");
  // A matrix written out, or any other expression, is not a place to store into.
  EXPECT_EQ(langtest::Run(L"ADDCOL([[1,2]],[5],1)"), L"[[5,1,2]]");
  // TRN(M1) is [[4,2],[8,9]], and the new column goes in front of it. M1 appears inside the first
  // argument but is not itself the first argument, so it keeps its value.
  EXPECT_EQ(langtest::Run(L"ADDCOL(TRN(M1),[5,6],1)"), L"[[5,4,2],[6,8,9]]");
  EXPECT_EQ(langtest::Run(L"M1"), L"[[4,8],[2,9]]");
  // SUB and REPLACE never store.
  EXPECT_EQ(langtest::Run(L"SUB(M1,{1,1},{1,2})"), L"[[4,8]]");
  EXPECT_EQ(langtest::Run(L"M1"), L"[[4,8],[2,9]]");
  // A local variable is stored into through the assignment.
  EXPECT_EQ(langtest::Run(L"LOCAL mm:=[[1,2]]; SCALE(mm,3,1); mm"), L"[[3,6]]");
}

TEST_F(MatrixEditing, DelcolAndDelrowTakeAListOfPositionsFromItsEnd) {
  // The evaluator maps a list of positions; a direct call hands the list over whole.
  arithtest::Obj m(arithtest::M({{"1", "2", "3"}, {"4", "5", "6"}}));
  // Working from the end of the list keeps the earlier position valid: with column 3 gone, column
  // 1 is still column 1. In the other order, deleting column 1 would leave two columns and
  // position 3 would be out of range.
  arithtest::Obj positions(EvalText(L"{1,3}"));
  // The array ends in a null pointer that the argument count of 2 does not include.
  const TZQObj *args[] = {m.Get(), positions.Get(), nullptr};
  EXPECT_EQ(langtest::Shown(CallDELCOL(nullptr, args, 2)), L"[[2],[5]]");
  arithtest::Obj bad(EvalText(L"{1,4}"));
  // One bad position refuses the whole call: column 1 exists, but the matrix has no column 4.
  const TZQObj *refused[] = {m.Get(), bad.Get(), nullptr};
  EXPECT_EQ(langtest::Shown(CallDELCOL(nullptr, refused, 2)), L"ERInvalidInput");
}

}  // namespace
