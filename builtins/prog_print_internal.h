// Pieces shared by the print handlers of the program structures.
//
// Each handler writes a one-line form when the print structure asks for one line, else an
// indented form that turns on line breaks while it prints (so that the statement blocks inside
// put their statements on lines of their own) and indents what it nests by two blanks.
#pragma once

#include "builtins/prog.h"
#include "objects/print/print.h"

// Indent steps of the nested parts.
inline constexpr long ProgPrintIndent = 2;

inline bool ProgOneLine(const TPrintStruct *out) { return (out->flags & PrintSingleLine) != 0; }
// Starts the indented form: a newline and the current indent. The caller holds a
// ProgLayoutScope, which has turned line breaks on.
bool ProgStartIndented(TPrintStruct *out);

// Line breaks on for the length of an indented form, then back as they were: the statements
// after the structure keep the form their block began with, so that the text reads back (a block
// that was joined with "; " must not switch to statements ended by ";" midway).
class ProgLayoutScope {
 public:
  // on: the handler prints its indented form (the one-line form leaves the flag alone).
  explicit ProgLayoutScope(TPrintStruct *out, bool on = true) : out_(out), saved_(uint8_t(out->flags & PrintLayout)) {
    if (on) out_->flags |= PrintLayout;
  }
  ~ProgLayoutScope() { out_->flags = uint8_t((out_->flags & ~PrintLayout) | saved_); }
  ProgLayoutScope(const ProgLayoutScope &) = delete;
  ProgLayoutScope &operator=(const ProgLayoutScope &) = delete;

 private:
  TPrintStruct *out_;
  uint8_t saved_;
};
// A newline and the current indent when line breaks are on, else one blank.
inline bool ProgSeparator(TPrintStruct *out) { return out->PrintIndent(); }
// The name of the call's row (IF or IFERR, CASE, LOCAL or EXPORT).
inline const wchar_t *ProgRowName(const TZQObj *call) { return call->Function()->row->name; }
inline const TZQObj *ProgArg(const TZQObj *call, long i) { return call->Function()->Arg(i); }
