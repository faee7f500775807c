// The engine prints a few trees as text that its parser reads back as another tree or not at
// all, so a value stored as its text would come back changed:
// - a call whose head is a number, of(2,k), prints as "2(k)", which reads back as the product
//   2*k; it is stored as "(2)[[k]]", the engine's own text of such a call;
// - an index that is a list, at(a,[1]), prints as "a[[1]]", which reads back as the call a(1) (and
//   in the calculator's mode with an index it never had); it is stored as the engine's command
//   "at(a,[1])", which reads back unchanged in every mode;
// - a unit that is a list, 1_[m], prints as "1_[m]", which does not read; it is stored as "1_([m])".
// While the stored text of a value is printed, the engine's printers of those three functions
// are the ones below (the engine keeps its function records writable); each hands every other
// tree, and every tree printed outside a stored text, to the engine's own printer.
#include "cas/value/stored_text.h"

#include <iterator>
#include <mutex>

#include <giac/prog.h>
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

enum TStoredPrinterRow { kCallRow, kIndexRow, kUnitRow, kStoredPrinterRows };

std::string PrintCall(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintIndex(const giac::gen &args, const char *name, const giac::context *ctx);
std::string PrintUnit(const giac::gen &args, const char *name, const giac::context *ctx);

struct TStoredPrinter {
  const giac::unary_function_ptr *const *function;
  giac::printfunction print;
};

const TStoredPrinter kStoredPrinters[] = {
    {&giac::at_of, PrintCall},
    {&giac::at_at, PrintIndex},
    {&giac::at_unit, PrintUnit},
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

bool Number(const giac::gen &g) {
  switch (g.type) {
    case giac::_INT_:
    case giac::_DOUBLE_:
    case giac::_ZINT:
    case giac::_REAL:
    case giac::_CPLX:
    case giac::_FRAC:
    case giac::_FLOAT_:
      return true;
    default:
      return false;
  }
}

bool StartsWith(const std::string &text, const std::string &start) {
  return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

// The head that stands for a call's own head while its arguments are printed after it.
const giac::gen &HeadName() {
  // Kept to the end of the run: the engine's identifiers must not be destroyed after the engine.
  static const giac::gen *head = new giac::gen(giac::identificateur("zq_stored_head"));
  return *head;
}

std::string PrintCall(const giac::gen &args, const char *name, const giac::context *ctx) {
  const giac::vecteur *pair = Pair(args);
  if (storing > 0 && pair != nullptr && Number((*pair)[0])) {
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
    if (StartsWith(unit, "[") && text.size() > unit.size() &&
        text.compare(text.size() - unit.size(), unit.size(), unit) == 0)
      return text.substr(0, text.size() - unit.size()) + "(" + unit + ")";
  }
  return text;
}

}  // namespace

std::string StoredText(const giac::gen &value, const giac::context *ctx) {
  InstallStoredTextPrinters();
  TStoringScope scope;
  return value.print(ctx);
}
