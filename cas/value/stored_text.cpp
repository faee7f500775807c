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
//   "at(a,[1])", which reads back unchanged in every mode;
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
// - a function taken as a value prints quoted, 'dot', and between two of them the sign of an
//   operator reads as that operator taken as a value, so "'dot'-'op'" does not read; in a sum, a
//   product, a quotient, a negation or an inverse (which the engine prints outside its function
//   records) such a function is stored in parentheses, "('dot')-(('op'))";
// - a range in a sum or a product, (a..b)*c, prints as "a .. b*c", which reads back as the range
//   of a and b*c; it is stored in parentheses, "(a .. b)*c".
// While the stored text of a value is printed, the engine's printers of the first four, of the
// "." operator and of the remainder operator are the ones below (the engine keeps its function
// records writable); each hands every other tree, and every tree printed outside a stored text, to
// the engine's own printer. The functions in parentheses stand under a record of this file's own
// for the print.
#include "cas/value/stored_text.h"

#include <cctype>
#include <iterator>
#include <mutex>

#include <giac/prog.h>
#include <giac/rpn.h>
#include <giac/series.h>
#include <giac/unary.h>
#include <giac/usual.h>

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
  kParenthesisedRow,
  kStoredPrinterRows
};

// A function taken as a value or a range that stands in a sum, a product, a quotient, a negation
// or an inverse is put under this record while its stored text is printed; the record prints it in
// parentheses.
giac::gen Unchanged(const giac::gen &value, const giac::context *) { return value; }
giac::unary_function_eval parenthesisedRecord(0, &Unchanged, "zq_stored_parenthesised");
const giac::unary_function_ptr parenthesised(&parenthesisedRecord);
const giac::unary_function_ptr *const at_parenthesised = &parenthesised;

std::string PrintCall(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintIndex(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintUnit(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintStore(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintDot(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintMod(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintParenthesised(const giac::gen &args, const char *name, const giac::context *ctx);

struct TStoredPrinter {
  const giac::unary_function_ptr *const *function;
  giac::printfunction print;
};

// Each row with the stored text of one of the trees its printer takes.
const TStoredPrinter kStoredPrinters[] = {
    {&giac::at_of, PrintCall},                // (2)[[k]]
    {&giac::at_at, PrintIndex},               // at(a,[1])
    {&giac::at_unit, PrintUnit},              // 1_([m]), 2_sin
    {&giac::at_sto, PrintStore},              // i:=2
    {&giac::at_struct_dot, PrintDot},         // `.`(a,b+1)
    {&giac::at_normalmod, PrintMod},          // a mod b
    {&at_parenthesised, PrintParenthesised},  // ('dot')*('op'), (a .. b)*c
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

std::string PrintIndex(const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::vecteur *pair = Pair(args);
  if (storing > 0 && pair != nullptr && (*pair)[1].type == giac::_VECT && (*pair)[1].subtype != giac::_SEQ__VECT)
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

// The engine prints a few names otherwise than they are named ("i" as "i_i_", which reads back as
// another name); as the target of an assignment such a name, when plain, is written as it is
// named, which the parser reads back as that name in both modes.
std::string PrintStore(const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::vecteur *pair = Pair(args);
  if (storing > 0 && pair != nullptr && (*pair)[1].type == giac::_IDNT) {
    const std::string own = (*pair)[1]._IDNTptr->id_name;
    if (PlainName(own) && (*pair)[1].print(ctx) != own) {
      // The assignment as the engine prints it to a name: "zq_stored_head:=2".
      const std::string named =
          EnginePrint(kStoreRow, giac::gen(giac::makevecteur((*pair)[0], HeadName()), args.subtype), name, ctx);
      const std::string head = HeadName().print(ctx);
      if (StartsWith(named, head)) return own + named.substr(head.size());
    }
  }
  return EnginePrint(kStoreRow, args, name, ctx);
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

// The engine prints a function taken as a value quoted, 'dot', and its sums and products outside
// its function records; between two such quotes an operator's sign reads as the operator taken as
// a value, '-', so "'dot'-'op'" does not read. It writes a range in a sum or a product without
// parentheses, "a .. b*c", which reads back as the range of a and b*c. In parentheses,
// "('dot')-('op')" and "(a .. b)*c", both read back as the same tree in both modes.
std::string PrintParenthesised(const giac::gen &args, const char *name, const giac::context *ctx) {
  return "(" + args.print(ctx) + ")";
}

bool TakesParenthesisedOperands(const giac::unary_function_ptr &function) {
  return function == giac::at_plus || function == giac::at_prod || function == giac::at_neg ||
         function == giac::at_inv || function == giac::at_division;
}

// The tree with each function taken as a value and each range that stands in a sum, a product, a
// quotient, a negation or an inverse put under the record that prints it in parentheses; changed
// is set when there is one.
giac::gen Parenthesised(const giac::gen &tree, bool inOperator, bool &changed) {
  if (inOperator && (tree.type == giac::_FUNC || tree.is_symb_of_sommet(giac::at_interval))) {
    changed = true;
    return giac::symbolic(at_parenthesised, tree);
  }
  if (tree.type == giac::_SYMB) {
    bool inner = false;
    const giac::gen feuille =
        Parenthesised(tree._SYMBptr->feuille, TakesParenthesisedOperands(tree._SYMBptr->sommet), inner);
    if (!inner) return tree;
    changed = true;
    return giac::symbolic(tree._SYMBptr->sommet, feuille);
  }
  if (tree.type == giac::_VECT) {
    // The operands of a function of several are the elements of its sequence.
    const bool operands = inOperator && tree.subtype == giac::_SEQ__VECT;
    const giac::vecteur &elements = *tree._VECTptr;
    // The elements are copied when the first of them changes.
    bool copying = false;
    giac::vecteur copy;
    for (size_t k = 0; k < elements.size(); ++k) {
      bool inner = false;
      const giac::gen element = Parenthesised(elements[k], operands, inner);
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

}  // namespace

std::string StoredText(const giac::gen &value, const giac::context *ctx) {
  InstallStoredTextPrinters();
  TStoringScope scope;
  bool changed = false;
  return Parenthesised(value, false, changed).print(ctx);
}
