// The parse state: its stacks, saved places, tolerant recovery and the globals and locals lists.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "decimal/realtext.h"
#include "objects/core/buildins.h"
#include "objects/language/parse.h"
#include "runtime/calc_services.h"

namespace {

// Grows a malloc'd array to hold one more entry; false when memory runs out.
template <typename T>
bool Reserve(T *&items, long count, long &capacity, long first, bool doubling, long step) {
  if (count < capacity) return true;
  // With doubling, a first size of 16 gives 16, 32, 64; with a step of 10 after a first size of 10
  // it gives 10, 20, 30.
  const long grown = capacity == 0 ? first : (doubling ? capacity * 2 : capacity + step);
  T *p = static_cast<T *>(realloc(items, sizeof(T) * size_t(grown)));
  // A failed realloc leaves the old block allocated, and items and capacity still describe it, so
  // cleanup can free it.
  if (p == nullptr) return false;
  items = p;
  capacity = grown;
  return true;
}

constexpr wchar_t RawTextMark = 0x20;

// Whether two names are the same: most names the parser compares are a few characters long, for
// which a loop here is cheaper than a call of the library's comparison.
bool SameName(const wchar_t *a, const wchar_t *b) {
  for (; *a == *b; ++a, ++b)
    if (*a == 0) return true;
  return false;
}

// A shared identifier gives way to a fresh one before its reference count could overflow.
constexpr int16_t kMaxInternShares = 0x3FFF;

}  // namespace

void TParseData::Init(const wchar_t *text) {
  // Zeroed counts, capacities and pointers are what Reserve takes for an empty array, and null
  // slots are what the identifier tables take for free ones. Parse sets its own fields after this
  // call, since anything set earlier would be wiped.
  memset(static_cast<void *>(this), 0, sizeof *this);
  start = text;
  pos = text;
  const TNumberModes modes = CurrentNumberModes();
  decimalSeparator = modes.decimalSeparator[0];
  argumentSeparator = modes.argumentSeparator[0];
  statementSeparator = L';';
  // Decimal applies when there are no calculator services; the word size then stays 0 from the
  // clearing above.
  integerBase = 2;
  if (const TCalcServices *calc = CalcServices) {
    integerBase = calc->integerBase;
    integerWordSize = calc->integerWordSize;
  }
}

void TParseData::cleanup() {
  // The operands first: shared uses among them live on the references of the tables.
  DropOperands(0);
  for (TZQObj *&use : internedUses) {
    TZQObj::Release(use);
    use = nullptr;
  }
  for (long i = 0; i < retiredCount; ++i) TZQObj::Release(retiredUses[i]);
  free(retiredUses);
  retiredUses = nullptr;
  retiredCount = retiredCapacity = 0;
  for (TZQObj *&id : interned) {
    TZQObj::Release(id);
    id = nullptr;
  }
  // Only the arrays are freed here: the entries of globals and locals are not released, so neither
  // list owns a reference.
  free(operands);
  free(operators);
  free(globals);
  free(locals);
  free(positions);
  free(offsets);
  operands = nullptr;
  operators = nullptr;
  globals = nullptr;
  locals = nullptr;
  positions = nullptr;
  offsets = nullptr;
  operandCapacity = operatorCapacity = globalCapacity = localCapacity = positionCapacity = offsetCapacity = 0;
  operatorCount = globalCount = localCount = positionCount = offsetCount = 0;
}

Errors TParseData::SavePos() {
  if (!Reserve(positions, positionCount, positionCapacity, 16, false, 16)) return ERInsufisantMemory;
  positions[positionCount++] = {pos, uint16_t(operandCount), uint16_t(operatorCount)};
  return ERNone;
}

bool TParseData::PopPos(bool restore) {
  if (positionCount == 0) return false;
  // The reference stays readable after the count drops, because nothing below pushes a position
  // that could overwrite the slot or move the array.
  const TParsePos &p = positions[--positionCount];
  if (restore) {
    pos = p.pos;
    DropOperands(p.operandHeight);
    // Operators are borrowed table rows, so lowering the count is enough; the test keeps a stack
    // already below the saved height from growing back over stale entries.
    if (operatorCount > p.operatorHeight) operatorCount = p.operatorHeight;
  }
  return true;
}

Errors TParseData::RecoverError(Errors code, TParseEndFinder finder, void *context) {
  // Codes up to ERInexact count as success. The place saved by the matching PushPos is still
  // dropped, or the next error would recover from an operand already finished.
  if (code <= ERInexact || positionCount == 0) {
    PopPos(false);
    return code;
  }
  // A copy, because the start of the raw text is needed after the place has been popped.
  const TParsePos saved = positions[positionCount - 1];
  const wchar_t *to = finder != nullptr ? finder(saved.pos, pos, context) : pos;
  // The raw text takes at least the character that failed, so that parsing moves on.
  if (to <= saved.pos) {
    // At the terminator there is no character to take, so the error stands and goes to the caller.
    if (*saved.pos == 0) {
      PopPos(false);
      return code;
    }
    // An operand that fails at offset 4 without advancing gives an end of 5, so one character
    // becomes raw text.
    to = saved.pos + 1;
  }
  const wchar_t *resume = to;
  PopPos(true);
  // PopPos(true) has just moved the position back to the start of the operand; without this the
  // captured text would be parsed again.
  pos = resume;
  TZQObj *raw = TZQObj::NewString(saved.pos, long(to - saved.pos));
  if (raw->IsError()) return raw->Error()->Code();
  raw->type |= RawTextMark;
  return PushObject(raw);
}

// The object is consumed on failure too, so a caller must not use or delete it after an error
// code.
Errors TParseData::PushObjectSlow(TZQObj *obj) {
  if (obj == nullptr) return ERInsufisantMemory;
  if (obj->IsError()) {
    const Errors code = obj->Error()->Code();
    obj->Delete();
    return code;
  }
  if (!Reserve(operands, operandCount, operandCapacity, 16, true, 0)) {
    obj->Delete();
    return ERInsufisantMemory;
  }
  operands[operandCount++] = obj;
  return ERNone;
}

TZQObj *TParseData::PopObject() { return operandCount > 0 ? operands[--operandCount] : nullptr; }

void TParseData::DropOperands(long height) {
  while (operandCount > height) operands[--operandCount]->Delete();
}

Errors TParseData::PushOperatorSlow(const TZQVarFuncDef *row) {
  if (!Reserve(operators, operatorCount, operatorCapacity, 16, true, 0)) return ERInsufisantMemory;
  operators[operatorCount++] = row;
  return ERNone;
}

Errors TParseData::PushOffset(int32_t offset) {
  if (!Reserve(offsets, offsetCount, offsetCapacity, 64, true, 0)) return ERInsufisantMemory;
  offsets[offsetCount++] = offset;
  return ERNone;
}

Errors TParseData::AddGlobal(TZQObj *obj) {
  if (!Reserve(globals, globalCount, globalCapacity, 10, false, 10)) return ERInsufisantMemory;
  globals[globalCount++] = obj;
  // A local noted at version 5 is stored as 6; once the version is 6 the test expects 7, so the
  // name is looked up afresh.
  NoteScopeChange();
  return ERNone;
}

// The oldest match wins. The result points into the array, so it holds only until an AddGlobal
// that makes the array grow.
TZQObj **TParseData::FindInGlobals(const wchar_t *name) {
  for (long i = 0; i < globalCount; ++i) {
    TZQObj *g = globals[i];
    switch (g->Kind()) {
      case ZQObjUserFunction:
        if (SameName(g->UserFunction()->String(0), name)) return &globals[i];
        break;
      case ZQObjIdnt:
        if (SameName(g->Idnt()->Name(), name)) return &globals[i];
        break;
      case ZQObjCall: {
        // A declaration list: the declared names are its even arguments.
        const TZQObj::SFunction *f = g->Function();
        if (f->row != &BuildIns[BuildInsExport]) break;
        for (long k = 0; k < f->ArgCount(); k += 2) {
          const TZQObj *a = f->Arg(k);
          if (a->Kind() == ZQObjIdnt && SameName(a->Idnt()->Name(), name)) return &globals[i];
        }
        break;
      }
      default:
        break;
    }
  }
  return nullptr;
}

bool TParseData::FindInLocals(const wchar_t *name) {
  for (long i = localCount - 1; i >= 0; --i) {
    const TZQObj *l = locals[i];
    if (l->Kind() == ZQObjUserFunction) {
      const TZQObj::SUserFunction *u = l->UserFunction();
      // String 0 is the function's own name, so the parameters run from 1 up to and including
      // ParamCount.
      for (long k = 1; k <= u->ParamCount(); ++k)
        if (SameName(u->String(k), name)) return true;
    } else if (l->Kind() == ZQObjCall) {
      const TZQObj::SFunction *f = l->Function();
      for (long k = 0; k < f->ArgCount(); k += 2) {
        const TZQObj *a = f->Arg(k);
        if (a->Kind() == ZQObjIdnt && SameName(a->Idnt()->Name(), name)) return true;
      }
    }
  }
  return false;
}

// The hash and probe order must stay the same as in InternLocal and LocalUse, or a name stored by
// one would be missed by another. The text is bounded by length and needs no terminator.
TZQObj *TParseData::FindInterned(const wchar_t *text, long length, long *place) const {
  uint32_t h = 2166136261u;
  for (long i = 0; i < length; ++i) h = (h ^ uint32_t(text[i])) * 16777619u;
  for (long probe = 0; probe < InternSlots; ++probe) {
    // Probing wraps round: a hash that falls on slot 62 tries 62, 63, 0 and so on.
    const long at = long((h + uint32_t(probe)) % InternSlots);
    TZQObj *slot = interned[at];
    // Slots are filled or replaced during a parse but not emptied, so a free slot proves the name
    // is absent.
    if (slot == nullptr) return nullptr;
    const TZQObj::SIdnt *idnt = slot->Idnt();
    if (idnt->NameLength() != length || idnt->QualifierLength() != 0) continue;
    const wchar_t *name = idnt->Name();
    long i = 0;
    while (i < length && name[i] == text[i]) ++i;
    if (i < length) continue;
    if (slot->refCount >= kMaxInternShares) return nullptr;
    *place = at;
    return slot;
  }
  return nullptr;
}

TZQObj *TParseData::LocalUse(const TZQObj *id) {
  const wchar_t *name = id->Idnt()->Name();
  uint32_t h = 2166136261u;
  for (const wchar_t *c = name; *c != 0; ++c) h = (h ^ uint32_t(*c)) * 16777619u;
  for (long probe = 0; probe < InternSlots; ++probe) {
    const long i = long((h + uint32_t(probe)) % InternSlots);
    if (interned[i] == nullptr) return nullptr;
    // Compared by address, not by name: an identifier that has since been replaced in its slot
    // finds no match and gives null.
    if (interned[i] == id) return LocalUseAt(i);
  }
  return nullptr;
}

TZQObj *TParseData::LocalUseAt(long place) {
  const TZQObj *id = interned[place];
  TZQObj *&use = internedUses[place];
  // The callee differs once InternLocal has put a fresh identifier in this slot; the old call
  // still refers to the former one and cannot serve.
  if (use != nullptr && use->Function()->callee == id && use->refCount < kMaxInternShares) return use;
  // Room is reserved before the new call is made, so that retiring the old one below cannot fail
  // halfway.
  if (use != nullptr && !Reserve(retiredUses, retiredCount, retiredCapacity, 4, true, 0)) return nullptr;
  TZQObj *made = TZQObj::NewFuncVar(id, nullptr, 0);
  if (made->IsError()) return nullptr;
  made->IncRef();
  if (use != nullptr) retiredUses[retiredCount++] = use;
  use = made;
  return use;
}

TZQObj *TParseData::InternLocal(TZQObj *id) {
  const wchar_t *name = id->Idnt()->Name();
  uint32_t h = 2166136261u;
  for (const wchar_t *c = name; *c != 0; ++c) h = (h ^ uint32_t(*c)) * 16777619u;
  for (long probe = 0; probe < InternSlots; ++probe) {
    TZQObj *&slot = interned[(h + uint32_t(probe)) % InternSlots];
    if (slot == nullptr) {
      id->IncRef();
      slot = id;
      return id;
    }
    if (!SameName(slot->Idnt()->Name(), name)) continue;
    if (slot->refCount >= kMaxInternShares) {
      // This drops only the table's reference; the uses already in the tree keep theirs on the old
      // identifier.
      TZQObj::Release(slot);
      id->IncRef();
      slot = id;
      return id;
    }
    id->Delete();
    return slot;
  }
  // All 64 slots hold other names: the identifier stays unshared, without a table reference, and
  // LocalUse returns null for it.
  return id;
}

void SkipBlanksAndComments(TParseData *pd) {
  for (;;) {
    SkipBlanks(pd);
    // The second character is read only when the first is a slash, so the test does not pass the
    // terminator. A comment stops at its newline, which the next round skips as a blank before
    // looking for another comment.
    if (pd->pos[0] != L'/' || pd->pos[1] != L'/') return;
    while (*pd->pos != 0 && *pd->pos != L'\n') ++pd->pos;
  }
}
