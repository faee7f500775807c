/*
 * Handlers that read, write and differentiate the variables an app keeps in its data block. A
 * handler goes from its row to the app with AppOfRow, loads the block with AppDataOf and has Word
 * turn the row's 4-byte index into a checked address; formula rows do this through FormulaGroupOf,
 * which finds three parts at once. A formula read with arguments puts them into a copy of the
 * formula and leaves its evaluation to the evaluator. Setters write into the block in place and
 * then mark the app's state, so the change is saved and, for some, plotted.
 */
#include "kit/core/formula_vars.h"

#include <cstring>
#include <cwchar>

#include "kit/formula/brush.h"
#include "kit/formula/formula.h"
#include "kit/core/app.h"
#include "kit/core/app_reels.h"
#include "kit/core/app_vars.h"
#include "kit/core/name_rules.h"
#include "objects/eval/evalteller.h"
#include "decimal/constants.h"
#include "objects/eval/numserv.h"

namespace {

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

void Touched(CApp *app, int32_t bits) { app->state |= bits; }

// The word of the data block at a 4-byte index, when it lies in the block.
unsigned char *Word(CApp *app, unsigned char *data, int64_t index, size_t size) {
  const size_t offset = size_t(index) * 4;
  // The end of the item is compared, not only its start: index 34 with size 4 covers bytes 136 to
  // 139, so the block must hold at least 140 bytes.
  if (app->record.base == nullptr || offset + size > app->record.base->dataSize) return nullptr;
  return data + offset;
}

// A frame is recognised by the evaluate handler of its row. These three are the handlers that end
// in FormulaValue, and another one doing so must be added here, or its calls escape the nesting
// limit. VariableGetDefnColor is left out because it evaluates no formula.
bool IsFormulaFrame(const TEvalFrame *f) {
  const TZQObj *o = f->object;
  if (o == nullptr || o->Kind() != ZQObjCall || f->row == nullptr) return false;
  const TZQEvaluate get = f->row->evaluate;
  return get == VariableGetFormula || get == VariableGetFormulaXY || get == VariableGetJustFormulaXY;
}

// Calls of formula variables being evaluated in the environment: F1 calling F2 calling F1 ... ends
// at the limit instead of growing the evaluation until memory runs out.
long FormulaNesting(TEvaluationEnvironment *env) {
  long depth = 0;
  if (env == nullptr) return 0;
  // The walk covers the whole stack, so other calls lying between two formula calls do not restart
  // the count.
  for (TEvalFrame *f = env->top; f != nullptr; f = TEvaluationEnvironment::Previous(f))
    if (IsFormulaFrame(f)) ++depth;
  return depth;
}

// Has the evaluation evaluate a new object nobody holds; frees it when the request fails.
TZQObj *EvalNew(EvalTeller &t, TZQObj *made) {
  TZQObj *r = t.EvalReq(made);
  // A continuation means the evaluation has taken the request and still needs the object; with
  // another result nobody will use it, so it is deleted here.
  if (r->Kind() != ZQObjContinuation) made->Delete();
  return r;
}

// A copy of formula with the app's independent variable (and Y for two-variable formulas)
// replaced by the arguments.
TZQObj *Substituted(const CApp *app, TZQObj *formula, const TZQObj *const *args, long n) {
  // The app is used without a null test, so callers must have succeeded with FormulaGroupOf first.
  const TZQObj *x = app->record.base != nullptr ? app->record.base->VarGet() : nullptr;
  if (x == nullptr) return ZQStaticError(ERInvalidInput);
  TZQObj *replaced = formula;
  if (n == 1) return TZQObj::PointerReplace(formula, x, const_cast<TZQObj *>(args[0]));
  // Built on the first call with two arguments and kept: the reference taken here is not given
  // back, so deleting the lists that hold Y leaves it alive for later calls.
  static const TZQObj *const Y = [] {
    TZQObj *y = TZQObj::NewFuncVar(FindBuildInAll(L"Y"), nullptr, nullptr);
    y->IncRef();
    return y;
  }();
  // Any count but 1 arrives here and reads args[0] and args[1], so at least two arguments are
  // required. The lists pair by position: for X-Y at (7,2), X is paired with 7 and Y with 2.
  TZQObj *whats = TZQObj::NewList(const_cast<TZQObj *>(x), const_cast<TZQObj *>(Y));
  TZQObj *withs = TZQObj::NewList(const_cast<TZQObj *>(args[0]), const_cast<TZQObj *>(args[1]));
  replaced = TZQObj::PointerReplace(formula, whats, withs, true);
  // The result can share objects with the two lists, so it is held while they are deleted. The
  // count is lowered again before the return, which hands the result over as it came from
  // PointerReplace.
  replaced->IncRef();
  whats->Delete();
  withs->Delete();
  replaced->DecRef();
  return replaced;
}

// Steps 3 to 5 of reading a formula: its object, or its value at the arguments.
TZQObj *FormulaValue(const TZQVarFuncDef *row, TFormula *formula, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  // A call with arguments passes here twice: first to request the evaluation, then again to pick
  // up its result. The calling handler's group lookup and argument checks are repeated on the
  // second pass.
  if (t.Reentered()) return *t.Result();
  // An empty slot and a slot whose content yields no object give different errors, so this test
  // has to come before Obj().
  if (formula->obj.f == nullptr && formula->text == nullptr) return Fail(ERInvalidEq);
  TZQObj *obj = formula->Obj();
  if (obj == nullptr) return Fail(ERInvalidInput);
  // Without arguments the formula itself is the answer, unevaluated, and the nesting limit plays
  // no part.
  if (n == 0) return obj;
  // Tested before the copy is made: 64 counted frames still pass, 65 end in the error.
  if (FormulaNesting(t.env) > FormulaNestingLimit) return Fail(ERRecursionLimit);
  TZQObj *call = Substituted(AppOfRow(row), obj, args, n);
  if (call->IsError()) return call;
  // When nothing was replaced, call is the stored formula itself, which belongs to the slot. It
  // must not go through EvalNew, which would delete it if the request failed.
  return call == obj ? t.EvalReq(obj) : EvalNew(t, call);
}

// For a word of 0x90, shift 4 gives 0x9 & 3 = 1 and shift 6 gives 0x2 & 3 = 2. Copying with memcpy
// avoids reading the bytes through a pointer of another type.
uint32_t GetBits(const unsigned char *word, unsigned shift) {
  uint32_t w;
  memcpy(&w, word, 4);
  return (w >> shift) & 3;
}

// Bits shift..shift+1 of the flags word at the row's param.
TZQObj *GetFlagPair(const TZQVarFuncDef *row, unsigned shift) {
  CApp *app = AppOfRow(row);
  unsigned char *data = app != nullptr ? AppDataOf(app) : nullptr;
  unsigned char *word = data != nullptr ? Word(app, data, row->param, 4) : nullptr;
  if (word == nullptr) return Fail(ERInvalidInput);
  return TZQObj::NewReal(int(GetBits(word, shift)));
}

TZQObj *SetFlagPair(const TZQVarFuncDef *row, TZQObj *value, unsigned shift) {
  zqreal v;
  // Everything about the value is settled before the block is looked up, so a refused value
  // changes neither the word nor the app's state.
  if (value == nullptr || !NumservGetReal(value, &v) || !zqIsFinite(&v) || !fiInteger(&v)) return Fail(ERInvalidInput);
  // Accepted values are 0, 1 and 2; 3 would fit the two bits but is out of bounds.
  if (zqIsNeg(&v) || fLT(&ZQ_2, &v)) return Fail(ERooBounds);
  long long k = 0;
  value->GetInteger(&k, true);
  CApp *app = AppOfRow(row);
  unsigned char *data = app != nullptr ? AppDataOf(app) : nullptr;
  unsigned char *word = data != nullptr ? Word(app, data, row->param, 4) : nullptr;
  if (word == nullptr) return Fail(ERInvalidInput);
  uint32_t w;
  memcpy(&w, word, 4);
  // Clears the pair, then puts k in, leaving the other bits as they were: 0x90 with shift 6 and k
  // = 1 becomes 0x10, then 0x50.
  w = (w & ~(uint32_t(3) << shift)) | uint32_t(k) << shift;
  memcpy(word, &w, 4);
  Touched(app, AppStateSave);
  return value;
}

}  // namespace

bool IsColorRequest(const TZQObj *arg) {
  // The tests run left to right, each guarding the next, so a null argument or a call without a
  // row is simply no request. The row's name is compared as text, so case matters.
  return arg != nullptr && arg->Kind() == ZQObjCall && arg->Function()->row != nullptr &&
         arg->Function()->row->name != nullptr && wcscmp(arg->Function()->row->name, L"COLOR") == 0;
}

bool FormulaGroupOf(const TZQVarFuncDef *row, TFormulaGroupRef *group) {
  CApp *app = AppOfRow(row);
  unsigned char *data = app != nullptr ? AppDataOf(app) : nullptr;
  if (data == nullptr) return false;
  // Undoes FormulaLocator: bits 0-8, 13-21 and 22-30 hold the three indices. With flags word 32,
  // brush word 100 and formula word 120 the param is 504135712, and the parts start at bytes 128,
  // 400 and 480.
  const uint64_t l = uint64_t(row->param);
  unsigned char *f = Word(app, data, int64_t(l & 0x1FF), 4);
  unsigned char *b = Word(app, data, int64_t(l >> 13 & 0x1FF), 4);
  unsigned char *s = Word(app, data, int64_t(l >> 22 & 0x1FF), sizeof(TFormula));
  // The group is filled only when all three parts were found; on false it is left untouched.
  if (f == nullptr || b == nullptr || s == nullptr) return false;
  group->flags = reinterpret_cast<uint32_t *>(f);
  group->brush = reinterpret_cast<TBrush *>(b);
  group->formula = reinterpret_cast<TFormula *>(s);
  return true;
}

TZQObj *VariableGetFormula(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TFormulaGroupRef g;
  if (!FormulaGroupOf(row, &g)) return Fail(ERInvalidInput);
  const bool noArgument = (uint64_t(row->param) >> 31 & 1) != 0;
  // The colour request is tested before the refusal of arguments, so a row with bit 31 set still
  // answers with its colour.
  if (n >= 1 && IsColorRequest(args[0])) return g.brush->AsNewInt();
  if (n >= 1 && noArgument) return Fail(ERBadArguementType);
  return FormulaValue(row, g.formula, args, n);
}

TZQObj *VariableGetFormulaXY(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TFormulaGroupRef g;
  if (!FormulaGroupOf(row, &g)) return Fail(ERInvalidInput);
  // One argument cannot fill both X and Y, so it is either a colour request or an error; other
  // counts go on to FormulaValue.
  if (n == 1) {
    if (IsColorRequest(args[0])) return g.brush->AsNewInt();
    return Fail((uint64_t(row->param) >> 31 & 1) != 0 ? ERBadArguementType : ERInvalidInput);
  }
  return FormulaValue(row, g.formula, args, n);
}

TZQObj *VariableGetJustFormulaXY(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TFormulaGroupRef g;
  if (!FormulaGroupOf(row, &g)) return Fail(ERInvalidInput);
  // These rows refuse a single argument even when it asks for the colour.
  if (n == 1) return Fail(ERInvalidInput);
  return FormulaValue(row, g.formula, args, n);
}

TZQObj *VariableGetDefnColor(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TFormulaGroupRef g;
  if (!FormulaGroupOf(row, &g)) return Fail(ERInvalidInput);
  if (n >= 1 && IsColorRequest(args[0])) return g.brush->AsNewInt();
  // A call that asks for no colour gets a null pointer, not an error object, unless bit 31 is set.
  return (uint64_t(row->param) >> 31 & 1) != 0 ? Fail(ERBadArguementType) : nullptr;
}

TZQObj *VariableSetFormula(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  if (n == 1 && IsColorRequest(args[0])) {
    TFormulaGroupRef g;
    if (!FormulaGroupOf(row, &g)) return Fail(ERInvalidInput);
    // SetColor answers null on success, and only then is the app marked. A colour change marks it
    // for saving, not for plotting.
    if (TZQObj *e = g.brush->SetColor(value)) return e;
    Touched(AppOfRow(row), AppStateSave);
    return value;
  }
  return VariableSetJustFormula(row, value, args, n);
}

TZQObj *VariableSetJustFormula(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long n) {
  if (n != 0 || value == nullptr) return Fail(ERInvalidInput);
  TFormulaGroupRef g;
  if (!FormulaGroupOf(row, &g)) return Fail(ERInvalidInput);
  CApp *app = AppOfRow(row);
  // The caller keeps its reference on value; the slot takes its own.
  value->IncRef();
  // STO takes this pointer by reference and may put another object in it; whatever it holds
  // afterwards is what the caller gets.
  TZQObj *stored = value;
  const int code = g.formula->STO(stored);
  // STO dropped this reference when it replaced the value.
  if (stored == value) value->DecRef();
  // Code 0 unticks the formula; with other codes its tick stays. The app is marked for saving and
  // plotting either way.
  if (code == 0) *g.flags &= ~FormulaChecked;
  Touched(app, AppStateSave | AppStatePlot);
  return stored;
}

TZQObj *VariableDerFormula(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  if (call->Function()->ArgCount() != 1) return Fail(ERInvalidInput);
  TFormulaGroupRef g;
  if (!FormulaGroupOf(call->Function()->row, &g)) return Fail(ERInvalidInput);
  TZQObj *obj = g.formula->Obj();
  if (obj == nullptr) return Fail(ERInvalidEq);
  const TZQObj *arg = call->Function()->Arg(0);
  // The argument goes in before the derivation, so inner derivatives need no separate step: for
  // X^2 called with 3*X, it is (3*X)^2 that is derived.
  TZQObj *at = Substituted(AppOfRow(call->Function()->row), obj, &arg, 1);
  if (at->IsError()) return at;
  at->IncRef();
  TZQObj *d = Derive(at, const_cast<TZQObj *>(variable), unevaluated);
  // The derivative may share parts with at, so it is held before at is released.
  d->IncRef();
  TZQObj::Release(at);
  d->DecRef();
  return d;
}

TZQObj *BrushVariableGet(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  unsigned char *data = app != nullptr ? AppDataOf(app) : nullptr;
  unsigned char *at = data != nullptr ? Word(app, data, row->param, 4) : nullptr;
  if (at == nullptr) return Fail(ERInvalidInput);
  return reinterpret_cast<TBrush *>(at)->AsNewInt();
}

TZQObj *BrushVariableSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  unsigned char *data = app != nullptr ? AppDataOf(app) : nullptr;
  unsigned char *at = data != nullptr ? Word(app, data, row->param, 4) : nullptr;
  if (at == nullptr) return Fail(ERInvalidInput);
  Touched(app, AppStateSave);
  if (TZQObj *e = reinterpret_cast<TBrush *>(at)->SetColor(value)) return e;
  return value;
}

TZQObj *VariableGetCursor(const TZQVarFuncDef *row, const TZQObj **, long) { return GetFlagPair(row, 4); }
TZQObj *VariableSetCursor(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  return SetFlagPair(row, value, 4);
}
TZQObj *VariableGetGraphingMethod(const TZQVarFuncDef *row, const TZQObj **, long) { return GetFlagPair(row, 6); }
TZQObj *VariableSetGraphingMethod(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  return SetFlagPair(row, value, 6);
}

bool IsUsableImageName(const wchar_t *name, size_t longest) {
  if (name == nullptr || wcslen(name) > longest) return false;
  // Empty text is usable: the setter then stores 32 zero characters.
  if (name[0] == 0) return true;
  if (wcsstr(name, L"..") != nullptr || wcschr(name, L'\\') != nullptr) return false;
  // "Plots.zqappdir/map.png" splits into "Plots" and "map.png", each checked as a file name.
  // Without the folder mark, a slash anywhere makes the name unusable.
  const wchar_t *dir = wcsstr(name, L".zqappdir/");
  if (dir == nullptr) return wcschr(name, L'/') == nullptr && !IsFileNameInvalid(name);
  wchar_t app[32] = {};
  wcsncpy(app, name, size_t(dir - name));
  const wchar_t *file = dir + wcslen(L".zqappdir/");
  return !IsFileNameInvalid(app) && wcschr(file, L'/') == nullptr && !IsFileNameInvalid(file);
}

TZQObj *VariableGetImageName(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  unsigned char *data = app != nullptr ? AppDataOf(app) : nullptr;
  unsigned char *at = data != nullptr ? Word(app, data, row->param, 32 * sizeof(wchar_t)) : nullptr;
  if (at == nullptr) return Fail(ERInvalidInput);
  wchar_t text[32];
  memcpy(text, at, sizeof text);
  // The 32 characters come from the block as they are, so the end is forced before NewString looks
  // for it.
  text[31] = 0;
  return TZQObj::NewString(text, -1);
}

TZQObj *VariableSetImageName(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  if (value == nullptr || value->Kind() != ZQObjString || !IsUsableImageName(value->String()->Text()))
    return Fail(ERInvalidInput);
  CApp *app = AppOfRow(row);
  unsigned char *data = app != nullptr ? AppDataOf(app) : nullptr;
  unsigned char *at = data != nullptr ? Word(app, data, row->param, 32 * sizeof(wchar_t)) : nullptr;
  if (at == nullptr) return Fail(ERInvalidInput);
  // The array starts zeroed and takes at most 31 characters, so the stored name always ends in a
  // zero and nothing of a longer earlier name remains.
  wchar_t text[32] = {};
  wcsncpy(text, value->String()->Text(), 31);
  memcpy(at, text, sizeof text);
  Touched(app, AppStateSave | AppStatePlot);
  return value;
}
