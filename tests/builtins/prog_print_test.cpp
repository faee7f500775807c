// Program structures printed back to text, on one line and indented, and read back again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "objects/print/print.h"
#include "objects/language/statement.h"

namespace {

// The result carries one reference for the caller, who must hand it back with Release. A failed
// parse is not caught here: it comes back as an error object, so a caller that needs a real tree
// has to ask IsError first.
TZQObj *Parse(const std::wstring &text) {
  TZQObj *o = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, false);
  o->IncRef();
  return o;
}

std::wstring OneLine(const TZQObj *o) {
  // print hands over a buffer that is freed here once copied. A null result becomes a visible
  // text, since building a std::wstring from a null pointer is undefined and would hide which case
  // failed.
  wchar_t *t = o->print(nullptr, false);
  std::wstring s = t != nullptr ? t : L"(null)";
  free(t);
  return s;
}

std::wstring Indented(const TZQObj *o) {
  // The indented form has to fit in 4096 wide characters. The return statement copies the text
  // into a std::wstring before the local array goes out of scope.
  wchar_t buffer[4096];
  PrintToBuffer(o, buffer, 4096);
  return buffer;
}

// The same tree: kinds, rows, the DOWNTO mark, names and values.
bool Same(const TZQObj *a, const TZQObj *b) {
  // Two absent parts are equal and one absent part is a difference. This lets the recursion below
  // pass callees on without testing them for null first.
  if (a == nullptr || b == nullptr) return a == b;
  if (a->Kind() != b->Kind()) return false;
  switch (a->Kind()) {
    case ZQObjCall: {
      const TZQObj::SFunction *x = a->Function(), *y = b->Function();
      // DOWNTO is a bit in the type field that Kind() does not tell apart and no argument holds.
      // Without this test, FOR i FROM 3 DOWNTO 1 and FOR i FROM 3 TO 1 would count as the same
      // tree.
      if (x->row != y->row || x->ArgCount() != y->ArgCount() ||
          (a->type & ZQObjForDownTo) != (b->type & ZQObjForDownTo) || !Same(x->callee, y->callee))
        return false;
      for (long i = 0; i < x->ArgCount(); ++i)
        if (!Same(x->Arg(i), y->Arg(i))) return false;
      return true;
    }
    case ZQObjBlock:
    case ZQObjList:
      if (a->List()->Length() != b->List()->Length()) return false;
      for (long i = 0; i < a->List()->Length(); ++i)
        if (!Same(a->List()->Item(i), b->List()->Item(i))) return false;
      return true;
    // Whatever has no children to walk here is compared by value. The kinds are already known to
    // match at this point.
    default:
      return TZQObj::CompareObjects(a, b) == 0;
  }
}

// The expected texts are exact to the last blank: a structure on one line ends in "END " with a
// trailing space, and the indented form starts with a line break.
struct PrintCase {
  const wchar_t *source;
  const wchar_t *oneLine;
  const wchar_t *indented;
};

// Prints the tree in both forms, compares each with the expected text, then parses the printed
// text again and compares trees. So a case fails both when the layout changes and when the layout
// no longer parses to the same program. The ASSERT leaves only this function, and the caller's
// loop goes on with the next case.
void CheckForms(const PrintCase &c, bool readBackOneLine) {
  TZQObj *tree = Parse(c.source);
  ASSERT_FALSE(tree->IsError()) << c.source;
  const std::wstring one = OneLine(tree);
  const std::wstring indented = Indented(tree);
  EXPECT_EQ(one, c.oneLine) << c.source;
  EXPECT_EQ(indented, c.indented) << c.source;
  // The indented text comes first because the loop stops after one entry when readBackOneLine is
  // false, which leaves out the one-line text.
  const std::wstring readBack[2] = {indented, one};
  for (long i = 0; i < (readBackOneLine ? 2 : 1); ++i) {
    TZQObj *again = Parse(readBack[i]);
    EXPECT_TRUE(Same(tree, again)) << c.source << " read back from: " << readBack[i];
    TZQObj::Release(again);
  }
  TZQObj::Release(tree);
}

TEST(ProgramPrint, StructuresInBothFormsReadBackEqual) {
  // The printed text may differ from the source as long as the tree stays the same. STEP 1 is
  // dropped when counting up, so parsing "1 TO 3" must supply the same step again. The word
  // DEFAULT is dropped too: "END DEFAULT 3" prints as "END; 3".
  const PrintCase cases[] = {
      {L"IF X THEN 1; 2 ELSE 3 END", L"IF X THEN 1; 2 ELSE 3 END ", L"\nIF X THEN\n  1;\n  2;\n  ELSE\n  3;\nEND"},
      {L"IF X THEN 1 END", L"IF X THEN 1 END ", L"\nIF X THEN\n  1;\nEND"},
      {L"IFERR 1/0; 2 THEN 3 END", L"IFERR 1/0; 2 THEN 3 END ", L"\nIFERR \n  1/0;\n  2; THEN\n  3;\nEND"},
      {L"LOCAL i; FOR i FROM 5 DOWNTO 1 STEP 2 DO i END; 7", L"LOCAL i; FOR i FROM 5 DOWNTO 1 STEP 2 DO i END ; 7",
       L"LOCAL i; \nFOR i FROM 5 DOWNTO 1 STEP 2 DO\n  i;\nEND; 7"},
      {L"LOCAL i; FOR i FROM 3 DOWNTO 1 DO i END", L"LOCAL i; FOR i FROM 3 DOWNTO 1 DO i END ",
       L"LOCAL i; \nFOR i FROM 3 DOWNTO 1 DO\n  i;\nEND"},
      {L"LOCAL i; FOR i FROM 1 TO 3 STEP 1 DO i END", L"LOCAL i; FOR i FROM 1 TO 3 DO i END ",
       L"LOCAL i; \nFOR i FROM 1 TO 3 DO\n  i;\nEND"},
      {L"LOCAL i; FOR i FROM 1 TO 3 STEP X DO i END", L"LOCAL i; FOR i FROM 1 TO 3 STEP X DO i END ",
       L"LOCAL i; \nFOR i FROM 1 TO 3 STEP X DO\n  i;\nEND"},
      {L"WHILE X<3 DO X:=X+1 END", L"WHILE X<3 DO X:=X+1 END ", L"\nWHILE X<3 DO\n  X:=X+1;\nEND"},
      {L"REPEAT X:=X+1 UNTIL X>3 END", L"REPEAT X:=X+1 UNTIL X>3 END ", L"\nREPEAT \n  X:=X+1;\nUNTIL X>3 END"},
      {L"CASE IF X THEN 1 END; IF Y THEN 2 END DEFAULT 3 END", L"CASE IF X THEN 1 END; IF Y THEN 2 END; 3 END ",
       L"\nCASE\n  IF X THEN \n  \n  1;\n  END; \n  IF Y THEN \n  \n  2;\n  END; \n  \n  3;\nEND"},
      {L"CASE IF X THEN 1 END END", L"CASE IF X THEN 1 END; END ", L"\nCASE\n  IF X THEN \n  \n  1;\n  END; \n  \nEND"},
      {L"LOCAL a, b:=2; a+b", L"LOCAL a, b:= 2; a+b", L"LOCAL a, b:= 2; a+b"},
      // Nested structures: the inner one starts its own line at the deeper indent.
      {L"WHILE 1 DO IF X THEN 2 END END", L"WHILE 1 DO IF X THEN 2 END END ",
       L"\nWHILE 1 DO\n  \n  IF X THEN\n    2;\n  END;\nEND"},
  };
  for (const PrintCase &c : cases) CheckForms(c, true);
}

// In "1; RETURN END" the source has no separator after RETURN. The one-line form adds none, the
// indented form writes "RETURN;", and both must still read back as equal trees.
TEST(ProgramPrint, JumpsPrintTheirKeyword) {
  // A jump statement that ends a block keeps its separator on one line, so both forms read back.
  const PrintCase cases[] = {
      {L"WHILE 1 DO BREAK 2; END", L"WHILE 1 DO BREAK 2; END ", L"\nWHILE 1 DO\n  BREAK 2;\nEND"},
      {L"WHILE 1 DO CONTINUE; END", L"WHILE 1 DO CONTINUE; END ", L"\nWHILE 1 DO\n  CONTINUE;\nEND"},
      {L"WHILE 1 DO RETURN 5; END", L"WHILE 1 DO RETURN 5; END ", L"\nWHILE 1 DO\n  RETURN 5;\nEND"},
      {L"WHILE 1 DO RETURN; KILL; END", L"WHILE 1 DO RETURN; KILL; END ", L"\nWHILE 1 DO\n  RETURN;\n  KILL;\nEND"},
      {L"WHILE 1 DO 1; RETURN END", L"WHILE 1 DO 1; RETURN END ", L"\nWHILE 1 DO\n  1;\n  RETURN;\nEND"},
      // A jump statement on its own keeps its separator too.
      {L"KILL;", L"KILL;", L"KILL;"},
      {L"BREAK 2;", L"BREAK 2;", L"BREAK 2;"},
      {L"CONTINUE;", L"CONTINUE;", L"CONTINUE;"},
      {L"RETURN 5;", L"RETURN 5;", L"RETURN 5;"},
      // So does a declaration, which ends only at a separator.
      {L"LOCAL a:=2;", L"LOCAL a:= 2;", L"LOCAL a:= 2;"},
      {L"WHILE 1 DO LOCAL a; END", L"WHILE 1 DO LOCAL a; END ", L"\nWHILE 1 DO\n  LOCAL a;\nEND"},
  };
  for (const PrintCase &c : cases) CheckForms(c, true);
}

}  // namespace
