// The order in which a name is resolved.
#include <cwchar>

#include "objects/eval/names_internal.h"
#include "objects/core/exam_restrict.h"
#include "runtime/calc_services.h"

namespace {

const wchar_t CasQualifier[] = L"CAS";

bool FindInGroup(const TNameLocalGroup &group, const wchar_t *name, const TZQVarFuncDef **out) {
  for (long k = 0; k < group.count; ++k) {
    if (wcscmp(group.names[k], name) != 0) continue;
    const TZQVarFuncDef *row = NameSlotRow(group.names[k], &group.slots[k]);
    *out = row;
    return row != nullptr;
  }
  return false;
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

bool FindUnqualified(TEvaluationEnvironment *env, const wchar_t *name, const TZQVarFuncDef **out,
                     bool variablesOnly, bool noCas) {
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
  if (CasNameBinder == nullptr || wcscmp(name, L"break") == 0) return false;
  if (ExamIdBlocked(ExamIdCasNames)) return false;
  return CasNameBinder(name, needValue, out);
}

bool FindLocal(TEvaluationEnvironment *env, const wchar_t *name, const TZQVarFuncDef **out) {
  *out = nullptr;
  if (NameFrameReader == nullptr || name == nullptr) return false;
  TNameFrame frame;
  for (long i = 0; NameFrameReader(env, i, &frame); ++i) {
    const uint8_t k = frame.kind;
    if (k == ZQObjCall || k == ZQObjUnit || k == ZQObjListMap) continue;
    if (k != ZQObjBlock) return false;
    for (long g = frame.groupCount - 1; g >= 0; --g)
      if (FindInGroup(frame.groups[g], name, out)) return true;
    if (frame.program != nullptr) return false;
  }
  return false;
}

bool FindInCurrentProgram(TEvaluationEnvironment *env, const wchar_t *name,
                          const TZQVarFuncDef **out, bool variablesOnly) {
  *out = nullptr;
  if (NameFrameReader == nullptr || NameHost == nullptr) return false;
  TNameFrame frame;
  for (long i = 0; NameFrameReader(env, i, &frame); ++i) {
    if (frame.kind != ZQObjBlock || frame.program == nullptr) continue;
    const TProgramCode *code = NameHost->programCode(frame.program);
    if (code == nullptr || code->compiled == nullptr || code->compiled->Kind() != ZQObjBlock)
      return false;
    return FindInProgram(frame.program, name, out, NameModeAny, variablesOnly);
  }
  return false;
}

bool GetUserObject(TEvaluationEnvironment *env, const TZQObj::SIdnt *id, const TZQVarFuncDef **out,
                   bool variablesOnly, bool noCas) {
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
    visible = NameHost->appIsBaseApp(calc->apps[i]) &&
              FindInApp(calc->apps[i], name, nullptr, NameModeBaseApp, false);
  if (!visible) return false;
  if (FindInApp(calc->currentApp, name, nullptr, NameModeExported, false)) return false;
  for (long i = 0; i < calc->programCount; ++i)
    if (FindInProgram(calc->programs[i], name, nullptr, NameModeExported, false)) return false;
  return true;
}
