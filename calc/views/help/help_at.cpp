// The command named under the cursor, for the help key.
#include <cwchar>

#include "kit/core/app_types.h"
#include "calc/core/cmdline_parse.h"
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"

namespace {

// Characters that may start or continue a command name when stepping back: letters, characters
// above 127, "%", "_" and the digits 0, 1 and 2 (as in ATAN2 and LOG10).
bool IsNameChar(wchar_t c) {
  return c > 127 || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'2') || c == L'%' ||
         c == L'_';
}

// While collecting a name every digit belongs to it.
bool IsNamePart(wchar_t c) { return IsNameChar(c) || (c >= L'0' && c <= L'9'); }

long StepBackOverName(const wchar_t *text, long p) {
  while (p > 0 && IsNameChar(text[p - 1])) --p;
  return p;
}

// The place of the "(" that opens the argument list containing position p, or -1 when none does.
long OpeningParenthesis(const wchar_t *text, long p) {
  long depth = 1;
  while (p > 0) {
    const wchar_t c = text[--p];
    if (c == L')') ++depth;
    if (c == L'(' && --depth == 0) return p;
  }
  return -1;
}

// A row's name against name, with the row's case rule.
bool RowNamed(const TZQVarFuncDef &row, const wchar_t *name) {
  if (row.name == nullptr || row.name[0] == 0) return false;
  if (row.flags & VarFuncCaseSensitive) return wcscmp(row.name, name) == 0;
  return wcscasecmp(row.name, name) == 0;
}

THelpID LookUp(const wchar_t *name) {
  for (long i = 0; i < CasFunctionsCount; ++i)
    if (CasFunctions[i].name != nullptr && wcscmp(CasFunctions[i].name, name) == 0) return CasFunctions[i].helpId;
  // Every row of the built-in table, its later segments included.
  for (const TZQVarFuncDef &row : BuildIns)
    if (RowNamed(row, name)) return THelpID(row.helpId);
  for (long type = 0; type < AppTypeCount; ++type) {
    const TZQVarFuncDef *row = nullptr;
    if (BaseApps[type] != nullptr && BaseApps[type]->FindName(name, &row) && row != nullptr)
      return THelpID(row->helpId);
  }
  return NoCommandHelpId;
}

}  // namespace

THelpID FindHelpAt(const wchar_t *text, long position, long *offset, long *length) {
  *offset = 0;
  *length = 0;
  if (text == nullptr) return NoCommandHelpId;
  const long size = long(wcslen(text));
  if (position < 0 || position > size) return NoCommandHelpId;
  long start = StepBackOverName(text, position);
  if (start == position && !IsNameChar(text[position])) {
    // Inside an argument list: back to the name before the "(" that opens it, through nested
    // lists. An unmatched ")" finds no opening and names nothing.
    long p = position;
    for (;;) {
      const long open = OpeningParenthesis(text, p);
      if (open <= 0) return NoCommandHelpId;
      if (IsNameChar(text[open - 1])) {
        start = StepBackOverName(text, open);
        break;
      }
      p = open;
    }
  }
  *offset = start - position;
  if (!IsNameChar(text[start])) return NoCommandHelpId;
  constexpr long MaxName = 99;
  wchar_t name[MaxName + 1];
  long n = 0;
  while (n < MaxName && IsNamePart(text[start + n])) {
    name[n] = text[start + n];
    ++n;
  }
  name[n] = 0;
  *length = n;
  if (text[start + n] == L'(') *length += text[start + n + 1] == L')' ? 2 : 1;
  return LookUp(name);
}
