// A small calculator world for the name resolution tests: home variables, apps, programs and the
// frames of a running evaluation.
#pragma once

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "objects/eval/names.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_host.h"
#include "runtime/calc_services.h"

// The apps and programs of the test world: the least that the name resolution reads of them.

// An app type: its rows and name hook, and its display name.
struct TBaseApp : TAppTypeInfo {
  const wchar_t *displayName;
};

class CApp {
 public:
  const TBaseApp *type;
  wchar_t name[32];
  CProgram *program;  // the app's own program, or null
  const wchar_t *const *varNames;
  long varCount;

  // A leading "&" is ignored; a base app also answers to its type's display name.
  bool IsNameFor(const wchar_t *text) const {
    if (text == nullptr) return false;
    if (*text == L'&') ++text;
    if (wcscmp(name, text) == 0) return true;
    return IsBaseApp() && wcscmp(type->displayName, text) == 0;
  }
  bool IsBaseApp() const {
    return type != nullptr && type->displayName != nullptr && wcscmp(name, type->displayName) == 0;
  }
  long GetVar(const wchar_t *text) const {
    for (long i = 0; i < varCount; ++i)
      if (wcscmp(varNames[i], text) == 0) return i;
    return -1;
  }
};

class CProgram {
 public:
  wchar_t name[32];
  CApp *app;  // the owning app, or null
  TProgramCode code;

  bool IsNameFor(const wchar_t *text) const {
    if (text == nullptr) return false;
    if (*text == L'&') ++text;
    return wcscmp(app != nullptr ? app->name : name, text) == 0;
  }
  // Gathers the function records of the compiled block.
  bool load() {
    const TZQObj *block = code.compiled;
    if (block == nullptr || block->Kind() != ZQObjBlock) return false;
    unload();
    const long n = block->List()->Length();
    long count = 0;
    for (long i = 0; i < n; ++i)
      if (block->List()->Item(i)->Kind() == ZQObjUserFunction) ++count;
    auto *funcs = static_cast<TProgramFunc *>(malloc(sizeof(TProgramFunc) * size_t(count > 0 ? count : 1)));
    if (funcs == nullptr) return false;
    long k = 0;
    for (long i = 0; i < n; ++i) {
      TZQObj *item = block->List()->Item(i);
      if (item->Kind() == ZQObjUserFunction) funcs[k++] = {item->UserFunction()->String(0), item};
    }
    code.funcs = funcs;
    code.funcCount = count;
    code.loaded = true;
    return true;
  }
  void unload() {
    free(code.funcs);
    code.funcs = nullptr;
    code.funcCount = 0;
    code.loaded = false;
  }
};

inline const TNameHost NamesTestHost = {
    [](const CApp *app, const wchar_t *name) { return app->IsNameFor(name); },
    [](const CApp *app) { return app->IsBaseApp(); },
    [](const CApp *app, const wchar_t *name) { return app->GetVar(name); },
    [](const CApp *app) -> const TAppTypeInfo * { return app->type; },
    [](const CApp *app) { return app->program; },
    [](const CProgram *program, const wchar_t *name) { return program->IsNameFor(name); },
    [](CProgram *program) { return &program->code; },
    [](CProgram *program) { program->load(); },
};

// The frames of a test evaluation, innermost first.
struct TNamesTestEnv {
  std::vector<TNameFrame> frames;
};

inline bool NamesTestFrames(TEvaluationEnvironment *env, long i, TNameFrame *out) {
  auto *e = reinterpret_cast<TNamesTestEnv *>(env);
  if (e == nullptr || i >= long(e->frames.size())) return false;
  *out = e->frames[size_t(i)];
  return true;
}

class NamesWorld {
 public:
  NamesWorld() {
    saved_ = CalcServices;
    savedHost_ = NameHost;
    savedReader_ = EvalHooks.frameReader;
    calc_ = {};
    CalcServices = &calc_;
    NameHost = &NamesTestHost;
    EvalHooks.frameReader = NamesTestFrames;
  }
  ~NamesWorld() {
    for (long i = 0; i < calc_.homeVarCount; ++i) TZQObj::Release(calc_.homeVars[i].value);
    free(calc_.homeVars);
    for (CProgram *p : programs_) {
      p->unload();
      TZQObj::Release(p->code.compiled);
      delete p;
    }
    for (CApp *a : apps_) delete a;
    CalcServices = saved_;
    NameHost = savedHost_;
    EvalHooks.frameReader = savedReader_;
  }

  // A program whose compiled block holds the given functions (one reference taken on the block).
  CProgram *AddProgram(const wchar_t *name, std::vector<TZQObj *> functions) {
    auto *p = new CProgram{};
    wcscpy(p->name, name);
    TZQObj *block = TZQObj::NewList(functions.data(), long(functions.size()), -1);
    block->type = uint8_t((block->type & ~ZQObjKindMask) | ZQObjBlock);
    block->IncRef();
    p->code.compiled = block;
    programs_.push_back(p);
    programList_.push_back(p);
    calc_.programs = programList_.data();
    calc_.programCount = long(programList_.size());
    return p;
  }

  CApp *AddApp(const TBaseApp *type, const wchar_t *name) {
    auto *a = new CApp{};
    a->type = type;
    wcscpy(a->name, name);
    apps_.push_back(a);
    calc_.apps = apps_.data();
    calc_.appCount = long(apps_.size());
    return a;
  }

  TCalcServices calc_;

 private:
  TCalcServices *saved_;
  const TNameHost *savedHost_;
  TNameFrameReader savedReader_;
  std::vector<CProgram *> programs_;
  std::vector<CProgram *> programList_;
  std::vector<CApp *> apps_;
};

// A user function NAME(params...) whose body is the real 0, with the type bits given.
inline TZQObj *NamesTestFunction(const wchar_t *name, std::vector<const wchar_t *> params, uint8_t bits) {
  std::vector<TZQObj *> idents;
  idents.push_back(TZQObj::NewIdnt(name));
  for (const wchar_t *p : params) idents.push_back(TZQObj::NewIdnt(p));
  idents.push_back(TZQObj::NewReal(0));
  TZQObj *f = TZQObj::NewUserFunction(idents.data(), long(params.size()), nullptr);
  f->type |= bits;
  return f;
}
