// The engine prints a few trees as text that its parser reads back as another tree or not at
// all, so a value stored as its text would come back changed:
// - a call whose head is a number, of(2,k), prints as "2(k)", which reads back as the product
//   2*k; so does a call whose arguments hold its head, of(a,a+1) as "a(a+1)", and in the
//   calculator's mode a call whose head is a string, a list, a function, a truth value or the
//   undefined value does not read at all; every call but one whose head is a name or an
//   expression not among its arguments is stored as "(2)[[k]]", the engine's own text of such a
//   call;
// - an index that is a list, at(a,[1]), prints as "a[[1]]", which reads back as the call a(1) (and
//   in the calculator's mode with an index it never had); it is stored as the engine's command
//   "at(a,[1])", which reads back unchanged in every mode; so is, in every print, an index that
//   holds a function, which the calculator's mode prints by adding 1 to the function (see
//   PrintIndex); an index of more than two parts, L[1,2,3], printed in that mode as "L[1,2,2]", is
//   printed with the 1 added to every part, and one of parts that are no numbers, L["a","b"],
//   printed as "L["a1","b1"]", in the engine's command too;
// - a unit that is a list, 1_[m], prints as "1_[m]", which does not read, and so does one of a
//   list with the mark of its kind, "1_i[[x]]"; it is stored in parentheses, "1_([m])";
//   a unit that is a function, 2_sin, prints as "2_'sin'", which does not read either; it is
//   stored as "2_sin";
// - an assignment to the name "i", i:=2, prints as "i_i_:=2", which reads back as an assignment to
//   another name; an assignment to a name the engine prints otherwise than it is named is stored
//   with the name as it is named ("i:=2");
// - the "." operator, a . (b+1), prints as "a . b+1", which reads back as (a . b)+1, and in the
//   calculator's mode "a . b" reads as the scoped name a::b; it is stored in its call form
//   "`.`(a,b+1)", which reads back unchanged in both modes;
// - the remainder operator, a mod b, prints as "a % b", which the calculator's mode does not read;
//   it is stored as "a mod b";
// - a quoted function, quote(dot), prints as "''dot''", which does not read; a quoted tree whose
//   print holds a quote is stored in the call form, "quote('dot')";
// - the imaginary unit prints in the calculator's mode as a character of the calculator's own,
//   which does not read, and in the engine's mode as "i", which in a function of a parameter "i"
//   reads as that parameter; it is stored as "%i", which reads as the unit in both modes;
// - a parameter "i" of a function, (i)->i, prints as "i_i_" in the parameters and the body, which
//   reads back as a function of another name; it is stored as it is named, "(i)->i";
// - a function taken as a value prints quoted, 'dot', and between two of them the sign of an
//   operator reads as that operator taken as a value, so "'dot'-'op'" does not read; in a sum, a
//   product, a quotient, a negation or an inverse (which the engine prints outside its function
//   records) such a function is stored in parentheses, "('dot')-(('op'))"; so is a function made
//   with "->" there, which prints without them, "(x)->x+1", read back as a function of x+1;
// - a range in a sum or a product, (a..b)*c, prints as "a .. b*c", which reads back as the range
//   of a and b*c; it is stored in parentheses, "(a .. b)*c";
// - an operand of lower precedence in a sum, a product or an equation (":", "=", ":=", AND, OR,
//   XOR, "≠", "≤"), (x:y)-1, prints without parentheses, "x:y-1", which reads back as x:(y-1); it
//   is stored in parentheses, "(x:y)-1"; so is the target of an assignment that is an
//   assignment, (x:=1):=2, printed "x:=1:=2", and a function's body of ":" or ":=", (x)->(a:b),
//   printed "(x)->a:b", which reads as ((x)->a):b;
// - a composition with a number, n@0, prints as "n@0", which reads as the number of a scoped name;
//   the operands after the "@" that are no names are stored in parentheses, "n@(0)";
// - a modular number, the value of 3 mod 5, prints as "-2 % 5", which the calculator's mode does
//   not read (no text reads as the value itself); it is stored as the remainder it is the value
//   of, "(-2) mod 5", which evaluates to it;
// - a function whose body is a list, (x)->[x,2*x], holds its list in a block after a "nop", and
//   prints as that block, "{ 'nop'; [x,2*x]; }", which the calculator's mode does not read and the
//   engine's mode reads as another block; it is stored as it is typed, "(x)->[x,2*x]", and one
//   typed with a sequence in parentheses as "(x)->(a,b)";
// - the number after an "@", @9, reads as the scoped name id_at::9, which prints as
//   "id_at::9 ", which does not read (the right of "::" is a name); it is stored as "@9", in the
//   engine's mode with an integer in octal, as the engine's mode reads the digits after an "@";
// - in the calculator's mode a function's block, (x)->BEGIN x:=x+1; RETURN x; END, prints between
//   braces, which that mode reads as a list, and local names without the values they start with,
//   "LOCAL L;"; it is stored as "(x)->BEGIN x:=x+1; RETURN(x); END", with "LOCAL L:={1,2};";
// - a loop of one statement prints without the space after its "DO", "WHILE n>0 DOn:=n-1;", which
//   reads the name "DOn"; it is stored with the space;
// - NOT before a unit, NOT(1_m), prints as "NOT 1_m", which reads as the unit of NOT 1; it is
//   stored with the unit in parentheses, "NOT (1_m)";
// - an assignment by an operator in a sum, a product or an equation prints without parentheses,
//   "x+=2+1", "x---1", which read as another assignment or as a difference, and "x+++2" does not
//   read, and its operand that is an expression prints as it is, "2*x++", which reads as
//   2*(x++); it is stored in parentheses, with its operands but names and whole numbers, "(x+=2)+1",
//   "(x--)-1", "(x++)+2", "((2*x)++)";
// - a RETURN among the elements of a list, as the cases of a CASE block hold them, takes the
//   elements after it, "[RETURN(1),RETURN(0)]"; it is stored in parentheses, "[(RETURN(1)),...]";
//   so is an assignment before the last argument of a call the engine prints in no form of its
//   own, "copy(a:=b,c)", which reads as copy(a:=copy(b,c));
// - a name that is no plain name, as "`::`" or "`a.b`" read, prints as it is named, "::", which
//   does not read, and the "." operator taken as a value prints as "'.'", which does not read either;
//   both are stored between backquotes, "`::`", "`.`", the name as a name of its own that prints
//   with its backquotes (under a record it would take the parentheses of an expression in a
//   quotient's numerator, "2*(`a?b`)/c", and read back otherwise). A name with backquotes within it
//   (the engine's own name of an operator section's parameter) has no text that reads as it: a
//   reader refuses a text whose value holds one (StoredTextWrites), as it does one whose value
//   holds a name with a space within a unit (the parser reads "` x`" there as a name of more
//   backquotes); on a side of "::" the "." operator between backquotes is written without the
//   parentheses the engine puts around an operand there;
// - a unit's name outside a unit, as a prefix makes it ("_fo" reads as 1E-15*_o), prints as it is
//   named, "_o", which reads as the unit 1_o; it is stored between backquotes, "`_o`", also within
//   a unit where it is no factor of the unit (in an index: the factors stay the engine's to print);
// - an uncertain number, read from digits before a "?", 1.5?, prints as its bounds,
//   "[1.39999999999998..1.60000000000000]", which reads as a list holding a range; it is stored as
//   the digits it reads from, "1.5?" (see UncertainText); one that no digits read as, as a number
//   computed from uncertain ones, is still printed as its bounds;
// - AND and OR of more than two operands, as a chain of comparisons a>b>c parses to and
//   evaluation makes of nested ones, prints as "a AND b AND c", which reads as the operator of
//   two, (a AND b) AND c (no text reads as the tree itself); it is stored as those nested pairs,
//   of the same truth;
// - an empty table, as "{/ /}" reads or "{}" after a leading "@@", prints as "{//}", which reads
//   as a brace before a comment; it is stored as "{/ /}".
// While the stored text of a value is printed, the engine's printers of the first four, of the
// "." operator, of the remainder operator, of quoting, of functions, of scoped names, of loops and
// of local names are those of stored_printers.cpp (the engine keeps its function records
// writable); each hands every other tree, and every tree printed outside a stored text, to the
// engine's own printer. The walk below puts the functions in parentheses, the RETURNs in lists,
// the names between backquotes and the parameters under records of the stored text's own for the
// print, modular numbers under the remainder operator, uncertain numbers and names between
// backquotes outside units as names of their text, and empty tables under a record that writes
// their text; the printed text has its units written as they read. A value whose stored text still
// reads as a value of another stored text (a function whose body is a sequence itself, as
// "a,b=%f(x)" defines, prints it as a block) is refused by the reader (casvalue.cpp).
#include "cas/value/stored_text.h"

#include <algorithm>
#include <cstring>
#include <cctype>

#include "cas/value/stored_parts.h"
#include "cas/value/uncertain_text.h"

#include <giac/prog.h>
#include <giac/rpn.h>
#include <giac/unary.h>
#include <giac/usual.h>

using namespace storedtext;

namespace {

// The names among a function's parameters that the engine prints otherwise, added to those of the
// functions around it.
giac::vecteur NamedParameters(const giac::gen &function, const giac::vecteur &around, const giac::context *ctx) {
  giac::vecteur names = around;
  const giac::gen &feuille = function._SYMBptr->feuille;
  if (feuille.type != giac::_VECT || feuille._VECTptr->empty()) return names;
  const giac::gen &parameters = feuille._VECTptr->front();
  const giac::vecteur single(1, parameters);
  for (const giac::gen &parameter : parameters.type == giac::_VECT ? *parameters._VECTptr : single)
    if (PrintedOtherwise(parameter, ctx) && std::find(names.begin(), names.end(), parameter) == names.end())
      names.push_back(parameter);
  return names;
}

// Whether the engine prints the operator's operands of lower precedence without parentheses: a
// sum, a product or an equation (it puts those of a negation, an inverse and a quotient in
// parentheses); "(x:y)-1" prints as "x:y-1", "(x=y)*(a=b)" as "x=y*a=b", "(x=y)=1" as "x=y=1",
// which read back as x:(y-1), x=(y*a=b) and x=(y=1).
bool PrintsLowerOperandsBare(const giac::unary_function_ptr &function) {
  return function == giac::at_plus || function == giac::at_prod || function == giac::at_equal;
}

// Whether the tree is of an operator of lower precedence than those: ":", "=", ":=", AND, OR,
// XOR, "≠" and "≤" (the engine puts the others in parentheses itself).
bool OfLowerPrecedence(const giac::gen &tree) {
  if (tree.type != giac::_SYMB) return false;
  const giac::unary_function_ptr &sommet = tree._SYMBptr->sommet;
  return sommet == giac::at_deuxpoints || sommet == giac::at_equal || sommet == giac::at_sto ||
         sommet == giac::at_and || sommet == giac::at_ou || sommet == giac::at_xor || sommet == giac::at_different ||
         sommet == giac::at_inferieur_egal;
}

giac::gen InParentheses(const giac::gen &operand, bool &changed) {
  changed = true;
  return giac::symbolic(at_parenthesised, operand);
}

// The rules for the operands of an operator that the engine prints so that they read back as
// other trees: each takes the operator and its operands (the elements of a sequence, or the one
// operand) and gives them with those it puts in parentheses under the record that prints them,
// setting changed when it does.
using TOperandRule = giac::gen (*)(const giac::unary_function_ptr &sommet, const giac::gen &operands, bool &changed);

// The operands of lower precedence of a sum, a product or an equation.
giac::gen LowerOperands(const giac::unary_function_ptr &sommet, const giac::gen &operands, bool &changed) {
  if (!PrintsLowerOperandsBare(sommet)) return operands;
  if (operands.type != giac::_VECT || operands.subtype != giac::_SEQ__VECT)
    return OfLowerPrecedence(operands) ? InParentheses(operands, changed) : operands;
  giac::vecteur elements = *operands._VECTptr;
  bool any = false;
  for (giac::gen &element : elements)
    if (OfLowerPrecedence(element)) element = InParentheses(element, any);
  if (!any) return operands;
  changed = true;
  return giac::gen(elements, operands.subtype);
}

// The engine writes NOT before a unit without parentheses, "NOT 1_m", which reads as the unit of
// NOT 1.
giac::gen NotOfUnit(const giac::unary_function_ptr &sommet, const giac::gen &operand, bool &changed) {
  return sommet == giac::at_not && operand.is_symb_of_sommet(giac::at_unit) ? InParentheses(operand, changed) : operand;
}

// A negated product or quotient prints as "-5*x", "-x*5" or "-x/y", which read as the products of
// -5 and of -x and the quotient of -x.
giac::gen NegatedProduct(const giac::unary_function_ptr &sommet, const giac::gen &operand, bool &changed) {
  const bool product = operand.is_symb_of_sommet(giac::at_prod) || operand.is_symb_of_sommet(giac::at_division) ||
                       operand.is_symb_of_sommet(giac::at_inv);
  return sommet == giac::at_neg && product ? InParentheses(operand, changed) : operand;
}

// A composition's operand after the "@" that starts with a digit reads as the number of a scoped
// name, "n@0" as n id_at::0: the operands after the first that are no names stand in parentheses,
// "n@(0)".
giac::gen ComposedOperands(const giac::unary_function_ptr &sommet, const giac::gen &operands, bool &changed) {
  if ((sommet != giac::at_compose && sommet != giac::at_composepow) || operands.type != giac::_VECT ||
      operands.subtype != giac::_SEQ__VECT || operands._VECTptr->size() < 2)
    return operands;
  giac::vecteur parts = *operands._VECTptr;
  bool any = false;
  for (size_t k = 1; k < parts.size(); ++k)
    if (parts[k].type != giac::_IDNT && parts[k].type != giac::_FUNC && !parts[k].is_symb_of_sommet(at_parenthesised))
      parts[k] = InParentheses(parts[k], any);
  if (!any) return operands;
  changed = true;
  return giac::gen(parts, operands.subtype);
}

// Nor does the engine put an assignment's target of lower precedence in parentheses: (x:=1):=2
// prints as "x:=1:=2", which reads back as another assignment.
giac::gen AssignedTarget(const giac::unary_function_ptr &sommet, const giac::gen &operands, bool &changed) {
  if (sommet != giac::at_sto || Pair(operands) == nullptr || !OfLowerPrecedence(operands._VECTptr->back()))
    return operands;
  giac::vecteur parts = *operands._VECTptr;
  parts.back() = InParentheses(parts.back(), changed);
  return giac::gen(parts, operands.subtype);
}

// AND and OR of more than two operands as the nested pairs their print reads as, the first
// pairs under the operator of their own.
giac::gen PairedConnectives(const giac::unary_function_ptr &sommet, const giac::gen &operands, bool &changed) {
  // The operands come as a sequence or, from an evaluation, as a plain vector; both print alike.
  if ((sommet != giac::at_and && sommet != giac::at_ou) || operands.type != giac::_VECT ||
      (operands.subtype != giac::_SEQ__VECT && operands.subtype != 0) || operands._VECTptr->size() < 3)
    return operands;
  const giac::vecteur &parts = *operands._VECTptr;
  giac::gen paired = giac::symbolic(sommet, giac::makesequence(parts[0], parts[1]));
  for (size_t k = 2; k + 1 < parts.size(); ++k) paired = giac::symbolic(sommet, giac::makesequence(paired, parts[k]));
  changed = true;
  return giac::makesequence(paired, parts.back());
}

// The engine writes a call of a function it prints in no form of its own as "copy(a:=b,c)", an
// assignment among the arguments without parentheses, and the parser reads the arguments after it
// as the assignment's, "copy(a:=copy(b,c))": an assignment before the last argument goes in them.
giac::gen AssignedArguments(const giac::unary_function_ptr &sommet, const giac::gen &operands, bool &changed) {
  if (sommet.ptr()->printsommet != nullptr || operands.type != giac::_VECT || operands.subtype != giac::_SEQ__VECT)
    return operands;
  const giac::vecteur &arguments = *operands._VECTptr;
  giac::vecteur parts;
  for (size_t k = 0; k + 1 < arguments.size(); ++k) {
    if (!arguments[k].is_symb_of_sommet(giac::at_sto)) continue;
    if (parts.empty()) parts = arguments;
    parts[k] = InParentheses(arguments[k], changed);
  }
  return parts.empty() ? operands : giac::gen(parts, operands.subtype);
}

constexpr TOperandRule kOperandRules[] = {LowerOperands,  NotOfUnit,         NegatedProduct,   ComposedOperands,
                                          AssignedTarget, PairedConnectives, AssignedArguments};

// What a walk over a tree marking its parts knows of the parts around the one it is at: the
// parameters of the functions around it that the engine prints otherwise, and whether it is within
// a unit's unit.
struct TMarking {
  giac::vecteur asNamed;
  // The count of units whose units the part is within.
  int unitDepth;
  const giac::context *ctx;
};

giac::gen Marked(const giac::gen &tree, bool inOperator, const TMarking &around, bool &changed);

// The unit of a unit with its parts marked. Its names stand as its factors: in a product, a
// quotient, an inverse or the base of a power the engine prints them without their underscores,
// the parser's one for each unit the name is within, and they stay as they are; a name of more
// underscores, "`_x`" within one unit, would print as "1__x", which reads as units within units,
// and stands under the record that prints it between backquotes. Elsewhere within the unit (an
// index, a call's arguments) the engine prints names as named, and they are marked as outside a
// unit.
giac::gen MarkedUnit(const giac::gen &unit, const TMarking &outside, bool &changed) {
  const TMarking around{outside.asNamed, outside.unitDepth + 1, outside.ctx};
  if (unit.type == giac::_IDNT) {
    const char *name = unit._IDNTptr->id_name;
    if (int(std::strspn(name, "_")) <= around.unitDepth) return unit;
    changed = true;
    return giac::symbolic(at_backquoted, unit);
  }
  if (unit.type != giac::_SYMB) return Marked(unit, false, around, changed);
  const giac::unary_function_ptr &sommet = unit._SYMBptr->sommet;
  const giac::gen &feuille = unit._SYMBptr->feuille;
  const bool power = sommet == giac::at_pow && Pair(feuille) != nullptr;
  if (!power && sommet != giac::at_prod && sommet != giac::at_inv && sommet != giac::at_division)
    return Marked(unit, false, around, changed);
  bool inner = false;
  giac::gen marked;
  if (power) {
    const giac::gen base = MarkedUnit((*feuille._VECTptr)[0], outside, inner);
    const giac::gen exponent = Marked((*feuille._VECTptr)[1], false, around, inner);
    marked = giac::gen(giac::makevecteur(base, exponent), feuille.subtype);
  } else if (feuille.type == giac::_VECT) {
    giac::vecteur factors = *feuille._VECTptr;
    for (giac::gen &factor : factors) factor = MarkedUnit(factor, outside, inner);
    marked = giac::gen(factors, feuille.subtype);
  } else {
    marked = MarkedUnit(feuille, outside, inner);
  }
  if (!inner) return unit;
  changed = true;
  return giac::symbolic(sommet, marked);
}

// The text that reads as an empty table.
constexpr const char *kEmptyTableText = "{/ /}";

// The tree with the parts whose stored text differs from the engine's print under the records that
// print them: each function and each range that stands in a sum, a product, a
// quotient, a negation or an inverse, in a function each of its parameters or of those of the
// functions around it (asNamed) that the engine prints otherwise, and each modular number; changed
// is set when there is one.
giac::gen Marked(const giac::gen &tree, bool inOperator, const TMarking &around, bool &changed) {
  if (Uncertain(tree)) {
    // As a name of the digits it is read from, which the engine prints as it is named: "1.5?".
    const std::string text = UncertainText(tree, around.ctx);
    if (text.empty()) return tree;
    changed = true;
    return giac::identificateur(text);
  }
  if (tree.type == giac::_MOD) {
    // Under the remainder operator: "(-2) mod 5".
    changed = true;
    bool inner = false;
    const giac::gen value = Marked(*tree._MODptr, false, around, inner);
    const giac::gen modulus = Marked(*(tree._MODptr + 1), false, around, inner);
    return giac::symbolic(giac::at_normalmod, giac::makesequence(value, modulus));
  }
  if (inOperator && (tree.type == giac::_FUNC || tree.is_symb_of_sommet(giac::at_interval) ||
                     tree.is_symb_of_sommet(giac::at_program))) {
    changed = true;
    bool inner = false;
    return giac::symbolic(at_parenthesised, Marked(tree, false, around, inner));
  }
  if (tree.type == giac::_IDNT &&
      std::find(around.asNamed.begin(), around.asNamed.end(), tree) != around.asNamed.end()) {
    changed = true;
    return giac::symbolic(at_named, tree);
  }
  if (Backquoted(tree)) {
    changed = true;
    // Outside a unit the name stands as a name, which the engine prints as it is named, with the
    // parentheses of a name (none in a quotient's numerator, "2*`a?b`/c"); within a unit it prints
    // every name as a unit's, so there the record prints it.
    if (tree.type == giac::_IDNT && around.unitDepth == 0)
      return giac::identificateur("`" + std::string(tree._IDNTptr->id_name) + "`");
    return giac::symbolic(at_backquoted, tree);
  }
  if (tree.is_symb_of_sommet(giac::at_unit) && Pair(tree._SYMBptr->feuille) != nullptr) {
    const giac::vecteur &pair = *tree._SYMBptr->feuille._VECTptr;
    bool inner = false;
    const giac::gen value = Marked(pair[0], false, around, inner);
    const giac::gen unit = MarkedUnit(pair[1], around, inner);
    if (!inner) return tree;
    changed = true;
    return giac::symbolic(giac::at_unit, giac::gen(giac::makevecteur(value, unit), tree._SYMBptr->feuille.subtype));
  }
  if (tree.type == giac::_SYMB) {
    const giac::unary_function_ptr &sommet = tree._SYMBptr->sommet;
    const TMarking inside{
        sommet == giac::at_program ? NamedParameters(tree, around.asNamed, around.ctx) : around.asNamed,
        around.unitDepth, around.ctx};
    bool inner = false;
    giac::gen feuille = Marked(tree._SYMBptr->feuille, TakesParenthesisedOperands(sommet), inside, inner);
    for (const TOperandRule rule : kOperandRules) feuille = rule(sommet, feuille, inner);
    if (!inner) return tree;
    changed = true;
    return giac::symbolic(sommet, feuille);
  }
  if (tree.type == giac::_VECT && tree.subtype == giac::_TABLE__VECT && tree._VECTptr->empty()) {
    changed = true;
    return giac::symbolic(at_verbatim, giac::string2gen(kEmptyTableText, false));
  }
  if (tree.type == giac::_VECT) {
    // The operands of a function of several are the elements of its sequence.
    const bool operands = inOperator && tree.subtype == giac::_SEQ__VECT;
    // A RETURN among the elements of a list or a sequence takes the elements after it,
    // "[RETURN(1),RETURN(0)]" reads as [RETURN(1,RETURN(0))]; it goes in parentheses.
    const bool returns = tree.subtype != giac::_PRG__VECT && tree._VECTptr->size() > 1;
    const giac::vecteur &elements = *tree._VECTptr;
    // The elements are copied when the first of them changes.
    bool copying = false;
    giac::vecteur copy;
    for (size_t k = 0; k < elements.size(); ++k) {
      bool inner = false;
      giac::gen element = Marked(elements[k], operands, around, inner);
      if (returns && element.is_symb_of_sommet(giac::at_return)) {
        element = giac::symbolic(at_parenthesised, element);
        inner = true;
      }
      if (!inner) continue;
      if (!copying) copy = elements;
      copying = true;
      copy[k] = element;
    }
    if (!copying) return tree;
    changed = true;
    return giac::gen(copy, tree.subtype);
  }
  return tree;
}

// The engine writes the imaginary unit as a character of the calculator's own in the calculator's
// mode, which its parser does not read, and as "i" in its own mode, which inside a function whose
// parameter is named "i" reads as that parameter; "%i" reads as the unit in both modes and
// everywhere. Outside strings and names between backquotes the printed text's units are written
// so, and each marked parameter as it is named. No other name the engine prints is the letter "i"
// alone ("i" prints as "i_i_"); an "i" before a bracket is the mark of a kind of list, "i[1]" (the
// engine writes the unit in parentheses before an index or arguments, "(i)[1]").
std::string Finished(const std::string &printed) {
  static const std::string calculatorUnit = "\xee\x80\x83";  // U+E003 in UTF-8
  const auto nameCharacter = [&](size_t at) {
    if (at >= printed.size()) return false;
    const unsigned char c = static_cast<unsigned char>(printed[at]);
    return std::isalnum(c) || c == '_' || c >= 0x80;
  };
  std::string text;
  bool inString = false;
  bool inName = false;
  for (size_t k = 0; k < printed.size(); ++k) {
    const char c = printed[k];
    if (inString) {
      // The engine doubles a quote inside a string: the string goes on after the next quote.
      text += c;
      inString = c != '"';
    } else if (inName) {
      // A name between backquotes is written as it is named ("`i?m`" is no imaginary unit).
      text += c;
      inName = c != '`';
    } else if (c == kNamedMark) {
      // The parameter's name, as it is.
      while (nameCharacter(k + 1)) text += printed[++k];
    } else if (printed.compare(k, calculatorUnit.size(), calculatorUnit) == 0) {
      text += "%i";
      k += calculatorUnit.size() - 1;
    } else if (c == 'i' && !(k > 0 && nameCharacter(k - 1)) && !nameCharacter(k + 1) &&
               !(k + 1 < printed.size() && printed[k + 1] == '[')) {
      text += "%i";
    } else {
      inString = c == '"';
      inName = c == '`';
      text += c;
    }
  }
  return text;
}

// The engine's parser takes a text that begins with "from" for a program of another language, in
// which a name between single quotes, as a function taken as a value prints ("'betad'"), reads as
// a string: such a text stands in parentheses.
std::string InOneLanguage(const std::string &text) {
  const size_t start = text.find_first_not_of(" \t\n");
  return start != std::string::npos && text.compare(start, 4, "from") == 0 ? "(" + text + ")" : text;
}

// Whether the value's stored text reads back as the value, within units when inUnit is set.
bool Writes(const giac::gen &value, bool inUnit, const giac::context *ctx) {
  // An uncertain number is written as digits before a "?" where some digits read as it.
  if (Uncertain(value)) return !UncertainText(value, ctx).empty();
  if (value.type == giac::_IDNT) {
    const std::string name = value._IDNTptr->id_name;
    // A name with a space is named with its backquotes ("` x`", the engine's parameters); within a
    // unit the parser reads every name as a unit's, and such a text as a name of more backquotes.
    if (inUnit && !name.empty() && name[0] == '`') return false;
    return ReadsAsName(name) || ReadsBackquoted(name);
  }
  // The parser reads names alone on the sides of "::": the engine's application of a scoped name
  // to an argument, "(f::g)(x)" made "f(x)::g(x)", has no text that reads back.
  if (value.is_symb_of_sommet(giac::at_double_deux_points) && Pair(value._SYMBptr->feuille) != nullptr) {
    const giac::vecteur &sides = *value._SYMBptr->feuille._VECTptr;
    if (sides[0].type == giac::_SYMB || sides[1].type == giac::_SYMB) return false;
  }
  if (value.is_symb_of_sommet(giac::at_unit) && Pair(value._SYMBptr->feuille) != nullptr) {
    const giac::vecteur &pair = *value._SYMBptr->feuille._VECTptr;
    return Writes(pair[0], inUnit, ctx) && Writes(pair[1], true, ctx);
  }
  if (value.type == giac::_SYMB) return Writes(value._SYMBptr->feuille, inUnit, ctx);
  if (value.type == giac::_MOD) return Writes(*value._MODptr, inUnit, ctx) && Writes(*(value._MODptr + 1), inUnit, ctx);
  if (value.type != giac::_VECT) return true;
  const giac::vecteur &elements = *value._VECTptr;
  return std::all_of(elements.begin(), elements.end(),
                     [inUnit, ctx](const giac::gen &e) { return Writes(e, inUnit, ctx); });
}

}  // namespace

bool StoredTextWrites(const giac::gen &value, const giac::context *ctx) { return Writes(value, false, ctx); }

std::string StoredText(const giac::gen &value, const giac::context *ctx) {
  InstallStoredTextPrinters();
  TStoringScope scope;
  bool changed = false;
  return InOneLanguage(Finished(Marked(value, false, TMarking{giac::vecteur(), 0, ctx}, changed).print(ctx)));
}
