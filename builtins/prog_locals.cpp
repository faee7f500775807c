// LOCAL name[:=value], ... and EXPORT name[:=value], ...
#include <cstdlib>
#include <cwchar>

#include "builtins/prog_internal.h"
#include "objects/eval/names_host.h"

namespace {

// A block frame keeps its local groups from slot 1 on, three slots each; the low 14 bits of its
// counter count them (the top bits are marks that stay).
constexpr uint16_t GroupCountMask = 0x3FFF;
constexpr long SlotsPerGroup = 3;
static_assert(sizeof(TNameLocalGroup) == SlotsPerGroup * sizeof(TZQObj *), "a local group fills three frame slots");

// The names of the pairs as one allocation: the pointers, then the texts (unqualified names).
const wchar_t **NewNames(const TZQObj **args, long pairs) {
  size_t chars = 0;
  for (long i = 0; i < pairs; ++i) chars += size_t(args[2 * i]->Idnt()->NameLength()) + 1;
  void *block = malloc(sizeof(wchar_t *) * size_t(pairs) + sizeof(wchar_t) * chars);
  if (block == nullptr) return nullptr;
  const wchar_t **names = static_cast<const wchar_t **>(block);
  wchar_t *text = reinterpret_cast<wchar_t *>(names + pairs);
  for (long i = 0; i < pairs; ++i) {
    const TZQObj::SIdnt *id = args[2 * i]->Idnt();
    wmemcpy(text, id->Name(), size_t(id->NameLength()));
    text[id->NameLength()] = 0;
    names[i] = text;
    text += id->NameLength() + 1;
  }
  return names;
}

// Whether every name argument is an identifier.
bool NamesAreIdentifiers(const TZQObj **args, long pairs) {
  for (long i = 0; i < pairs; ++i)
    if (args[2 * i]->Kind() != ZQObjIdnt) return false;
  return true;
}

// Grows the top frame (a block) by one group's slots; false when memory runs out.
bool GrowBlockFrame(TEvaluationEnvironment *env, long groups) {
  TEvalFrame *f = env->top;
  const uint32_t slotCount = uint32_t(1 + SlotsPerGroup * groups);
  const long bytes = long((sizeof(TEvalFrame) + 8 * size_t(slotCount) + 15) & ~size_t(15));
  const int64_t end = (reinterpret_cast<uint32_t *>(f) - env->stack) + bytes / 4;
  if (end > env->used && !env->GainMem(long(end - env->used))) return false;
  f = env->top;
  if (slotCount > f->slotCount) f->slotCount = slotCount;
  return true;
}

// The block frame of the running program (the program's top level or a function's body), or null.
CProgram *RunningProgram(TEvaluationEnvironment *env) {
  for (TEvalFrame *f = env->top; f != nullptr; f = TEvaluationEnvironment::Previous(f))
    if (f->object->Kind() == ZQObjBlock && f->program != nullptr) return f->program;
  return nullptr;
}

// The program's variable of that name, searched from the last; null when none. A top-level list
// declared LOCAL (or without EXPORT) gives the program variables of its own, not exported, whose
// initial values the same row sets.
TProgramVar *ProgramVar(TProgramCode *code, const wchar_t *name) {
  for (long i = code->varCount - 1; i >= 0; --i) {
    TProgramVar *v = &code->vars[i];
    if (wcscmp(v->name, name) == 0) return v;
  }
  return nullptr;
}

}  // namespace

TZQObj *CallLOCAL(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  TEvalFrame *own = ProgFrame(t);
  if (own == nullptr) return ZQStaticError(ERUnmatchControlWord);
  TEvalFrame *block = TEvaluationEnvironment::Previous(own);
  if ((own->link & 1) || block == nullptr || block->object->Kind() != ZQObjBlock)
    return ZQStaticError(ERUnmatchControlWord);
  const long pairs = t.count / 2;
  const long groups = block->counter & GroupCountMask;
  if (pairs == 0 || !NamesAreIdentifiers(args, pairs)) return ZQStaticError(ERBadArguementType);
  if (groups == GroupCountMask) return ZQStaticError(ERInsufisantMemory);
  const wchar_t **names = NewNames(args, pairs);
  TZQObj **values = static_cast<TZQObj **>(malloc(sizeof(TZQObj *) * size_t(pairs)));
  if (names == nullptr || values == nullptr) {
    free(names);
    free(values);
    return ZQStaticError(ERInsufisantMemory);
  }
  // The frame's references on the values pass to the group.
  TZQObj **slots = own->Slots();
  for (long i = 0; i < pairs; ++i) {
    values[i] = slots[2 * i + 1];
    slots[2 * i + 1] = ZQObjZero();
  }
  TEvaluationEnvironment *env = t.env;
  // The LOCAL call's own frame goes, so that the block is the newest frame again and its locals
  // are seen by the statements after this one.
  env->DelFrame(nullptr);
  if (!GrowBlockFrame(env, groups + 1)) {
    for (long i = 0; i < pairs; ++i) TZQObj::Release(values[i]);
    free(values);
    free(names);
    return ZQStaticError(ERInsufisantMemory);
  }
  block = env->top;
  TNameLocalGroup *group = reinterpret_cast<TNameLocalGroup *>(&block->Slots()[1]) + groups;
  group->count = pairs;
  group->names = names;
  group->slots = values;
  block->counter = uint16_t((block->counter & ~GroupCountMask) | (groups + 1));
  env->LocalsChanged();
  // The block goes on with its next statement; the request is set up here, past the teller,
  // whose frame is gone.
  env->continuation.next = ZQObjZero();
  return &env->continuation;
}

TZQObj *CallEXPORT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  if (t.env == nullptr || NameHost == nullptr) return ZQStaticError(ERInvalidInput);
  CProgram *program = RunningProgram(t.env);
  if (program == nullptr) return ZQStaticError(ERInvalidInput);
  const long pairs = t.count / 2;
  for (long i = 0; i < pairs; ++i) {
    if (args[2 * i]->Kind() != ZQObjIdnt) return ZQStaticError(ERBadArguementType);
    const wchar_t *name = args[2 * i]->Idnt()->Name();
    TProgramCode *code = NameHost->programCode(program);
    if (code == nullptr) return ZQStaticError(ERInvalidInput);
    TProgramVar *var = ProgramVar(code, name);
    if (var == nullptr && !code->loaded && NameHost->programLoad != nullptr) {
      NameHost->programLoad(program);
      var = ProgramVar(code, name);
    }
    if (var == nullptr) return ZQStaticError(ERInvalidInput);
    const TZQObj *value = args[2 * i + 1];
    value->IncRef();
    TZQObj::Release(var->value);
    var->value = const_cast<TZQObj *>(value);
  }
  return TZQObj::NewReal(0);
}
