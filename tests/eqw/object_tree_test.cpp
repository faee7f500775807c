// Objects as trees: the layout of calls, lists, matrices, units and program structures, numbers in
// fraction display, and pictures.
#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "eqw/hooks.h"
#include "eqw/nodes/bitmap.h"
#include "objects/core/object.h"
#include "objects/print/print.h"
#include "runtime/calc_services.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/gfx/theme.h"

using namespace eqwtest;

namespace {

// The object parsed from text, shown in a 2-D tree.
struct TShown {
  CEqw5Tree tree{Editor(0, false)};
  explicit TShown(const wchar_t* text, uint32_t extraFormat = 0, uint32_t clearFormat = 0) {
    // The object is counted up before Set and released after it, so it lives while the tree is
    // built; Text and Structure afterwards read the tree alone.
    TZQObj* object = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
    EXPECT_FALSE(object->IsError()) << text;
    object->IncRef();
    CCalcPrintData print(true);
    // The clear mask is applied before the extra flags, so a flag named in both ends up set. Flags
    // named in neither keep the value CCalcPrintData gave them.
    print.format = (print.format & ~clearFormat) | extraFormat;
    tree.Set(object, print, false);
    TZQObj::Release(object);
  }
  std::wstring Text() { return TreeText(tree); }
  std::wstring Structure() { return Shape(tree.root); }
};

// Each text must come back with exactly the brackets it needs to parse to the same tree. A*(B*C)
// and (A^B)^C keep theirs, since dropping them would regroup the operands, while A+B-C gains none.
TEST(Eqw5ObjectTree, OperandsAreBracketedByPrecedence) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"A-(B+C)", L"A-(B+C)"}, {L"A+B-C", L"A+B-C"},       {L"A-(B-C)", L"A-(B-C)"}, {L"(A+B)*C", L"(A+B)*C"},
      {L"A*(B*C)", L"A*(B*C)"}, {L"2^(X+1)", L"2^(X+1)"},   {L"(A+B)^2", L"(A+B)^2"}, {L"(A^B)^C", L"(A^B)^C"},
      {L"SIN(X)", L"SIN(X)"},   {L"ABS(X-1)", L"ABS(X-1)"},
  };
  for (auto& [text, written] : cases) EXPECT_EQ(TShown(text).Text(), written) << text;
}

// In the shape strings, square brackets enclose a line, quoted parts are its text nodes, and b(
// and b) are bracket nodes. A template stands between two text nodes, even empty ones, so the
// cursor has a place on both sides of it.
TEST(Eqw5ObjectTree, TemplatesFromCalls) {
  EXPECT_EQ(TShown(L"2^(X+1)").Structure(), L"[\"2\" pow([\"X+1\"]) \"\"]");
  EXPECT_EQ(TShown(L"(A+B)^2").Structure(), L"[\"\" b( \"A+B\" b) \"\" pow([\"2\"]) \"\"]");
  // The fraction bar groups its operands, so the brackets of A+B and C-D vanish here, whereas the
  // base of the power above keeps its own as nodes.
  EXPECT_EQ(TShown(L"(A+B)/(C-D)").Structure(), L"[\"\" frac([\"A+B\"] [\"C-D\"]) \"\"]");
  EXPECT_EQ(TShown(L"\u221A(X+1)").Structure(), L"[\"\" root([\"X+1\"]) \"\"]");
  // A typed superscript two remains a character of its own kind and does not turn into a pow
  // template as ^2 does.
  EXPECT_EQ(TShown(L"X\u00B2").Structure(), L"[\"X\" ^\"\u00B2\" \"\"]");
}

// A step of 1 is left out of the written loop, and any other step is written. The searched text
// begins with a blank because the keyword is set off from what precedes it.
TEST(Eqw5ObjectTree, ProgramStructuresAreKeywordText) {
  std::wstring loop = TShown(L"FOR I FROM 1 TO 5 DO X END").Text();
  EXPECT_EQ(loop.find(L"STEP"), std::wstring::npos) << loop;
  EXPECT_NE(loop.find(L" FOR I FROM 1 TO 5 DO"), std::wstring::npos) << loop;
  std::wstring stepped = TShown(L"FOR I FROM 1 TO 5 STEP 2 DO X END").Text();
  EXPECT_NE(stepped.find(L" STEP 2"), std::wstring::npos) << stepped;
}

// The separator comes from the number modes in force: a comma when CalcServices is null, a
// semicolon under the modes set below. The blank after it is added in both cases, though the input
// has none.
TEST(Eqw5ObjectTree, ListsTakeTheSeparatorAndABlank) {
  EXPECT_EQ(TShown(L"{1,2}").Text(), L"{1, 2}");
  TNumberModes modes{modes::DecSeparators[4], modes::ArgSeparators[4], nullptr, 0, 11, 3};
  TCalcServices services{};
  services.numberModes = &modes;
  // The global now points at a local variable, so it has to be reset before the test returns, or
  // later tests would read a dead stack frame.
  CalcServices = &services;
  EXPECT_EQ(TShown(L"{1;2}").Text(), L"{1; 2}");
  CalcServices = nullptr;
}

TEST(Eqw5ObjectTree, MatricesBecomeMatrixNodes) {
  // The elements follow row by row, so 3 is the third child of a matrix2x2.
  EXPECT_EQ(TShown(L"[[1,2],[3,4]]").Structure(), L"[\"\" matrix2x2([\"1\"] [\"2\"] [\"3\"] [\"4\"]) \"\"]");
  // A vector is written with bare commas, unlike a list, which gets a blank after each separator.
  EXPECT_EQ(TShown(L"[1,2,3]").Text(), L"[1,2,3]");
  // A literal of an infinite value, kept for evaluation, shows as the matrix it was typed as.
  EXPECT_EQ(TShown(L"[[1,(-3)!],[2,3]]").Structure(),
            L"[\"\" matrix2x2([\"1\"] [\"\" b( \"\u22123\" b) \"!\"] [\"2\"] [\"3\"]) \"\"]");
  // The factorial stays unevaluated, and its operand keeps the brackets: without them, the sign !
  // would apply to the 2 alone.
  EXPECT_EQ(TShown(L"[(1-2)!,6]").Text(), L"[(1-2)!,6]");
}

TEST(Eqw5ObjectTree, NumbersInFractionDisplay) {
  EXPECT_EQ(TShown(L"0.75", PrintFraction).Structure(), L"[\"\" frac([\"3\"] [\"4\"]) \"\"]");
  std::wstring mixed = TShown(L"2.5", PrintFraction | PrintMixedFraction).Structure();
  // The mixed bit is cleared explicitly, so the expectation holds whether or not the default
  // format includes it. 2.5 then shows as 5/2 instead of 2+1/2.
  std::wstring plain = TShown(L"2.5", PrintFraction, PrintMixedFraction).Structure();
  EXPECT_EQ(mixed, L"[\"2+\" frac([\"1\"] [\"2\"]) \"\"]");
  EXPECT_EQ(plain, L"[\"\" frac([\"5\"] [\"2\"]) \"\"]");
  // A term with a private-use character is no plain number and passes through fraction display
  // unchanged.
  EXPECT_EQ(TShown(L"3-\uE003", PrintFraction).Text(), L"3-\uE003");
  EXPECT_EQ(TShown(L"1.5").Text(), L"1.5");
}

TEST(Eqw5ObjectTree, ErrorsShowTheirMessage) {
  TZQObj* error = TZQObj::NewError(ERInvalidInput);
  CEqw5Tree tree(Editor(0, false));
  CCalcPrintData print(true);
  tree.Set(error, print, false);
  // The message is a heap buffer that the caller frees, and it may be null; the tree is then
  // expected to be empty. It is freed only after the comparison has read it.
  wchar_t* message = ErrorToString(error, L" ");
  EXPECT_EQ(TreeText(tree), message ? message : L"");
  free(message);
}

struct TPictureTree {
  CEqw5Tree tree{Editor(0, false)};
  // Clear leaves a root line with a text node in it. Paste depends on that node, because it
  // reaches for the sibling behind root->firstChild.
  TPictureTree() { tree.Clear(); }
  // Returns the node pasted behind the leading text, or null if nothing was added or the node is
  // no bitmap. The node belongs to the tree, so the pointer is good only while the TPictureTree
  // lives. The source bitmap is handed over to PastePicture and not deleted here.
  CEqw5NodeBitmap* Paste(long w, long h, unsigned fill) {
    Cbitmap* source = new Cbitmap(nullptr, 0, 0, w, h);
    for (long i = 0; i < w * h; ++i) source->pixels[i] = fill;
    tree.PastePicture(source, true);
    CEqw5Node* pasted = tree.root->firstChild->next;
    return pasted ? dynamic_cast<CEqw5NodeBitmap*>(pasted) : nullptr;
  }
};

// The longer side is brought down to 128 and the other scaled with it, rounding down: 300x200
// gives 200*128/300 = 85.3, so 128x85. A picture that already fits, such as 128x100, keeps its
// size.
TEST(Eqw5ObjectTree, PicturesAreFittedIntoTheSquare) {
  struct {
    long w, h, fittedW, fittedH;
  } cases[] = {{200, 100, 128, 64}, {100, 200, 64, 128}, {300, 200, 128, 85}, {128, 100, 128, 100}};
  for (auto& c : cases) {
    TPictureTree t;
    // The mask leaves 0x00112233. The top byte has to be zero for an opaque colour, as 0xFF there
    // stands for a transparent pixel.
    CEqw5NodeBitmap* node = t.Paste(c.w, c.h, 0xFF112233u & 0x00FFFFFFu);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->picture->width, c.fittedW) << c.w << "x" << c.h;
    EXPECT_EQ(node->picture->height, c.fittedH) << c.w << "x" << c.h;
  }
}

// A pixel of the background colour is replaced by 0xFF000000, and a pixel of another colour keeps
// its value. The second picture goes into a fresh tree because Paste looks only at the first node
// behind the leading text.
TEST(Eqw5ObjectTree, BackgroundPixelsOfAPictureBecomeTransparent) {
  TPictureTree t;
  CEqw5NodeBitmap* node = t.Paste(10, 10, GetColorBG());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->picture->pixels[0], 0xFF000000u);
  TPictureTree inked;
  node = inked.Paste(10, 10, 0x00123456u);
  EXPECT_EQ(node->picture->pixels[55], 0x00123456u);
}

TEST(Eqw5ObjectTree, CasValuesUseTheBridgeHooks) {
  // Without the bridge a CAS value shows nothing; with it, its text is parsed.
  CEqw5Tree tree(Editor(0, false));
  TCasValue value{};
  tree.Set(&value);
  EXPECT_EQ(TreeText(tree), L"");
  // The hook returns a malloc'ed string; eight characters are ample for the three of 1/2 and the
  // terminator.
  EqwHooks.objects.genToString = [](const TCasValue*, bool, long) {
    wchar_t* text = static_cast<wchar_t*>(malloc(8 * sizeof(wchar_t)));
    wcscpy(text, L"1/2");
    return text;
  };
  // Setting the same value again replaces the empty content, so the shape below holds nothing from
  // the first call.
  tree.Set(&value);
  EXPECT_EQ(Shape(tree.root), L"[\"\" frac([\"1\"] [\"2\"]) \"\"]");
  // The hooks are global, so they are put back to empty for the tests that follow.
  EqwHooks.objects = TEqwObjectHooks{};
}

}  // namespace

namespace {

// pnt(curve({0, 0, xmin, xmax, 0}, {points})) with real points (x, 0) and one complex point.
TZQObj* Curve(int xmin, int xmax) {
  // Only items 2 and 3, the horizontal limits, are filled in. They are written straight into the
  // item array, so the list's reference to each is counted by hand.
  TZQObj* frame = TZQObj::NewList(5);
  frame->List()->Items()[2] = TZQObj::NewReal(xmin, true);
  frame->List()->Items()[3] = TZQObj::NewReal(xmax, true);
  frame->List()->Items()[2]->IncRef();
  frame->List()->Items()[3]->IncRef();
  zqreal re, im;
  fi32ToZQ(2, &re);
  fi32ToZQ(3, &im);
  TZQObj* points = TZQObj::NewList(TZQObj::NewReal(0, true), TZQObj::NewReal(1, true), TZQObj::NewComplex(&re, &im));
  TZQObj* curveArgs[] = {frame, points};
  TZQObj* curve = TZQObj::NewFuncVar(TZQObj::NewIdnt(L"curve"), curveArgs, 2);
  TZQObj* pnt = TZQObj::NewFuncVar(TZQObj::NewIdnt(L"pnt"), &curve, 1);
  // The caller receives one counted reference and gives it back with Release.
  pnt->IncRef();
  return pnt;
}

// The frame runs from 0 to 4 and then from 0 to 0. The second range has no extent, so scaling x by
// it would divide by zero; the thumbnail must still come out at 66x66 with its frame drawn.
TEST(Eqw5ObjectTree, CurvesBecomeThumbnailsAndAnEmptyFrameDividesByNothing) {
  for (int xmax : {4, 0}) {
    TZQObj* pnt = Curve(0, xmax);
    ASSERT_EQ(pnt->Kind(), ZQObjCall);
    CEqw5Tree tree(Editor(0, false));
    tree.Clear();
    CCalcPrintData print(true);
    EXPECT_TRUE(tree.PastePnt(*pnt, print));
    CEqw5NodeBitmap* node = dynamic_cast<CEqw5NodeBitmap*>(tree.root->firstChild->next);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->picture->width, 66);
    EXPECT_EQ(node->picture->height, 66);
    // The frame is drawn in the foreground colour.
    EXPECT_EQ(node->picture->pixels[0], GetColorFG());
    TZQObj::Release(pnt);
  }
  // A pnt call without arguments holds no curve: PastePnt must return false and leave the root
  // with its single text node.
  TZQObj* notACurve = TZQObj::NewFuncVar(TZQObj::NewIdnt(L"pnt"), nullptr, 0);
  CEqw5Tree tree(Editor(0, false));
  tree.Clear();
  CCalcPrintData print(true);
  EXPECT_FALSE(tree.PastePnt(*notACurve, print));
  EXPECT_EQ(tree.root->GetChildrenCount(), 1);
  // No reference was ever taken on this object, so it is deleted directly instead of released.
  notACurve->Delete();
}

}  // namespace

namespace {

TEST(Eqw5ObjectTree, UnitsAndSumsBeforeThem) {
  // The underscore is not stored in the unit's line; the unit template stands for it, and the text
  // output below writes it again, with brackets round a compound unit.
  EXPECT_EQ(TShown(L"2_m").Structure(), L"[\"2\" unit([\"m\"]) \"\"]");
  EXPECT_EQ(TShown(L"2_(m/s)").Text(), L"2_(m/s)");
}

TEST(Eqw5ObjectTree, ConditionsAreKeywordText) {
  // The whole condition is written as text with a blank at each end, which keeps the keywords
  // apart from whatever stands beside them.
  EXPECT_EQ(TShown(L"IF A THEN B ELSE C END").Text(), L" IF A THEN B ELSE C END ");
}

}  // namespace
