// The printers of the stored text: rows of the engine's function records whose printers print
// stored text while a value's stored text is printed (see stored_text.cpp for the trees they
// write), and the records of the stored text's own that the walk over a value puts parts under.
#include "cas/value/stored_parts.h"
#include "cas/value/stored_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <mutex>

#include <giac/prog.h>
#include <giac/rpn.h>
#include <giac/series.h>
#include <giac/unary.h>
#include <giac/usual.h>

// The engine's copy function, which its headers declare only in its table of every function.
namespace giac {
extern const unary_function_ptr *const at_copy;
}

namespace storedtext {

namespace {

// The stored-text scopes open on this thread: while above zero the printers print stored text.
thread_local int storing = 0;

// A function (taken as a value or made with "->") or a range that stands in a sum, a product, a
// quotient, a negation or an inverse is put under this record while its stored text is printed;
// the record prints it in parentheses.
giac::gen Unchanged(const giac::gen &value, const giac::context *) { return value; }
giac::unary_function_eval parenthesisedRecord(0, &Unchanged, "zq_stored_parenthesised");
const giac::unary_function_ptr parenthesised(&parenthesisedRecord);
// A parameter of a function that the engine prints otherwise than it is named ("i" as "i_i_") is
// put under this record, in the parameters and in the body, while its stored text is printed; the
// record writes the parameter as it is named, after a mark that the finished text drops.
giac::unary_function_eval namedRecord(0, &Unchanged, "zq_stored_named");
const giac::unary_function_ptr named(&namedRecord);
// A name the engine prints as it is named where that does not read as the name ("::", "a.b", "_")
// stands as a name between backquotes while its stored text is printed, "`::`", except within a
// unit's unit, where the engine prints names as units' names; there, and for the "." operator
// taken as a value (printed "'.'"), it is put under this record, which writes it between
// backquotes, "`.`".
giac::unary_function_eval backquotedRecord(0, &Unchanged, "zq_stored_backquoted");
const giac::unary_function_ptr backquoted(&backquotedRecord);
// A part whose stored text is no print of the engine's is put under this record with that text as
// a string; the record writes the string's characters.
giac::unary_function_eval verbatimRecord(0, &Unchanged, "zq_stored_verbatim");
const giac::unary_function_ptr verbatim(&verbatimRecord);

enum TStoredPrinterRow {
  kCallRow,
  kIndexRow,
  kUnitRow,
  kStoreRow,
  kDotRow,
  kModRow,
  kQuoteRow,
  kParenthesisedRow,
  kNamedRow,
  kProgramRow,
  kScopedRow,
  kLoopRow,
  kLocalRow,
  kBackquotedRow,
  kVerbatimRow,
  kIncrementRow,
  kDecrementRow,
  kMultcrementRow,
  kDivcrementRow,
  kStoredPrinterRows
};

std::string PrintCall(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintIndex(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintUnit(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintStore(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintDot(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintMod(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintQuote(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintParenthesised(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintNamed(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintProgram(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintScoped(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintLoop(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintLocal(const giac::gen &args, const char *name, const giac::context *ctx);
std::string LocalText(const giac::gen &args, const giac::context *ctx);
std::string PrintBackquoted(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintVerbatim(const giac::gen &args, const char *name, const giac::context *ctx);
template <int row>
std::string PrintInParentheses(const giac::gen &args, const char *name, const giac::context *ctx);

struct TStoredPrinter {
  const giac::unary_function_ptr *const *function;
  giac::printfunction print;
};

// Each row with the stored text of one of the trees its printer takes.
const TStoredPrinter kStoredPrinters[] = {
    {&giac::at_of, PrintCall},                                     // (2)[[k]]
    {&giac::at_at, PrintIndex},                                    // at(a,[1])
    {&giac::at_unit, PrintUnit},                                   // 1_([m]), 2_sin
    {&giac::at_sto, PrintStore},                                   // i:=2
    {&giac::at_struct_dot, PrintDot},                              // `.`(a,b+1)
    {&giac::at_normalmod, PrintMod},                               // a mod b
    {&giac::at_quote, PrintQuote},                                 // quote('dot')
    {&at_parenthesised, PrintParenthesised},                       // ('dot')*('op'), (a .. b)*c
    {&at_named, PrintNamed},                                       // (i)->i+%i
    {&giac::at_program, PrintProgram},                             // (x)->[x,2*x]
    {&giac::at_double_deux_points, PrintScoped},                   // @9
    {&giac::at_for, PrintLoop},                                    // WHILE n>0 DO n:=n-1; END
    {&giac::at_local, PrintLocal},                                 // BEGIN LOCAL L:={1,2}; RETURN(L); END
    {&at_backquoted, PrintBackquoted},                             // `::`, `.`
    {&at_verbatim, PrintVerbatim},                                 // {/ /}
    {&giac::at_increment, PrintInParentheses<kIncrementRow>},      // (x++)+2, (x+=2)+1
    {&giac::at_decrement, PrintInParentheses<kDecrementRow>},      // (x--)-1
    {&giac::at_multcrement, PrintInParentheses<kMultcrementRow>},  // (x*=2)*3
    {&giac::at_divcrement, PrintInParentheses<kDivcrementRow>},    // (x/=2)/3
};
static_assert(std::size(kStoredPrinters) == kStoredPrinterRows, "one stored printer a row");

// The engine's printers the rows take the place of.
giac::printfunction enginePrinters[kStoredPrinterRows];

giac::unary_function_eval *Record(const giac::unary_function_ptr *function) {
  return const_cast<giac::unary_function_eval *>(dynamic_cast<const giac::unary_function_eval *>(function->ptr()));
}

std::string EnginePrint(TStoredPrinterRow row, const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::printfunction engine = enginePrinters[row];
  return engine != nullptr ? engine(args, name, ctx) : giac::printsommetasoperator(args, name, ctx);
}

// Whether the engine's parser reads the engine's print of a call, "head(arguments)", back as the
// call. It does for a head that is a name or an expression, unless the arguments hold the head (a
// product then, or in the calculator's mode an error); a name for the undefined value, a number,
// a string, a list, a function or a truth value reads as a product or an error in one of the two
// modes.
bool PrintedCallReadsBack(const giac::gen &head, const giac::gen &arguments) {
  const bool nameOrExpression = (head.type == giac::_IDNT && !giac::is_undef(head)) || head.type == giac::_SYMB;
  return nameOrExpression && !giac::contains(arguments, head);
}

bool StartsWith(const std::string &text, const std::string &start) {
  return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The name that stands for a call's head or an assignment's target while the rest is printed
// around it.
const giac::gen &HeadName() {
  // Kept to the end of the run: the engine's identifiers must not be destroyed after the engine.
  static const giac::gen *head = new giac::gen(giac::identificateur("zq_stored_head"));
  return *head;
}

// The name that stands for a definition's body while the rest is printed around it.
const giac::gen &BodyName() {
  static const giac::gen *body = new giac::gen(giac::identificateur("zq_stored_body"));
  return *body;
}

std::string PrintCall(const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::vecteur *pair = Pair(args);
  if (storing > 0 && pair != nullptr && !PrintedCallReadsBack((*pair)[0], (*pair)[1])) {
    // The arguments as the engine prints them after a name: "zq_stored_head(k,m)".
    const std::string named =
        EnginePrint(kCallRow, giac::gen(giac::makevecteur(HeadName(), (*pair)[1]), args.subtype), name, ctx);
    const std::string open = HeadName().print(ctx) + "(";
    if (StartsWith(named, open) && named.size() > open.size() + 1 && named.back() == ')') {
      const std::string arguments = named.substr(open.size(), named.size() - open.size() - 1);
      return "(" + (*pair)[0].print(ctx) + ")[[" + arguments + "]]";
    }
  }
  return EnginePrint(kCallRow, args, name, ctx);
}

// Whether the tree holds a function: a function taken as a value or one made with "->".
bool HoldsFunction(const giac::gen &tree) {
  if (tree.type == giac::_FUNC || tree.is_symb_of_sommet(giac::at_program)) return true;
  if (tree.type == giac::_SYMB) return HoldsFunction(tree._SYMBptr->feuille);
  if (tree.type != giac::_VECT) return false;
  return std::any_of(tree._VECTptr->begin(), tree._VECTptr->end(), HoldsFunction);
}

// Whether the index is, in the calculator's mode, a sequence with a part that is no number, name
// or expression: the engine adds that mode's 1 to a sequence's parts whatever they are, a string's
// "a" printed as "a1".
bool SequenceOfOtherThanNumbers(const giac::gen &index, const giac::context *ctx) {
  if (giac::calc_mode(ctx) == 0 || index.type != giac::_VECT || index.subtype != giac::_SEQ__VECT) return false;
  return std::any_of(index._VECTptr->begin(), index._VECTptr->end(), [](const giac::gen &part) {
    return part.type != giac::_INT_ && part.type != giac::_ZINT && part.type != giac::_DOUBLE_ &&
           part.type != giac::_REAL && part.type != giac::_FRAC && part.type != giac::_IDNT && part.type != giac::_SYMB;
  });
}

// In the calculator's mode the engine prints an index one more than it is held (the mode counts
// from 1), and adds the 1 to an index that holds a function by calling the function's arithmetic,
// which changes the function where it is held while it prints; printed again, the function gives
// an error. Such an index, an index of parts that are no numbers (see above), in every print, and
// a list index in stored text, are written in the engine's command, which holds the index as it
// is. Of an index of more than two parts it adds
// the 1 to the first two alone, "L[1,2,3]" printed as "L[1,2,2]" (read back one less at every
// save): the parts after the second are handed to it with the 1 added.
std::string PrintIndex(const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::vecteur *pair = Pair(args);
  const bool listIndex =
      storing > 0 && pair != nullptr && (*pair)[1].type == giac::_VECT && (*pair)[1].subtype != giac::_SEQ__VECT;
  if (pair != nullptr && (listIndex || HoldsFunction((*pair)[1]) || SequenceOfOtherThanNumbers((*pair)[1], ctx)))
    return "at(" + (*pair)[0].print(ctx) + "," + (*pair)[1].print(ctx) + ")";
  if (pair != nullptr && giac::calc_mode(ctx) != 0 && (*pair)[1].type == giac::_VECT &&
      (*pair)[1].subtype == giac::_SEQ__VECT && (*pair)[1]._VECTptr->size() > 2) {
    giac::vecteur parts = *(*pair)[1]._VECTptr;
    for (size_t k = 2; k < parts.size(); ++k) parts[k] = giac::operator_plus(parts[k], 1, ctx);
    return EnginePrint(kIndexRow,
                       giac::gen(giac::makevecteur((*pair)[0], giac::gen(parts, giac::_SEQ__VECT)), args.subtype), name,
                       ctx);
  }
  return EnginePrint(kIndexRow, args, name, ctx);
}

std::string PrintUnit(const giac::gen &args, const char *name, const giac::context *ctx) {
  const std::string text = EnginePrint(kUnitRow, args, name, ctx);
  const giac::vecteur *pair = Pair(args);
  if (storing > 0 && pair != nullptr && (*pair)[1].type == giac::_VECT) {
    // The unit as the engine prints it after a value: "1_[m]" gives "[m]", and a list with the mark
    // of its kind, "1_i[[x]]", "i[[x]]".
    const std::string alone =
        EnginePrint(kUnitRow, giac::gen(giac::makevecteur(1, (*pair)[1]), args.subtype), name, ctx);
    const std::string unit = StartsWith(alone, "1_") ? alone.substr(2) : std::string();
    if (!unit.empty() && unit[0] != '(' && EndsWith(text, unit))
      return text.substr(0, text.size() - unit.size()) + "(" + unit + ")";
  }
  if (storing > 0 && pair != nullptr && (*pair)[1].type == giac::_FUNC) {
    // The function as the engine prints it alone, quoted: "'sin'"; after the "_" of a unit the
    // parser reads its bare name as that function.
    const std::string quoted = (*pair)[1].print(ctx);
    if (quoted.size() > 2 && quoted.front() == '\'' && quoted.back() == '\'' && EndsWith(text, "_" + quoted))
      return text.substr(0, text.size() - quoted.size()) + quoted.substr(1, quoted.size() - 2);
  }
  return text;
}

// Whether the text is a name of ASCII letters, digits and underscores that begins with a letter.
bool PlainName(const std::string &text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (const char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The body a definition holds where the engine prints it otherwise than it is typed, or null: a
// list, f(x):=[x,x^2], is held in a list of one statement, which the engine prints as it is held,
// "f(x):=[[x,x^2]]" (read back as a list in brackets); a function, f(x):=(y)->[y], makes the engine
// print the definition curried, "(f(x))(y):=...", which does not read.
const giac::gen *DefinitionBody(const giac::gen &value) {
  if (!value.is_symb_of_sommet(giac::at_program)) return nullptr;
  const giac::gen &feuille = value._SYMBptr->feuille;
  if (feuille.type != giac::_VECT || feuille._VECTptr->size() != 3) return nullptr;
  const giac::gen &body = feuille._VECTptr->back();
  if (body.is_symb_of_sommet(giac::at_program)) return &body;
  if (body.type == giac::_VECT && body.subtype == 0 && body._VECTptr->size() == 1 &&
      body._VECTptr->front().type == giac::_VECT)
    return &body._VECTptr->front();
  return nullptr;
}

// The engine prints a few names otherwise than they are named ("i" as "i_i_", which reads back as
// another name); as the target of an assignment such a name, when plain, is written as it is
// named (after the mark the finished text drops), which the parser reads back as that name in both
// modes. A definition's body that the engine prints otherwise is written after the ":=" as it is
// typed, "f(x):=[x,x^2]", "f(x):=(y)->[y]", which reads back as the same definition.
std::string PrintStore(const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::vecteur *pair = Pair(args);
  const bool renamed = storing > 0 && pair != nullptr && PrintedOtherwise((*pair)[1], ctx);
  const giac::gen *body = storing > 0 && pair != nullptr ? DefinitionBody((*pair)[0]) : nullptr;
  if (!renamed && body == nullptr) return EnginePrint(kStoreRow, args, name, ctx);
  giac::gen value = (*pair)[0];
  if (body != nullptr) {
    giac::vecteur parts = *value._SYMBptr->feuille._VECTptr;
    parts.back() = BodyName();
    value = giac::symbolic(giac::at_program, giac::gen(parts, value._SYMBptr->feuille.subtype));
  }
  // The assignment as the engine prints it to a name, of a body named: "zq_stored_head:=2",
  // "f(x):=zq_stored_body".
  std::string text = EnginePrint(
      kStoreRow, giac::gen(giac::makevecteur(value, renamed ? HeadName() : (*pair)[1]), args.subtype), name, ctx);
  const std::string head = HeadName().print(ctx);
  const std::string placeholder = ":=" + BodyName().print(ctx);
  if ((renamed && !StartsWith(text, head)) || (body != nullptr && !EndsWith(text, placeholder)))
    return EnginePrint(kStoreRow, args, name, ctx);
  if (renamed) text = kNamedMark + std::string((*pair)[1]._IDNTptr->id_name) + text.substr(head.size());
  if (body != nullptr) text = text.substr(0, text.size() - placeholder.size()) + ":=" + body->print(ctx);
  return text;
}

// The engine prints its "." operator between its operands, "a . b+1", without the parentheses of
// an operand (read back as (a . b)+1), and the calculator's mode reads "a . b" as the scoped name
// "a::b"; the operator's call form, "`.`(a,b+1)", reads back as the same tree in both modes.
std::string PrintDot(const giac::gen &args, const char *name, const giac::context *ctx) {
  if (storing > 0) {
    // The operands as the engine prints them after a name: "zq_stored_head(a,b+1)".
    const std::string named =
        EnginePrint(kCallRow, giac::gen(giac::makevecteur(HeadName(), args), giac::_SEQ__VECT), name, ctx);
    const std::string head = HeadName().print(ctx);
    if (StartsWith(named, head + "(")) return "`" + std::string(name) + "`" + named.substr(head.size());
  }
  return EnginePrint(kDotRow, args, name, ctx);
}

// The engine prints its remainder operator as "a % b", which the calculator's mode does not read;
// "a mod b" reads back as the same tree in both modes, with the same precedence, so the engine's
// own printer is handed that name.
std::string PrintMod(const giac::gen &args, const char *name, const giac::context *ctx) {
  return EnginePrint(kModRow, args, storing > 0 ? "mod" : name, ctx);
}

// The engine prints a quoted tree between quotes, 'x+1', and so a quoted function, already quoted
// as a value, as "''dot''", which does not read, nor do other quotes within quotes; the operator's
// call form, "quote('dot')", reads back as the same tree in both modes.
std::string PrintQuote(const giac::gen &args, const char *name, const giac::context *ctx) {
  if (storing > 0) {
    const std::string operand = args.print(ctx);
    if (operand.find('\'') != std::string::npos) return "quote(" + operand + ")";
  }
  return EnginePrint(kQuoteRow, args, name, ctx);
}

// The engine prints a function taken as a value quoted, 'dot', and its sums and products outside
// its function records; between two such quotes an operator's sign reads as the operator taken as
// a value, '-', so "'dot'-'op'" does not read. It writes a range or a function made with "->" in a
// sum or a product without parentheses, "a .. b*c", "(x)->x+1", which read back as the range of a
// and b*c and a function of x+1. In parentheses, "('dot')-('op')", "(a .. b)*c" and "((x)->x)+1"
// read back as the same tree in both modes.
std::string PrintParenthesised(const giac::gen &args, const char *name, const giac::context *ctx) {
  return "(" + args.print(ctx) + ")";
}

// The engine prints an assignment by an operator without parentheses in a sum, a product or an
// equation, "x+=2+1", "x---1", "x++=1", which read as another assignment or as a difference, its
// "++" before a sign does not read ("x+++2"), and it prints an operand that is an expression as it
// is, "2*x++", which reads as 2*(x++). In stored text the assignment stands in parentheses and
// every operand but a name, a whole number and such an assignment (in parentheses of its own) too:
// "(x+=2)+1", "((2*x)++)", "(x+=(2+1))".
bool AssignmentByOperator(const giac::gen &tree) {
  return tree.is_symb_of_sommet(giac::at_increment) || tree.is_symb_of_sommet(giac::at_decrement) ||
         tree.is_symb_of_sommet(giac::at_multcrement) || tree.is_symb_of_sommet(giac::at_divcrement);
}

std::string Operand(const giac::gen &operand, const giac::context *ctx) {
  const std::string text = operand.print(ctx);
  const bool bare =
      operand.type == giac::_IDNT || (operand.type == giac::_INT_ && operand.val >= 0) || AssignmentByOperator(operand);
  return bare ? text : "(" + text + ")";
}

template <int row>
std::string PrintInParentheses(const giac::gen &args, const char *name, const giac::context *ctx) {
  if (storing == 0) return EnginePrint(TStoredPrinterRow(row), args, name, ctx);
  static constexpr char kSigns[] = {'+', '-', '*', '/'};
  static_assert(std::size(kSigns) == kStoredPrinterRows - kIncrementRow, "one sign a row");
  const char sign = kSigns[row - kIncrementRow];
  if (args.type == giac::_VECT && args.subtype == giac::_SEQ__VECT && args._VECTptr->size() == 2)
    return "(" + Operand(args._VECTptr->front(), ctx) + sign + "=" + Operand(args._VECTptr->back(), ctx) + ")";
  if (sign == '+' || sign == '-') return "(" + Operand(args, ctx) + sign + sign + ")";
  return "(" + EnginePrint(TStoredPrinterRow(row), args, name, ctx) + ")";
}

std::string PrintNamed(const giac::gen &args, const char *name, const giac::context *ctx) {
  if (args.type != giac::_IDNT) return args.print(ctx);
  return kNamedMark + std::string(args._IDNTptr->id_name);
}

// The list that a function's body holds after a "nop", as the parser makes the body of a function
// typed with a list, (x)->[x,2*x], or null.
const giac::gen *ListBody(const giac::gen &args) {
  const giac::gen &body = args._VECTptr->back();
  if (!body.is_symb_of_sommet(giac::at_bloc)) return nullptr;
  const giac::gen &statements = body._SYMBptr->feuille;
  if (statements.type != giac::_VECT || statements._VECTptr->size() != 2) return nullptr;
  const giac::gen &first = statements._VECTptr->front();
  const giac::gen &list = statements._VECTptr->back();
  if (first.type != giac::_FUNC || *first._FUNCptr != *giac::at_nop || list.type != giac::_VECT) return nullptr;
  return &list;
}

// Statements as the calculator's mode reads them in a block: "x:=x+1; RETURN(x); ".
std::string Statements(const giac::vecteur &statements, const giac::context *ctx) {
  std::string text;
  for (const giac::gen &statement : statements) text += statement.print(ctx) + "; ";
  return text;
}

// The text of a function's body where the engine prints it otherwise than it reads back, or empty:
// a body typed as a list is printed as the block the parser put the list in, which does not read
// back as that block; the list as typed, "(x)->[x,2*x]", does, as do a sequence and a body of
// lower precedence in parentheses, "(x)->(a,b)", "(x)->(a:b)". In the calculator's mode a block is
// printed between braces, which that mode reads as a list; "BEGIN x:=x+1; RETURN(x); END" reads
// back as the block.
std::string BodyText(const giac::gen &args, const giac::context *ctx) {
  if (const giac::gen *list = ListBody(args)) {
    // A sequence typed in parentheses, (x)->(a,b), is put after the "nop" too; without them the
    // text reads as a sequence of a function and the rest, ((x)->a,b).
    if (list->subtype == giac::_SEQ__VECT) return "(" + list->print(ctx) + ")";
    return list->print(ctx);
  }
  const giac::gen &body = args._VECTptr->back();
  if (body.is_symb_of_sommet(giac::at_local)) return LocalText(body._SYMBptr->feuille, ctx);
  // A body of an operator of lower precedence than the arrow, (x)->(a:b), (x)->(a:=b), prints
  // without its parentheses, which reads as the function taken as the operand, ((x)->a):b.
  if (body.is_symb_of_sommet(giac::at_deuxpoints) || body.is_symb_of_sommet(giac::at_sto))
    return "(" + body.print(ctx) + ")";
  if (giac::calc_mode(ctx) == 0 || body.type != giac::_VECT || body.subtype != giac::_PRG__VECT) return std::string();
  return "BEGIN " + Statements(*body._VECTptr, ctx) + "END";
}

std::string PrintProgram(const giac::gen &args, const char *name, const giac::context *ctx) {
  if (storing > 0 && args.type == giac::_VECT && args._VECTptr->size() == 3) {
    const std::string body = BodyText(args, ctx);
    // The function as the engine prints it with a name for its body: "(x)->zq_stored_head".
    giac::vecteur parts = *args._VECTptr;
    parts.back() = HeadName();
    const std::string named =
        body.empty() ? std::string() : EnginePrint(kProgramRow, giac::gen(parts, args.subtype), name, ctx);
    const std::string head = HeadName().print(ctx);
    if (EndsWith(named, "->" + head)) return named.substr(0, named.size() - head.size()) + body;
  }
  return EnginePrint(kProgramRow, args, name, ctx);
}

// In the calculator's mode the engine prints a loop of one statement without a space after its
// "DO", "WHILE n>0 DOn:=n-1;", which reads as the name "DOn"; the space goes back in.
std::string PrintLoop(const giac::gen &args, const char *name, const giac::context *ctx) {
  std::string text = EnginePrint(kLoopRow, args, name, ctx);
  if (storing == 0 || args.type != giac::_VECT || args._VECTptr->size() != 4) return text;
  const std::string start = "WHILE " + (*args._VECTptr)[1].print(ctx) + " DO";
  if (StartsWith(text, start) && text.size() > start.size() &&
      !std::isspace(static_cast<unsigned char>(text[start.size()])))
    text.insert(start.size(), " ");
  return text;
}

// In the calculator's mode the engine prints the local names of a block without the values they
// start with, "LOCAL L;", so the function read back fails on an uninitialised name; each is written
// with its value, "BEGIN LOCAL L:={1,2}; RETURN(L); END", or empty where no name starts with one.
std::string LocalText(const giac::gen &args, const giac::context *ctx) {
  if (giac::calc_mode(ctx) == 0 || args.type != giac::_VECT || args._VECTptr->size() != 2) return std::string();
  const giac::gen &declared = args._VECTptr->front();
  const giac::gen &body = args._VECTptr->back();
  if (declared.type != giac::_VECT || declared._VECTptr->size() != 2 ||
      declared._VECTptr->front().type != giac::_VECT || declared._VECTptr->back().type != giac::_VECT ||
      !declared._VECTptr->back()._VECTptr->empty())
    return std::string();
  const giac::vecteur &names = *declared._VECTptr->front()._VECTptr;
  const auto started = [](const giac::gen &local) {
    return local.is_symb_of_sommet(giac::at_sto) && Pair(local._SYMBptr->feuille) != nullptr;
  };
  if (std::none_of(names.begin(), names.end(), started)) return std::string();
  std::string text = "BEGIN LOCAL ";
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += ",";
    if (!started(names[k])) {
      text += names[k].print(ctx);
      continue;
    }
    // The parser copies a list a local name starts with, so that the function's own list is never
    // changed: "L:={1,2}" reads back with its copy.
    const giac::vecteur &pair = *names[k]._SYMBptr->feuille._VECTptr;
    const giac::gen &start = pair[0].is_symb_of_sommet(giac::at_copy) ? pair[0]._SYMBptr->feuille : pair[0];
    text += pair[1].print(ctx) + ":=" + start.print(ctx);
  }
  const giac::vecteur single(1, body);
  const bool block = body.type == giac::_VECT && body.subtype == giac::_PRG__VECT;
  return text + "; " + Statements(block ? *body._VECTptr : single, ctx) + "END";
}

std::string PrintLocal(const giac::gen &args, const char *name, const giac::context *ctx) {
  const std::string text = storing > 0 ? LocalText(args, ctx) : std::string();
  return text.empty() ? EnginePrint(kLocalRow, args, name, ctx) : text;
}

// The digits after an "@" that read back as the number on the right of the scoped name the parser
// makes of them, or empty when there are none. The calculator's mode reads them as a decimal
// integer; the engine's mode reads digits that are all octal as an octal integer (up to 2^63 - 1),
// others as a double, or from 15 digits on as a real of as many digits.
std::string AtDigits(const giac::gen &number, const giac::context *ctx) {
  const bool engineMode = giac::calc_mode(ctx) == 0;
  if (number.type == giac::_INT_ || number.type == giac::_ZINT) {
    if (giac::is_strictly_positive(-number, ctx)) return std::string();
    if (!engineMode) return number.print(ctx);
    if (number.type == giac::_INT_) {
      char octal[16];
      std::snprintf(octal, sizeof octal, "0%o", unsigned(number.val));
      return octal;
    }
    if (mpz_sizeinbase(*number._ZINTptr, 2) > 63) return number.print(ctx);
    char *octal = mpz_get_str(nullptr, 8, *number._ZINTptr);
    const std::string digits = "0" + std::string(octal);
    free(octal);
    return digits;
  }
  if (!engineMode) return std::string();
  if (number.type == giac::_DOUBLE_) {
    const double d = number._DOUBLE_val;
    if (!(d >= 0 && d < 9007199254740992.0) || d != std::floor(d)) return std::string();
    char digits[24];
    std::snprintf(digits, sizeof digits, "%.0f", d);
    return digits;
  }
  if (number.type == giac::_REAL) {
    // The engine prints the real as "0.<digits>e<exponent>": as many digits as it was read with.
    const std::string text = number.print(ctx);
    const size_t e = text.find('e');
    if (!StartsWith(text, "0.") || e == std::string::npos) return std::string();
    const std::string digits = text.substr(2, e - 2);
    const std::string exponent = text.substr(e + 1);
    if (digits.empty() || exponent.empty() || exponent.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), ::isdigit) ||
        !std::all_of(exponent.begin(), exponent.end(), ::isdigit))
      return std::string();
    const size_t length = std::stoul(exponent);
    if (length < digits.size()) return std::string();
    return digits + std::string(length - digits.size(), '0');
  }
  return std::string();
}

// The parser reads the digits after an "@" as the scoped name "id_at::9", which the engine prints
// as such, and which does not read (the right of "::" is a name); "@9" reads back as it. The "."
// operator taken as a value on either side would be put in parentheses, which "::" does not
// take; it is written without them, "x::`.`".
std::string PrintScoped(const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::vecteur *pair = Pair(args);
  if (storing == 0 || pair == nullptr) return EnginePrint(kScopedRow, args, name, ctx);
  if ((*pair)[0].type == giac::_IDNT && std::string((*pair)[0]._IDNTptr->id_name) == "id_at") {
    const std::string digits = AtDigits((*pair)[1], ctx);
    if (!digits.empty()) return "@" + digits;
  }
  const bool left = (*pair)[0].is_symb_of_sommet(at_backquoted);
  const bool right = (*pair)[1].is_symb_of_sommet(at_backquoted);
  if (!left && !right) return EnginePrint(kScopedRow, args, name, ctx);
  // The scoped name as the engine prints it with names for its backquoted sides:
  // "zq_stored_head::zq_stored_body ".
  std::string text = EnginePrint(
      kScopedRow,
      giac::gen(giac::makevecteur(left ? HeadName() : (*pair)[0], right ? BodyName() : (*pair)[1]), args.subtype), name,
      ctx);
  // Each stand-in by its side's name between backquotes.
  const auto put = [&](const giac::gen &standIn, const giac::gen &side) {
    const std::string stand = standIn.print(ctx);
    const size_t at = text.find(stand);
    if (at == std::string::npos) return false;
    text.replace(at, stand.size(), PrintBackquoted(side._SYMBptr->feuille, name, ctx));
    return true;
  };
  if ((left && !put(HeadName(), (*pair)[0])) || (right && !put(BodyName(), (*pair)[1])))
    return EnginePrint(kScopedRow, args, name, ctx);
  return text;
}

std::string PrintBackquoted(const giac::gen &args, const char *name, const giac::context *ctx) {
  if (args.type == giac::_IDNT) return "`" + std::string(args._IDNTptr->id_name) + "`";
  if (args.type == giac::_FUNC) return "`" + std::string(args._FUNCptr->ptr()->s) + "`";
  return args.print(ctx);
}

std::string PrintVerbatim(const giac::gen &args, const char *name, const giac::context *ctx) {
  return args.type == giac::_STRNG ? *args._STRNGptr : args.print(ctx);
}

}  // namespace

TStoringScope::TStoringScope() { ++storing; }
TStoringScope::~TStoringScope() { --storing; }

const giac::unary_function_ptr *const at_parenthesised = &parenthesised;
const giac::unary_function_ptr *const at_named = &named;
const giac::unary_function_ptr *const at_backquoted = &backquoted;
const giac::unary_function_ptr *const at_verbatim = &verbatim;

// The two operands of a function of two, or null.
const giac::vecteur *Pair(const giac::gen &args) {
  if (args.type != giac::_VECT || args._VECTptr->size() != 2) return nullptr;
  return args._VECTptr;
}

// Characters the parser reads as signs of their own wherever they stand, between backquotes too,
// spacing them out of a name: "#", "(", "[", the Latin-1 signs from U+0080 to U+00BF but the degree
// sign, the multiplication sign, the arrow, the mathematical operators from U+2200 to U+227F, the
// two triangles and the calculator's character U+F000.
namespace {

struct TCodeRange {
  uint32_t first, last;
};
constexpr TCodeRange kReadOtherwise[] = {{'#', '#'},       {'(', '('},       {'[', '['},       {0x80, 0xAF},
                                         {0xB1, 0xBF},     {0xD7, 0xD7},     {0x2192, 0x2192}, {0x2200, 0x227F},
                                         {0x25B6, 0x25B6}, {0x25BA, 0x25BA}, {0xF000, 0xF000}};

// Whether the name holds a character that the parser reads otherwise in it (see kReadOtherwise).
// The UTF-8 of the name is decoded as far as it is well formed.
bool HoldsSign(const std::string &name) {
  for (size_t k = 0; k < name.size();) {
    const unsigned char lead = static_cast<unsigned char>(name[k]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t j = 1; j < length && k + j < name.size(); ++j)
      code = (code << 6) | (static_cast<unsigned char>(name[k + j]) & 0x3F);
    k += length;
    for (const TCodeRange &range : kReadOtherwise)
      if (code >= range.first && code <= range.last) return true;
  }
  return false;
}

}  // namespace

// Whether the name, as the engine prints it outside a unit, reads back as the name: letters,
// digits, underscores and characters beyond ASCII but the signs of kReadOtherwise, starting with
// neither a digit nor an underscore (a unit's name, which reads as the unit, "_o" as 1_o), or one
// of the engine's own names between backquotes ("`a b`").
bool ReadsAsName(const std::string &name) {
  if (HoldsSign(name)) return false;
  if (name.size() >= 2 && name.front() == '`' && name.back() == '`') return name.find('`', 1) == name.size() - 1;
  if (name.empty() || name[0] == '_' || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
  });
}

// Whether a name that does not read as printed reads back between backquotes: the parser takes
// the characters between two backquotes as a name, but keeps the backquotes of a name with a space
// and spaces out the signs of kReadOtherwise.
bool ReadsBackquoted(const std::string &name) {
  return name.find_first_of("` \t\n\r") == std::string::npos && !HoldsSign(name);
}

bool Backquoted(const giac::gen &tree) {
  if (tree.type == giac::_IDNT) {
    const std::string name = tree._IDNTptr->id_name;
    return !ReadsAsName(name) && ReadsBackquoted(name);
  }
  return tree.type == giac::_FUNC && *tree._FUNCptr == *giac::at_struct_dot;
}

// Whether the engine prints the name otherwise than it is named and the name, as it is named, is
// plain.
bool PrintedOtherwise(const giac::gen &name, const giac::context *ctx) {
  if (name.type != giac::_IDNT) return false;
  const std::string own = name._IDNTptr->id_name;
  return PlainName(own) && name.print(ctx) != own;
}

bool TakesParenthesisedOperands(const giac::unary_function_ptr &function) {
  return function == giac::at_plus || function == giac::at_prod || function == giac::at_neg ||
         function == giac::at_inv || function == giac::at_division;
}

}  // namespace storedtext

using namespace storedtext;

void InstallStoredTextPrinters() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int row = 0; row < kStoredPrinterRows; ++row) {
      giac::unary_function_eval *record = Record(*kStoredPrinters[row].function);
      if (record == nullptr) continue;
      enginePrinters[row] = record->printsommet;
      record->printsommet = kStoredPrinters[row].print;
    }
  });
}
