// Printing IF, IFERR, WHILE, REPEAT ... UNTIL and FOR back to program text.
#include "builtins/prog_internal.h"
#include "builtins/prog_print_internal.h"
#include "decimal/constants.h"
#include "objects/language/statement.h"

namespace {

// Whether the step is a number equal to 1, which the FOR text leaves out.
bool IsStepOne(const TZQObj *step) {
  // value gets a number only when ProgConditionValue succeeds, so that test has to stand before
  // the comparison. A step that is not a number in itself, such as a name, gives false and is
  // therefore printed.
  zqreal value;
  return ProgConditionValue(step, &value) && !fNE(&value, &ZQ_1);
}

}  // namespace

// The newline and the blanks are added by hand, so they do not depend on PrintLayout; with indent
// 4 the text goes on after four blanks.
bool ProgStartIndented(TPrintStruct *out) {
  if (!out->Add(L'\n')) return false;
  for (long i = 0; i < out->indent; ++i)
    if (!out->Add(L' ')) return false;
  return true;
}

// Serves IF and IFERR alike: the keyword comes from the call's row, and a third argument is the
// ELSE block, as in CallIF and CallIFERR.
bool PrintIF(const TZQObj *call, TPrintStruct *out) {
  const bool otherwise = call->Function()->ArgCount() == 3;
  if (ProgOneLine(out)) {
    return out->Add(L" ") && out->Add(ProgRowName(call)) && out->Add(L" ") && SubPrint(ProgArg(call, 0), out) &&
           out->Add(L" THEN ") && SubPrint(ProgArg(call, 1), out) &&
           (!otherwise || (out->Add(L" ELSE ") && SubPrint(ProgArg(call, 2), out))) && out->Add(L" END ");
  }
  // Created only after the one-line form has returned; from here on its destructor restores
  // PrintLayout on every return, failed ones included.
  ProgLayoutScope layout(out);
  if (!ProgStartIndented(out) || !out->Add(ProgRowName(call)) || !out->Add(L" ")) return false;
  out->indent += ProgPrintIndent;
  // The outcome is kept in ok instead of returning at once, because the indent must be lowered
  // again even when printing fails; otherwise everything printed afterwards would stay shifted.
  const bool ok = SubPrint(ProgArg(call, 0), out) && out->Add(L" THEN") && SubPrint(ProgArg(call, 1), out) &&
                  (!otherwise || (ProgSeparator(out) && out->Add(L"ELSE") && SubPrint(ProgArg(call, 2), out)));
  out->indent -= ProgPrintIndent;
  return ok && ProgSeparator(out) && out->Add(L"END");
}

bool PrintWHILE(const TZQObj *call, TPrintStruct *out) {
  if (ProgOneLine(out)) {
    return out->Add(L" WHILE ") && SubPrint(ProgArg(call, 0), out) && out->Add(L" DO ") &&
           SubPrint(ProgArg(call, 1), out) && out->Add(L" END ");
  }
  ProgLayoutScope layout(out);
  if (!ProgStartIndented(out) || !out->Add(L"WHILE ")) return false;
  out->indent += ProgPrintIndent;
  const bool ok = SubPrint(ProgArg(call, 0), out) && out->Add(L" DO") && SubPrint(ProgArg(call, 1), out);
  // Lowered before the separator, so that END lines up with WHILE: with indent 4 the body is
  // printed at 6 and END at 4.
  out->indent -= ProgPrintIndent;
  return ok && ProgSeparator(out) && out->Add(L"END");
}

bool PrintUNTIL(const TZQObj *call, TPrintStruct *out) {
  if (ProgOneLine(out)) {
    return out->Add(L" REPEAT ") && SubPrint(ProgArg(call, 0), out) && out->Add(L" UNTIL ") &&
           SubPrint(ProgArg(call, 1), out) && out->Add(L" END ");
  }
  ProgLayoutScope layout(out);
  if (!ProgStartIndented(out) || !out->Add(L"REPEAT ")) return false;
  out->indent += ProgPrintIndent;
  // The arguments are stored body first, condition second. The indent covers the body alone, so
  // UNTIL returns to the column of REPEAT.
  const bool ok = SubPrint(ProgArg(call, 0), out);
  out->indent -= ProgPrintIndent;
  return ok && ProgSeparator(out) && out->Add(L"UNTIL ") && SubPrint(ProgArg(call, 1), out) && out->Add(L" ") &&
         out->Add(L"END");
}

bool PrintFOR(const TZQObj *call, TPrintStruct *out) {
  const bool oneLine = ProgOneLine(out);
  // The direction is a bit in the call's type word, not an argument; the arguments are variable,
  // start, end, step and body.
  const bool down = (call->type & ZQObjForDownTo) != 0;
  const TZQObj *step = ProgArg(call, 3);
  ProgLayoutScope layout(out, !oneLine);
  // Both forms share this head and differ only in how it opens. A step of 1 is dropped for TO and
  // DOWNTO alike, giving FOR I FROM 1 TO 9, while a step of 2 adds STEP 2.
  const bool head = (oneLine ? out->Add(L" FOR ") : ProgStartIndented(out) && out->Add(L"FOR ")) &&
                    SubPrint(ProgArg(call, 0), out) && out->Add(L" FROM ") && SubPrint(ProgArg(call, 1), out) &&
                    out->Add(down ? L" DOWNTO " : L" TO ") && SubPrint(ProgArg(call, 2), out) &&
                    (IsStepOne(step) || (out->Add(L" STEP ") && SubPrint(step, out)));
  if (!head) return false;
  if (oneLine) return out->Add(L" DO ") && SubPrint(ProgArg(call, 4), out) && out->Add(L" END ");
  if (!out->Add(L" DO")) return false;
  out->indent += ProgPrintIndent;
  const bool ok = SubPrint(ProgArg(call, 4), out);
  out->indent -= ProgPrintIndent;
  return ok && ProgSeparator(out) && out->Add(L"END");
}
