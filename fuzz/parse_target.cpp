// The parser in each of its grammars. The first byte picks the grammar ('0' statements, '1' one
// expression, '2' RPN, '3' and '4' the tolerant forms of statements and RPN, '5' a program file),
// the rest is UTF-8 text. A tree that parses must survive its memory image unchanged, and in the
// strict algebraic grammars its editor print must parse back: the first print may normalise the
// tree (an integer typed without a base letter is printed with the default base's letter), after
// which print and parse are each other's inverse: the reparsed tree prints as the same text and
// that text parses to the same tree again. Polar constants are left out of that check: a complex
// number keeps its two cartesian parts and shows modulus and angle, each rounded to 12 digits, so
// every trip through the text may move the last digit.
#include <cstdlib>
#include <cwchar>

#include "fuzz/support/fuzz_support.h"
#include "objects/core/call_nesting.h"
#include "objects/core/object.h"
#include "objects/print/print.h"

namespace {

enum Grammar { kStatements, kExpression, kRpn, kTolerantStatements, kTolerantRpn, kProgram, kCount };

// The parser only tests that a program-file record is given.
int programInput;

const wchar_t **const Tolerant = reinterpret_cast<const wchar_t **>(~uintptr_t(0));

TZQObj *ParseIn(Grammar g, const wchar_t *text, const wchar_t **end) {
  const bool rpn = g == kRpn || g == kTolerantRpn;
  const bool tolerant = g == kTolerantStatements || g == kTolerantRpn;
  auto *program = g == kProgram ? reinterpret_cast<TProgramParserInput *>(&programInput) : nullptr;
  return TZQObj::Parse(text, tolerant ? Tolerant : end, program, nullptr, nullptr, rpn, g == kExpression);
}

bool HoldsPolarConstant(const TZQObj *tree) {
  struct Walk {
    static long Visit(int op, const TZQObj *obj, long, void *context, long, const TZQObj *) {
      if (op != 0 || obj == nullptr || obj->Kind() != ZQObjComplex) return 0;
      if ((obj->type & ZQObjPolar) == 0) return 0;
      *static_cast<bool *>(context) = true;
      return 1;
    }
  };
  bool found = false;
  tree->DoForAllSubObjects(Walk::Visit, &found);
  return found;
}

// The tree of the text, which must parse.
TZQObj *Reparse(Grammar g, const wchar_t *printed) {
  const wchar_t *end = nullptr;
  TZQObj *tree = ParseIn(g, printed, &end);
  if (tree->IsError()) fuzz::Fail("the print of a parsed tree does not parse", printed);
  tree->IncRef();
  return tree;
}

void CheckReprint(Grammar g, const TZQObj *tree) {
  wchar_t *printed = PrintEdit(tree);
  if (printed == nullptr) return;
  TZQObj *again = Reparse(g, printed);
  wchar_t *reprinted = PrintEdit(again);
  if (reprinted != nullptr) {
    if (wcscmp(printed, reprinted) != 0)
      fuzz::Fail("the print of a parsed tree parses to a tree that prints otherwise", printed, reprinted);
    TZQObj *third = Reparse(g, reprinted);
    if (!fuzz::SameImage(fuzz::Image(third), fuzz::Image(again)))
      fuzz::Fail("the same printed text parses to two different trees", reprinted);
    TZQObj::Release(third);
  }
  free(reprinted);
  TZQObj::Release(again);
  free(printed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const Grammar g = Grammar(uint8_t(data[0] - '0') % kCount);
  const std::wstring text = fuzz::Utf8Text(data + 1, size - 1);
  const wchar_t *end = nullptr;
  TZQObj *tree = ParseIn(g, text.c_str(), &end);
  if (tree == nullptr) fuzz::Fail("the parser returned null", text.c_str());
  if (tree->IsError()) {
    if (g != kTolerantStatements && g != kTolerantRpn && (end < text.c_str() || end > text.c_str() + text.size()))
      fuzz::Fail("the failure position lies outside the text", text.c_str());
    tree->Delete();
    return 0;
  }
  tree->IncRef();
  // A tree nested deeper than an image holds is never kept in one: Home refuses such an entry.
  if (ObjectsNestWithin(tree, ObjMaxDepth)) {
    const std::vector<uint8_t> image = fuzz::Image(tree);
    TZQObj *back = fuzz::ReadBack(image, "the image of a parsed tree does not read back");
    if (!fuzz::SameImage(fuzz::Image(back), image) || !fuzz::SameRows(back, tree))
      fuzz::Fail("the image of a parsed tree reads back as another tree", text.c_str());
    back->Delete();
  }
  if ((g == kStatements || g == kExpression) && !HoldsPolarConstant(tree)) CheckReprint(g, tree);
  TZQObj::Release(tree);
  return 0;
}
