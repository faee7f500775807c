// Running compiled loop bodies: the arithmetic of the operator rows on reals, and the stores.
#include "builtins/prog_body.h"

#include <cstring>

#include "decimal/add_rounded.h"
#include "decimal/packed.h"
#include "objects/eval/access.h"

namespace {

bool compiledLoops = true;

// The bits of a value's type byte that a real object keeps: its display bits.
constexpr uint8_t DisplayBits = uint8_t(~(ZQObjHeap | ZQObjKindMask));

// The value as read back from the object NewReal(raw, dms ? 2 : 0) would give: one of the shared
// small reals (only a value of exponent 0 can be one), else a heap real that holds the value with
// its display bits, as SetValue writes it.
zqreal Image(const zqreal &raw, bool dms) {
  if (!dms && raw.exp == 0)
    if (const TZQObj *shared = TZQObj::SmallReal(&raw)) return ProgValueOf(shared).raw;
  const uint8_t type = uint8_t((raw.type & DisplayBits) | ZQObjHeap | ZQObjReal | (dms ? ZQObjDMS : 0));
  return ProgRecord(raw, type);
}

// The operand as the operation reads it: the value itself when it was read from an object, else
// its image, worked out into scratch.
const zqreal *Operand(const TProgValue &v, zqreal *scratch) {
  if (v.read) return &v.raw;
  *scratch = Image(v.raw, v.dms);
  return scratch;
}

// The value as the next iteration reads it back from the local that holds it.
TProgValue ReadBack(const TProgValue &v) {
  if (v.read) return v;
  return {Image(v.raw, v.dms), v.dms, true};
}

}  // namespace

bool ProgCompiledLoops() { return compiledLoops; }

void SetProgCompiledLoops(bool on) { compiledLoops = on; }

TProgValue ProgValueOf(const TZQObj *real) {
  TProgValue v;
  ProgLoad(real, &v);
  return v;
}

void ProgLoad(const TZQObj *real, TProgValue *value) {
  // Copied as whole words, the count cleared in the first: writing the count alone would make
  // the next copy of the value wait for the store.
  uint64_t words[2];
  memcpy(words, real, sizeof words);
  words[0] &= ~uint64_t(0xFFFF);
  memcpy(&value->raw, words, sizeof words);
  value->dms = (real->type & ZQObjDMS) != 0;
  value->read = true;
}

namespace {

// a op b, as ProgCombine; inline in the loop that runs the code.
[[gnu::always_inline]] inline bool Combine(TProgOp op, const TProgValue &a, const TProgValue &b, TProgValue *out) {
  zqreal scratchA, scratchB;
  const zqreal *x = Operand(a, &scratchA);
  const zqreal *y = Operand(b, &scratchB);
  // The first operand, a real, lends the result its degrees-minutes-seconds display.
  const bool dms = a.dms;
  // The result starts from a written record, as the operator rows' results do.
  zqreal *r = &out->raw;
  *r = ProgRecord(ZQ_0, ZQ_0.type);
  const Errors e = op == ProgOpMultiply ? fimul_L(x, y, r) : firadd_L(x, y, r, op == ProgOpSubtract);
  if (e > ERInexact || zqIsNaN(r)) return false;
  out->dms = dms;
  out->read = false;
  return true;
}

}  // namespace

bool ProgCombine(TProgOp op, const TProgValue &a, const TProgValue &b, TProgValue *out) {
  return Combine(op, a, b, out);
}

TZQObj *ProgPutReal(TZQObj **slot, const zqreal *value, bool dms) {
  TZQObj *own = *slot;
  if (own != nullptr && own->IsHeap() && own->Kind() == ZQObjReal && own->refCount == 1 &&
      (dms || TZQObj::SmallReal(value) == nullptr)) {
    own->Real()->SetValue(value);
    if (dms) own->type |= ZQObjDMS;
    return own;
  }
  TZQObj *stored = TZQObj::NewReal(value, dms ? 2 : 0);
  if (stored->IsError()) return stored;
  return DoStoOnObj(slot, stored, nullptr, 0, false);
}

int ProgBodyBind(TProgBody *body, TZQObj **slot) {
  int r = 0;
  while (r < body->registerCount && body->slots[r] != slot) ++r;
  if (r == body->registerCount) {
    if (r == TProgBody::MaxRegisters) return -1;
    body->slots[r] = slot;
    ++body->registerCount;
  }
  body->readMask |= 1u << r;
  return r;
}

bool ProgBodyLoad(const TProgBody &body, TProgRegisters *registers) {
  for (int r = 0; r < body.registerCount; ++r) {
    const TZQObj *o = *body.slots[r];
    // A local the tree would not read or store by its bare name, or a value the code does not
    // model.
    if (o == nullptr || o->Kind() == ZQObjUserFunction) return false;
    if ((body.readMask >> r) & 1) {
      if (o->Kind() != ZQObjReal) return false;
      ProgLoad(o, &registers->values[r]);
    }
  }
  registers->written = 0;
  registers->unstored = 0;
  return true;
}

TProgRun ProgBodyRun(const TProgBody &body, TProgRegisters *registers, TProgValue *last) {
  // Values are computed in place, one per instruction, and passed around by address.
  TProgValue results[TProgBody::MaxCode];
  const TProgValue *current[TProgBody::MaxRegisters];
  for (int r = 0; r < body.registerCount; ++r) current[r] = &registers->values[r];
  const TProgValue *stack[TProgBody::MaxDepth];
  uint32_t written = 0;
  int pc = 0;
  for (int s = 0; s < body.statementCount; ++s) {
    int top = 0;
    for (; pc < body.statementEnd[s]; ++pc) {
      const TProgInstruction &in = body.code[pc];
      switch (in.op) {
        case ProgOpRegister:
          stack[top++] = current[in.index];
          break;
        case ProgOpConstant:
          stack[top++] = &body.constants[in.index];
          break;
        default:
          --top;
          if (!Combine(in.op, *stack[top - 1], *stack[top], &results[pc])) return ProgRunTree;
          stack[top - 1] = &results[pc];
          break;
      }
    }
    const uint8_t target = body.target[s];
    if (target != TProgBody::NoTarget) {
      current[target] = stack[0];
      written |= 1u << target;
    } else if (s == body.statementCount - 1) {
      *last = *stack[0];
    }
  }
  // Read back as from the locals; with more than one register stored into, gathered first, as one
  // register's new value may be another's old one.
  if ((written & (written - 1)) == 0) {
    if (written != 0) {
      const int r = __builtin_ctz(written);
      registers->values[r] = ReadBack(*current[r]);
    }
  } else {
    TProgValue stored[TProgBody::MaxRegisters];
    for (uint32_t w = written; w != 0; w &= w - 1) {
      const int r = __builtin_ctz(w);
      stored[r] = ReadBack(*current[r]);
    }
    for (uint32_t w = written; w != 0; w &= w - 1) {
      const int r = __builtin_ctz(w);
      registers->values[r] = stored[r];
    }
  }
  registers->written = written;
  registers->unstored |= written;
  return ProgRunDone;
}

TZQObj *ProgBodyStore(const TProgBody &body, TProgRegisters *registers) {
  for (; registers->unstored != 0; registers->unstored &= registers->unstored - 1) {
    const int r = __builtin_ctz(registers->unstored);
    const TProgValue &v = registers->values[r];
    TZQObj *stored = ProgPutReal(body.slots[r], &v.raw, v.dms);
    if (stored->IsError()) return stored;
  }
  return nullptr;
}

void ProgStepOperand(const TProgValue &value, zqreal *out) {
  out->refCount = 0;
  fUnpack(fPack(&value.raw), out);
}

void ProgRegisterPut(TProgRegisters *registers, int r, const zqreal &value) {
  // The image is made from the fields of the value itself: a copy of the whole record first
  // would wait for the arithmetic's writes of the fields.
  registers->values[r] = {Image(value, false), false, true};
  registers->unstored |= 1u << r;
}

TZQObj **ProgBodyValueSlot(const TProgBody &body) {
  if (body.statementCount == 0) return nullptr;
  const uint8_t target = body.target[body.statementCount - 1];
  return target == TProgBody::NoTarget ? nullptr : body.slots[target];
}

TZQObj *ProgBodyValue(const TProgBody &body, const TProgValue &last) {
  if (body.statementCount == 0) return ZQObjZero();
  if (TZQObj **slot = ProgBodyValueSlot(body)) return *slot;
  return TZQObj::NewReal(&last.raw, last.dms ? 2 : 0);
}
