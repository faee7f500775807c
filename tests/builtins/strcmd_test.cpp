// The string commands through the language.
#include <gtest/gtest.h>

#include <set>

#include "builtins/string_fromid.h"
#include "objects/language/eval_text.h"
#include "runtime/stringnames.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using StringCommands = varstest::WithCalc;

struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST_F(StringCommands, CharacterCodes) {
  ExpectAll({
      {L"ASC(\"AB\")", L"{65,66}"},
      {L"ASC(\"\")", L"ERInvalidInput"},
      {L"ASC(5)", L"ERBadArguementType"},
      {L"ASC({\"A\",\"BC\"})", L"{{65},{66,67}}"},
      {L"CHAR({72,105})", L"\"Hi\""},
      {L"CHAR(65)", L"\"A\""},
      {L"CHAR([65,66])", L"\"AB\""},
      {L"CHAR({65.7})", L"\"A\""},
      {L"CHAR({65,70000})", L"ERInvalidInput"},
      {L"CHAR({-1.5})", L"ERInvalidInput"},
      {L"CHAR({\"A\"})", L"ERInvalidInput"},
      {L"CHAR([[65,66]])", L"ERInvalidInput"},
      {L"CHAR([65,i])", L"ERBadArguementType"},
      {L"CHAR(65.5)", L"ERBadArguementType"},
      {L"CHAR(\"A\")", L"ERBadArguementType"},
  });
}

TEST_F(StringCommands, ExprEvaluatesTextWithTheLocalsInView) {
  ExpectAll({
      {L"EXPR(\"1+2\")", L"3"},
      {L"EXPR(\"1+\")", L"ERSyntax"},
      {L"EXPR(5)", L"ERBadArguementType"},
      {L"EXPR(\"1/0\")", L"ERDivZ"},
      {L"LOCAL x:=5; EXPR(\"x+1\")", L"6"},
      {L"LOCAL x:=5; EXPR(\"x:=x*2\"); x", L"10"},
  });
}

TEST_F(StringCommands, StringPrintsInTheChosenFormat) {
  ExpectAll({
      {L"STRING(0.5)", L"\"0.5\""},
      {L"STRING(0.5,0,-1,{-1,\".\",0})", L"\".5\""},
      {L"STRING(0.5,0,-1,{-1,\",\"})", L"\"0,5\""},
      {L"STRING(0.75,8)", L"\"3/4\""},
      {L"STRING(1/3,2,4)", L"\"0.3333\""},
      {L"STRING(1234567,0,-1,0)", L"\"1\uFE50234\uFE50567\""},
      {L"STRING({1,\"a\"})", L"\"{1,\"\"a\"\"}\""},
      {L"STRING(1,21)", L"ERInvalidInput"},
      {L"STRING(1,1,13)", L"ERInvalidInput"},
      {L"STRING(1,0,-1,11)", L"ERInvalidInput"},
      {L"STRING(1,0,-1,{})", L"ERInvalidInput"},
      {L"STRING(1,0,-1,{-1,5})", L"ERInvalidInput"},
      {L"STRING(1,0,-1,-1,0)", L"ERInvalidInput"},
      {L"STRING(1,0,-1,-1,{10,8})", L"ERInvalidInput"},
  });
}

TEST_F(StringCommands, SearchingCuttingRotatingAndCase) {
  ExpectAll({
      {L"INSTRING(\"hello\",\"l\")", L"3"},
      {L"INSTRING(\"hello\",\"z\")", L"0"},
      {L"INSTRING(\"hello\",\"\")", L"1"},
      {L"INSTRING(\"hello\",1)", L"ERBadArguementType"},
      {L"LEFT(\"hello\",2)", L"\"he\""},
      {L"LEFT(\"hello\",0)", L"\"hello\""},
      {L"LEFT(\"hello\",9)", L"\"hello\""},
      {L"LEFT(\"hello\",-1)", L"ERBadArguementType"},
      {L"RIGHT(\"hello\",3)", L"\"llo\""},
      {L"MID(\"hello\",2,3)", L"\"ell\""},
      {L"MID(\"hello\",9)", L"\"o\""},
      {L"MID(\"hello\",2,0)", L"\"\""},
      {L"MID(\"hello\",2)", L"\"ello\""},
      {L"MID(\"hello\",0)", L"ERBadArguementType"},
      {L"MID(\"hello\",1,-1)", L"ERBadArguementType"},
      {L"ROTATE(\"abcdef\",2)", L"\"cdefab\""},
      {L"ROTATE(\"abcdef\",-2)", L"\"efabcd\""},
      {L"ROTATE(\"abc\",3)", L"\"abc\""},
      {L"ROTATE(\"abc\",1.5)", L"ERBadArguementType"},
      {L"ROTATE(\"abc\",1,2)", L"ERInvalidInput"},
      {L"UPPER(\"abc\")", L"\"ABC\""},
      {L"LOWER(\"AbÇ\")", L"\"abç\""},
      {L"LOWER(\"\")", L"\"\""},
      {L"UPPER(1)", L"ERBadArguementType"},
  });
}

TEST_F(StringCommands, StringFromIdRefusesNumbersOutsideTheTable) {
  ExpectAll({
      {L"STRINGFROMID(2997)", L"ERInvalidInput"},
      {L"STRINGFROMID(-1)", L"ERInvalidInput"},
      {L"STRINGFROMID(1.5)", L"ERInvalidInput"},
      {L"STRINGFROMID([1])", L"ERInvalidInput"},
  });
  TZQObj *text = EvalText(L"STRINGFROMID(2996)");
  EXPECT_EQ(text->Kind(), ZQObjString);
  text->Delete();
}

TEST(StringFromIdTable, OpensAndClosesAsGivenAndNamesDistinctStrings) {
  const TStringID first[] = {0, 512, 1024, 1, 1536, 2, 3, 2048, 2560, 3072, 4, 2049, 3073, 5, 6, 7};
  const TStringID last[] = {5733, 723, 724, 725};
  for (size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(StringFromIdTable[i], first[i]) << i;
  for (size_t i = 0; i < std::size(last); ++i) {
    EXPECT_EQ(StringFromIdTable[StringFromIdCount - 4 + long(i)], last[i]) << i;
  }
  std::set<TStringID> seen;
  for (long i = 0; i < StringFromIdCount; ++i) {
    const TStringID id = StringFromIdTable[i];
    EXPECT_TRUE(seen.insert(id).second) << "entry " << i << " repeats " << id;
    if (id != 0) {
      EXPECT_NE(StringKeyFromId(id), nullptr) << "entry " << i << " id " << id;
    }
  }
}

}  // namespace
