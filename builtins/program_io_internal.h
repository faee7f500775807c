// What the input commands share: short texts of items and titles, the variable a command stores
// into, and the assignment it asks the evaluator to perform.
#pragma once

#include "objects/eval/evalteller.h"

namespace programio {

// Item, option and title texts hold at most this many characters.
inline constexpr long kShortTextLength = 31;
struct TShortText {
  wchar_t text[kShortTextLength + 1];
};
// A string's characters, any other object printed, cut to kShortTextLength.
void ShortText(const TZQObj *o, TShortText &out);

// The call's first argument as the program wrote it (the variable's name), or null.
const TZQObj *FirstArgAsWritten(const EvalTeller &teller);
// Asks for name := value (quoted: the value stored as written); takes value over.
TZQObj *AskAssignment(EvalTeller &teller, const TZQObj *name, TZQObj *value, bool quoted);

}  // namespace programio
