// CAS sections of a program file: parsed and kept as CAS values, never run while the file is read.
#include <cwchar>

#include "objects/eval/eval_hooks.h"
#include "objects/language/progfile_internal.h"

namespace {

// The end of a CAS section: the newline directly followed by "#end", or the end of the text.
const wchar_t *SectionEnd(const wchar_t *from) {
  for (const wchar_t *p = from; *p != 0; ++p)
    if (*p == L'\n' && ParseStartsWith(p + 1, L"#end", false) == 4) return p;
  return nullptr;
}

}  // namespace

Errors ParseProgramCasSection(TParseData *pd, long *items) {
  if (EvalHooks.language.casSectionParser == nullptr) return ERSyntax;
  const wchar_t *text = pd->pos;
  const wchar_t *end = SectionEnd(text);
  const long length = end != nullptr ? long(end - text) : long(wcslen(text));
  TCasValue value{};
  const wchar_t *error = EvalHooks.language.casSectionParser(text, &value, length);
  if (error != nullptr) {
    pd->pos = error;
    return ERSyntax;
  }
  // Running the section would execute text from outside before anyone asked for it; the value is
  // evaluated when the program's block runs.
  TZQObj *item = TZQObj::NewGen(&value);
  CasValueRelease(&value);
  const Errors e = pd->PushObject(item);
  if (e != ERNone) return e;
  ++*items;
  pd->pos = end != nullptr ? end + 5 : text + length;
  return ERNone;
}
