// The offer to create an unknown name as a home variable.
#include <cstdlib>
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/eval/names.h"
#include "objects/eval/eval_hooks.h"
#include "objects/language/parse_names.h"
#include "runtime/resfile.h"

namespace {

constexpr wchar_t AngleSign = 0x2221;

bool IsAnyBuiltInName(const wchar_t *name) {
  return name[0] != 0 && FindBuildInExact(name, 0, BuildInsCount - 1, 0) != nullptr;
}

// The question text with each "%" replaced by the name; malloc'd, null when no memory is left.
wchar_t *MakeQuestion(const wchar_t *pattern, const wchar_t *name) {
  const size_t nameLength = wcslen(name);
  size_t length = 0;
  // Both passes must treat "%" alike, or the second would overrun the buffer. "Create %?" with the
  // name AB counts 8 plain characters and 2 for the name, so 11 are allocated with the closing
  // zero.
  for (const wchar_t *p = pattern; *p != 0; ++p) length += *p == L'%' ? nameLength : 1;
  wchar_t *text = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (length + 1)));
  if (text == nullptr) return nullptr;
  wchar_t *out = text;
  for (const wchar_t *p = pattern; *p != 0; ++p) {
    if (*p == L'%') {
      wmemcpy(out, name, nameLength);
      out += nameLength;
    } else {
      *out++ = *p;
    }
  }
  *out = 0;
  return text;
}

}  // namespace

bool OfferNewVariable(const wchar_t *name) {
  if (name == nullptr || EvalHooks.language.newVariableQuestion == nullptr) return false;
  if ((name[0] == AngleSign && name[1] == 0) || IsAnyBuiltInName(name)) return false;
  // Without the resource text the pattern is a lone "%", so the question is just the name.
  const wchar_t *pattern = CResourceFile::StringFromID(NewVariableQuestionId, 0);
  wchar_t *question = MakeQuestion(pattern != nullptr ? pattern : L"%", name);
  if (question == nullptr) return false;
  // The text is freed right after the hook returns, so the hook must not keep the pointer.
  const bool ok = EvalHooks.language.newVariableQuestion(question);
  free(question);
  // HomeVarAdd runs only after a yes, and its own failure also gives false.
  return ok && HomeVarAdd(name, TZQObj::NewReal(0));
}

bool ParseOfferNewName(const wchar_t *name) { return OfferNewVariable(name); }
