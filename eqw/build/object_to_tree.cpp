// Calculator objects as nodes at a tree's cursor: quotients become fractions, powers raised
// exponents, lists braces or matrices, units unit nodes and program structures keyword text;
// operands get brackets only where their precedence needs them. What has no structure here is
// printed and parsed, so every object reaches the tree in some form.
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "decimal/complex.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "eqw/build/parser.h"
#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/big_operators.h"
#include "eqw/nodes/bracket.h"
#include "eqw/nodes/delimited.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/matrix.h"
#include "eqw/nodes/cases.h"
#include "eqw/nodes/templates.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/eval/exact.h"
#include "objects/eval/matrix_literal.h"
#include "objects/print/print.h"
#include "objects/units/unit.h"

namespace {

// The command ids of the rows whose layout depends on them.
enum : uint16_t {
  // Subtract and mod bracket a right operand of their own level; the remaining ids select a branch
  // in PasteStatement.
  kIdSubtract = 1008,
  kIdMod = 1028,
  kIdIf = 1031,
  kIdWhile = 1032,
  kIdFor = 1033,
  kIdUntil = 1034,
  kIdIfErr = 1035,
  kIdReturn = 1036,
  kIdBreak = 1037,
  kIdContinue = 1038,
  kIdKill = 1039,
  kIdLocal = 1040,
  kIdExport = 1041,
  kIdCase = 1042,
};

// Exact display in the format word of the print settings.
constexpr uint32_t kPrintExact = 0x1000;
// A call of FOR that counts down.
constexpr uint8_t kForDown = 0x80;

// Uses the first character of the current setting, or a point when the setting is null or empty.
wchar_t DecimalSeparator() {
  const wchar_t* d = CurrentNumberModes().decimalSeparator;
  return d && d[0] ? d[0] : L'.';
}

// Rows are recognised by their address in the BuildIns table, so a copy of a row is no operator
// here.
bool IsOperatorRow(const TZQVarFuncDef* row) {
  return row && ((row >= BuildIns && row < BuildIns + BuildInsNumberOfOperators) || row == &BuildIns[BuildInsExpPower]);
}

// Larger numbers bind more loosely, and -1 means the call never needs brackets as an operand. A
// negative parameter counts by its magnitude, so -5 and 5 are the same level.
long RowPrecedence(const TZQVarFuncDef* row) {
  if (!IsOperatorRow(row) || row->param == -1) return -1;
  return row->param < 0 ? -row->param : row->param;
}

// Temporary numbers carry the display flags of their container.
TZQObj* Temporary(TZQObj* number, uint8_t containerType) {
  // The low five bits stay the number's own and the top three come from the container: 0x10 in a
  // container of type 0x63 becomes 0x70.
  number->type = static_cast<uint8_t>((number->type & 0x1F) | (containerType & 0xE0));
  return number;
}

// Makes a new object for one element, the index counting row by row. Callers take a reference
// before pasting it and release it afterwards, which disposes of it.
TZQObj* MatrixElement(const TZQMatrice* m, long index) {
  ZQ_Complex z;
  m->get(index, &z);
  TZQObj* element = m->IsComplex() ? TZQObj::NewComplex(&z, 0) : TZQObj::NewReal(&z.re, 0, true);
  return Temporary(element, m->type);
}

bool IsOneDimensionalMatrix(const TZQObj* o) { return o && o->Kind() == ZQObjMatrix && o->Matrix()->dims == 1; }

// Length of a row of a matrix-form list; a length of 0 counts as 1.
long RowLength(const TZQObj* o) {
  long n = o->Kind() == ZQObjList ? o->List()->Length() : o->Matrix()->cols;
  // An empty row therefore agrees with rows of one element, and a matrix node made from it has at
  // least one column.
  return n ? n : 1;
}

// False for null and for objects that yield no real. PasteStatement uses it to leave out a step of
// 1.
bool IsNumberOne(const TZQObj* o) {
  unsigned long long packed = 0;
  if (!o || !o->GetReal(&packed)) return false;
  zqreal value, one;
  fUnpack(packed, &value);
  fi32ToZQ(1, &one);
  return fEQ(&value, &one);
}

bool IsRealZero(const TZQObj* o) { return o && o->Kind() == ZQObjReal && zqIsZero(o->Real()->Value()); }

}  // namespace

// ---- Printing and precedence ----

void CEqw5Tree::PastePrintNode(TZQObj* object, const CCalcPrintData& print, bool asExpression) {
  if (!object) return;
  wchar_t* text = nullptr;
  // Kinds from ZQObjListMap upwards do not go through print. Of these, a CAS value gets its text
  // from the hook, and the others paste nothing.
  if (object->Kind() >= ZQObjListMap) {
    if (EqwHooks.objects.genToString && object->Kind() == ZQObjGen)
      text = EqwHooks.objects.genToString(object->Gen()->Gen(), true, -1);
  } else {
    text = object->print(&print, true);
  }
  if (!text) return;
  // An expression text is parsed into nodes, while the plain form goes in as the characters it
  // has.
  if (asExpression)
    PasteExpressionText(text);
  else
    PasteText(text, 4294967295UL, 0);
  free(text);
}

// Gives the level of the object as it will appear, not as it is stored: numbers that print as a
// sum or quotient count as such. PasteZQObjBracketed compares the result with the operand's limit;
// -1 asks for no brackets.
long CEqw5Tree::ObjectPrecedence(const TZQObj* object, const CCalcPrintData& print) {
  if (!object) return -1;
  const long plus = BuildIns[BuildInsAdd].param, divide = BuildIns[BuildInsDivide].param;
  switch (object->Kind()) {
    case ZQObjReal: {
      if (!(print.format & PrintFraction) || fiInteger(object->Real()->Value())) return -1;
      // RealToDisplayText reports the layout in the settings it is given, so it works on a copy
      // and the caller's stay unchanged.
      CCalcPrintData probe = print;
      wchar_t text[DisplayTextCapacity];
      RealToDisplayText(object->Real()->Value(), text, DisplayTextCapacity, &probe);
      if (!(probe.resultFlags & FractionWritten)) return -1;
      // A mixed number such as 2+3/4 reads as a sum, and a negative fraction is put at the same
      // level because of its sign. A positive 3/4 counts as a quotient.
      if ((probe.resultFlags & FractionHasWhole) || zqIsNeg(object->Real()->Value())) return plus;
      return (probe.resultFlags & FractionHasDenominator) ? divide : -1;
    }
    case ZQObjComplex: {
      wchar_t* text = object->print(&print, true);
      if (!text) return -1;
      std::wstring t = text;
      free(text);
      // The level is read off the printed text. A minus counts as an operator unless it comes
      // first or follows an exponent mark, so 3-2i is a sum but the minus in 1E-5 is not. A text
      // with just a leading minus gets level 3.
      if (t.size() >= 2 && t.find(L'+') != std::wstring::npos) return plus;
      for (size_t i = 1; i < t.size(); ++i)
        if (t[i] == L'-' && t[i - 1] != L'E' && t[i - 1] != L'\u1D07') return plus;
      if (!t.empty() && (t[0] == L'-' || t[0] == L'\u2212')) return 3;
      return -1;
    }
    case ZQObjCall:
      return RowPrecedence(object->Function()->row);
    case ZQObjGen: {
      if (!EqwHooks.objects.genToString) return -1;
      wchar_t* text = EqwHooks.objects.genToString(object->Gen()->Gen(), true, -1);
      if (!text) return -1;
      int level = LowestTopLevelPrecedence(text);
      free(text);
      static const long mapped[] = {9, 8, 7, 7, 6, 4, 3, 3, 2, 1, 0, 0};
      // The parser's levels rise with tighter binding while those here fall, so the table reverses
      // them: level 4 becomes 9 and level 15 becomes 0. Levels below 4 count as loosest, and those
      // above 15 need no brackets.
      if (level < 4) return 10;
      if (level > 15) return -1;
      return mapped[level - 4];
    }
    default:
      return -1;
  }
}

// The limit is the loosest level that may stand bare. An operator of level 7 passes 7 to leave an
// operand of its own level without brackets, or 6 to have it bracketed.
void CEqw5Tree::PasteZQObjBracketed(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint, long limit) {
  long p = ObjectPrecedence(object, print);
  bool bracketed = p != -1 && p > limit;
  if (bracketed) PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::OpenParenthesis));
  PasteZQObj(object, print, showDecimalPoint, false);
  if (bracketed) PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis));
}

// ---- Slots ----

namespace {

// Pastes a template and fills its slots one by one, then leaves the cursor after it.
class CSlotFiller {
 public:
  // Pasting the node leaves the cursor in the text node behind it, which is remembered for the
  // destructor. The slots can then be filled in whatever order the caller needs.
  CSlotFiller(CEqw5Tree& tree, CEqw5Node* node) : tree(tree), node(node) {
    tree.PasteNode(node);
    after = tree.cursor.node();
  }
  // Moves the cursor back behind the template. Whatever is to follow the template must wait until
  // the filler has gone out of scope, otherwise it lands in the slot filled last.
  ~CSlotFiller() {
    if (after) tree.cursor = CEqw5Tree::CCursor(after, 0);
    tree.cursor.Normalize();
  }
  void Fill(int slot, TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint) {
    // A slot without a text node, or a null object, is passed over, and the slot keeps its present
    // content.
    CEqw5NodeText* t = CEqw5NodeText::FindFirstTextNode(node->GetChild(slot));
    if (!t || !object) return;
    tree.cursor = CEqw5Tree::CCursor(t, 0);
    // The final true tells PasteZQObj that the slot itself delimits the object, so an outer pair
    // of parentheses can be dropped.
    tree.PasteZQObj(object, print, showDecimalPoint, true);
  }

 private:
  CEqw5Tree& tree;
  CEqw5Node* node;
  CEqw5NodeText* after;
};

}  // namespace

// ---- The main entry ----

namespace {

// Counts the object being pasted while its nodes are built.
class CPasteLevel {
 public:
  explicit CPasteLevel(long& nesting) : nesting(nesting) { ++nesting; }
  // Runs on each way out of PasteZQObj, so the count returns to its former value after early
  // returns too.
  ~CPasteLevel() { --nesting; }
  CPasteLevel(const CPasteLevel&) = delete;
  CPasteLevel& operator=(const CPasteLevel&) = delete;

 private:
  long& nesting;
};

}  // namespace

// The central dispatch by object kind, which the list, unit and call routines reenter for their
// operands. A null object, or a tree without a cursor node, is ignored.
void CEqw5Tree::PasteZQObj(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint, bool fillsSlot) {
  if (!object || !cursor.node()) return;
  const CPasteLevel level(pasteNesting);
  int context = GetCursorContext();
  // In these contexts, and past the nesting limit, the object goes in as plain characters. The
  // limit bounds the recursion: a deeper object is printed whole and its parts are not visited.
  if (context == 1 || context == 2 || context == 4 || context == 5 || pasteNesting > EqwPasteMaxNesting) {
    PastePrintNode(object, print, false);
    return;
  }
  // The exact form of a number, pasted as an object under the same settings without the exact flag.
  const auto pasteExact = [&](TZQObj* exact) {
    // The exact form may itself be a number. With the exact flag left on, it would come straight
    // back here and be converted again without end.
    CCalcPrintData plain = print;
    plain.format &= ~kPrintExact;
    exact->IncRef();
    PasteZQObj(exact, plain, showDecimalPoint, false);
    TZQObj::Release(exact);
  };
  switch (object->Kind()) {
    case ZQObjReal: {
      const zqreal* value = object->Real()->Value();
      // Fraction display wins when both it and exact display are set.
      if (print.format & PrintFraction) {
        RealToFractionAsNeeded(value, print, false, showDecimalPoint);
      } else if (print.format & kPrintExact) {
        pasteExact(qpi_real(value, ZQ_10));
      } else {
        PasteReal(value, print, showDecimalPoint);
      }
      return;
    }
    case ZQObjComplex: {
      const ZQ_Complex* value = object->Complex()->Value();
      if (print.format & PrintFraction) {
        ComplexToFractionAsNeeded(value, print);
      } else if (print.format & kPrintExact) {
        pasteExact(qpi_complex(value, ZQ_10));
      } else {
        PastePrintNode(object, print, true);
      }
      return;
    }
    case ZQObjString: {
      // The hook for pictures is asked just when the tree is still empty; inside a larger
      // expression a string is shown as text. The picture it returns is handed over and
      // PastePicture deletes it.
      bool treeEmpty = root == nullptr || root->IsEmptyTree();
      Cbitmap* picture = nullptr;
      if (treeEmpty && EqwHooks.objects.stringToPng) picture = EqwHooks.objects.stringToPng(object);
      if (picture) {
        PastePicture(picture, true);
        return;
      }
      const wchar_t* text = object->String()->Text();
      // With this type bit set the string is pasted bare, otherwise between double quotes.
      if (object->type & 0x20) {
        PasteText(text, 4294967295UL, 0);
      } else {
        PasteText(L"\"", 1, 0);
        PasteText(text, 4294967295UL, 0);
        PasteText(L"\"", 1, 0);
      }
      return;
    }
    case ZQObjError: {
      wchar_t* text = ErrorToString(object, L" ");
      if (text) PasteText(text, 4294967295UL, 0);
      free(text);
      return;
    }
    case ZQObjList:
      PasteList(object, print, showDecimalPoint);
      return;
    case ZQObjMatrix: {
      const TZQMatrice* m = object->Matrix();
      // A row count of 0 makes the matrix node a vector, so a vector differs from a matrix of one
      // row.
      bool vector = m->dims == 1;
      CEqw5NodeMatrix* node = new CEqw5NodeMatrix(editor.writable, static_cast<unsigned long>(m->cols),
                                                  vector ? 0 : static_cast<unsigned long>(m->rows));
      CSlotFiller filler(*this, node);
      for (long r = 0; r < (vector ? 1 : m->rows); ++r) {
        for (long c = 0; c < m->cols; ++c) {
          // Elements are stored row by row: in a matrix of 3 columns, row 1 and column 2 give
          // index 5. The slot number comes from CellIndex, since the node keeps its own order of
          // cells.
          TZQObj* element = MatrixElement(m, r * m->cols + c);
          element->IncRef();
          filler.Fill(static_cast<int>(node->CellIndex(r, c)), element, print, showDecimalPoint);
          TZQObj::Release(element);
        }
      }
      return;
    }
    case ZQObjUnit:
      PasteUnit(object, print, showDecimalPoint);
      return;
    case ZQObjCall:
      PasteCall(object, print, showDecimalPoint, fillsSlot);
      return;
    default:
      PastePrintNode(object, print, true);
      return;
  }
}

void CEqw5Tree::PasteUnit(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint) {
  const TZQObj::SUnit* unit = object->Unit();
  // The value is bracketed if it binds more loosely than multiplication, as a mixed number does in
  // front of its unit.
  PasteZQObjBracketed(unit->value, print, showDecimalPoint, BuildIns[BuildInsMultiply].param);
  CEqw5NodeUnit* node = new CEqw5NodeUnit;
  PasteNode(node);
  // Remembered because the unit text is parsed with the cursor inside the unit node; the cursor
  // returns here at the end.
  CEqw5NodeText* after = cursor.node();
  std::wstring text;
  // The unit's own text is preferred; without one, a text is built from the factors. If that fails
  // too, the text stays empty and the node is left without content.
  if (unit->TextLength()) {
    text.assign(unit->Text(), static_cast<size_t>(unit->TextLength()));
  } else {
    long size = UnitTextSize(unit->Factors(), unit->factorBytes);
    if (size > 0) {
      std::wstring buffer(static_cast<size_t>(size), L'\0');
      if (UnitText(unit->Factors(), unit->factorBytes, buffer.data(), size)) text = buffer.c_str();
    }
  }
  if (text.size() >= 3 && text.front() == L'(' && text.back() == L')') text = text.substr(1, text.size() - 2);
  cursor = CCursor(CEqw5NodeText::FindFirstTextNode(node), 0);
  PasteExpressionText(text.c_str());
  cursor = CCursor(after, 0);
}

void CEqw5Tree::PasteList(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint) {
  const TZQObj::SList* list = object->List();
  long n = list->Length();
  // This type bit shows the list as a vector. An empty list still gets one cell, which stays
  // empty.
  if (object->type & 0x40) {
    CEqw5NodeMatrix* node = new CEqw5NodeMatrix(editor.writable, static_cast<unsigned long>(n ? n : 1), 0);
    CSlotFiller filler(*this, node);
    for (long i = 0; i < n; ++i) filler.Fill(static_cast<int>(i), list->Item(i), print, showDecimalPoint);
    return;
  }
  if (object->type & 0x20) {
    if (n == 0) {
      // The filler is built just to paste the node and to set the cursor behind it; the single
      // cell stays empty.
      CSlotFiller filler(*this, new CEqw5NodeMatrix(editor.writable, 1, 1));
      return;
    }
    const TZQObj* first = list->Item(0);
    // The first row decides: it must be a list in matrix form itself or a vector, and each later
    // row must have the same length. Rows of lengths 2 and 1 fail this, and the list becomes a
    // vector with the rows as its items.
    bool rectangular = first && ((first->Kind() == ZQObjList && (first->type & 0x20)) || IsOneDimensionalMatrix(first));
    long columns = rectangular ? RowLength(first) : 0;
    for (long i = 1; rectangular && i < n; ++i) {
      const TZQObj* row = list->Item(i);
      rectangular = row && (row->Kind() == ZQObjList || IsOneDimensionalMatrix(row)) && RowLength(row) == columns;
    }
    if (rectangular) {
      CEqw5NodeMatrix* node =
          new CEqw5NodeMatrix(editor.writable, static_cast<unsigned long>(columns), static_cast<unsigned long>(n));
      CSlotFiller filler(*this, node);
      for (long r = 0; r < n; ++r) {
        TZQObj* row = list->Item(r);
        if (row->Kind() == ZQObjList) {
          // Runs over the true length, not RowLength, so an empty row leaves its single cell blank
          // and reads no item.
          for (long c = 0; c < row->List()->Length(); ++c)
            filler.Fill(static_cast<int>(node->CellIndex(r, c)), row->List()->Item(c), print, showDecimalPoint);
          continue;
        }
        for (long c = 0; c < row->Matrix()->cols; ++c) {
          TZQObj* element = MatrixElement(row->Matrix(), c);
          element->IncRef();
          filler.Fill(static_cast<int>(node->CellIndex(r, c)), element, print, showDecimalPoint);
          TZQObj::Release(element);
        }
      }
      return;
    }
    CEqw5NodeMatrix* node = new CEqw5NodeMatrix(editor.writable, static_cast<unsigned long>(n), 0);
    CSlotFiller filler(*this, node);
    for (long i = 0; i < n; ++i) filler.Fill(static_cast<int>(i), list->Item(i), print, showDecimalPoint);
    return;
  }
  PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::OpenBrace));
  wchar_t separator = EqwArgumentSeparator();
  // A zero separator means none is to be written; the space still keeps the items apart.
  for (long i = 0; i < n; ++i) {
    if (i) {
      if (separator) PasteText(&separator, 1, 0);
      PasteText(L" ", 1, 0);
    }
    PasteZQObj(list->Item(i), print, showDecimalPoint, false);
  }
  PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseBrace));
}

// ---- Calls ----

void CEqw5Tree::PasteArguments(const TZQObj* call, long from, const CCalcPrintData& print, bool showDecimalPoint,
                               int open) {
  const TZQObj::SFunction* f = call->Function();
  PasteNode(new CEqw5NodeBracket(open));
  wchar_t separator = EqwArgumentSeparator();
  for (long i = from; i < f->ArgCount(); ++i) {
    if (i > from && separator) PasteText(&separator, 1, 0);
    PasteZQObj(f->Arg(i), print, showDecimalPoint, false);
  }
  // Relies on the code of a closing bracket being one above that of its opening bracket, so open
  // must be an opening kind.
  PasteNode(new CEqw5NodeBracket(open + 1));
}

void CEqw5Tree::PasteIntegral(const TZQObj* call, const CCalcPrintData& print, bool showDecimalPoint) {
  const TZQObj::SFunction* f = call->Function();
  long n = f->ArgCount();
  {
    CSlotFiller filler(*this, new CEqw5NodeIntegral);
    // With three arguments the first two fill the template and the third is added behind it as a
    // constant: the integral of f over x, then +c. With four arguments all of them are slots.
    long filled = n == 3 ? 2 : n;
    for (long i = 0; i < filled; ++i) filler.Fill(static_cast<int>(i), f->Arg(i), print, showDecimalPoint);
  }
  // Stands outside the block above because the filler's destructor has to bring the cursor out of
  // the integral first.
  if (n == 3) {
    PasteText(L"+", 1, 0);
    PasteZQObj(f->Arg(2), print, showDecimalPoint, false);
  }
}

namespace {

// An infix call of two operands whose left operand is pasted without brackets joins the chain of
// its parent: the left spine of 1+1+...+1.
bool IsInfixPair(const TZQObj* object) {
  if (!object || object->Kind() != ZQObjCall) return false;
  const TZQObj::SFunction* f = object->Function();
  return f->row && f->row != &BuildIns[BuildInsEvalList] && f->row->layout == VarFuncLayoutInfix && f->ArgCount() == 2;
}

}  // namespace

// A long sum or product nests once per operand down its left side; the chain is walked in a loop
// so that its length costs no stack.
void CEqw5Tree::PasteInfixChain(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint) {
  std::vector<TZQObj*> chain{object};
  for (;;) {
    TZQObj* left = chain.back()->Function()->Arg(0);
    // Stops where the left operand needs brackets or is no infix pair. In (1+2)*3 the sum binds
    // more loosely than the product, so the chain holds just the product, and the sum is pasted as
    // a bracketed operand.
    if (!IsInfixPair(left) || ObjectPrecedence(left, print) > RowPrecedence(chain.back()->Function()->row)) break;
    chain.push_back(left);
  }
  const TZQObj::SFunction* innermost = chain.back()->Function();
  // Writing starts at the innermost left operand and the loop then runs outwards. For 1+2+3,
  // stored as (1+2)+3, this pastes 1, then +2 from the inner call, then +3 from the outer one.
  PasteZQObjBracketed(innermost->Arg(0), print, showDecimalPoint, RowPrecedence(innermost->row));
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
    const TZQObj::SFunction* f = (*link)->Function();
    const long p = RowPrecedence(f->row);
    PasteText(f->row->name, 4294967295UL, 0);
    // The lower limit for subtraction keeps the brackets in a-(b-c), where dropping them would
    // change the value.
    PasteZQObjBracketed(f->Arg(1), print, showDecimalPoint, f->row->commandId == kIdSubtract ? p - 1 : p);
  }
}

void CEqw5Tree::PasteCall(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint, bool fillsSlot) {
  const TZQObj::SFunction* f = object->Function();
  const TZQVarFuncDef* row = f->row;
  long n = f->ArgCount();
  // The first call pasted into an empty tree may be a graphic variable, G0 to G9, shown as its
  // picture. Once a call has been through here without giving a picture, the flag is set and later
  // calls skip the test.
  if (!firstObject) {
    bool emptyTree = !root || !root->firstChild ||
                     (AsText(root->firstChild) && AsText(root->firstChild)->Length() == 0 && !root->firstChild->next);
    if (emptyTree && row && row->name && row->name[0] == L'G' && row->name[1] >= L'0' && row->name[1] <= L'9' &&
        !row->name[2] && EqwHooks.objects.graphicsBitmap) {
      if (Cbitmap* picture = EqwHooks.objects.graphicsBitmap(row->name[1] - L'0')) {
        // Not owned: the bitmap stays with the hook that returned it, and PastePicture works on a
        // copy.
        PastePicture(picture, false);
        return;
      }
    }
    firstObject = 1;
  }
  // Shows as its first argument; without arguments it shows nothing.
  if (row == &BuildIns[BuildInsEvalList]) {
    if (n > 0) PasteZQObj(f->Arg(0), print, showDecimalPoint, false);
    return;
  }
  TMatrixLiteral literal;
  if (MatrixLiteralOf(object, &literal)) {
    // A matrix literal kept for evaluation shows as the matrix it was typed as.
    CEqw5NodeMatrix* node = new CEqw5NodeMatrix(editor.writable, static_cast<unsigned long>(literal.cols),
                                                literal.vector ? 0 : static_cast<unsigned long>(literal.rows));
    CSlotFiller filler(*this, node);
    for (long r = 0; r < literal.rows; ++r)
      for (long c = 0; c < literal.cols; ++c)
        filler.Fill(static_cast<int>(node->CellIndex(r, c)), literal.items[r * literal.cols + c], print,
                    showDecimalPoint);
    return;
  }
  if (!row) {
    PasteNamedCall(object, print, showDecimalPoint);
    return;
  }
  long p = RowPrecedence(row);
  // Gives null for an argument that is missing, which the paste routines ignore.
  auto arg = [&](long i) { return i < n ? f->Arg(i) : nullptr; };
  // Slots beyond the arguments stay empty, so a sum of three arguments leaves the fourth slot of
  // its node open. The filler ends with the lambda, and the cursor is then behind the node.
  auto fill = [&](CEqw5Node* node, long count) {
    CSlotFiller filler(*this, node);
    for (long i = 0; i < count && i < n; ++i) filler.Fill(static_cast<int>(i), f->Arg(i), print, showDecimalPoint);
  };
  auto name = [&] { PasteText(row->name, 4294967295UL, 0); };
  // A case whose argument count does not fit its layout breaks out of the switch before pasting,
  // and the call is printed and parsed at the end.
  switch (row->layout) {
    case VarFuncLayoutInfix:
      if (n != 2) break;
      PasteInfixChain(object, print, showDecimalPoint);
      return;
    case VarFuncLayoutFraction:
      if (n != 2) break;
      fill(new CEqw5NodeFraction, 2);
      return;
    case VarFuncLayoutNegation:
      if (n != 1) break;
      PasteText(L"\u2212", 1, 0);
      PasteZQObjBracketed(arg(0), print, showDecimalPoint, p);
      return;
    case VarFuncLayoutSuperscript:
      if (n == 2) {
        // The limit is one below the operator's own level, so a power as base keeps its brackets:
        // (a^b)^c must not read as a^(b^c). The exponent needs none, since it sits in its own
        // slot.
        PasteZQObjBracketed(arg(0), print, showDecimalPoint, p - 1);
        CSlotFiller filler(*this, new CEqw5NodePower);
        filler.Fill(0, arg(1), print, showDecimalPoint);
        return;
      }
      if (n != 1) break;
      PasteZQObjBracketed(arg(0), print, showDecimalPoint, p);
      PasteNode(new CEqw5NodePowerText(row->name));
      return;
    case VarFuncLayoutPostfix:
      if (n != 1) break;
      PasteZQObjBracketed(arg(0), print, showDecimalPoint, p);
      name();
      return;
    case VarFuncLayoutFunction:
      name();
      if (n > 0) PasteArguments(object, 0, print, showDecimalPoint, CEqw5NodeBracket::OpenParenthesis);
      return;
    case VarFuncLayoutRoot:
      if (n == 2) {
        fill(new CEqw5NodeRoot(nullptr, nullptr), 2);
        return;
      }
      if (n != 1) break;
      fill(new CEqw5NodeRoot(nullptr), 1);
      return;
    case VarFuncLayoutParentheses: {
      if (n != 1) break;
      const TZQObj* inner = arg(0);
      const TZQVarFuncDef* innerRow = inner && inner->Kind() == ZQObjCall ? inner->Function()->row : nullptr;
      bool delimited = innerRow && (innerRow->layout == VarFuncLayoutFraction ||
                                    innerRow->layout == VarFuncLayoutRoot || innerRow->layout == VarFuncLayoutWhere);
      // Parentheses are redundant where a slot encloses the content or the content delimits
      // itself: (a+b) as the numerator of a fraction shows as a+b.
      if (fillsSlot || delimited) {
        PasteZQObj(arg(0), print, showDecimalPoint, false);
        return;
      }
      PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::OpenParenthesis));
      PasteZQObj(arg(0), print, showDecimalPoint, false);
      PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis));
      return;
    }
    case VarFuncLayoutIntegral:
      if (n < 1 || n > 4) break;
      PasteIntegral(object, print, showDecimalPoint);
      return;
    case VarFuncLayoutSum:
      if (n < 3) break;
      fill(new CEqw5NodeSigma, 4);
      return;
    case VarFuncLayoutDerivative:
      if (n != 2) break;
      fill(new CEqw5NodeDerivative, 2);
      return;
    case VarFuncLayoutAbs:
      if (n != 1) break;
      fill(new CEqw5NodeAbs, 1);
      return;
    case VarFuncLayoutStatement:
      PasteStatement(object, print, showDecimalPoint);
      return;
    case VarFuncLayoutWhere:
      if (n != 2) break;
      PasteZQObjBracketed(arg(0), print, showDecimalPoint, p);
      {
        CSlotFiller filler(*this, new CEqw5NodeWhere);
        filler.Fill(0, arg(1), print, showDecimalPoint);
      }
      return;
    case VarFuncLayoutExp:
      if (n != 1) break;
      PasteText(L"e", 1, 0);
      {
        CSlotFiller filler(*this, new CEqw5NodePower);
        filler.Fill(0, arg(0), print, showDecimalPoint);
      }
      return;
    case VarFuncLayoutPiecewise: {
      CEqw5NodeCases* node = new CEqw5NodeCases;
      // Lines come in pairs, so an odd count is rounded up. They are attached before the filler
      // pastes the node, because Fill needs them as children.
      long lines = n + (n % 2);
      for (long i = 0; i < lines; ++i) CEqw5NodeLine::NewEmpty()->AttachToParent(node, -1);
      CSlotFiller filler(*this, node);
      for (long i = 0; i < n; ++i) {
        long line = (n % 2 && i == n - 1) ? i + 1 : i;  // an odd last argument skips the empty line
        filler.Fill(static_cast<int>(line ^ 1), f->Arg(i), print, showDecimalPoint);
      }
      return;
    }
    case VarFuncLayoutWordOperator:
      // Prefix form, for an operator with a fixed argument count. A row that takes a varying
      // number of arguments shows a single one in function form below.
      if (n == 1 && row->minArgs == row->maxArgs) {
        name();
        PasteText(L" ", 1, 0);
        PasteZQObjBracketed(arg(0), print, showDecimalPoint, p);
        return;
      }
      if (n == 2) {
        PasteZQObjBracketed(arg(0), print, showDecimalPoint, p);
        PasteText(L" ", 1, 0);
        name();
        PasteText(L" ", 1, 0);
        // As with subtraction, the right operand of mod is bracketed at its own level, since a MOD
        // (b MOD c) differs from (a MOD b) MOD c.
        PasteZQObjBracketed(arg(1), print, showDecimalPoint, row->commandId == kIdMod ? p - 1 : p);
        return;
      }
      name();
      if (n > 0) PasteArguments(object, 0, print, showDecimalPoint, CEqw5NodeBracket::OpenParenthesis);
      return;
    case VarFuncLayoutQuote:
    case VarFuncLayoutBackQuote: {
      if (n != 1) break;
      const wchar_t* mark = row->layout == VarFuncLayoutQuote ? L"'" : L"`";
      PasteText(mark, 1, 0);
      PasteZQObj(arg(0), print, showDecimalPoint, true);
      PasteText(mark, 1, 0);
      return;
    }
    default:
      break;
  }
  // Reached by layouts without a case above and by argument counts their case refused.
  PastePrintNode(object, print, true);
}

// Calls that have a template of their own are recognised by name and argument count; the others
// become the name with its arguments in parentheses. A callee that is no identifier has the whole
// call printed and parsed.
void CEqw5Tree::PasteNamedCall(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint) {
  const TZQObj::SFunction* f = object->Function();
  const TZQObj* callee = f->callee;
  long n = f->ArgCount();
  std::wstring name;
  if (callee && callee->Kind() == ZQObjIdnt) {
    const TZQObj::SIdnt* id = callee->Idnt();
    if (id->QualifierLength()) {
      PasteText(id->Qualifier(), static_cast<unsigned long>(id->QualifierLength()), 0);
      wchar_t separator = DecimalSeparator();
      PasteText(&separator, 1, 0);
    }
    name.assign(id->Name(), static_cast<size_t>(id->NameLength()));
  } else {
    PastePrintNode(object, print, true);
    return;
  }
  auto fill = [&](CEqw5Node* node, long count) {
    CSlotFiller filler(*this, node);
    for (long i = 0; i < count && i < n; ++i) filler.Fill(static_cast<int>(i), f->Arg(i), print, showDecimalPoint);
  };
  if (name == L"logb" && n == 2) return fill(new CEqw5NodeLogb, 2);
  if (name == L"limit" && (n == 3 || n == 4)) return fill(new CEqw5NodeLimit, n);
  if ((name == L"\u222B" || name == L"integrate" || name == L"int") && n >= 1 && n <= 4)
    return PasteIntegral(object, print, showDecimalPoint);
  if (name == L"product" && n == 4) return fill(new CEqw5NodeProduct, 4);
  // A qualified pnt is kept out: its qualifier is already in the tree, and a thumbnail would
  // follow it. If PastePnt refuses, it has pasted nothing and the call is written as text.
  if (name == L"pnt" && !callee->Idnt()->QualifierLength() && PastePnt(*object, print)) return;
  PasteText(name.c_str(), static_cast<unsigned long>(name.size()), 0);
  if (n > 0) PasteArguments(object, 0, print, showDecimalPoint, CEqw5NodeBracket::OpenParenthesis);
}

// Rebuilds a program structure as keyword text around its pasted parts, with blanks around the
// keywords so that they do not run into the operands.
void CEqw5Tree::PasteStatement(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint) {
  const TZQObj::SFunction* f = object->Function();
  const TZQVarFuncDef* row = f->row;
  long n = f->ArgCount();
  auto text = [&](const wchar_t* t) { PasteText(t, 4294967295UL, 0); };
  auto part = [&](long i) {
    // Parts are pasted as if they filled a slot, so outer parentheses are dropped, and a missing
    // part leaves its place empty.
    if (i < n) PasteZQObj(f->Arg(i), print, showDecimalPoint, true);
  };
  switch (row->commandId) {
    case kIdIf:
    case kIdIfErr:
      text(L" ");
      text(row->name);
      text(L" ");
      part(0);
      text(L" THEN ");
      part(1);
      // The ELSE branch exists just when there are exactly three arguments.
      if (n == 3) {
        text(L" ELSE ");
        part(2);
      }
      text(L" END ");
      return;
    case kIdWhile:
      text(L" WHILE ");
      part(0);
      text(L" DO ");
      part(1);
      text(L" END ");
      return;
    case kIdFor:
      text(L" FOR ");
      part(0);
      text(L" FROM ");
      part(1);
      // The direction is kept in the call's type byte, not in an argument.
      text((object->type & kForDown) ? L" DOWNTO " : L" TO ");
      part(2);
      // A step of 1 is left out, so 1 TO 10 with step 1 shows without STEP. The body stays
      // argument 4 in either case.
      if (n > 3 && !IsNumberOne(f->Arg(3))) {
        text(L" STEP ");
        part(3);
      }
      text(L" DO ");
      part(4);
      text(L" END ");
      return;
    case kIdUntil:
      text(L" REPEAT ");
      part(0);
      text(L" UNTIL ");
      part(1);
      text(L" END ");
      return;
    case kIdReturn:
    case kIdBreak:
    case kIdContinue:
      text(row->name);
      if (n > 0) {
        text(L" ");
        part(0);
      }
      return;
    case kIdKill:
      text(L"KILL");
      return;
    case kIdLocal:
    case kIdExport:
      text(row->name);
      text(L" ");
      // Arguments come in pairs of name and initial value, and an initial value of real zero is
      // left out. The arguments a, 0, b, 5 of a LOCAL give LOCAL a, b:= 5.
      for (long i = 0; i < n; i += 2) {
        if (i) text(L", ");
        part(i);
        if (i + 1 < n && !IsRealZero(f->Arg(i + 1))) {
          text(L":= ");
          part(i + 1);
        }
      }
      return;
    case kIdCase: {
      text(L" CASE ");
      const TZQObj* tests = n > 0 ? f->Arg(0) : nullptr;
      if (tests && tests->Kind() == ZQObjList) {
        const TZQObj::SList* list = tests->List();
        long count = list->Length();
        // Items are read in pairs of test and action. Five items give two IF parts, and the
        // unpaired fifth is pasted afterwards as the default, without a keyword.
        for (long i = 0; i + 1 < count; i += 2) {
          text(L" IF ");
          PasteZQObj(list->Item(i), print, showDecimalPoint, true);
          text(L" THEN ");
          PasteZQObj(list->Item(i + 1), print, showDecimalPoint, true);
          text(L" END; ");
        }
        if (count % 2) PasteZQObj(list->Item(count - 1), print, showDecimalPoint, true);
      }
      text(L" END ");
      return;
    }
    default:
      // A command without a layout here is shown as its printed text between quotes, put in as
      // characters and not parsed.
      text(L"\"");
      PastePrintNode(object, print, false);
      text(L"\"");
      return;
  }
}
