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
//   PrintIndex);
// - a unit that is a list, 1_[m], prints as "1_[m]", which does not read; it is stored as "1_([m])";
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
// - a modular number, the value of 3 mod 5, prints as "-2 % 5", which the calculator's mode does
//   not read (no text reads as the value itself); it is stored as the remainder it is the value
//   of, "(-2) mod 5", which evaluates to it;
// - a function whose body is a list, (x)->[x,2*x], holds its list in a block after a "nop", and
//   prints as that block, "{ 'nop'; [x,2*x]; }", which the calculator's mode does not read and the
//   engine's mode reads as another block; it is stored as it is typed, "(x)->[x,2*x]";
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
// - a RETURN among the elements of a list, as the cases of a CASE block hold them, takes the
//   elements after it, "[RETURN(1),RETURN(0)]"; it is stored in parentheses, "[(RETURN(1)),...]";
// - a name that is no plain name, as "`::`" or "`a.b`" read, prints as it is named, "::", which
//   does not read, and the "." operator taken as a value prints as "'.'", which does not read either;
//   both are stored between backquotes, "`::`", "`.`", the name as a name of its own that prints
//   with its backquotes (under a record it would take the parentheses of an expression in a
//   quotient's numerator, "2*(`a?b`)/c", and read back otherwise). A name with backquotes within it
//   (the engine's own name of an operator section's parameter) has no text that reads as it: a
//   reader refuses a text whose value holds one (StoredTextWrites); on a side of "::" the "."
//   operator between backquotes is written without the parentheses the engine puts around an
//   operand there;
// - a unit's name outside a unit, as a prefix makes it ("_fo" reads as 1E-15*_o), prints as it is
//   named, "_o", which reads as the unit 1_o; it is stored between backquotes, "`_o`", also within
//   a unit where it is no factor of the unit (in an index: the factors stay the engine's to print);
// - an uncertain number, read from digits before a "?", 1.5?, prints as its bounds,
//   "[1.39999999999998..1.60000000000000]", which reads as a list holding a range; it is stored as
//   the digits it reads from, "1.5?" (see UncertainText); one that no digits read as, as a number
//   computed from uncertain ones, is still printed as its bounds.
// While the stored text of a value is printed, the engine's printers of the first four, of the
// "." operator, of the remainder operator, of quoting, of functions, of scoped names, of loops and
// of local names are the ones below (the engine keeps its function records writable); each hands
// every other tree, and every tree printed outside a stored text, to the engine's own printer. The
// functions in parentheses, the RETURNs in lists, the names between backquotes and the parameters
// stand under records of this file's own for the print, modular numbers under the remainder
// operator, and the printed text has its units written as they read.
#include "cas/value/stored_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <mutex>

#include "cas/value/uncertain_text.h"

#include <giac/prog.h>
#include <giac/rpn.h>
#include <giac/series.h>
#include <giac/unary.h>
#include <giac/usual.h>

// The engine's copy function, which its headers declare only in its table of every function.
namespace giac {
extern const unary_function_ptr *const at_copy;
}

namespace {

thread_local int storing = 0;

// For its lifetime the engine's printers on this thread print stored text.
class TStoringScope {
 public:
  TStoringScope() { ++storing; }
  ~TStoringScope() { --storing; }
  TStoringScope(const TStoringScope &) = delete;
  TStoringScope &operator=(const TStoringScope &) = delete;
};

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
  kStoredPrinterRows
};

// A function (taken as a value or made with "->") or a range that stands in a sum, a product, a
// quotient, a negation or an inverse is put under this record while its stored text is printed; the record prints it in
// parentheses.
giac::gen Unchanged(const giac::gen &value, const giac::context *) { return value; }
giac::unary_function_eval parenthesisedRecord(0, &Unchanged, "zq_stored_parenthesised");
const giac::unary_function_ptr parenthesised(&parenthesisedRecord);
const giac::unary_function_ptr *const at_parenthesised = &parenthesised;
// A parameter of a function that the engine prints otherwise than it is named ("i" as "i_i_") is
// put under this record, in the parameters and in the body, while its stored text is printed; the
// record writes the parameter as it is named, after a mark that the finished text drops.
giac::unary_function_eval namedRecord(0, &Unchanged, "zq_stored_named");
const giac::unary_function_ptr named(&namedRecord);
const giac::unary_function_ptr *const at_named = &named;
// Never printed by the engine outside a string.
constexpr char kNamedMark = '\x01';
// A name the engine prints as it is named where that does not read as the name ("::", "a.b", "_")
// stands as a name between backquotes while its stored text is printed, "`::`", except within a
// unit's unit, where the engine prints names as units' names; there, and for the "." operator
// taken as a value (printed "'.'"), it is put under this record, which writes it between
// backquotes, "`.`".
giac::unary_function_eval backquotedRecord(0, &Unchanged, "zq_stored_backquoted");
const giac::unary_function_ptr backquoted(&backquotedRecord);
const giac::unary_function_ptr *const at_backquoted = &backquoted;

std::string PrintCall(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintIndex(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintUnit(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintStore(const giac::gen &args, const char *name, const giac::context *ctx);
bool PrintedOtherwise(const giac::gen &name, const giac::context *ctx);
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

struct TStoredPrinter {
  const giac::unary_function_ptr *const *function;
  giac::printfunction print;
};

// Each row with the stored text of one of the trees its printer takes.
const TStoredPrinter kStoredPrinters[] = {
    {&giac::at_of, PrintCall},                    // (2)[[k]]
    {&giac::at_at, PrintIndex},                   // at(a,[1])
    {&giac::at_unit, PrintUnit},                  // 1_([m]), 2_sin
    {&giac::at_sto, PrintStore},                  // i:=2
    {&giac::at_struct_dot, PrintDot},             // `.`(a,b+1)
    {&giac::at_normalmod, PrintMod},              // a mod b
    {&giac::at_quote, PrintQuote},                // quote('dot')
    {&at_parenthesised, PrintParenthesised},      // ('dot')*('op'), (a .. b)*c
    {&at_named, PrintNamed},                      // (i)->i+%i
    {&giac::at_program, PrintProgram},            // (x)->[x,2*x]
    {&giac::at_double_deux_points, PrintScoped},  // @9
    {&giac::at_for, PrintLoop},                   // WHILE n>0 DO n:=n-1; END
    {&giac::at_local, PrintLocal},                // BEGIN LOCAL L:={1,2}; RETURN(L); END
    {&at_backquoted, PrintBackquoted},            // `::`, `.`
};
static_assert(std::size(kStoredPrinters) == kStoredPrinterRows, "one stored printer a row");

// The engine's printers the rows take the place of.
giac::printfunction enginePrinters[kStoredPrinterRows];

giac::unary_function_eval *Record(const giac::unary_function_ptr *function) {
  return const_cast<giac::unary_function_eval *>(dynamic_cast<const giac::unary_function_eval *>(function->ptr()));
}

}  // namespace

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

namespace {

std::string EnginePrint(TStoredPrinterRow row, const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::printfunction engine = enginePrinters[row];
  return engine != nullptr ? engine(args, name, ctx) : giac::printsommetasoperator(args, name, ctx);
}

// The two operands of a function of two, or null.
const giac::vecteur *Pair(const giac::gen &args) {
  if (args.type != giac::_VECT || args._VECTptr->size() != 2) return nullptr;
  return args._VECTptr;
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

// In the calculator's mode the engine prints an index one more than it is held (the mode counts
// from 1), and adds the 1 to an index that holds a function by calling the function's arithmetic,
// which changes the function where it is held while it prints; printed again, the function gives
// an error. Such an index, in every print, and a list index in stored text, are written in the
// engine's command, which holds the index as it is.
std::string PrintIndex(const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::vecteur *pair = Pair(args);
  const bool listIndex =
      storing > 0 && pair != nullptr && (*pair)[1].type == giac::_VECT && (*pair)[1].subtype != giac::_SEQ__VECT;
  if (pair != nullptr && (listIndex || HoldsFunction((*pair)[1])))
    return "at(" + (*pair)[0].print(ctx) + "," + (*pair)[1].print(ctx) + ")";
  return EnginePrint(kIndexRow, args, name, ctx);
}

std::string PrintUnit(const giac::gen &args, const char *name, const giac::context *ctx) {
  const std::string text = EnginePrint(kUnitRow, args, name, ctx);
  const giac::vecteur *pair = Pair(args);
  if (storing > 0 && pair != nullptr && (*pair)[1].type == giac::_VECT) {
    // The unit as the engine prints it after a value: "1_[m]" gives "[m]".
    const std::string alone =
        EnginePrint(kUnitRow, giac::gen(giac::makevecteur(1, (*pair)[1]), args.subtype), name, ctx);
    const std::string unit = StartsWith(alone, "1_") ? alone.substr(2) : std::string();
    if (StartsWith(unit, "[") && EndsWith(text, unit))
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

bool TakesParenthesisedOperands(const giac::unary_function_ptr &function) {
  return function == giac::at_plus || function == giac::at_prod || function == giac::at_neg ||
         function == giac::at_inv || function == giac::at_division;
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
// back as that block; the list as typed, "(x)->[x,2*x]", does. In the calculator's mode a block is
// printed between braces, which that mode reads as a list; "BEGIN x:=x+1; RETURN(x); END" reads
// back as the block.
std::string BodyText(const giac::gen &args, const giac::context *ctx) {
  if (const giac::gen *list = ListBody(args)) return list->print(ctx);
  const giac::gen &body = args._VECTptr->back();
  if (body.is_symb_of_sommet(giac::at_local)) return LocalText(body._SYMBptr->feuille, ctx);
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

// Whether the name, as the engine prints it outside a unit, reads back as the name: letters,
// digits, underscores and characters beyond ASCII, starting with neither a digit nor an underscore
// (a unit's name, which reads as the unit, "_o" as 1_o), or one of the engine's own names between
// backquotes ("`a b`").
bool ReadsAsName(const std::string &name) {
  if (name.size() >= 2 && name.front() == '`' && name.back() == '`') return name.find('`', 1) == name.size() - 1;
  if (name.empty() || name[0] == '_' || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
  });
}

// Whether a name that does not read as printed reads back between backquotes: the parser takes
// the characters between two backquotes as a name, but keeps the backquotes of a name with a space.
bool ReadsBackquoted(const std::string &name) { return name.find_first_of("` \t\n\r") == std::string::npos; }

bool Backquoted(const giac::gen &tree) {
  if (tree.type == giac::_IDNT) {
    const std::string name = tree._IDNTptr->id_name;
    return !ReadsAsName(name) && ReadsBackquoted(name);
  }
  return tree.type == giac::_FUNC && *tree._FUNCptr == *giac::at_struct_dot;
}

std::string PrintBackquoted(const giac::gen &args, const char *name, const giac::context *ctx) {
  if (args.type == giac::_IDNT) return "`" + std::string(args._IDNTptr->id_name) + "`";
  if (args.type == giac::_FUNC) return "`" + std::string(args._FUNCptr->ptr()->s) + "`";
  return args.print(ctx);
}

// Whether the engine prints the name otherwise than it is named and the name, as it is named, is
// plain.
bool PrintedOtherwise(const giac::gen &name, const giac::context *ctx) {
  if (name.type != giac::_IDNT) return false;
  const std::string own = name._IDNTptr->id_name;
  return PlainName(own) && name.print(ctx) != own;
}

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

// What a walk over a tree marking its parts knows of the parts around the one it is at: the
// parameters of the functions around it that the engine prints otherwise, and whether it is within
// a unit's unit.
struct TMarking {
  giac::vecteur asNamed;
  bool withinUnit;
  const giac::context *ctx;
};

giac::gen Marked(const giac::gen &tree, bool inOperator, const TMarking &around, bool &changed);

// The unit of a unit with its parts marked. Its names stand as its factors: in a product, a
// quotient, an inverse or the base of a power the engine prints them without their underscores,
// and they stay as they are; elsewhere within the unit (an index, a call's arguments) it prints
// them as named, and they are marked as outside a unit.
giac::gen MarkedUnit(const giac::gen &unit, const TMarking &outside, bool &changed) {
  const TMarking around{outside.asNamed, true, outside.ctx};
  if (unit.type == giac::_IDNT) return unit;
  if (unit.type != giac::_SYMB) return Marked(unit, false, around, changed);
  const giac::unary_function_ptr &sommet = unit._SYMBptr->sommet;
  const giac::gen &feuille = unit._SYMBptr->feuille;
  const bool power = sommet == giac::at_pow && Pair(feuille) != nullptr;
  if (!power && sommet != giac::at_prod && sommet != giac::at_inv && sommet != giac::at_division)
    return Marked(unit, false, around, changed);
  bool inner = false;
  giac::gen marked;
  if (power) {
    const giac::gen base = MarkedUnit((*feuille._VECTptr)[0], around, inner);
    const giac::gen exponent = Marked((*feuille._VECTptr)[1], false, around, inner);
    marked = giac::gen(giac::makevecteur(base, exponent), feuille.subtype);
  } else if (feuille.type == giac::_VECT) {
    giac::vecteur factors = *feuille._VECTptr;
    for (giac::gen &factor : factors) factor = MarkedUnit(factor, around, inner);
    marked = giac::gen(factors, feuille.subtype);
  } else {
    marked = MarkedUnit(feuille, around, inner);
  }
  if (!inner) return unit;
  changed = true;
  return giac::symbolic(sommet, marked);
}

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
    if (tree.type == giac::_IDNT && !around.withinUnit)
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
        around.withinUnit, around.ctx};
    bool inner = false;
    giac::gen feuille = Marked(tree._SYMBptr->feuille, TakesParenthesisedOperands(sommet), inside, inner);
    // The engine writes NOT before a unit without parentheses, "NOT 1_m", which reads as the unit
    // of NOT 1.
    if (sommet == giac::at_not && feuille.is_symb_of_sommet(giac::at_unit)) {
      feuille = giac::symbolic(at_parenthesised, feuille);
      inner = true;
    }
    if (!inner) return tree;
    changed = true;
    return giac::symbolic(sommet, feuille);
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
// everywhere. Outside strings the printed text's units are written so, and each marked parameter
// as it is named. No other name the engine prints is the letter "i" alone ("i" prints as "i_i_");
// an "i" before a bracket is the mark of a kind of list, "i[1]" (the engine writes the unit in
// parentheses before an index or arguments, "(i)[1]").
std::string Finished(const std::string &printed) {
  static const std::string calculatorUnit = "\xee\x80\x83";  // U+E003 in UTF-8
  const auto nameCharacter = [&](size_t at) {
    if (at >= printed.size()) return false;
    const unsigned char c = static_cast<unsigned char>(printed[at]);
    return std::isalnum(c) || c == '_' || c >= 0x80;
  };
  std::string text;
  bool inString = false;
  for (size_t k = 0; k < printed.size(); ++k) {
    const char c = printed[k];
    if (inString) {
      // The engine doubles a quote inside a string: the string goes on after the next quote.
      text += c;
      inString = c != '"';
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
      text += c;
    }
  }
  return text;
}

}  // namespace

bool StoredTextWrites(const giac::gen &value, const giac::context *ctx) {
  // An uncertain number is written as digits before a "?" where some digits read as it.
  if (Uncertain(value)) return !UncertainText(value, ctx).empty();
  if (value.type == giac::_IDNT) {
    const std::string name = value._IDNTptr->id_name;
    return ReadsAsName(name) || ReadsBackquoted(name);
  }
  if (value.type == giac::_SYMB) return StoredTextWrites(value._SYMBptr->feuille, ctx);
  if (value.type == giac::_MOD)
    return StoredTextWrites(*value._MODptr, ctx) && StoredTextWrites(*(value._MODptr + 1), ctx);
  if (value.type != giac::_VECT) return true;
  const giac::vecteur &elements = *value._VECTptr;
  return std::all_of(elements.begin(), elements.end(), [ctx](const giac::gen &e) { return StoredTextWrites(e, ctx); });
}

std::string StoredText(const giac::gen &value, const giac::context *ctx) {
  InstallStoredTextPrinters();
  TStoringScope scope;
  bool changed = false;
  return Finished(Marked(value, false, TMarking{giac::vecteur(), false, ctx}, changed).print(ctx));
}
