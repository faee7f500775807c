// Printing CASE, RETURN, BREAK, CONTINUE, LOCAL and EXPORT back to program text.
#include "builtins/prog_print_internal.h"

namespace {

// The keyword alone, or the keyword, a blank and the argument.
bool PrintJump(const TZQObj *call, const wchar_t *keyword, TPrintStruct *out) {
  // No blank or newline is put around the statement, unlike the one-line structures; a BREAK
  // without argument gives just BREAK, one with the argument 2 gives BREAK 2.
  if (!out->Add(keyword)) return false;
  if (call->Function()->ArgCount() == 0) return true;
  return out->Add(L" ") && SubPrint(ProgArg(call, 0), out);
}

// The kind is tested first, since Real() is meant for real objects; a zero of another kind does
// not count.
bool IsRealZero(const TZQObj *o) { return o->Kind() == ZQObjReal && zqIsZero(o->Real()->Value()); }

}  // namespace

// The single argument holds conditions and blocks in turn, with an optional default block last. If
// it is neither a block nor a list, count stays 0 and only CASE and END are printed.
bool PrintCASE(const TZQObj *call, TPrintStruct *out) {
  const TZQObj *clauses = ProgArg(call, 0);
  const bool listed = clauses->Kind() == ZQObjBlock || clauses->Kind() == ZQObjList;
  const long count = listed ? clauses->List()->Length() : 0;
  const bool oneLine = ProgOneLine(out);
  ProgLayoutScope layout(out, !oneLine);
  if (!(oneLine ? out->Add(L" ") : ProgStartIndented(out)) || !out->Add(ProgRowName(call))) return false;
  if (!oneLine) out->indent += ProgPrintIndent;
  bool ok = true;
  // Stops before an unpaired last item: with 5 items the pairs are 0-1 and 2-3, and item 4 is left
  // as the default; with 4 items there is none.
  for (long i = 0; ok && i + 1 < count; i += 2) {
    const TZQObj *condition = clauses->List()->Item(i);
    const TZQObj *block = clauses->List()->Item(i + 1);
    ok = oneLine ? out->Add(L" IF ") && SubPrint(condition, out) && out->Add(L" THEN ") && SubPrint(block, out) &&
                       out->Add(L" END; ")
                 : ProgSeparator(out) && out->Add(L"IF ") && SubPrint(condition, out) && out->Add(L" THEN ") &&
                       ProgSeparator(out) && SubPrint(block, out) && ProgSeparator(out) && out->Add(L"END; ");
  }
  // An empty list has an even count, so Item is never asked for index -1.
  const TZQObj *fallback = count % 2 == 1 ? clauses->List()->Item(count - 1) : nullptr;
  if (ok && !oneLine) ok = ProgSeparator(out);
  if (ok && fallback != nullptr) ok = SubPrint(fallback, out);
  // Undone before ok is looked at, so a failure leaves the indent as it was found.
  if (!oneLine) out->indent -= ProgPrintIndent;
  if (!ok) return false;
  return oneLine ? out->Add(L" END ") : ProgSeparator(out) && out->Add(L"END");
}

bool PrintRETURN(const TZQObj *call, TPrintStruct *out) { return PrintJump(call, L"RETURN", out); }
bool PrintBREAK(const TZQObj *call, TPrintStruct *out) { return PrintJump(call, L"BREAK", out); }
bool PrintCONTINUE(const TZQObj *call, TPrintStruct *out) { return PrintJump(call, L"CONTINUE", out); }

bool PrintLOCAL(const TZQObj *call, TPrintStruct *out) {
  if (!out->Add(ProgRowName(call)) || !out->Add(L" ")) return false;
  const long pairs = call->Function()->ArgCount() / 2;
  for (long i = 0; i < pairs; ++i) {
    if (i > 0 && !out->Add(L", ")) return false;
    if (!SubPrint(ProgArg(call, 2 * i), out)) return false;
    const TZQObj *value = ProgArg(call, 2 * i + 1);
    // A name whose value is a real zero is printed alone: the pairs A, 0 and B, 5 after LOCAL give
    // LOCAL A, B:= 5.
    if (!IsRealZero(value) && !(out->Add(L":= ") && SubPrint(value, out))) return false;
  }
  return true;
}
