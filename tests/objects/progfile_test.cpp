/*
 * Feeds whole program sources to ParseProgramFile and checks the error code, the stop position,
 * the block of items and the settings left in force. ParseFile prepares the parser state, runs the
 * parse and hands the resulting block to the test, which must delete it; FileCode does the same
 * where only the code matters. A NamesWorld stands in each test before anything is parsed, since
 * names are resolved against it. CAS sections go through a global hook that one test replaces and
 * puts back. The last test enters through TZQObj::Parse instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "objects/core/buildins.h"
#include "objects/eval/eval_hooks.h"
#include "objects/language/progfile.h"
#include "objects/language/statement.h"
#include "tests/objects/names_test_world.h"
#include "tests/objects/parse_test_printer.h"
#include "tests/support/png_hex.h"

namespace {

// Whoever receives the result owns block. The tests read only the separators and integer defaults
// from after, which is copied before the parser state is cleaned up.
struct TFileResult {
  long code;         // 0 when the file parsed
  long stop;         // where parsing stopped
  TZQObj *block;     // the block of items (freed by the caller with Delete), null on failure
  TParseData after;  // separators and integer defaults in force at the end
};

TFileResult ParseFile(const wchar_t *text) {
  // Only the address is used, as a non-null program input. The int behind it is no
  // TProgramParserInput, so this holds only while the parse does not read through the pointer.
  static int programInput;
  TParseData pd;
  pd.Init(text);
  pd.program = reinterpret_cast<TProgramParserInput *>(&programInput);
  const Errors e = ParseProgramFile(&pd);
  // Codes up to ERInexact count as success and are reported as 0. The copy of pd is made here,
  // ahead of PopObject and cleanup, and stop is an offset in characters from the start of text.
  TFileResult r{e > ERInexact ? long(e) : 0, long(pd.pos - text), nullptr, pd};
  if (r.code == 0) {
    EXPECT_EQ(pd.operandCount, 1);
    EXPECT_EQ(pd.globalCount, 0) << "the globals list is given up at the end";
    // Popping takes the block off the operand stack before cleanup runs, so it outlives pd and
    // becomes the caller's to delete.
    r.block = pd.PopObject();
  }
  pd.cleanup();
  return r;
}

// The code of the parse; on failure the stop position goes into the test's trace.
long FileCode(const wchar_t *text) {
  TFileResult r = ParseFile(text);
  if (r.block != nullptr) r.block->Delete();
  if (r.code != 0) std::printf("  %s stopped at %ld\n", parsetest::Narrow(text).c_str(), r.stop);
  return r.code;
}

// String 0 is the function's own name, so parameters run from 1 to ParamCount inclusive. The
// vector holds bare pointers, not copies: use it before the block is deleted.
std::vector<const wchar_t *> Params(const TZQObj *f) {
  std::vector<const wchar_t *> names;
  for (long i = 1; i <= f->UserFunction()->ParamCount(); ++i) names.push_back(f->UserFunction()->String(i));
  return names;
}

// Single capitals name home variables, which only parameters may reuse; the function is FN.
TEST(ProgFile, ExportedFunctionWithOneParameter) {
  NamesWorld world;
  TFileResult r = ParseFile(L"EXPORT FN(X)\nBEGIN\n  X;\nEND;\n");
  ASSERT_EQ(r.code, ERNone);
  ASSERT_EQ(r.block->Kind(), ZQObjBlock);
  ASSERT_EQ(r.block->List()->Length(), 1);
  const TZQObj *f = r.block->List()->Item(0);
  ASSERT_EQ(f->Kind(), ZQObjUserFunction);
  EXPECT_TRUE(f->type & UserFunctionExported);
  EXPECT_FALSE(f->type & UserFunctionKey);
  EXPECT_STREQ(f->UserFunction()->String(0), L"FN");
  ASSERT_EQ(f->UserFunction()->ParamCount(), 1);
  EXPECT_STREQ(f->UserFunction()->String(1), L"X");
  // X also names a home variable, which prints bare in the statement tests; the @ in the shape
  // shows that the parameter won.
  EXPECT_EQ(parsetest::Shape(f->UserFunction()->body), "BLOCK(@X)") << "the parameter is a local";
  r.block->Delete();
}

TEST(ProgFile, ParameterLists) {
  NamesWorld world;
  // Each row is a complete program, and 22 is the value of ERSyntax. The long lists bracket the
  // limit: 16 parameters pass and 17 fail. They skip the letter e, which a later row shows is
  // refused as a parameter.
  struct {
    const wchar_t *text;
    long code;
  } cases[] = {
      {L"fn(A,L1,M2) BEGIN A; END;", 0},  // home variable names may be parameters
      {L"F(x) BEGIN x; END;", 22},        // but not function names
      {L"fn() BEGIN 1; END;", 0},
      {L"fn(a,b,c,d,f,g,h,j,k,l,m,n,o,p,q,r) BEGIN 1; END;", 0},
      {L"fn(a,b,c,d,f,g,h,j,k,l,m,n,o,p,q,r,s) BEGIN 1; END;", 22},  // 17 parameters
      {L"fn(a,b,a) BEGIN 1; END;", 22},
      {L"fn(SIN) BEGIN 1; END;", 22},
      {L"fn(e) BEGIN 1; END;", 22},  // a built-in constant
      {L"fn(x) BEGIN x; END", 22},   // END without the separator
      {L"fn(x) BEGIN x; END x;", 22},
      {L"fn(x,y) BEGIN x; END; gn() BEGIN fn(1); END;", 22},  // too few arguments
      {L"fn(x,y) BEGIN x; END; gn() BEGIN fn(1,2); END;", 0},
      {L"fn(x) BEGIN y; END;", 22},   // unknown name
      {L"fn(x) BEGIN 2x; END;", 22},  // no implicit multiplication in programs
      {L"SIN() BEGIN 1; END;", 22},
      {L"P.fn() BEGIN 1; END;", 22},             // qualified name
      {L"VIEW \"Go\" fn(x) BEGIN 1; END;", 22},  // a view entry takes no parameters
      {L"VIEW \"Go\" fn() BEGIN 1; END;", 0},
      {L"VIEW \"A title that is much too long for it\" fn() BEGIN 1; END;", 22},
  };
  for (const auto &c : cases) EXPECT_EQ(FileCode(c.text), c.code) << parsetest::Narrow(c.text);
}

TEST(ProgFile, ForwardDeclarations) {
  NamesWorld world;
  // The forward line lets fn call gn before gn has a body. The items then follow the order of the
  // definitions: fn is item 0 and gn item 1, with the KEY flag taken from its definition.
  TFileResult r = ParseFile(L"gn(x);\nfn() BEGIN gn(2); END;\nKEY gn(x) BEGIN x; END;");
  ASSERT_EQ(r.code, ERNone);
  ASSERT_EQ(r.block->List()->Length(), 2) << "the forward declaration yields no item";
  const TZQObj *f = r.block->List()->Item(0);
  const TZQObj *g = r.block->List()->Item(1);
  EXPECT_EQ(parsetest::Shape(f->UserFunction()->body), "BLOCK(@gn(2))");
  EXPECT_TRUE(g->type & UserFunctionKey);
  EXPECT_EQ(Params(g).size(), 1u);
  r.block->Delete();

  EXPECT_EQ(FileCode(L"EXPORT gn(x);"), 22);
  // A second forward declaration of one name is refused even though its parameter is named
  // differently.
  EXPECT_EQ(FileCode(L"gn(x); gn(y);"), 22);
  EXPECT_EQ(FileCode(L"gn(x);"), 0) << "never defined: the forward entry is still given up";
  EXPECT_EQ(FileCode(L"fn() BEGIN gn(2); END; gn(x) BEGIN x; END;"), 22) << "used before declared";
  EXPECT_EQ(FileCode(L"fn() BEGIN 1; END; fn() BEGIN 2; END;"), 22) << "defined twice";
}

TEST(ProgFile, VariableDeclarations) {
  NamesWorld world;
  // The body of fn reads all three names, so both the exported and the local variables must be
  // known to the functions after them.
  TFileResult r = ParseFile(L"EXPORT speed:=3, gap;\nLOCAL tmp;\nfn() BEGIN speed+gap+tmp; END;");
  ASSERT_EQ(r.code, ERNone);
  ASSERT_EQ(r.block->List()->Length(), 3);
  const TZQObj *exported = r.block->List()->Item(0);
  EXPECT_EQ(parsetest::Shape(exported), "EXPORT(speed,3,gap,0)");
  // Bit 0x40 tells the two kinds of declaration apart: set on the EXPORT list, clear on the LOCAL
  // one in item 1.
  EXPECT_TRUE(exported->type & 0x40);
  // Arguments alternate between name and value, so index 3 is the value of gap, which has no
  // initialiser. Comparing pointers, not numbers, shows that the default is the shared object and
  // not a new one.
  EXPECT_EQ(exported->Function()->Arg(3), TZQObj::NewReal(0)) << "the shared real 0";
  EXPECT_FALSE(r.block->List()->Item(1)->type & 0x40);
  r.block->Delete();
  EXPECT_EQ(FileCode(L"speed:=3"), 22) << "the list ends with the separator";
  // Also refused are a repeated name, a view title before a variable and a keyword used as a name.
  EXPECT_EQ(FileCode(L"speed; speed;"), 22);
  EXPECT_EQ(FileCode(L"VIEW \"t\" speed;"), 22);
  EXPECT_EQ(FileCode(L"THEN;"), 22);
}

TEST(ProgFile, PragmaSwitchesTheSeparators) {
  NamesWorld world;
  // The three characters in separator() are the decimal, argument and statement marks, in that
  // order. The rest of the same text must already obey them: a;b are two parameters, 1,5 is one
  // number and the colon ends statements.
  TFileResult r = ParseFile(L"#pragma mode( separator(,;:) integer(h32) )\nEXPORT fn(a;b) BEGIN a+1,5: END:");
  ASSERT_EQ(r.code, ERNone);
  EXPECT_EQ(r.after.decimalSeparator, L',');
  EXPECT_EQ(r.after.argumentSeparator, L';');
  EXPECT_EQ(r.after.statementSeparator, L':');
  // The setting h32 splits into a letter and a size: h is stored as the code 3 and 32 becomes the
  // word size.
  EXPECT_EQ(r.after.integerBase, 3);
  EXPECT_EQ(r.after.integerWordSize, 32);
  const TZQObj *f = r.block->List()->Item(0);
  EXPECT_EQ(parsetest::Shape(f->UserFunction()->body), "BLOCK(+(@a,1.5))");
  r.block->Delete();

  // Sizes are tested at their edges: 64 passes and 65 fails, while with a minus sign 63 passes and
  // 64 fails. Upper case is accepted, and so is a separator list with just one character. A blank
  // before the parenthesis after mode is refused, although blanks inside it are fine.
  const struct {
    const wchar_t *text;
    long code;
  } cases[] = {
      {L"#pragma mode(integer(b-63))", 0},    {L"#pragma mode(integer(o64))", 0}, {L"#pragma mode(integer(d65))", 22},
      {L"#pragma mode(integer(d-64))", 22},   {L"#pragma mode(integer(x8))", 22}, {L"#pragma mode(other(1))", 22},
      {L"#pragma mode (separator(.,;))", 22}, {L"#PRAGMA MODE(SEPARATOR(.))", 0}, {L"#something", 22},
  };
  for (const auto &c : cases) EXPECT_EQ(FileCode(c.text), c.code) << parsetest::Narrow(c.text);
}

// The hook is a plain function pointer and can carry no state, so what it saw is kept here. Each
// call overwrites the text, so check it before the next parse.
std::wstring CasSeen;
long CasCalls = 0;
// Follows the hook's contract: null means the section was accepted and value was filled, any other
// result points at the error inside text. A question mark plays the error here, and value is then
// left unwritten.
const wchar_t *TestCasParser(const wchar_t *text, TCasValue *value, long length) {
  ++CasCalls;
  // The section lies in the middle of the program text, so length, not a terminating zero, marks
  // its end.
  CasSeen.assign(text, size_t(length));
  const size_t bad = CasSeen.find(L'?');
  if (bad != std::wstring::npos) return text + bad;
  // A fresh engine value (the integer 0) stands for the parsed section.
  CasArchiveRestore([](void *, unsigned long, unsigned long, void *) { return 0ul; }, nullptr, value);
  return nullptr;
}

TEST(ProgFile, CasSectionIsKeptNotRun) {
  NamesWorld world;
  // The hook table is global; the previous parser is kept so that it can be put back after the
  // last parse.
  const TCasSectionParser saved = EvalHooks.language.casSectionParser;
  EvalHooks.language.casSectionParser = TestCasParser;
  CasCalls = 0;
  TFileResult r = ParseFile(L"# cas\nf(x):=x^2;\n#END fn() BEGIN 1; END;");
  ASSERT_EQ(r.code, ERNone);
  EXPECT_EQ(CasCalls, 1);
  // The section starts right after the word cas, with its newline, and stops before the newline
  // that precedes #END. The blank in "# cas" and the capitals of #END are both accepted.
  EXPECT_EQ(CasSeen, L"\nf(x):=x^2;");
  ASSERT_EQ(r.block->List()->Length(), 2) << "the rest of the #end line is program text";
  EXPECT_EQ(r.block->List()->Item(0)->Kind(), ZQObjGen);
  EXPECT_EQ(r.block->List()->Item(1)->Kind(), ZQObjUserFunction);
  r.block->Delete();

  r = ParseFile(L"#cas\ng(x):=x;");
  ASSERT_EQ(r.code, ERNone) << "without #end the section runs to the end";
  EXPECT_EQ(CasSeen, L"\ng(x):=x;");
  r.block->Delete();

  const wchar_t *bad = L"#cas\ng(x):=?;\n#end";
  r = ParseFile(bad);
  EXPECT_EQ(r.code, ERSyntax);
  // The section begins at offset 4, after #cas, and the question mark is at offset 7 within it, so
  // the stop is 4 + 7 = 11 in the whole file.
  EXPECT_EQ(r.stop, 11) << "at the CAS's error position";
  EvalHooks.language.casSectionParser = nullptr;
  EXPECT_EQ(FileCode(L"#cas\n1\n#end"), 22) << "no CAS to check it with";
  EvalHooks.language.casSectionParser = saved;
}

TEST(ProgFile, IconsAreDecodedWithinTheirLimits) {
  NamesWorld world;
  const std::wstring small = L"ICON logo " + PngHex(3, 2, 0x11223380) + L";";
  TFileResult r = ParseFile(small.c_str());
  ASSERT_EQ(r.code, ERNone);
  ASSERT_EQ(r.block->List()->Length(), 1);
  const TZQObj *item = r.block->List()->Item(0);
  EXPECT_STREQ(item->String()->Text(), L"logo");
  const TIconImage *icon = IconImageOf(item);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 3u);
  EXPECT_EQ(icon->height, 2u);
  // Index 5 is the last pixel of a 3 by 2 image. PngHex takes the alpha in the lowest byte
  // (0x11223380), while the decoded pixel holds it in the highest (0x80112233).
  EXPECT_EQ(icon->Pixels()[5], 0x80112233u);
  TZQObj *copy = TZQObj::New(item);
  EXPECT_NE(IconImageOf(copy), nullptr) << "the object's size covers the image";
  copy->Delete();
  r.block->Delete();

  const std::wstring opaque = L"ICON dot " + PngHex(1, 1, 0x445566FF) + L";";
  r = ParseFile(opaque.c_str());
  ASSERT_EQ(r.code, ERNone);
  EXPECT_EQ(IconImageOf(r.block->List()->Item(0))->Pixels()[0], 0xFF000000u);
  r.block->Delete();

  // Each side is taken one past its limit while the other stays at 1, so the two checks are tested
  // separately.
  const std::wstring wide = L"ICON big " + PngHex(IconMaxWidth + 1, 1, 0) + L";";
  EXPECT_EQ(FileCode(wide.c_str()), 55);
  const std::wstring tall = L"ICON big " + PngHex(1, IconMaxHeight + 1, 0) + L";";
  EXPECT_EQ(FileCode(tall.c_str()), 55);
  // Code 55 is for data that reads as hex but gives no acceptable image, as these five bytes. Code
  // 22 is for faulty text: a G among the digits, an odd number of digits, or no closing separator.
  EXPECT_EQ(FileCode(L"ICON junk 0011223344;"), 55);
  EXPECT_EQ(FileCode(L"ICON junk 00112G;"), 22);
  EXPECT_EQ(FileCode(L"ICON junk 001;"), 22);
  EXPECT_EQ(FileCode(L"ICON junk 0011"), 22);
}

}  // namespace

// The calculator's parse entry hands keyword statements and program files to their grammars.
TEST(ProgFile, ParseEntryReadsStatementsAndProgramFiles) {
  NamesWorld world;
  const wchar_t *end = nullptr;
  TZQObj *o = TZQObj::Parse(L"IF 1 THEN 2; 3 ELSE 4 END", &end, nullptr, nullptr, nullptr, false, false);
  // rfind with position 0 finds a match only at the very start, so this is a prefix test; the rest
  // of the shape is left open.
  EXPECT_EQ(parsetest::Shape(o).rfind("IF(", 0), 0u) << parsetest::Shape(o);
  o->Delete();

  static int programInput;
  // The same entry gets a non-null program input this time, and the result is a block of items
  // rather than a single statement.
  o = TZQObj::Parse(L"EXPORT FN(X)\nBEGIN\n  RETURN X;\nEND;\n", &end,
                    reinterpret_cast<TProgramParserInput *>(&programInput), nullptr, nullptr, false, false);
  ASSERT_EQ(o->Kind(), ZQObjBlock) << parsetest::Shape(o);
  ASSERT_EQ(o->List()->Length(), 1);
  const TZQObj *f = o->List()->Item(0);
  ASSERT_EQ(f->Kind(), ZQObjUserFunction);
  EXPECT_STREQ(f->UserFunction()->String(0), L"FN");
  EXPECT_EQ(parsetest::Shape(f->UserFunction()->body), "BLOCK(RETURN(@X))");
  o->Delete();
}
