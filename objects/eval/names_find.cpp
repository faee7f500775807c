// The order in which a name is resolved.
#include <cwchar>

#include "objects/eval/eval_hooks.h"
#include "objects/eval/eval_internal.h"
#include "objects/eval/names_internal.h"
#include "objects/core/exam_restrict.h"
#include "runtime/calc_services.h"

namespace {

const wchar_t CasQualifier[] = L"CAS";

// Whether two names are equal; names are short, so a plain loop beats a library call.
bool SameName(const wchar_t *a, const wchar_t *b) {
  while (*a == *b) {
    if (*a == 0) return true;
    ++a;
    ++b;
  }
  return false;
}

// The slot of name in the group, or -1.
long FindInGroup(const TNameLocalGroup &group, const wchar_t *name) {
  for (long k = 0; k < group.count; ++k)
    if (SameName(group.names[k], name)) return k;
  return -1;
}

// The evaluator's own frames are read through its frame reader; only then can the places found be
// kept in the environment, whose epoch tells when they are stale.
bool KeepsLocalHits(TEvaluationEnvironment *env) {
  return EvalHooks.frameReader == EvalReadFrame && env != nullptr && env->marker == EvalEnvironmentMarker;
}

bool FindInHome(const wchar_t *name, const TZQVarFuncDef **out) {
  const long i = HomeVarFind(name);
  if (i < 0) return false;
  THomeVar &entry = CalcServices->homeVars[i];
  TZQVarFuncDef *row = NameSlotRow(entry.name, &entry.value);
  if (row == nullptr) return false;
  row->helpId = uint64_t(i);
  *out = row;
  return true;
}

bool FindUnqualified(TEvaluationEnvironment *env, const wchar_t *name, const TZQVarFuncDef **out, bool variablesOnly,
                     bool noCas) {
  if (FindLocal(env, name, out)) return true;
  if (FindInCurrentProgram(env, name, out, variablesOnly)) return true;
  const TCalcServices *calc = CalcServices;
  if (calc != nullptr) {
    if (FindInApp(calc->currentApp, name, out, NameModeExported, variablesOnly)) return true;
    for (long i = 0; i < calc->programCount; ++i)
      if (FindInProgram(calc->programs[i], name, out, NameModeExported, variablesOnly)) return true;
    for (long i = 0; i < calc->appCount; ++i)
      if (NameHost != nullptr && NameHost->appIsBaseApp(calc->apps[i]) &&
          FindInApp(calc->apps[i], name, out, NameModeBaseApp, variablesOnly))
        return true;
    if (FindInHome(name, out)) return true;
  }
  return !noCas && NameFindInCas(name, true, out);
}

bool FindQualified(const TZQObj::SIdnt *id, const TZQVarFuncDef **out, bool variablesOnly) {
  const wchar_t *qualifier = id->Qualifier();
  const wchar_t *name = id->Name();
  if (wcscmp(qualifier, CasQualifier) == 0) return NameFindInCas(name, false, out);
  const TCalcServices *calc = CalcServices;
  if (calc == nullptr || NameHost == nullptr) return false;
  CApp *app = nullptr;
  for (long i = calc->appCount - 1; i >= 0 && app == nullptr; --i)
    if (NameHost->appIsNameFor(calc->apps[i], qualifier)) app = calc->apps[i];
  if (FindInApp(app, name, out, NameModeAny, variablesOnly)) return true;
  for (long i = calc->programCount - 1; i >= 0; --i)
    if (NameHost->programIsNameFor(calc->programs[i], qualifier))
      return FindInProgram(calc->programs[i], name, out, NameModeAny, variablesOnly);
  return false;
}

}  // namespace

bool NameFindInCas(const wchar_t *name, bool needValue, const TZQVarFuncDef **out) {
  if (EvalHooks.casNameBinder == nullptr || wcscmp(name, L"break") == 0) return false;
  if (ExamIdBlocked(ExamIdCasNames)) return false;
  return EvalHooks.casNameBinder(name, needValue, out);
}

TZQObj **FindLocalSlot(TEvaluationEnvironment *env, const wchar_t *name, const wchar_t **localName) {
  if (EvalHooks.frameReader == nullptr || name == nullptr) return nullptr;
  const bool keep = KeepsLocalHits(env);
  if (keep) {
    const TEvaluationEnvironment::TLocalHit &hit = env->LocalHit(name);
    if (hit.epoch == env->localsEpoch && hit.name == name && SameName(hit.localName, name)) {
      if (localName != nullptr) *localName = hit.localName;
      return hit.slot;
    }
  }
  TNameFrame frame;
  for (long i = 0; EvalHooks.frameReader(env, i, &frame); ++i) {
    const uint8_t k = frame.kind;
    if (k == ZQObjCall || k == ZQObjUnit || k == ZQObjListMap) continue;
    if (k != ZQObjBlock) return nullptr;
    for (long g = frame.groupCount - 1; g >= 0; --g) {
      const TNameLocalGroup &group = frame.groups[g];
      const long slot = FindInGroup(group, name);
      if (slot < 0) continue;
      if (keep) env->LocalHit(name) = {name, group.names[slot], &group.slots[slot], env->localsEpoch};
      if (localName != nullptr) *localName = group.names[slot];
      return &group.slots[slot];
    }
    if (frame.program != nullptr) return nullptr;
  }
  return nullptr;
}

TZQObj **FindBareLocal(TEvaluationEnvironment *env, const TZQObj *call) {
  if (call->Kind() != ZQObjCall) return nullptr;
  const TZQObj::SFunction *f = call->Function();
  if (f->row != nullptr || f->ArgCount() != 0 || f->IsStore()) return nullptr;
  const TZQObj *callee = f->callee;
  if (callee == nullptr || callee->Kind() != ZQObjIdnt || callee->Idnt()->QualifierLength() > 0) return nullptr;
  if (ExamIdBlocked(0)) return nullptr;
  TZQObj **slot = FindLocalSlot(env, callee->Idnt()->Name(), nullptr);
  if (slot == nullptr || *slot == nullptr || (*slot)->Kind() == ZQObjUserFunction) return nullptr;
  return slot;
}

bool FindLocal(TEvaluationEnvironment *env, const wchar_t *name, const TZQVarFuncDef **out) {
  *out = nullptr;
  const wchar_t *localName = nullptr;
  TZQObj **slot = FindLocalSlot(env, name, &localName);
  if (slot == nullptr) return false;
  *out = NameSlotRow(localName, slot);
  return *out != nullptr;
}

bool FindInCurrentProgram(TEvaluationEnvironment *env, const wchar_t *name, const TZQVarFuncDef **out,
                          bool variablesOnly) {
  *out = nullptr;
  if (EvalHooks.frameReader == nullptr || NameHost == nullptr) return false;
  TNameFrame frame;
  for (long i = 0; EvalHooks.frameReader(env, i, &frame); ++i) {
    if (frame.kind != ZQObjBlock || frame.program == nullptr) continue;
    const TProgramCode *code = NameHost->programCode(frame.program);
    if (code == nullptr || code->compiled == nullptr || code->compiled->Kind() != ZQObjBlock) return false;
    return FindInProgram(frame.program, name, out, NameModeAny, variablesOnly);
  }
  return false;
}

bool GetUserObject(TEvaluationEnvironment *env, const TZQObj::SIdnt *id, const TZQVarFuncDef **out, bool variablesOnly,
                   bool noCas) {
  *out = nullptr;
  if (id == nullptr) return false;
  if (id->QualifierLength() > 0) return FindQualified(id, out, variablesOnly);
  return FindUnqualified(env, id->Name(), out, variablesOnly, noCas);
}

bool GetUserObjectLimited(const wchar_t *name) {
  const TCalcServices *calc = CalcServices;
  if (calc == nullptr || NameHost == nullptr || name == nullptr) return false;
  bool visible = false;
  for (long i = 0; i < calc->appCount && !visible; ++i)
    visible = NameHost->appIsBaseApp(calc->apps[i]) && FindInApp(calc->apps[i], name, nullptr, NameModeBaseApp, false);
  if (!visible) return false;
  if (FindInApp(calc->currentApp, name, nullptr, NameModeExported, false)) return false;
  for (long i = 0; i < calc->programCount; ++i)
    if (FindInProgram(calc->programs[i], name, nullptr, NameModeExported, false)) return false;
  return true;
}
