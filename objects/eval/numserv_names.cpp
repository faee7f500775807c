// The free names of an expression.
#include <cstdlib>
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/eval/expand.h"
#include "objects/eval/numserv.h"
#include "objects/core/vardef.h"

namespace {

// Qualifier, full stop and name, each part at most 255 characters.
constexpr long NameTextSize = 2 * 255 + 2;

// A name bound by an enclosing integral or derivative.
struct Bound {
  // Points into the text buffer of the VisitCall frame that made the binding, so a Bound must not
  // outlive that call.
  const wchar_t *text;
  const Bound *next;
};

// Collects distinct names back to back in one buffer. After "X" and "AB" used is 5, because each
// name takes its length plus a terminating zero.
struct Scan {
  wchar_t *buffer = nullptr;  // the names found, each zero-terminated
  long used = 0;              // characters in use
  long capacity = 0;
  long count = 0;
  bool failed = false;
  const TZQVarFuncDef *integral = nullptr;

  bool Contains(const wchar_t *name) const {
    for (long at = 0; at < used; at += long(wcslen(buffer + at)) + 1)
      if (wcscmp(buffer + at, name) == 0) return true;
    return false;
  }

  void Add(const wchar_t *name, const Bound *bound) {
    // After a failed allocation nothing more is added, and ListIdnt turns the flag into -1.
    if (failed || !name || !*name) return;
    for (const Bound *b = bound; b; b = b->next)
      if (wcscmp(b->text, name) == 0) return;
    if (Contains(name)) return;
    const long need = used + long(wcslen(name)) + 1;
    if (need > capacity) {
      // Growing leaves 128 characters spare: adding "AB" to an empty buffer needs 3 and reserves
      // 131. The old buffer stays in place when realloc fails, so it can still be freed.
      wchar_t *grown = static_cast<wchar_t *>(realloc(buffer, size_t(need + 128) * sizeof(wchar_t)));
      if (!grown) {
        failed = true;
        return;
      }
      buffer = grown;
      capacity = need + 128;
    }
    wcscpy(buffer + used, name);
    used = need;
    ++count;
  }
};

// The text of an identifier, "qualifier.name" when qualified.
void IdntText(const TZQObj *id, wchar_t *out) {
  // The lengths are used instead of terminators, so out needs room for both parts, the full stop
  // and the final zero.
  const TZQObj::SIdnt *s = id->Idnt();
  long n = 0;
  if (s->QualifierLength() > 0) {
    wmemcpy(out, s->Qualifier(), size_t(s->QualifierLength()));
    n = s->QualifierLength();
    out[n++] = L'.';
  }
  wmemcpy(out + n, s->Name(), size_t(s->NameLength()));
  out[n + s->NameLength()] = 0;
}

// The name a call without arguments stands for: its row's name when the row is a variable (it has
// a store handler or is marked as one), else the name of its callee identifier. False for
// constants and other calls.
bool VariableText(const TZQObj *obj, wchar_t *out) {
  if (obj->Kind() == ZQObjIdnt) {
    IdntText(obj, out);
    return true;
  }
  if (obj->Kind() != ZQObjCall || obj->Function()->ArgCount() != 0) return false;
  const TZQObj::SFunction *call = obj->Function();
  if (call->row) {
    if (!call->row->store && !(call->row->flags & VarFuncVariable)) return false;
    wcsncpy(out, call->row->name, size_t(NameTextSize - 1));
    // wcsncpy writes no terminator when the row name fills the space, so the last character is set
    // by hand.
    out[NameTextSize - 1] = 0;
    return true;
  }
  if (!call->callee || call->callee->Kind() != ZQObjIdnt) return false;
  IdntText(call->callee, out);
  return true;
}

void Visit(Scan *scan, const TZQObj *obj, const Bound *bound);

// Reports a call without arguments as a name if it is a variable, and otherwise visits the
// arguments. An integral or partial derivative first adds its variable to the chain of bound
// names.
void VisitCall(Scan *scan, const TZQObj *obj, const Bound *bound) {
  const TZQObj::SFunction *call = obj->Function();
  wchar_t text[NameTextSize];
  if (call->ArgCount() == 0) {
    if (VariableText(obj, text)) scan->Add(text, bound);
    return;
  }
  Bound inner = {text, bound};
  const bool partial = call->row == &BuildIns[BuildInsPartial];
  // The test for a null row matters: calls through a callee have none, and would match
  // scan->integral if the lookup had given null.
  if ((partial || (call->row && call->row == scan->integral)) && call->ArgCount() >= 2) {
    const TZQObj *var = call->Arg(1);
    TZQObj *left, *right;
    // The variable of a partial derivative may be written X=A. Only the left side is bound, and
    // names on the right are still found.
    if (partial && SplitOnEqual(const_cast<TZQObj *>(var), &left, &right)) var = left;
    if (VariableText(var, text)) bound = &inner;
  }
  // The binding covers all arguments, including the one that names the variable. A partial
  // derivative with the arguments X*B and X=A thus reports B and A but not X.
  for (long i = 0; i < call->ArgCount(); ++i) Visit(scan, call->Arg(i), bound);
}

void Visit(Scan *scan, const TZQObj *obj, const Bound *bound) {
  if (!obj || scan->failed) return;
  switch (obj->Kind()) {
    case ZQObjIdnt: {
      wchar_t text[NameTextSize];
      IdntText(obj, text);
      scan->Add(text, bound);
      return;
    }
    case ZQObjCall:
      VisitCall(scan, obj, bound);
      return;
    case ZQObjUnit:
      // Only the value is searched, so the names of the units themselves are not reported.
      Visit(scan, obj->Unit()->value, bound);
      return;
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; i < obj->List()->Length(); ++i) Visit(scan, obj->List()->Item(i), bound);
      return;
    default:
      return;
  }
}

}  // namespace

// Returns the number of names and passes the buffer to the caller, who has to free it. No names
// gives 0 and a failure -1, both with names set to null.
long ListIdnt(const TZQObj *expr, wchar_t **names, unsigned flags) {
  Scan scan;
  scan.integral = FindBuildInAll(L"∫");
  if (flags & ListIdntUnexpanded) {
    Visit(&scan, expr, nullptr);
  } else {
    const CEvalFunctionality expansion;
    TZQObj *expanded = expansion.Eval(const_cast<TZQObj *>(expr), NumservExpansionDepth);
    if (!expanded) {
      *names = nullptr;
      return -1;
    }
    // The expansion may be expr itself. Holding it here and then choosing between Release and
    // DecRef frees a new tree but leaves the caller's expression alive.
    expanded->IncRef();
    Visit(&scan, expanded, nullptr);
    if (expanded != expr)
      TZQObj::Release(expanded);
    else
      expanded->DecRef();
  }
  if (scan.failed || scan.count == 0) {
    free(scan.buffer);
    *names = nullptr;
    return scan.failed ? -1 : 0;
  }
  // If shrinking fails the old block is still valid, so it is handed over untrimmed.
  wchar_t *trimmed = static_cast<wchar_t *>(realloc(scan.buffer, size_t(scan.used) * sizeof(wchar_t)));
  *names = trimmed ? trimmed : scan.buffer;
  return scan.count;
}
