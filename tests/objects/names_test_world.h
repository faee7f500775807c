// A small calculator world for the name resolution tests: home variables, apps, programs and the
// frames of a running evaluation.
#pragma once

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "apps/framework/app.h"
#include "apps/framework/name_hooks.h"
#include "apps/framework/program.h"
#include "objects/eval/names.h"
#include "runtime/calc_services.h"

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
    savedReader_ = NameFrameReader;
    calc_ = {};
    CalcServices = &calc_;
    AppFrameworkInstallNameHost();
    NameFrameReader = NamesTestFrames;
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
    NameFrameReader = savedReader_;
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
inline TZQObj *NamesTestFunction(const wchar_t *name, std::vector<const wchar_t *> params,
                                 uint8_t bits) {
  std::vector<TZQObj *> idents;
  idents.push_back(TZQObj::NewIdnt(name));
  for (const wchar_t *p : params) idents.push_back(TZQObj::NewIdnt(p));
  idents.push_back(TZQObj::NewReal(0));
  TZQObj *f = TZQObj::NewUserFunction(idents.data(), long(params.size()), nullptr);
  f->type |= bits;
  return f;
}
