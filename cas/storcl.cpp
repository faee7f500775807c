// The engine asks this hook about every identifier it evaluates, stores into, calls or indexes
// while it runs in the calculator's mode. The order of the search decides which name wins: a CAS
// local hides everything; a local of a running calculator program hides a CAS global; a variable
// of the context the CAS evaluates in hides the calculator's built-in, home, app and program
// variables. Whatever the calculator answers is converted into an engine value; a calculator error
// becomes the engine's error value carrying the calculator's message, and still counts as handled.
#include "cas/storcl.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cas/app_cas.h"
#include "cas/bridge_objects.h"
#include "cas/decimal_entry.h"
#include "cas/name_hooks.h"
#include "objects/core/buildins.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/names.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"

namespace {

// Qualifiers and names are at most this many bytes of UTF-8.
constexpr size_t kMaxNameBytes = 31;

// App type ids of the apps whose functions the CAS sees as programs.
enum : int {
  AppTypeFunction = 0,
  AppTypeParametric = 5,
  AppTypePolar = 6,
  AppTypeGeometry = 15,
  AppTypeImplicit = 17,
  AppTypeThreeD = 18,
};

struct TAppVariableKind {
  char first;
  long kind;
  int appType;
  const char *variables[2];  // the independent variables, the second null when one
};
// By the first byte of the name.
constexpr TAppVariableKind kAppVariableKinds[] = {
    {'F', 1, AppTypeFunction, {"X", nullptr}},   {'X', 2, AppTypeParametric, {"T", nullptr}},
    {'Y', 2, AppTypeParametric, {"T", nullptr}}, {'R', 3, AppTypePolar, {"θ", nullptr}},
    {'V', 4, AppTypeImplicit, {"X", "Y"}},       {'z', 5, AppTypeThreeD, {"X", "Y"}},
};

// The kind row of a name whose second byte is a digit, or null.
const TAppVariableKind *KindRow(const char *name) {
  if (name == nullptr || name[0] == 0 || name[1] < '0' || name[1] > '9') return nullptr;
  for (const TAppVariableKind &row : kAppVariableKinds)
    if (row.first == name[0]) return &row;
  return nullptr;
}

bool IsCall(const giac::gen &g, const giac::unary_function_ptr *f) {
  return g.type == giac::_SYMB && g._SYMBptr->sommet == *f;
}

// The CAS form of a calculator answer; an error object becomes the engine's error value.
giac::gen Answer(const TZQObj *obj) {
  giac::gen out;
  if (!zqcas::ZQObjTogen(obj, true, out) && !obj->IsError()) return giac::gensizeerr(giac::context0);
  return out;
}

// program(variables, [0], body): the form in which the CAS sees a calculator function.
giac::gen Program(const giac::gen &variables, const giac::gen &body) {
  return giac::symbolic(giac::at_program,
                        giac::makesequence(variables, giac::gen(giac::vecteur(1, giac::gen(0))), body));
}

// The function applied to the call form's arguments, in the calculator's context.
giac::gen Applied(const giac::gen &function, const giac::gen &at) {
  return giac::_of(giac::makesequence(function, at), zqcas::CalculatorContext());
}

// The parameters of a calculator user function as CAS identifiers: one, or a sequence.
giac::gen Parameters(const TZQObj::SUserFunction *f) {
  giac::context *ctx = zqcas::CalculatorContext();
  giac::vecteur names;
  for (long i = 1; i <= f->ParamCount(); ++i) names.push_back(giac::gen(zqcas::Utf8(f->String(i)), ctx));
  if (names.size() == 1) return names.front();
  return giac::gen(names, giac::_SEQ__VECT);
}

// Releases a row made at run time when it goes out of scope.
class RowHolder {
 public:
  explicit RowHolder(const TZQVarFuncDef *row) : row_(row) {}
  ~RowHolder() { VarFuncDefFree(row_); }
  RowHolder(const RowHolder &) = delete;
  RowHolder &operator=(const RowHolder &) = delete;

 private:
  const TZQVarFuncDef *row_;
};

// The running calculator evaluation the context was pointed at, or null.
TEvaluationEnvironment *RunningEnvironment(const giac::context *ctx) {
  void *p = giac::extra_ptr(ctx);
  if (p == nullptr) return nullptr;
  auto *env = static_cast<TEvaluationEnvironment *>(p);
  return env->marker == EvalEnvironmentMarker ? env : nullptr;
}

bool DebuggerActive(const giac::context *ctx) {
  giac::debug_struct *d = giac::debug_ptr(ctx);
  return d != nullptr && d->debug_mode;
}

// Whether a CAS scope enclosing ctx (not the outermost one) has the name.
bool CasLocal(const giac::context *ctx, const char *name) {
  for (const giac::context *c = ctx; c != nullptr && c->previous != nullptr; c = c->previous) {
    if (c->tabptr != nullptr && c->tabptr->find(name) != c->tabptr->end()) return true;
  }
  return false;
}

bool CasGlobal(const giac::context *ctx, const char *name) {
  return ctx->tabptr != nullptr && ctx->tabptr->find(name) != ctx->tabptr->end();
}

// A store into the CAS variable the name finds (a local of the innermost scope that has it, else
// the global) of a value whose quotients outgrew the decimals of the entry, kept bounded in its
// place; false when the value keeps as it is, for the engine's own store.
bool BoundedCasStore(const giac::context *ctx, const char *name, const giac::gen &value, giac::gen &result) {
  giac::gen bounded;
  if (!zqcas::BoundedStoreValue(value, bounded)) return false;
  for (const giac::context *c = ctx; c != nullptr; c = c->previous) {
    if (c->tabptr == nullptr) continue;
    const auto it = c->tabptr->find(name);
    if (it == c->tabptr->end()) continue;
    it->second = bounded;
    result = bounded;
    return true;
  }
  return false;
}

// A home user function of one statement recalled as a CAS program. False when the newest home
// variable of that name is something else.
bool HomeFunction(const std::wstring &name, const giac::gen &at, bool callForm, giac::gen &result) {
  const TCalcServices *calc = CalcServices;
  if (calc == nullptr) return false;
  for (long i = calc->homeVarCount - 1; i >= 0; --i) {
    if (name != calc->homeVars[i].name) continue;
    const TZQObj *value = calc->homeVars[i].value;
    if (value == nullptr || value->Kind() != ZQObjUserFunction) return false;
    const TZQObj::SUserFunction *f = value->UserFunction();
    const TZQObj *body = f->body;
    if (body == nullptr || body->Kind() != ZQObjBlock || body->List()->Length() != 1) return false;
    result = Answer(body->List()->Item(0));
    if (f->ParamCount() > 0) result = Program(Parameters(f), result);
    if (callForm) result = Applied(result, at);
    return true;
  }
  return false;
}

// An app function (F1, R2, ...) recalled as a CAS program over its independent variables.
bool AppFunction(const char *app, const char *name, const TZQObj *id, const giac::gen &at, bool callForm,
                 giac::gen &result, bool *handled) {
  giac::gen variable;
  const long kind = zqcas::classify_app_variable(name, variable);
  const bool found = zqcas::find_app_for_variable(app, name, variable);
  if (!found && !(kind > 0 && GetUserObjectLimited(zqcas::Wide(name).c_str()))) return false;
  const TZQVarFuncDef *row = nullptr;
  if (!GetUserObject(nullptr, id->Idnt(), &row, false, true)) {
    *handled = false;
    return true;
  }
  RowHolder rowHolder(row);
  TZQObj *call = TZQObj::NewFuncVar(row, static_cast<TZQObj *const *>(nullptr), 0);
  zqObj callHolder(call);
  if (call->IsError()) {
    result = Answer(call);
    return true;
  }
  zqObj value(EvalObject(call, false));
  result = Answer(value.Get());
  if (value.Get()->IsError()) return true;
  result = Program(variable, result);
  if (callForm) result = Applied(result, at);
  return true;
}

// The calculator's index of a CAS index: 0-based brackets count from 1 in the calculator.
giac::gen CalculatorIndex(const giac::gen &at, const giac::context *ctx) {
  if (IsCall(at, giac::at_of)) {
    const giac::gen &args = at._SYMBptr->feuille;
    const giac::gen last = args.type == giac::_VECT && !args._VECTptr->empty() ? args._VECTptr->back() : args;
    return last.eval(giac::eval_level(ctx), ctx);
  }
  if (IsCall(at, giac::at_at)) {
    const giac::gen &args = at._SYMBptr->feuille;
    giac::gen last = args.type == giac::_VECT && !args._VECTptr->empty() ? args._VECTptr->back() : args;
    if (last.type == giac::_VECT) {
      giac::vecteur shifted;
      for (const giac::gen &i : *last._VECTptr) shifted.push_back(i + 1);
      last = giac::gen(shifted, giac::_SEQ__VECT);
    } else {
      last = last + 1;
    }
    return last.eval(giac::eval_level(ctx), ctx);
  }
  return at;
}

// The call of a row found for the name: recall with the call form's arguments, or store.
giac::gen CallRow(const TZQVarFuncDef *row, TEvaluationEnvironment *env, const char *app, const char *name,
                  giac::gen at, bool callForm, const giac::context *ctx, const giac::gen *value) {
  RowHolder rowHolder(row);
  if (callForm || value != nullptr) at = CalculatorIndex(at, ctx);
  // The count is checked against the row before anything is converted.
  std::vector<giac::gen> parts;
  if (callForm) {
    if (at.type == giac::_VECT && at.subtype == giac::_SEQ__VECT) {
      parts.assign(at._VECTptr->begin(), at._VECTptr->end());
    } else {
      parts.push_back(at);
    }
    const long n = long(parts.size());
    if (n < row->minArgs || n > row->maxArgs) return giac::gensizeerr(ctx);
  }
  std::vector<TZQObj *> args;
  for (const giac::gen &part : parts) {
    TZQObj *arg = zqcas::genToZQObj(part, ctx, false);
    if (arg == nullptr) {
      zqcas::DeleteObjects(args.data(), long(args.size()));
      return giac::gensizeerr(ctx);
    }
    args.push_back(arg);
  }
  TZQObj *call = TZQObj::NewFuncVar(row, args.data(), long(args.size()));
  if (call->IsError()) {
    zqObj error(call);
    return Answer(call);
  }
  if (value != nullptr) {
    const giac::gen stored = giac::eval(*value, 1, zqcas::CalculatorContext());
    TZQObj *converted = zqcas::genToZQObj(stored, ctx, false);
    if (converted == nullptr) {
      zqObj unused(call);
      return giac::gensizeerr(ctx);
    }
    call = zqcas::NewCall(&BuildIns[BuildInsAssign], call, converted);
    if (call == nullptr) return giac::gensizeerr(ctx);
  }
  zqObj callHolder(call);
  TZQObj *evaluated;
  if (env != nullptr) {
    if (DebuggerActive(ctx)) env->stepFlag = 1;
    evaluated = SubEval(call, env);
  } else {
    evaluated = EvalObject(call, DebuggerActive(ctx));
  }
  zqObj resultHolder(evaluated);
  giac::gen result = Answer(evaluated);
  // A bracket index of a recall: the engine leaves it to the hook, in its own 0-based count.
  if (!callForm && value == nullptr && !giac::is_undef(at) && !evaluated->IsError())
    result = giac::_at(giac::makesequence(result, at), ctx);
  // A value stored into an app function becomes a program over its variables.
  const uint8_t kind = evaluated->Kind();
  giac::gen variable;
  if (value != nullptr && (kind == ZQObjReal || kind == ZQObjComplex || kind == ZQObjCall) &&
      zqcas::find_app_for_variable(app, name, variable)) {
    result = Program(variable, result);
  }
  return result;
}

// A name of at most kMaxNameBytes bytes, zero-terminated in place.
class TNameText {
 public:
  explicit TNameText(std::string_view text) {
    text.copy(text_, kMaxNameBytes);
    text_[text.size() < kMaxNameBytes ? text.size() : kMaxNameBytes] = 0;
  }
  const char *c_str() const { return text_; }

 private:
  char text_[kMaxNameBytes + 1];
};

// The decimal mark of the number-separator setting: the qualifier separator of names.
char QualifierSeparator() {
  const long set = CalcState != nullptr ? long(CalcState->calcData.NumberSeparator) : 0;
  return char(modes::DecSeparators[set][0]);
}

// An object of the Geometry app named (or current): a call or an index of it is an error, a
// store replaces its value as given, a recall of a slider answers its current value and of
// anything else a copy of its value.
bool GeometryObject(const char *app, const char *name, const giac::gen &at, bool callForm, const giac::context *ctx,
                    const giac::gen *value, giac::gen &result) {
  if (CasNameHooks.geometryVar == nullptr) return false;
  CApp *geometry = zqcas::find_app_by_name(app, AppTypeGeometry);
  TCasValue *object = geometry != nullptr ? CasNameHooks.geometryVar(geometry, name, false) : nullptr;
  if (object == nullptr) return false;
  giac::gen &g = *reinterpret_cast<giac::gen *>(object);
  if (callForm || !giac::is_undef(at)) {
    result = giac::gensizeerr(ctx);
  } else if (value != nullptr) {
    g = *value;
    result = g;
  } else if (CasIsCallOf(object, "parameter") && CasCallArgumentCount(object) >= 4) {
    result = g._SYMBptr->feuille._VECTptr->at(3);
  } else {
    result = g;
  }
  return true;
}

}  // namespace

namespace zqcas {

long classify_app_variable(const char *name, giac::gen &variable) {
  const TAppVariableKind *row = KindRow(name);
  if (row == nullptr) return 0;
  giac::gen first(row->variables[0], nullptr);
  variable = row->variables[1] == nullptr
                 ? first
                 : giac::gen(giac::makevecteur(first, giac::gen(row->variables[1], nullptr)), giac::_SEQ__VECT);
  return row->kind;
}

CApp *find_app_by_name(const char *app, int type) {
  const TCalcServices *calc = CalcServices;
  if (calc == nullptr || NameHost == nullptr) return nullptr;
  auto typeOf = [](const CApp *a) {
    const TAppTypeInfo *info = NameHost->appType(a);
    return info != nullptr ? info->id : -1L;
  };
  if (app == nullptr || app[0] == 0) {
    CApp *current = calc->currentApp;
    return current != nullptr && typeOf(current) == type ? current : nullptr;
  }
  if (strlen(app) > kMaxNameBytes) return nullptr;
  const std::wstring wide = zqcas::Wide(app);
  for (long i = calc->appCount - 1; i >= 0; --i) {
    if (!NameHost->appIsNameFor(calc->apps[i], wide.c_str())) continue;
    return typeOf(calc->apps[i]) == type ? calc->apps[i] : nullptr;
  }
  return nullptr;
}

bool find_app_for_variable(const char *app, const char *name, giac::gen &variable) {
  const TAppVariableKind *row = KindRow(name);
  if (row == nullptr) return false;
  classify_app_variable(name, variable);
  return find_app_by_name(app, row->appType) != nullptr;
}

void InstallStoreRecallHook() { giac::storcl_38 = giac::do_storcl_Tolm; }

}  // namespace zqcas

namespace giac {

__attribute__((visibility("default"))) bool do_storcl_Tolm(gen &result, const char *app, const char *name, gen at,
                                                           bool callForm, const context *ctx, const gen *value,
                                                           bool localsOnly) {
  try {
    // What the engine's parser asks about a name is left to the engine: answering could run
    // calculator code while text is only read.
    if (name == nullptr || EngineParsing()) return false;
    // Preparation: the qualifier, written into the name or given apart. Nothing is allocated
    // before the names the engine keeps for itself are told apart.
    std::string_view bare(name);
    std::string_view qualifier = app != nullptr ? std::string_view(app) : std::string_view();
    if (app == nullptr) {
      const size_t at = bare.find(QualifierSeparator());
      if (at != std::string_view::npos && at <= kMaxNameBytes) {
        qualifier = bare.substr(0, at);
        bare.remove_prefix(at + 1);
      }
    }
    if (qualifier == "n" || qualifier == "num") qualifier = {};
    if (qualifier.size() > kMaxNameBytes) return false;
    if (bare.size() >= 2 && bare.front() == '\'' && bare.back() == '\'') bare = bare.substr(1, bare.size() - 2);
    if (bare.empty() || bare.size() > kMaxNameBytes) return false;
    const TNameText bareName(bare), appName(qualifier);
    const bool qualified = !qualifier.empty();
    const char *appText = qualified ? appName.c_str() : nullptr;

    TEvaluationEnvironment *env = nullptr;
    const TZQVarFuncDef *row = nullptr;
    if (!qualified && ctx != nullptr) {
      if (CasLocal(ctx, bareName.c_str()))
        return value != nullptr && BoundedCasStore(ctx, bareName.c_str(), *value, result);
      env = RunningEnvironment(ctx);
      if (env != nullptr) {
        const std::wstring wideName = zqcas::Wide(bareName.c_str());
        if (FindLocal(env, wideName.c_str(), &row) ||
            (!localsOnly && FindInCurrentProgram(env, wideName.c_str(), &row, false))) {
          result = CallRow(row, env, appText, bareName.c_str(), at, callForm, ctx, value);
          return true;
        }
      }
      if (CasGlobal(ctx, bareName.c_str()))
        return value != nullptr && BoundedCasStore(ctx, bareName.c_str(), *value, result);
    }
    if (localsOnly) return false;

    const std::wstring wideName = zqcas::Wide(bareName.c_str());
    // The identifier; the qualifier is split off at a separator that no name holds.
    constexpr wchar_t kSplit = L'\x1';
    const std::wstring idText = qualified ? zqcas::Wide(appText) + kSplit + wideName : wideName;
    TZQObj *id = TZQObj::NewIdnt(idText.c_str(), long(idText.size()), kSplit);
    if (id->IsError()) return false;
    zqObj idHolder(id);

    if (GeometryObject(appText, bareName.c_str(), at, callForm, ctx, value, result)) return true;
    if (value == nullptr && !qualified && HomeFunction(wideName, at, callForm, result)) return true;
    if (value == nullptr) {
      bool handled = true;
      if (AppFunction(appText, bareName.c_str(), id, at, callForm, result, &handled)) return handled;
    }
    row = !qualified ? FindBuildInAll(wideName.c_str()) : nullptr;
    if (row == nullptr && !GetUserObject(nullptr, id->Idnt(), &row, false, true)) return false;
    result = CallRow(row, nullptr, appText, bareName.c_str(), at, callForm, ctx, value);
    return true;
  } catch (const std::exception &e) {
    result = zqcas::ErrorValue(e.what());
    return true;
  }
}

}  // namespace giac
